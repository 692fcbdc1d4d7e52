// --explain: keeping this program's transcript apart, reading THEIRS,
// finding the first line where they differ, and writing the report in the
// form of a compiler's message, so that an editor can jump to the line.
#include "explain.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_lines.h"
#include "explain_reasons.h"
#include "line_difference.h"
#include "quoting.h"
#include "streams.h"

namespace {

constexpr std::string_view keepContext = "cannot keep this program's transcript";

// All that fd holds, read as it comes: THEIRS may be a pipe.
std::string readAll(int fd, std::string_view context, const char* subject) {
  std::string text;
  char buffer[1 << 16];
  while (const std::size_t got = readSome(fd, buffer, sizeof buffer, context, subject))
    text.append(buffer, got);
  return text;
}

std::string number(std::size_t value) { return std::to_string(value); }

std::string lines(std::size_t count) { return number(count) + (count == 1 ? " line" : " lines"); }

std::size_t lineCount(std::string_view text) {
  const auto ends = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  return ends + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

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

FirstDifference firstDifference(std::string_view ours, std::string_view theirs) {
  const auto at = static_cast<std::size_t>(
      std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end()).first - ours.begin());
  const std::size_t start = ours.substr(0, at).rfind('\n') + 1;  // npos + 1 is 0
  FirstDifference difference{};
  difference.line = lineCount(ours.substr(0, start)) + 1;
  difference.ours = lineAt(ours, start);
  difference.theirs = lineAt(theirs, start);
  difference.column = at - start;
  difference.shift = shiftAt(ours, theirs, start);
  difference.theirLines = lineCount(theirs);
  difference.theirsUnended =
      difference.theirs && start + difference.theirs->size() == theirs.size();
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

}  // namespace

Explanation::Explanation(const char* path)
    : theirsPath(path), theirsFile(namesStandardInput(path) ? STDIN_FILENO : openForReading(path)) {
  // The transcript goes to a file, not into memory that the dialogue would
  // have to grow: where memory runs out, the dialogue must fail as it would
  // without --explain, and its own handlers must not catch the failure of
  // keeping its transcript.
  const int fd = ::memfd_create("dfs-paths transcript", MFD_CLOEXEC);
  if (fd < 0) throw IoError(keepContext, nullptr, errno);
  transcript = keepAboveStandardStreams(fd);
  if (transcript < 0) throw IoError(keepContext, nullptr, -transcript);
  out.writeTo(transcript, keepContext);
}

Explanation::~Explanation() {
  if (theirsFile > STDERR_FILENO) ::close(theirsFile);
  if (transcript >= 0) ::close(transcript);
}

std::string Explanation::readTranscript() const {
  struct stat status;
  if (::fstat(transcript, &status) < 0) throw IoError(keepContext, nullptr, errno);
  std::string text(static_cast<std::size_t>(status.st_size), '\0');
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t got =
        ::pread(transcript, &text[done], text.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw IoError(keepContext, nullptr, got < 0 ? errno : EIO);
    done += static_cast<std::size_t>(got);
  }
  return text;
}

ExplainStatus Explanation::report(const SearchSteps* search) {
  out.writeTo(STDOUT_FILENO, "write error");
  const bool standardInput = namesStandardInput(theirsPath);
  const std::string name =
      standardInput ? std::string("(standard input)") : quoted(theirsPath, Quoting::asNeeded);
  const std::string_view context = standardInput ? "cannot read standard input" : "cannot read ";
  const char* subject = standardInput ? nullptr : theirsPath;
  std::string theirs, words;
  try {
    theirs = readAll(theirsFile, context, subject);
  } catch (const std::bad_alloc&) {
    throw IoError(context, subject, ENOMEM);
  }
  try {
    const std::string ours = readTranscript();
    if (ours == theirs) {
      out << name << ": the same transcript, " << lines(lineCount(ours)) << endLine;
      return explainSame;
    }
    const FirstDifference difference = firstDifference(ours, theirs);
    DialogueLines dialogue(ours);
    const Reason reason =
        reasonFor(difference, {dialogue, search ? &search->graph() : nullptr, search});
    words =
        name + ":" + number(difference.line) + ": " + reason.what + "\n" + shownLines(difference);
    for (const std::string& sentence : reason.why) words += sentence + "\n";
    const DifferingLines differing = countDifferingLines(ours, theirs);
    words += name + ": " + (differing.atLeast ? "at least " : "") + lines(differing.count) +
             (differing.count == 1 && !differing.atLeast ? " differs" : " differ") + " in all (" +
             lines(lineCount(ours)) + " expected, " + number(difference.theirLines) +
             " in theirs)\n";
  } catch (const std::bad_alloc&) {
    throw IoError("cannot explain the difference", nullptr, ENOMEM);
  }
  out << words;
  out.flush();
  return explainDiffer;
}
