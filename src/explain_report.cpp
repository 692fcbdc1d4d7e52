// One transcript's report: the first line where THEIRS differs from this
// program's transcript, shown in the form of a compiler's message so that an
// editor can jump to the line, with why the dialogue writes what it writes
// there, the likely mistake behind it, and how many lines differ in all.
#include "explain_report.h"

#include <algorithm>
#include <vector>

#include "dialogue_lines.h"
#include "explain_reasons.h"
#include "line_difference.h"

namespace {

std::string number(std::size_t value) { return std::to_string(value); }

std::string lines(std::size_t count) { return number(count) + (count == 1 ? " line" : " lines"); }

// The line of text that starts at start, without its line end; none past
// the end.
std::optional<std::string_view> lineAt(std::string_view text, std::size_t start) {
  if (start >= text.size()) return std::nullopt;
  return text.substr(start, text.find('\n', start) - start);
}

// Up to count lines of text from start.
std::vector<std::string_view> linesFrom(std::string_view text, std::size_t start,
                                        std::size_t count) {
  std::vector<std::string_view> found;
  while (found.size() < count && start < text.size()) {
    const std::string_view line = *lineAt(text, start);
    found.push_back(line);
    start += line.size() + 1;
  }
  return found;
}

// Whether each of b's lines is the one of a's that stands one later.
bool isOneLater(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
  std::size_t compared = 0;
  for (std::size_t k = 0; k < b.size() && k + 1 < a.size(); ++k, ++compared) {
    if (b[k] != a[k + 1]) return false;
  }
  return compared > 0 || (a.size() == 1 && b.empty());
}

// How the differing line at start stands to the few lines after it.
Shift shiftAt(std::string_view ours, std::string_view theirs, std::size_t start) {
  constexpr std::size_t ahead = 4;
  const std::vector<std::string_view> a = linesFrom(ours, start, ahead),
                                      b = linesFrom(theirs, start, ahead);
  const bool missing = isOneLater(a, b), extra = isOneLater(b, a);
  if (missing == extra) return Shift::changed;
  return missing ? Shift::missing : Shift::extra;
}

FirstDifference firstDifference(std::string_view ours, const TheirTranscript& their) {
  const std::string_view theirs = their.text;
  const auto at = static_cast<std::size_t>(
      std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end()).first - ours.begin());
  const std::size_t start = ours.substr(0, at).rfind('\n') + 1;  // npos + 1 is 0
  FirstDifference difference{};
  difference.line = lineCount(ours.substr(0, start)) + 1;
  difference.ours = lineAt(ours, start);
  difference.theirs = lineAt(theirs, start);
  difference.column = at - start;
  difference.shift = shiftAt(ours, theirs, start);
  difference.start = start;
  difference.theirLines = their.lines;
  difference.theirsUnended =
      their.whole && difference.theirs && start + difference.theirs->size() == theirs.size();
  return difference;
}

// Which escapes and marks the shown lines hold, for the legend.
struct Marks {
  bool blank = false;
  bool tab = false;
  bool carriageReturn = false;
  bool backslash = false;
  bool byte = false;
};

// A line as the report shows it, and the column of the difference in it.
struct Shown {
  std::string text;
  std::size_t caret = 0;
};

// What shows for the byte of a line at c, which may be one of its blanks
// at the end; escape holds what it needs.
std::string_view shownByte(const char& c, bool atEnd, Marks& marks, char (&escape)[5]) {
  const auto byte = static_cast<unsigned char>(c);
  switch (c) {
    case ' ':
      marks.blank |= atEnd;
      return atEnd ? "\u00b7" : " ";
    case '\t':
      marks.tab = true;
      return "\\t";
    case '\r':
      marks.carriageReturn = true;
      return "\\r";
    case '\\':
      marks.backslash = true;
      return "\\\\";
    default:
      break;
  }
  if (byte >= 0x20 && byte < 0x7F) return {&c, 1};
  marks.byte = true;
  constexpr char hex[] = "0123456789abcdef";
  escape[0] = '\\';
  escape[1] = 'x';
  escape[2] = hex[byte >> 4];
  escape[3] = hex[byte & 15];
  return {escape, 4};
}

// Lines longer than this show only around the difference, from some
// columns before it.
constexpr std::size_t widest = 160, shownBefore = 60;

