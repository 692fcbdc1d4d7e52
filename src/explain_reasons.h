// The words of --explain's report on the first line where THEIRS differs:
// what differs, in the dialogue's terms, and why this program writes what
// it writes there, by the part of the dialogue that wrote it, from the
// graph and the search as the dialogue made them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_lines.h"
#include "search_steps.h"

// How the first differing line stands to the lines after it.
enum class Shift {
  changed,  // theirs has another line in its place
  missing,  // theirs goes on with the line after it
  extra,    // theirs has a line of its own before it
};

// The first line that differs, as each transcript has it.
struct FirstDifference {
  std::size_t line;                        // from 1
  std::optional<std::string_view> ours;    // none past the end of this program's transcript
  std::optional<std::string_view> theirs;  // none past the end of THEIRS
  std::size_t start;                       // where the line starts in the transcripts
  std::size_t column;                      // the first that differs
  Shift shift;
  std::size_t theirLines;  // in all of THEIRS
  bool theirsUnended;      // THEIRS ends in this line, without a line end
};

// What the explanation knows: this program's lines, and the graph and
// search that the dialogue made, where it made them.
struct Knowledge {
  DialogueLines& lines;
  const EnteredGraph* graph;
  const SearchSteps* search;
};

struct Reason {
  std::string what;
  std::vector<std::string> why;  // sentences, each on a line of its own
};

// Throws std::bad_alloc when the words do not fit in memory.
Reason reasonFor(const FirstDifference& difference, const Knowledge& known);
