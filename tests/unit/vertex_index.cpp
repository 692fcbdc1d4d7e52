// The vertex index against a std::map, on random sets of ids: the table by
// id (a vertex count within a few times the vertices) and the hash table
// (a count far beyond), with ids at 0 and near INT_MAX, and -1 for every
// id the set does not hold.
#include "vertex_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

// Each vertex's index, and -1 for each of the others asked: the ids next
// to those in the set, the ends of the range, negative ids, random ids.
void expectIndexAgrees(const std::set<int>& ids, int vertexCount, std::mt19937& random) {
  const std::vector<int> vertices(ids.begin(), ids.end());
  const VertexIndex index(vertices, vertexCount);
  std::map<int, std::ptrdiff_t> expected;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    expected[vertices[i]] = static_cast<std::ptrdiff_t>(i);
  }
  std::vector<int> asked = {0, 1, vertexCount - 1, vertexCount - 2, -1, INT_MIN};
  for (const int id : vertices) {
    asked.push_back(id);
    if (id > 0) asked.push_back(id - 1);
    if (id < INT_MAX) asked.push_back(id + 1);
  }
  std::uniform_int_distribution<int> anyId(0, vertexCount - 1);
  for (int i = 0; i < 200; ++i) asked.push_back(anyId(random));
  for (const int id : asked) {
    const auto found = expected.find(id);
    const std::ptrdiff_t want = found == expected.end() ? -1 : found->second;
    ASSERT_EQ(index(id), want) << "vertex " << id << " of " << vertexCount << ", "
                               << vertices.size() << " in the set";
  }
}

std::set<int> randomIds(std::mt19937& random, std::size_t count, int least, int most) {
  std::uniform_int_distribution<int> id(least, most);
  std::set<int> ids;
  while (ids.size() < count) ids.insert(id(random));
  return ids;
}

// The same sets under a count that keeps a table by id and one that makes
// a hash table: both must agree with the map.
TEST(VertexIndex, TableByIdAndHashTableAgreeWithAMap) {
  std::mt19937 random(25);
  for (int round = 0; round < 300; ++round) {
    const std::size_t count = random() % 64;
    std::set<int> ids = randomIds(random, count, 0, 65535);
    if (round % 3 == 0) ids.insert(0);
    expectIndexAgrees(ids, 65536, random);    // 65536 is within 8 per vertex + 65536
    expectIndexAgrees(ids, INT_MAX, random);  // far beyond: hashed
  }
}

// Few vertices spread up to INT_MAX - 1, the largest id there can be.
TEST(VertexIndex, IdsNearIntMaxAndZeroAreHashed) {
  std::mt19937 random(27);
  for (int round = 0; round < 300; ++round) {
    std::set<int> ids = randomIds(random, 1 + random() % 40, INT_MAX - 1000, INT_MAX - 1);
    const std::set<int> low = randomIds(random, random() % 10, 0, 1000);
    ids.insert(low.begin(), low.end());
    ids.insert(INT_MAX - 1);
    if (round % 2 == 0) ids.insert(0);
    expectIndexAgrees(ids, INT_MAX, random);
  }
}

// Ids that share their low bits, and sets that fill the hash table to half.
TEST(VertexIndex, CollidingIdsAreTold) {
  std::mt19937 random(29);
  std::set<int> strided;
  for (int k = 0; k < 1000; ++k) strided.insert(k << 20);
  expectIndexAgrees(strided, INT_MAX, random);
  for (const std::size_t count : {1u, 2u, 3u, 4u, 7u, 8u, 9u, 1023u, 1024u, 1025u}) {
    expectIndexAgrees(randomIds(random, count, 0, INT_MAX - 1), INT_MAX, random);
  }
}

// A table by id of many vertices: the count is within 8 per vertex + 65536.
TEST(VertexIndex, ALargeTableById) {
  std::mt19937 random(31);
  const std::set<int> ids = randomIds(random, 100000, 0, 865535);
  expectIndexAgrees(ids, 865536, random);
}

TEST(VertexIndex, NoVertices) {
  std::mt19937 random(33);
  expectIndexAgrees({}, 1, random);
  expectIndexAgrees({}, INT_MAX, random);
}

}  // namespace
