// Which known mistake (mistakes.def) likely made THEIRS: a mistake of the
// graph or the search where this program's model of it, run on the same
// input, writes THEIRS's lines at and after the first difference, up to the
// next difference that a mistake of the text explains; else a mistake of
// the text, from the first differing line alone.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mistakes.h"
#include "search_steps.h"

struct LikelyMistake {
  explicit LikelyMistake(Mistake named) : mistake(named) {}

  Mistake mistake;
  // For a modelled mistake: the line from which its model writes THEIRS's
  // lines, and the line where it parts from THEIRS again (0 where it never
  // does), with the mistake of the text that explains that.
  std::size_t from = 0;
  std::size_t until = 0;
  Mistake then = Mistake::wording;
  // Other modelled mistakes whose models write the same lines here.
  std::vector<Mistake> alike;
};

// The mistake of the text at the first byte where theirs differs from
// expected, at; inputEnd is where expected writes what follows the end of
// its input (npos where it tells nothing of that).
std::optional<Mistake> mistakeOfText(std::string_view expected, std::string_view theirs,
                                     std::size_t at, std::size_t inputEnd);

// What every THEIRS of a class is weighed against, made once for the class:
// this program's transcript, where the input's end shows in it, and the
// first line where each model departs from it.
class MistakeModels {
 public:
  // ours and search (null where the dialogue made no graph) must outlive
  // it. Throws std::bad_alloc when the models do not fit in memory.
  MistakeModels(std::string_view ours, const SearchSteps* search);

  // The likely mistake behind theirs, whose first difference from ours is
  // at byte at, in line (from 1) that begins at lineStart; theirs is all of
  // THEIRS where whole, else its start. Throws std::bad_alloc.
  std::optional<LikelyMistake> behind(std::string_view theirs, bool whole, std::size_t line,
                                      std::size_t lineStart, std::size_t at) const;

 private:
  bool writesTheirs(Mistake mistake, std::string_view theirs, std::size_t line,
                    std::size_t lineStart, LikelyMistake& found) const;

  std::string_view ours;
  const SearchSteps* search;
  std::size_t inputEndLine = 0;                // the line where ours meets its input's end, or 0
  std::size_t inputEnd;                        // where that line starts, or npos
  std::size_t firstLines[modelledCount] = {};  // of each model, or 0
};

// The line of the report that says what the likely mistake is.
std::string sayMistake(const LikelyMistake& likely);
