// How many lines differ in all between two transcripts, as a line diff
// would show them.
#pragma once

#include <cstddef>
#include <string_view>

struct DifferingLines {
  std::size_t count;
  bool atLeast;  // the diff stopped looking: at least count lines differ
};

// The lines that differ between expected and theirs: for each hunk of a
// shortest line diff, the more of the lines it removes and those it adds,
// so that a line changed, dropped or added counts once, and two lines
// swapped count twice. A line is compared with its line end, so a last
// line without one differs. Throws std::bad_alloc when the lines between
// the first difference and the last do not fit in memory.
DifferingLines countDifferingLines(std::string_view expected, std::string_view theirs);
