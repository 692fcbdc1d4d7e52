// The tidy tree against its rules, on hand-made forests whose places are
// known and on random ones: children in order, a parent centred over its
// children, and no two vertices of one depth closer than their separation
// (siblings 1, cousins 1.5, trees 2). Large forests in the shapes that
// make a careless algorithm quadratic, or deep in the call stack, must
// finish (CTest's timeout is the watchdog) on a small call stack.
#include "tidy_tree.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr long root = -1;  // the parent of a tree's root
constexpr double tolerance = 1e-9;

// The forest of parents, whose vertices are numbered in a pre-order: the
// parent of vertex v is root or a vertex before v on the path from the
// last tree's root to v - 1. ids[v] is the number the forest gives v, so
// that the drawing cannot depend on the numbers.
Forest forestOf(const std::vector<long>& parents, const std::vector<std::size_t>& ids) {
  Forest forest(parents.size());
  for (std::size_t v = 0; v < parents.size(); ++v) {
    const long p = parents[v];
    forest.adopt(ids[v], p == root ? forest.top : ids[static_cast<std::size_t>(p)]);
  }
  forest.linkChildren();
  return forest;
}

Forest forestOf(const std::vector<long>& parents) {
  std::vector<std::size_t> ids(parents.size());
  std::iota(ids.begin(), ids.end(), std::size_t{0});
  return forestOf(parents, ids);
}

double separation(const Forest& forest, std::size_t a, std::size_t b) {
  if (forest.parent[a] != forest.parent[b]) return 1.5;
  return forest.parent[a] == forest.top ? 2 : 1;
}

// What breaks the rules in the drawing x of forest, at most a few of them.
std::vector<std::string> brokenRules(const Forest& forest, const std::vector<double>& x) {
  std::vector<std::string> broken;
  auto breaks = [&](const std::string& rule) {
    if (broken.size() < 5) broken.push_back(rule);
  };
  if (x.size() != forest.parent.size()) return {"not one x for every vertex and the top"};
  for (std::size_t v = 0; v < forest.top; ++v) {
    if (!std::isfinite(x[v])) breaks("vertex " + std::to_string(v) + " has no finite x");
    const std::size_t count = forest.childCount(v);
    if (count == 0) continue;
    const double middle = (x[forest.child(v, 0)] + x[forest.child(v, count - 1)]) / 2;
    if (std::abs(x[v] - middle) > tolerance) {
      breaks("vertex " + std::to_string(v) + " at " + std::to_string(x[v]) +
             " is not centred over its children, at " + std::to_string(middle));
    }
  }
  // Left to right, each depth's vertices stand in the forest's pre-order.
  std::vector<std::size_t> lastAt;  // by depth: the vertex met last
  for (const std::size_t v : forest.order) {
    if (v == forest.top) continue;
    const auto depth = static_cast<std::size_t>(forest.depth[v]);
    if (lastAt.size() <= depth) lastAt.resize(depth + 1, Forest::none);
    const std::size_t left = lastAt[depth];
    lastAt[depth] = v;
    if (left == Forest::none) continue;
    const double gap = x[v] - x[left], least = separation(forest, left, v);
    if (gap < least - tolerance) {
      breaks("vertices " + std::to_string(left) + " and " + std::to_string(v) + " at depth " +
             std::to_string(depth) + " stand " + std::to_string(gap) + " apart, not " +
             std::to_string(least));
    }
  }
  return broken;
}

// The places of the vertices, made relative to vertex 0.
std::vector<double> relative(const std::vector<double>& x, std::size_t count) {
  std::vector<double> places(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(count));
  for (double& place : places) place -= x[0];
  return places;
}

