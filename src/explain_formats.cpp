// The formats of --explain: text, JUnit XML and JSON, each from the same
// entries, so that they cannot disagree.
#include "explain_formats.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

using Kind = Explained::Kind;

// The whole text where it holds no line end: find then gives npos, and substr takes everything. A
// report's text opens with its headline, so this is the part that fits on one line of a summary or
// in a message attribute.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// How many share each mistake, most common first (in the table's order
// where as many share two), and how many differ with none.
struct Causes {
  // Holds only the mistakes that occur, so an empty list means that no differing transcript has a
  // label.
  std::vector<std::pair<Mistake, std::size_t>> counts;
  // same and differ add up to the transcripts compared. unlabelled is a part of differ, not a
  // further group; skipped and unreadable stand outside both.
  std::size_t same = 0, differ = 0, unlabelled = 0, skipped = 0, unreadable = 0;
};

// Tallies by the mistake's own value as an index, which needs the values of Mistake to run from 0
// to mistakeCount - 1, then keeps and sorts what was found.
Causes causesOf(const std::vector<Explained>& entries) {
  Causes causes;
  std::array<std::size_t, mistakeCount> byMistake{};
  for (const Explained& entry : entries) {
    if (entry.kind == Kind::skipped) ++causes.skipped;
    if (entry.kind == Kind::unreadable) ++causes.unreadable;
    // What was skipped or could not be read has no comparison behind it, so its report must not
    // reach the counts below.
    if (entry.kind != Kind::transcript) continue;
    if (entry.report.same) {
      ++causes.same;
      continue;
    }
    ++causes.differ;
    if (entry.report.likely) {
      ++byMistake[static_cast<std::size_t>(entry.report.likely->mistake)];
    } else {
      ++causes.unlabelled;
    }
  }
  for (std::size_t k = 0; k < mistakeCount; ++k) {
    if (byMistake[k] > 0) causes.counts.push_back({static_cast<Mistake>(k), byMistake[k]});
  }
  // The sort must be stable to keep the table's order among equals: counts of 2, 5 and 2 for the
  // first three mistakes come out as the second, the first, the third.
  std::stable_sort(causes.counts.begin(), causes.counts.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return causes;
}

// Only 1 takes the singular: "0 transcripts", "1 transcript", "2 transcripts".
std::string count(std::size_t n, const char* one, const char* more) {
  return std::to_string(n) + " " + (n == 1 ? one : more);
}

// One line for each entry in the order given, then the summary. With 3 the same, 2 differing and 1
// unreadable it begins "5 transcripts of", names the input, and goes on ": 3 the same, 2 differ, 1
// unread".
void writeClassText(Output& output, const std::vector<Explained>& entries,
                    const std::string& input) {
  for (const Explained& entry : entries) {
    if (entry.kind != Kind::transcript) {
      output << entry.name << ": " << (entry.kind == Kind::skipped ? "skipped: " : "cannot read: ")
             << entry.reason << "\n";
    } else if (entry.report.same) {
      output << entry.name << ": the same transcript\n";
    } else {
      // Only the headline: the shown lines and reasons below it would break the rule of one line
      // for each entry.
      output << firstLine(entry.report.text) << "\n";
    }
  }
  const Causes causes = causesOf(entries);
  output << count(causes.same + causes.differ, "transcript", "transcripts") << " of " << input
         << ": " << std::to_string(causes.same) << " the same, " << std::to_string(causes.differ)
         << (causes.differ == 1 ? " differs" : " differ");
  if (causes.unreadable > 0) output << ", " << count(causes.unreadable, "unread", "unread");
  if (causes.skipped > 0) output << ", " << count(causes.skipped, "skipped", "skipped");
  output << "\n";
  for (const auto& [mistake, n] : causes.counts)
    output << "  " << std::to_string(n) << " " << labelOf(mistake) << "\n";
  // With the labelled counts above, this brings the sum to the number that differ.
  if (causes.unlabelled > 0) output << "  " << std::to_string(causes.unlabelled) << " no label\n";
}

// text as an attribute's value, or as character data where its line ends
// stay as they are, for a reader of the report. What the report holds is
// printable already (its shown lines and names escape control characters
// and noncharacters), but for its line ends.
enum class Xml { attribute, text };
// Escapes both quotes and angle brackets in either mode, so one function serves attributes and
// character data; the mode changes only what becomes of a line end.
std::string xml(std::string_view text, Xml as = Xml::attribute) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\n':
        // An XML parser turns a raw line end inside an attribute into a blank, so there it has to
        // be a character reference to survive.
        escaped += as == Xml::text ? "\n" : "&#10;";
        break;
      default:
        // The cast matters where char is signed: the bytes of a UTF-8 character, 0x80 and up,
        // would be negative and be dropped with the control characters.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') escaped += c;
    }
  }
  return escaped;
}