// Shows line from byte from on, so that nothing in it reaches the terminal
// raw and its blanks at the end show: as ·, and control characters, bytes
// that are no ASCII and backslashes as escapes.
Shown show(std::string_view line, std::size_t column, std::size_t from, Marks& marks) {
  const std::size_t to = std::min(line.size(), from + widest);
  const std::size_t blanksFrom = line.find_last_not_of(" \t\r") + 1;  // npos + 1 is 0
  Shown shown;
  std::size_t columns = 0;
  if (from > 0) {
    shown.text = "...";
    columns = 3;
  }
  for (std::size_t at = from; at < to; ++at) {
    if (at == column) shown.caret = columns;
    char escape[5];
    const std::string_view text = shownByte(line[at], at >= blanksFrom, marks, escape);
    shown.text += text;
    columns += text == "\u00b7" ? 1 : text.size();
  }
  if (column >= to) shown.caret = columns;
  if (to < line.size()) shown.text += "...";
  return shown;
}

std::string legend(const Marks& marks) {
  std::string items;
  const auto add = [&](bool shown, const char* item) {
    if (shown) items += (items.empty() ? "" : ", ") + std::string(item);
  };
  add(marks.blank, "\u00b7 is a blank at the end of a line");
  add(marks.tab, "\\t a tab");
  add(marks.carriageReturn, "\\r a carriage return");
  add(marks.backslash, "\\\\ a backslash");
  add(marks.byte, "\\xHH a byte that is no printable ASCII, by its hex value");
  return items.empty() ? "" : "  (" + items + ")\n";
}

// The two lines, one under the other, and the mark under the difference.
std::string shownLines(const FirstDifference& difference) {
  Marks marks;
  std::string text;
  if (difference.ours && difference.theirs) {
    const std::size_t longest = std::max(difference.ours->size(), difference.theirs->size());
    const std::size_t column = difference.column;
    const std::size_t from = longest > widest && column > shownBefore ? column - shownBefore : 0;
    const Shown ours = show(*difference.ours, column, from, marks);
    const Shown theirs = show(*difference.theirs, column, from, marks);
    text = "  expected: " + ours.text + "\n  theirs:   " + theirs.text + "\n" +
           std::string(12 + ours.caret, ' ') + "^\n";
  } else if (difference.ours) {
    text = "  expected: " + show(*difference.ours, 0, 0, marks).text +
           "\n  theirs:   (theirs has ended)\n";
  } else {
    text = "  expected: (the transcript has ended)\n  theirs:   " +
           show(*difference.theirs, 0, 0, marks).text + "\n";
  }
  return text + legend(marks);
}

// "N lines differ in all (X lines expected, Y in theirs)", and what it
// counts: where THEIRS was not read whole, the lines beyond what was kept are
// all lines of its own.
std::string countLine(std::string_view ours, const TheirTranscript& theirs) {
  std::string_view kept = theirs.text;
  if (!theirs.whole) kept = kept.substr(0, kept.rfind('\n') + 1);  // npos + 1 is 0
  DifferingLines differing = countDifferingLines(ours, kept);
  differing.count += theirs.lines - lineCount(kept);
  differing.atLeast |= !theirs.counted;
  return (differing.atLeast ? "at least " : "") + lines(differing.count) +
         (differing.count == 1 && !differing.atLeast ? " differs" : " differ") + " in all (" +
         lines(lineCount(ours)) + " expected, " + (theirs.counted ? "" : "at least ") +
         number(theirs.lines) + " in theirs)\n";
}

}  // namespace

Report reportOn(const std::string& name, std::string_view ours, const TheirTranscript& theirs,
                const SearchSteps* search, const MistakeModels& models) {
  Report report;
  if (theirs.whole && ours == theirs.text) {
    report.same = true;
    report.text = name + ": the same transcript, " + lines(lineCount(ours)) + "\n";
    return report;
  }
  const FirstDifference difference = firstDifference(ours, theirs);
  DialogueLines dialogue(ours);
  const Reason reason =
      reasonFor(difference, {dialogue, search ? &search->graph() : nullptr, search});
  report.line = difference.line;
  report.what = reason.what;
  report.likely = models.behind(theirs.text, theirs.whole, difference.line, difference.start,
                                difference.start + difference.column);
  const std::string label =
      report.likely ? " [" + std::string(labelOf(report.likely->mistake)) + "]" : "";
  report.text = name + ":" + number(difference.line) + ": " + reason.what + label + "\n" +
                shownLines(difference);
  for (const std::string& sentence : reason.why) report.text += sentence + "\n";
  if (report.likely) report.text += sayMistake(*report.likely) + "\n";
  report.text += name + ": " + countLine(ours, theirs);
  return report;
}