void expectPlaces(const std::vector<long>& parents, const std::vector<double>& expected) {
  const Forest forest = forestOf(parents);
  const std::vector<double> x = tidyXs(forest);
  EXPECT_EQ(brokenRules(forest, x), std::vector<std::string>{});
  const std::vector<double> places = relative(x, parents.size());
  ASSERT_EQ(places.size(), expected.size());
  for (std::size_t v = 0; v < expected.size(); ++v) {
    EXPECT_NEAR(places[v], expected[v], tolerance) << "vertex " << v;
  }
}

// Hand-made forests, each vertex's x relative to vertex 0's.
TEST(TidyTree, OneVertex) { expectPlaces({root}, {0}); }

TEST(TidyTree, SiblingsStandOneApartUnderTheirCentredParent) {
  expectPlaces({root, 0, 0, 0}, {0, -1, 0, 1});
}

TEST(TidyTree, TreesStandTwoApart) { expectPlaces({root, root, root}, {0, 2, 4}); }

TEST(TidyTree, CousinsStandOneAndAHalfApart) {
  // 0 has children 1 and 3; 1 has 2, 3 has 4: 2 and 4 are cousins.
  expectPlaces({root, 0, 1, 0, 3}, {0, -0.75, -0.75, 0.75, 0.75});
}

TEST(TidyTree, ATreesRootsChildrenMoveTheTreesApart) {
  // Two trees of two leaves each: the leaves of the two are cousins.
  expectPlaces({root, 0, 0, root, 3, 3}, {0, -0.5, 0.5, 2.5, 2, 3});
}

TEST(TidyTree, SmallSubtreesBetweenTwoPushedApartAreSpreadEvenly) {
  // 0's children: 1 (leaves 2, 3, 4), 5, 6 and 7 (leaves 8, 9, 10). The
  // cousins 4 and 8 push 7 right by 0.5, which 5 and 6 share evenly.
  const double step = 3.5 / 3;
  expectPlaces({root, 0, 1, 1, 1, 0, 0, 0, 7, 7, 7}, {0, -1.75, -2.75, -1.75, -0.75, -1.75 + step,
                                                      -1.75 + 2 * step, 1.75, 0.75, 1.75, 2.75});
}

TEST(TidyTree, DeepContoursAreFollowedPastAShallowSibling) {
  // 0's children: a chain 1-2-3, a leaf 4, and 5, whose child 6 has four
  // leaves 7 to 10 that reach left under 4: 7 meets 3, on the contour that
  // goes on below 4 only by a thread.
  expectPlaces({root, 0, 1, 2, 0, 0, 5, 6, 6, 6, 6},
               {0, -1.5, -1.5, -1.5, 0, 1.5, 1.5, 0, 1, 2, 3});
}

// A random forest of count vertices in a pre-order: each vertex's parent
// is on the path to the vertex before, or it starts a tree.
// Half of them go one deeper, so that trees grow deep as well as wide.
std::vector<long> randomParents(std::mt19937& random, std::size_t count) {
  std::vector<long> parents, path;
  for (std::size_t v = 0; v < count; ++v) {
    if (random() % 2 == 0) path.resize(random() % (path.size() + 1));
    parents.push_back(path.empty() ? root : path.back());
    path.push_back(static_cast<long>(v));
  }
  return parents;
}

TEST(TidyTree, RandomForestsKeepTheRules) {
  std::mt19937 random(25);
  for (int round = 0; round < 3000; ++round) {
    const std::size_t count = round < 2900 ? 1 + random() % 40 : 1 + random() % 3000;
    const std::vector<long> parents = randomParents(random, count);
    std::vector<std::size_t> ids(count);
    std::iota(ids.begin(), ids.end(), std::size_t{0});
    std::shuffle(ids.begin(), ids.end(), random);
    const Forest forest = forestOf(parents, ids);
    const std::vector<std::string> broken = brokenRules(forest, tidyXs(forest));
    ASSERT_EQ(broken, std::vector<std::string>{})
        << "round " << round << ", " << count << " vertices";
  }
}

