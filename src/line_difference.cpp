// The count of differing lines: the common start and end are set aside,
// and the lines between them go through Myers' diff ("An O(ND) Difference
// Algorithm and Its Variations", 1986), which keeps each round's furthest
// points so that the hunks can be found again from the end.
#include "line_difference.h"

#include <algorithm>
#include <vector>

namespace {

// A diff of more edits than this would take time and memory that grow with
// its square; beyond it, the count is only a bound.
constexpr std::ptrdiff_t mostEdits = 2000;

// The lines of text, each with its line end.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return lines;
}

// The bytes at the start that both texts share, whole lines only.
std::size_t commonStart(std::string_view a, std::string_view b) {
  const auto [at, unused] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  const std::size_t same = static_cast<std::size_t>(at - a.begin());
  const std::size_t lineEnd = a.substr(0, same).rfind('\n');
  return lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
}

// The bytes at the end that both share, whole lines only.
std::size_t commonEnd(std::string_view a, std::string_view b) {
  const auto [at, unused] = std::mismatch(a.rbegin(), a.rend(), b.rbegin(), b.rend());
  std::size_t same = static_cast<std::size_t>(at - a.rbegin());
  const auto startsLine = [same](std::string_view text) {
    return same == text.size() || text[text.size() - same - 1] == '\n';
  };
  if (same == 0 || (startsLine(a) && startsLine(b))) return same;
  const std::size_t lineEnd = a.substr(a.size() - same).find('\n');
  return lineEnd == std::string_view::npos ? 0 : same - lineEnd - 1;
}

// A position of the diff, signed as Myers' diagonals are, and known to be
// 0 or more where it is used as an index.
std::size_t index(std::ptrdiff_t at) { return static_cast<std::size_t>(at); }

// The furthest point on each diagonal k (x - y), for one round of edits.
struct Round {
  std::ptrdiff_t edits;
  std::vector<std::ptrdiff_t> furthest;  // x, by k + edits
  std::ptrdiff_t at(std::ptrdiff_t k) const { return furthest[index(k + edits)]; }
};

// Myers' rounds until a shortest script reaches the end of both, or none
// where it takes more than mostEdits.
std::vector<Round> rounds(const std::vector<std::string_view>& a,
                          const std::vector<std::string_view>& b) {
  const auto n = static_cast<std::ptrdiff_t>(a.size()), m = static_cast<std::ptrdiff_t>(b.size());
  std::vector<Round> done;
  for (std::ptrdiff_t d = 0; d <= mostEdits; ++d) {
    Round round{d, std::vector<std::ptrdiff_t>(index(2 * d + 1))};
    for (std::ptrdiff_t k = -d; k <= d; k += 2) {
      const bool down = k == -d || (k != d && done.back().at(k - 1) < done.back().at(k + 1));
      std::ptrdiff_t x = d == 0 ? 0 : down ? done.back().at(k + 1) : done.back().at(k - 1) + 1;
      std::ptrdiff_t y = x - k;
      while (x < n && y < m && a[index(x)] == b[index(y)]) ++x, ++y;
      round.furthest[index(k + d)] = x;
      if (x >= n && y >= m) {
        done.push_back(std::move(round));
        return done;
      }
    }
    done.push_back(std::move(round));
  }
  return {};
}

// Walks the script back from the end: per hunk, the more of the lines
// removed and added.
std::size_t hunkLines(const std::vector<Round>& done, std::ptrdiff_t x, std::ptrdiff_t y) {
  std::size_t count = 0, removed = 0, added = 0;
  const auto endHunk = [&] {
    count += std::max(removed, added);
    removed = added = 0;
  };
  for (auto d = static_cast<std::ptrdiff_t>(done.size()) - 1; d > 0; --d) {
    const Round& before = done[index(d - 1)];
    const std::ptrdiff_t k = x - y;
    const bool down = k == -d || (k != d && before.at(k - 1) < before.at(k + 1));
    const std::ptrdiff_t fromK = down ? k + 1 : k - 1;
    const std::ptrdiff_t fromX = before.at(fromK);
    const std::ptrdiff_t snakeStart = down ? fromX : fromX + 1;
    if (x > snakeStart) endHunk();  // equal lines between this edit and the one after
    ++(down ? added : removed);
    x = fromX;
    y = fromX - fromK;
  }
  endHunk();
  return count;
}

}  // namespace

DifferingLines countDifferingLines(std::string_view expected, std::string_view theirs) {
  const std::size_t start = commonStart(expected, theirs);
  expected.remove_prefix(start);
  theirs.remove_prefix(start);
  const std::size_t end = commonEnd(expected, theirs);
  expected.remove_suffix(end);
  theirs.remove_suffix(end);
  const std::vector<std::string_view> a = linesOf(expected), b = linesOf(theirs);
  if (a.empty() || b.empty()) return {std::max(a.size(), b.size()), false};  // one hunk
  const std::vector<Round> done = rounds(a, b);
  if (done.empty()) return {static_cast<std::size_t>(mostEdits / 2 + 1), true};
  return {
      hunkLines(done, static_cast<std::ptrdiff_t>(a.size()), static_cast<std::ptrdiff_t>(b.size())),
      false};
}
