// The count of differing lines: a table of small changes; random small
// transcripts against every shortest line diff that a simple quadratic
// longest common subsequence allows (shortest diffs may cut their hunks
// otherwise, so the count must be that of one of them); and the bound
// beyond 2000 edits.
#include "line_difference.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Change {
  const char* what;
  std::string expected, theirs;
  std::size_t count;
};

const Change changes[] = {
    {"the same", "a\nb\nc\n", "a\nb\nc\n", 0},
    {"both empty", "", "", 0},
    {"a line changed", "a\nb\nc\n", "a\nx\nc\n", 1},
    {"a line dropped", "a\nb\nc\n", "a\nc\n", 1},
    {"a line added", "a\nc\n", "a\nb\nc\n", 1},
    {"two lines swapped", "a\nb\nc\nd\n", "a\nc\nb\nd\n", 2},
    {"the first and the last changed", "a\nb\nc\n", "x\nb\ny\n", 2},
    {"three lines for one", "a\nb\nc\nd\ne\n", "a\nx\ne\n", 3},
    {"one line for three", "a\nx\ne\n", "a\nb\nc\nd\ne\n", 3},
    {"all against nothing", "a\nb\n", "", 2},
    {"nothing against all", "", "a\nb\nc\n", 3},
    {"the last line's end dropped", "a\nb\n", "a\nb", 1},
    {"a line's end dropped in the middle", "a\nb\nc\n", "a\nbc\n", 2},
    {"a line end added at the end", "a", "a\n", 1},
    {"a blank line added", "a\nb\n", "a\n\nb\n", 1},
    {"CRLF line ends", "a\nb\n", "a\r\nb\r\n", 2},
    {"a text that shares a line's start", "abc\n", "abd\n", 1},
    {"a text that shares a line's end", "xbc\n", "ybc\n", 1},
    {"the common end is whole lines", "a\nxc\n", "a\nyc\n", 1},
};

TEST(LineDifference, SmallChanges) {
  for (const Change& change : changes) {
    const DifferingLines differing = countDifferingLines(change.expected, change.theirs);
    EXPECT_EQ(differing.count, change.count) << change.what;
    EXPECT_FALSE(differing.atLeast) << change.what;
  }
}

// Every count that a shortest line diff of a and b gives: a dynamic
// program over the positions in both and the current hunk's removed and
// added lines, walking only the steps that keep the diff shortest.
class ShortestDiffs {
 public:
  ShortestDiffs(std::vector<std::string> before, std::vector<std::string> after)
      : a(std::move(before)),
        b(std::move(after)),
        common(a.size() + 1, std::vector<int>(b.size() + 1)) {
    for (std::size_t i = a.size(); i-- > 0;) {
      for (std::size_t j = b.size(); j-- > 0;) {
        common[i][j] =
            a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
      }
    }
  }

  std::set<std::size_t> counts() { return from(0, 0, 0, 0); }

 private:
  // The counts of the rest of the diff from a[i], b[j], with a hunk of
  // removed and added lines open.
  const std::set<std::size_t>& from(std::size_t i, std::size_t j, std::size_t removed,
                                    std::size_t added) {
    const auto key = std::make_tuple(i, j, removed, added);
    if (const auto known = memo.find(key); known != memo.end()) return known->second;
    std::set<std::size_t> result;
    const std::size_t hunk = std::max(removed, added);
    if (i == a.size() && j == b.size()) result.insert(hunk);
    if (i < a.size() && j < b.size() && a[i] == b[j] && common[i][j] == common[i + 1][j + 1] + 1) {
      for (const std::size_t rest : from(i + 1, j + 1, 0, 0)) result.insert(hunk + rest);
    }
    if (i < a.size() && common[i][j] == common[i + 1][j]) {
      const std::set<std::size_t>& rest = from(i + 1, j, removed + 1, added);
      result.insert(rest.begin(), rest.end());
    }
    if (j < b.size() && common[i][j] == common[i][j + 1]) {
      const std::set<std::size_t>& rest = from(i, j + 1, removed, added + 1);
      result.insert(rest.begin(), rest.end());
    }
    return memo[key] = std::move(result);
  }

  std::vector<std::string> a, b;
  std::vector<std::vector<int>> common;  // the longest common subsequence of a[i...], b[j...]
  std::map<std::tuple<std::size_t, std::size_t, std::size_t, std::size_t>, std::set<std::size_t>>
      memo;
};

// Lines drawn from a few, so that many repeat; the last one sometimes
// without its line end.
std::vector<std::string> randomLines(std::mt19937& random) {
  static const char* const words[] = {"a\n", "b\n", "c\n", "\n", "a"};
  std::vector<std::string> lines(random() % 9);
  for (std::string& line : lines) line = words[random() % 4];
  if (!lines.empty() && random() % 5 == 0) lines.back() = words[4];
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

TEST(LineDifference, RandomTextsCountAsOneOfTheirShortestDiffs) {
  std::mt19937 random(25);
  for (int round = 0; round < 20000; ++round) {
    const std::vector<std::string> a = randomLines(random), b = randomLines(random);
    const std::set<std::size_t> possible = ShortestDiffs(a, b).counts();
    const DifferingLines differing = countDifferingLines(joined(a), joined(b));
    EXPECT_FALSE(differing.atLeast);
    ASSERT_EQ(possible.count(differing.count), 1u)
        << "expected:\n"
        << joined(a) << "\ntheirs:\n"
        << joined(b) << "\ncount " << differing.count << ", not one of the shortest diffs' (from "
        << *possible.begin() << " to " << *possible.rbegin() << ")";
  }
}

// count lines, each its own: "0\n", "1\n", ... from first.
std::string numbered(std::size_t first, std::size_t count) {
  std::string text;
  for (std::size_t n = first; n < first + count; ++n) text += std::to_string(n) + "\n";
  return text;
}

// Beyond 2000 edits the diff stops: the count is then a bound that no
// larger difference falls short of. Lines only removed or only added need
// no diff, and are counted whole. Around the changes, long common parts.
TEST(LineDifference, BeyondTwoThousandEditsTheCountIsALowerBound) {
  const std::string start = numbered(0, 50000), end = numbered(60000, 50000);
  struct Case {
    std::size_t removed, added;  // lines that the other holds nowhere
    bool bound;
  };
  for (const Case c : {Case{1000, 1000, false}, Case{1999, 1, false}, Case{1001, 1000, true},
                       Case{3000, 3000, true}, Case{10000, 1, true}, Case{2001, 0, false},
                       Case{0, 10000, false}}) {
    const std::string ours = start + numbered(100000, c.removed) + end;
    const std::string theirs = start + numbered(200000, c.added) + end;
    const DifferingLines differing = countDifferingLines(ours, theirs);
    const std::size_t truth = std::max(c.removed, c.added);
    const std::string what =
        std::to_string(c.removed) + " removed, " + std::to_string(c.added) + " added";
    EXPECT_EQ(differing.atLeast, c.bound) << what;
    if (c.bound) {
      EXPECT_GT(differing.count, 1000u) << what;  // 2001 edits change 1001 lines at least
      EXPECT_LE(differing.count, truth) << what;
    } else {
      EXPECT_EQ(differing.count, truth) << what;
    }
  }
}

}  // namespace
