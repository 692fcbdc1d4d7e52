// Naming the likely mistake: the models tried in turn where their first
// line is THEIRS's first difference, then the mistakes of the text.
#include "likely_mistake.h"

#include <algorithm>
#include <iterator>

#include "dialogue_lines.h"
#include "explain_words.h"
#include "mistaken_program.h"

namespace {

struct MistakeText {
  std::string_view label;
  std::string_view what;
};

constexpr MistakeText mistakeTexts[] = {
#define MISTAKE(name, label, what) {label, what},
#include "mistakes.def"
#undef MISTAKE
};

constexpr std::size_t npos = std::string_view::npos;

// How far the lines of a model may run past THEIRS before it stops: enough
// for a few lines ahead to show whether a line was left out or added.
constexpr std::size_t modelBeyond = 64 * 1024;

std::string_view lineAt(std::string_view text, std::size_t start) {
  return text.substr(std::min(start, text.size()),
                     text.find('\n', std::min(start, text.size())) - start);
}

// Whether b from bFrom goes on as a from aFrom does: to the end of both, or
// as far as the end of a's input, after which a mistake of its own may
// differ.
bool goesOnAs(std::string_view a, std::size_t aFrom, std::string_view b, std::size_t bFrom,
              std::size_t inputEnd) {
  if (bFrom > b.size()) return false;
  a.remove_prefix(aFrom);
  b.remove_prefix(bFrom);
  const auto same = static_cast<std::size_t>(
      std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
  return (same == a.size() && same == b.size()) || (inputEnd != npos && aFrom + same >= inputEnd);
}

// Whether a whole line of text, from start (the line's start, or where the
// two first differ) to its line end, is what one transcript has and the
// other lacks: the lacking one goes on there as the other does after it.
bool isWholeLine(std::string_view text, std::size_t start, std::size_t lineStart,
                 std::size_t& after) {
  const std::size_t end = text.find('\n', start);
  if (end == npos || (start != lineStart && end == start)) return false;
  after = end + 1;
  return true;
}

std::string withoutAny(std::string_view text, std::string_view bytes) {
  std::string kept;
  for (const char c : text) {
    if (bytes.find(c) == npos) kept += c;
  }
  return kept;
}

// A word changed or a typo mended: the same numbers, and what differs
// between the lines' common start and end holds no blank.
bool isWording(std::string_view a, std::string_view b) {
  if (words::numbersIn(a) != words::numbersIn(b) || b.find('\r') != npos) return false;
  std::size_t start = 0;
  while (start < a.size() && start < b.size() && a[start] == b[start]) ++start;
  std::size_t end = 0;
  while (end < a.size() - start && end < b.size() - start &&
         a[a.size() - 1 - end] == b[b.size() - 1 - end])
    ++end;
  const std::string_view middleA = a.substr(start, a.size() - start - end),
                         middleB = b.substr(start, b.size() - start - end);
  return middleA.find_first_of(" \t") == npos && middleB.find_first_of(" \t") == npos;
}

}  // namespace

std::string_view labelOf(Mistake mistake) {
  return mistakeTexts[static_cast<std::size_t>(mistake)].label;
}

std::string_view whatIs(Mistake mistake) {
  return mistakeTexts[static_cast<std::size_t>(mistake)].what;
}

std::optional<Mistake> mistakeOfText(std::string_view expected, std::string_view theirs,
                                     std::size_t at, std::size_t inputEnd) {
  if (at >= inputEnd && inputEnd != npos) return Mistake::afterInputEnded;
  const std::size_t lineStart = at == 0 ? 0 : expected.substr(0, at).rfind('\n') + 1;
  const std::string_view a = lineAt(expected, lineStart), b = lineAt(theirs, lineStart);
  if (b.find('\r') != npos && withoutAny(b, "\r") == a) return Mistake::lineEnds;
  if (a != b && withoutAny(a, " \t") == withoutAny(b, " \t") &&
      words::numbersIn(a) == words::numbersIn(b))
    return Mistake::blanks;
  for (const std::size_t start : {lineStart, at}) {
    std::size_t after;
    if (isWholeLine(expected, start, lineStart, after) &&
        goesOnAs(expected, after, theirs, start, inputEnd))
      return Mistake::missingLine;
    if (isWholeLine(theirs, start, lineStart, after) &&
        goesOnAs(expected, start, theirs, after, inputEnd))
      return Mistake::extraLine;
  }
  if (at < expected.size() && at < theirs.size() && isWording(a, b)) return Mistake::wording;
  return std::nullopt;
}

MistakeModels::MistakeModels(std::string_view transcript, const SearchSteps* searchSteps)
    : ours(transcript), search(searchSteps), inputEnd(npos) {
  DialogueLines lines(ours);
  std::size_t start = 0, breakLine = 0, breakStart = 0;
  for (std::size_t number = 1;; ++number) {
    const LineFacts& facts = lines.walkTo(number);
    if (facts.number != number) break;
    const Role first = facts.segments.front().part, last = facts.segments.back().part;
    if (first == Role::edgeBreak || first == Role::queryBreak) {
      breakLine = number;
      breakStart = start;
    }
    const bool ended =
        last == Role::queryEnd ||
        (last == Role::pairOutcome && facts.pair.outcome == EnteredPair::Outcome::inputEnded);
    if (ended && breakLine > 0) {
      inputEndLine = breakLine;
      inputEnd = breakStart;
    }
    start += facts.text.size() + 1;
  }
  if (search == nullptr) return;
  for (std::size_t k = 0; k < modelledCount; ++k)
    firstLines[k] = firstLineOfMistake(static_cast<Mistake>(k), ours, *search);
}

std::optional<LikelyMistake> MistakeModels::behind(std::string_view theirs, bool whole,
                                                   std::size_t line, std::size_t lineStart,
                                                   std::size_t at) const {
  std::optional<LikelyMistake> found;
  for (std::size_t k = 0; k < modelledCount; ++k) {
    LikelyMistake model{static_cast<Mistake>(k)};
    if (firstLines[k] != line || !writesTheirs(model.mistake, theirs, line, lineStart, model))
      continue;
    if (found) {
      found->alike.push_back(model.mistake);
    } else {
      found = model;
    }
  }
  if (found) return found;
  const std::optional<Mistake> ofText = mistakeOfText(ours, theirs, at, inputEnd);
  if (!ofText || (!whole && at >= theirs.size())) return std::nullopt;
  return LikelyMistake{*ofText};
}

// Whether the model writes theirs from line on, up to a difference that a
// mistake of the text explains, which found then tells.
bool MistakeModels::writesTheirs(Mistake mistake, std::string_view theirs, std::size_t line,
                                 std::size_t lineStart, LikelyMistake& found) const {
  const std::string_view theirTail = theirs.substr(lineStart);
  MistakenProgram model(mistake, ours, *search);
  std::string tail;  // the model's lines from line on
  std::size_t tailInputEnd = npos, number = 0, oursLine;
  std::string_view text;
  while (tail.size() <= theirTail.size() + modelBeyond && model.next(text, oursLine)) {
    if (++number < line) continue;
    if (oursLine == inputEndLine) tailInputEnd = tail.size();
    tail.append(text).push_back('\n');
  }
  const auto at = static_cast<std::size_t>(
      std::mismatch(tail.begin(), tail.end(), theirTail.begin(), theirTail.end()).first -
      tail.begin());
  found.from = line;
  if (at == tail.size() && at == theirTail.size()) return true;
  if (at <= tail.find('\n')) return false;  // it does not write THEIRS's first differing line
  const std::optional<Mistake> then = mistakeOfText(tail, theirTail, at, tailInputEnd);
  if (!then) return false;
  found.until = line + static_cast<std::size_t>(std::count(
                           tail.begin(), tail.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  found.then = *then;
  return true;
}

std::string sayMistake(const LikelyMistake& likely) {
  std::string said = "Likely mistake, " + std::string(labelOf(likely.mistake)) + ": " +
                     std::string(whatIs(likely.mistake));
  if (likely.from > 0) {
    said +=
        "; this program's model of that mistake, run on the same input, writes theirs from "
        "line " +
        words::lineNumber(likely.from) +
        (likely.until > 0
             ? " to line " + words::lineNumber(likely.until - 1) +
                   ", where theirs differs from it too: " + std::string(labelOf(likely.then))
             : std::string(" on"));
  }
  for (std::size_t k = 0; k < likely.alike.size(); ++k) {
    said += k == 0 ? "; so do the models of " : k + 1 == likely.alike.size() ? " and " : ", ";
    said += labelOf(likely.alike[k]);
  }
  return said + ".";
}