// The same forest numbered otherwise is drawn the same.
TEST(TidyTree, TheNumbersOfTheVerticesDoNotMatter) {
  std::mt19937 random(7);
  const std::vector<long> parents = randomParents(random, 500);
  std::vector<std::size_t> ids(parents.size());
  std::iota(ids.begin(), ids.end(), std::size_t{0});
  const std::vector<double> plain = tidyXs(forestOf(parents, ids));
  std::shuffle(ids.begin(), ids.end(), random);
  const std::vector<double> shuffled = tidyXs(forestOf(parents, ids));
  for (std::size_t v = 0; v < parents.size(); ++v) {
    EXPECT_DOUBLE_EQ(plain[v] - plain[0], shuffled[ids[v]] - shuffled[ids[0]]) << "vertex " << v;
  }
}

// Runs work on a thread whose call stack holds 512 KiB, where a walk that
// recursed once a vertex would overflow on a long chain.
void onSmallStack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 512 * 1024), 0);
  pthread_t thread;
  auto run = [](void* what) -> void* {
    (*static_cast<const std::function<void()>*>(what))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// Large shapes: a million vertices where a quadratic walk would take hours
// (CTest's timeout ends it), a hundred thousand for the others.
constexpr std::size_t huge = 1000000, large = 100000;

void expectLargeKeepsTheRules(const std::vector<long>& parents) {
  onSmallStack([&] {
    const Forest forest = forestOf(parents);
    EXPECT_EQ(brokenRules(forest, tidyXs(forest)), std::vector<std::string>{});
  });
}

TEST(TidyTree, AChainIsOneColumn) {
  std::vector<long> parents(huge);
  for (std::size_t v = 0; v < huge; ++v) parents[v] = static_cast<long>(v) - 1;
  onSmallStack([&] {
    const Forest forest = forestOf(parents);
    const std::vector<double> x = tidyXs(forest);
    EXPECT_EQ(brokenRules(forest, x), std::vector<std::string>{});
    EXPECT_EQ(x[huge - 1], x[0]);
  });
}

TEST(TidyTree, AStarsLeavesStandOneApart) {
  std::vector<long> parents(huge, 0);
  parents[0] = root;
  onSmallStack([&] {
    const std::vector<double> x = tidyXs(forestOf(parents));
    for (std::size_t v = 2; v < huge; ++v) ASSERT_EQ(x[v] - x[v - 1], 1) << "leaf " << v;
  });
}

TEST(TidyTree, ManyTreesOfOneVertex) { expectLargeKeepsTheRules(std::vector<long>(huge, root)); }

// A spine whose every vertex has a leaf on the left and the spine's next
// vertex on the right: long contours on both sides.
TEST(TidyTree, AComb) {
  std::vector<long> parents{root};
  for (long spine = 0; parents.size() < large; spine += 2) {
    parents.push_back(spine);
    parents.push_back(spine);
  }
  expectLargeKeepsTheRules(parents);
}

// Under one root, chains of growing length, each a contour the next must
// clear from the left.
TEST(TidyTree, ChainsOfGrowingLength) {
  std::vector<long> parents{root};
  for (std::size_t length = 1; parents.size() < large; ++length) {
    parents.push_back(0);
    for (std::size_t i = 1; i < length && parents.size() < large; ++i) {
      parents.push_back(static_cast<long>(parents.size()) - 1);
    }
  }
  expectLargeKeepsTheRules(parents);
}

// A complete binary tree, in pre-order.
TEST(TidyTree, ACompleteBinaryTree) {
  std::vector<long> parents;
  std::vector<std::pair<long, int>> stack{{root, 16}};  // a parent, the depth below it
  while (!stack.empty()) {
    const auto [parent, below] = stack.back();
    stack.pop_back();
    const auto v = static_cast<long>(parents.size());
    parents.push_back(parent);
    if (below == 0) continue;
    stack.push_back({v, below - 1});  // the right child, adopted after the left subtree
    stack.push_back({v, below - 1});
  }
  expectLargeKeepsTheRules(parents);
}

}  // namespace
