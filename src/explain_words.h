// The words that every part of --explain's report shares: numbers, lists
// and ordinals as the report writes them, and the lenient reading of the
// numbers and lists in a line of THEIRS, so that a line with a typo still
// shows which vertex or list it meant.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search_steps.h"

namespace words {

using Ids = std::vector<long long>;

std::string number(long long value);
// A line's number, or a count of lines.
std::string lineNumber(std::size_t value);
// "1st", "2nd", "3rd", "11th", "22nd".
std::string ordinal(long long value);
// "0, 2, 3"
std::string listed(const Ids& ids);
// "1, 2" or "an empty list"
std::string listOrEmpty(const Ids& ids);
// "4", "4 and 2", "4, 2 and 1"
std::string listedWithAnd(const Ids& ids);
std::string capital(std::string text);
bool contains(const Ids& ids, long long id);

// Text without the blanks, tabs and carriage returns at its ends.
std::string_view trimmed(std::string_view text);
// The integer that text holds whole, blanks aside.
std::optional<long long> wholeNumber(std::string_view text);
// Every integer in text, in order.
Ids numbersIn(std::string_view text);

// The search's facts of a number read from a transcript, which may lie
// beyond any vertex id: such a number names no vertex, which the search
// never reached.
long long placeOf(const SearchSteps& search, long long vertex);
long long parentOf(const SearchSteps& search, long long vertex);

// Whether line begins with the name that the fixed text begins with, such
// as AddEdge in "AddEdge: edge " or Paths::hasPathTo in "Paths::hasPathTo()
// vid = ": a line of theirs that does is taken for one of that kind,
// whatever typos come after.
bool startsWithName(std::string_view line, std::string_view text);

// A vertex and its list, as a listing or a trace line writes them:
// "3: 1, 4, " or "... adjacent to 3: 1, 4, ".
struct Entries {
  long long vertex;
  Ids ids;
};
std::optional<Entries> entriesOf(std::string_view text);

// A note on a difference that lies in blanks or line ends, which the shown
// lines make visible: "" where it lies elsewhere.
std::string blanksNote(std::string_view ours, std::string_view theirs);
// Where the two lines differ in one number only: "theirs has 7 where 6
// belongs"; else "".
std::string numberNote(std::string_view ours, std::string_view theirs);

// Sentences that more than one part says.
constexpr const char* fixedText =
    "Its text is fixed, to the byte: typos and blanks included, it must be the same.";
constexpr const char* everyIdRule =
    "Every id in a list is followed by a comma and a blank, the last one too.";
constexpr const char* listRule =
    "Each added pair appends each end to the tail of the other's list, so a list names the "
    "neighbours in the order their pairs were typed; a refused pair (a self-loop, an id out of "
    "range, or a pair entered again in either order) changes no list.";

}  // namespace words
