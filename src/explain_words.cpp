// The shared words of --explain's report: see explain_words.h.
#include "explain_words.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "dialogue_lines.h"

namespace words {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Guards the casts to int below: with a 32-bit int, 4294967299 would turn into 3 and name another
// vertex.
bool isId(long long vertex) { return INT_MIN <= vertex && vertex <= INT_MAX; }

// The name that a fixed text begins with.
std::string_view nameAtStart(std::string_view text) {
  // Takes letters, digits and colons, then drops the colons at the end, while those inside stay:
  // "AddEdge: edge " gives AddEdge, "Paths::hasPathTo() vid = " gives Paths::hasPathTo.
  std::size_t end = 0;
  while (end < text.size() &&
         (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == ':'))
    ++end;
  while (end > 0 && text[end - 1] == ':') --end;
  return text.substr(0, end);
}

}  // namespace

std::string number(long long value) { return std::to_string(value); }

std::string lineNumber(std::size_t value) { return std::to_string(value); }

std::string ordinal(long long value) {
  // The last two digits decide first: 112 leaves 12 and takes th, while 122 leaves 22 and goes by
  // its 2, nd.
  const long long tens = value % 100, ones = value % 10;
  const char* suffix = tens >= 11 && tens <= 13 ? "th"
                       : ones == 1              ? "st"
                       : ones == 2              ? "nd"
                       : ones == 3              ? "rd"
                                                : "th";
  return number(value) + suffix;
}

std::string listed(const Ids& ids) {
  std::string text;
  for (const long long id : ids) text += (text.empty() ? "" : ", ") + number(id);
  return text;
}

std::string listOrEmpty(const Ids& ids) { return ids.empty() ? "an empty list" : listed(ids); }

std::string capital(std::string text) {
  // toupper is undefined for most negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string listedWithAnd(const Ids& ids) {
  std::string text;
  for (std::size_t k = 0; k < ids.size(); ++k) {
    // k == 0 is tested first, so a single id, first and last at once, gets no " and ".
    text += (k == 0 ? "" : k + 1 == ids.size() ? " and " : ", ") + number(ids[k]);
  }
  return text;
}

bool contains(const Ids& ids, long long id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<long long> wholeNumber(std::string_view text) {
  text = trimmed(text);
  long long value;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // value is set only when from_chars succeeds. A plus sign, a number beyond long long or anything
  // after the digits, as in 12x, gives no result.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

Ids numbersIn(std::string_view text) {
  Ids found;
  for (std::size_t at = 0; at < text.size();) {
    const auto isDigit = [&](std::size_t i) {
      return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    };
    // A minus counts only right before a digit, so 3-4 reads as 3 and -4.
    if (!isDigit(at) && !(text[at] == '-' && isDigit(at + 1))) {
      ++at;
      continue;
    }
    long long value;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error == std::errc()) found.push_back(value);
    // Even for a number too large for long long, end lies behind its digits, so it is left out
    // whole and not read again from its middle.
    at = static_cast<std::size_t>(end - text.data()) + (error == std::errc() ? 0 : 1);
  }
  return found;
}

long long placeOf(const SearchSteps& search, long long vertex) {
  return isId(vertex) ? search.place(static_cast<int>(vertex)) : 0;
}

long long parentOf(const SearchSteps& search, long long vertex) {
  return isId(vertex) ? search.parent(static_cast<int>(vertex)) : -1;
}

bool startsWithName(std::string_view line, std::string_view text) {
  return startsWith(line, nameAtStart(text));
}

std::optional<Entries> entriesOf(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return {};
  std::string_view before = trimmed(text.substr(0, colon));
  // Walks back from the colon over the digits and a minus, so words ahead of the vertex do not
  // matter: "adjacent to 3" leaves 3. Without a digit, wholeNumber() gets an empty text and
  // refuses it.
  std::size_t digits = before.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(before[digits - 1]))) --digits;
  if (digits > 0 && before[digits - 1] == '-') --digits;
  const std::optional<long long> vertex = wholeNumber(before.substr(digits));
  if (!vertex) return {};
  Entries entries{*vertex, {}};
  std::string_view rest = text.substr(colon + 1);
  // Each turn takes one id and its comma: "1, 4, " gives 1, then 4, and the blank left over ends
  // the loop. A last id without a comma is taken too, but an empty piece, as in 1,,4, makes the
  // whole line unreadable.
  while (!trimmed(rest).empty()) {
    const std::size_t comma = std::min(rest.find(','), rest.size());
    const std::optional<long long> id = wholeNumber(rest.substr(0, comma));
    if (!id) return {};
    entries.ids.push_back(*id);
    rest.remove_prefix(std::min(comma + 1, rest.size()));
  }
  return entries;
}

std::string blanksNote(std::string_view ours, std::string_view theirs) {
  // True for an empty ours as well, hence the test on ours.empty() beside it below.
  const bool allBlanks = ours.find_first_not_of(' ') == std::string_view::npos;
  if (ours.empty() && theirs == "\r") {
    return "theirs ends the line with a carriage return (\\r) before its line end, as CR LF "
           "line ends do; the dialogue ends its lines with a line break alone";
  }
  if (!ours.empty() && allBlanks && (theirs.empty() || theirs == "\r")) {
    return std::string("theirs lacks the ") + (ours.size() == 1 ? "blank" : "blanks") +
           " at the end of the line" +
           (theirs.empty() ? "" : ", and ends it with a carriage return (\\r)");
  }
  if (ours.empty() && theirs.find_first_not_of(" \t") == std::string_view::npos) {
    return "theirs has a blank at the end of the line, where the dialogue has none";
  }
  if (!ours.empty() && ours[0] == ' ' && !theirs.empty() && theirs[0] == '\t') {
    return "theirs has a tab (\\t) where a blank belongs";
  }
  return "";
}

std::string numberNote(std::string_view ours, std::string_view theirs) {
  const Ids a = numbersIn(ours), b = numbersIn(theirs);
  if (a.size() != b.size()) return "";
  // Compared place by place: 1, 4 against 1, 5 differs once and gives "theirs has 5 where 4
  // belongs"; 1, 4 against 4, 1 differs twice and gives nothing. at keeps the last place that
  // differs, which is the only one when differ is 1.
  std::size_t differ = 0, at = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k] == b[k]) continue;
    ++differ;
    at = k;
  }
  if (differ != 1) return "";
  return "theirs has " + number(b[at]) + " where " + number(a[at]) + " belongs";
}

}  // namespace words