// The totals are attributes of the opening tag, so they are counted before any entry is written.
// tests counts every entry, skipped and unreadable ones too, to match the testcase elements that
// follow.
void writeJunit(Output& output, const std::vector<Explained>& entries, const std::string& input) {
  const Causes causes = causesOf(entries);
  output << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuite name=\"" << xml(input)
         << "\" tests=\"" << std::to_string(entries.size()) << "\" failures=\""
         << std::to_string(causes.differ) << "\" errors=\"" << std::to_string(causes.unreadable)
         << "\" skipped=\"" << std::to_string(causes.skipped) << "\">\n";
  for (const Explained& entry : entries) {
    output << "  <testcase name=\"" << xml(entry.name) << "\" classname=\"dfs-paths.explain\"";
    if (entry.kind == Kind::skipped) {
      output << ">\n    <skipped message=\"" << xml(entry.reason) << "\"/>\n  </testcase>\n";
    } else if (entry.kind == Kind::unreadable) {
      output << ">\n    <error message=\"" << xml(entry.reason) << "\"/>\n  </testcase>\n";
    } else if (entry.report.same) {
      // A testcase without a child element is one that passed.
      output << "/>\n";
    } else {
      output << ">\n    <failure message=\"" << xml(firstLine(entry.report.text)) << "\"";
      // The type is written without xml(), so a label must hold no character that XML needs
      // escaped. Without a likely mistake the attribute is left out.
      if (entry.report.likely)
        output << " type=\"" << labelOf(entry.report.likely->mistake) << "\"";
      output << ">" << xml(entry.report.text, Xml::text) << "</failure>\n  </testcase>\n";
    }
  }
  output << "</testsuite>\n";
}

// text as a JSON string, quotes included.
std::string json(std::string_view text) {
  std::string escaped = "\"";
  for (const char c : text) {
    // Unsigned, so that bytes from 0x80 up are not taken for control characters and pass through
    // unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      escaped += '\\';
      escaped += c;
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (byte < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", byte);
      escaped += code;
    } else {
      escaped += c;
    }
  }
  return escaped + "\"";
}

void writeJson(Output& output, const std::vector<Explained>& entries, const std::string& input) {
  output << "{\"input\": " << json(input) << ", \"transcripts\": [";
  // Empty before the first element and set only after one is written, so passing over an entry
  // leaves no stray comma; JSON allows none at the end of a list.
  const char* comma = "";
  for (const Explained& entry : entries) {
    if (entry.kind != Kind::transcript) continue;
    const Report& report = entry.report;
    // line is null for the same transcript, as no line differs. cause is null there or where no
    // likely mistake was found, so a reader must look at same to tell the two apart.
    output << comma << "\n  {\"name\": " << json(entry.name)
           << ", \"same\": " << (report.same ? "true" : "false")
           << ", \"line\": " << (report.same ? "null" : std::to_string(report.line))
           << ", \"what\": " << json(report.same ? "the same transcript" : report.what)
           << ", \"cause\": " << (report.likely ? json(labelOf(report.likely->mistake)) : "null")
           << ", \"report\": " << json(report.text) << "}";
    comma = ",";
  }
  output << "],\n \"causes\": {";
  comma = "";
  // The loop's reference binds straight to a member of the temporary Causes, which keeps the whole
  // of it alive until the loop ends. The labels become keys, so each has to be distinct.
  for (const auto& [mistake, n] : causesOf(entries).counts) {
    output << comma << json(labelOf(mistake)) << ": " << std::to_string(n);
    comma = ", ";
  }
  output << "},\n \"skipped\": [";
  comma = "";
  // The second pass takes just the entries that the first left out, so each entry stands in one of
  // the two lists.
  for (const Explained& entry : entries) {
    if (entry.kind == Kind::transcript) continue;
    output << comma << "\n  {\"name\": " << json(entry.name)
           << ", \"reason\": " << json(entry.reason)
           << ", \"unreadable\": " << (entry.kind == Kind::unreadable ? "true" : "false") << "}";
    comma = ",";
  }
  output << "]}\n";
}

}  // namespace

// isClass matters to the text format alone: JUnit and JSON write a single THEIRS as a list of one.
void writeExplained(Output& output, ReportFormat format, const std::vector<Explained>& entries,
                    bool isClass, const std::string& input) {
  switch (format) {
    case ReportFormat::junit:
      return writeJunit(output, entries, input);
    case ReportFormat::json:
      return writeJson(output, entries, input);
    case ReportFormat::text:
      if (isClass) return writeClassText(output, entries, input);
      for (const Explained& entry : entries) output << entry.report.text;
  }
}
