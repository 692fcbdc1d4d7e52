// The page: src/page/page.html with its markers (@NAME@) filled in. The
// page's static parts are files of their own under src/page/, which the
// build turns into page_assets.h; the run adds the title, the picture laid
// out and drawn by the program, the words of the page without its script,
// and the data of the script: the graph and the root, from which it
// replays the steps, the page's words and the dialogue's texts, as JSON.
#include "page.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "dialogue_texts.h"
#include "layout.h"
#include "page_assets.h"
#include "page_svg.h"
#include "page_text.h"

namespace {

// What the markers are filled from.
struct Sources {
  const SearchSteps& search;
  const ForestLayout& layout;
};

struct Marker {
  std::string_view name;
  void (*write)(Output& file, const Sources& page);
};

void writeGraph(Output& file, const Sources& page);
void writeDialogueTexts(Output& file, const Sources&);

// The markers of page.html, each with what takes its place. Besides these,
// a marker words.GROUP.NAME is that word of words.json, which must have no
// placeholders.
constexpr Marker markers[] = {
    {"DOCUMENT_TITLE",
     [](Output& file, const Sources& page) { writeDocumentTitle(file, page.search); }},
    {"TITLE", [](Output& file, const Sources& page) { writePageTitle(file, page.search); }},
    {"STEP_COUNT",
     [](Output& file, const Sources& page) {
       file << static_cast<long long>(page.search.steps().size());
     }},
    {"SEARCHED",
     [](Output& file, const Sources& page) { file << (page.search.ran() ? "true" : "false"); }},
    {"ROOT",
     [](Output& file, const Sources& page) {
       if (page.search.ran()) file << page.search.root();
     }},
    {"STYLE", [](Output& file, const Sources&) { file << pageCss; }},
    {"CANVAS", [](Output& file, const Sources& page) { writeCanvasSize(file, page.layout); }},
    {"PICTURE",
     [](Output& file, const Sources& page) { writePageSvg(file, page.search, page.layout); }},
    {"COUNTER", [](Output& file, const Sources& page) { writeCounter(file, page.search); }},
    {"LAST_SENTENCE",
     [](Output& file, const Sources& page) { writeLastSentence(file, page.search); }},
    {"TRACE", [](Output& file, const Sources& page) { writeTrace(file, page.search); }},
    {"LISTS_OPEN",
     [](Output& file, const Sources& page) {
       file << (areListsShort(page.search, page.layout) ? " open" : "");
     }},
    {"TABLE_SUMMARY",
     [](Output& file, const Sources& page) { writeTableSummary(file, page.layout); }},
    {"VERTEX_ROWS",
     [](Output& file, const Sources& page) { writeVertexRows(file, page.search, page.layout); }},
    {"STEP_LIST_SUMMARY",
     [](Output& file, const Sources& page) { writeStepListSummary(file, page.search); }},
    {"STEP_ITEMS", [](Output& file, const Sources& page) { writeStepItems(file, page.search); }},
    {"GRAPH", writeGraph},
    {"WORDS", [](Output& file, const Sources&) { file << wordsJson; }},
    {"DIALOGUE", writeDialogueTexts},
    {"SCRIPT", [](Output& file, const Sources&) { file << pageJs; }},
};

constexpr std::string_view wordMark = "words.";

// A marker of a template: where it starts, where it ends and its name.
struct Mark {
  std::size_t start, end;
  std::string_view name;
};

// Where the first @ of html at or after from is, or html's size. (Not
// string_view::find: a sanitizing build does not take it for a constant
// expression over the embedded page.)
constexpr std::size_t atSign(std::string_view html, std::size_t from) {
  while (from < html.size() && html[from] != '@') ++from;
  return from;
}

// The first marker of html at or after from, if any. A lone @ is one
// with no name, which no marker has.
constexpr std::optional<Mark> markAfter(std::string_view html, std::size_t from) {
  const std::size_t start = atSign(html, from);
  if (start == html.size()) return std::nullopt;
  const std::size_t end = atSign(html, start + 1);
  if (end == html.size()) return Mark{start, html.size(), {}};
  return Mark{start, end + 1, html.substr(start + 1, end - start - 1)};
}

constexpr std::size_t markerIndex(std::string_view name) {
  std::size_t i = 0;
  while (i < std::size(markers) && markers[i].name != name) ++i;
  return i;
}

// The text of the word a marker words.GROUP.NAME names, if any.
constexpr std::optional<std::string_view> wordOf(std::string_view name) {
  if (name.substr(0, wordMark.size()) != wordMark) return std::nullopt;
  name.remove_prefix(wordMark.size());
  for (const pageWords::Entry& entry : pageWords::all) {
    if (entry.name == name) return entry.text;
  }
  return std::nullopt;
}

// Whether html has only markers that writePage fills, and every marker of
// the table above: a marker misspelt, or lost, stops the build.
constexpr bool marksMatch(std::string_view html) {
  bool used[std::size(markers)] = {};
  for (auto mark = markAfter(html, 0); mark; mark = markAfter(html, mark->end)) {
    const std::size_t i = markerIndex(mark->name);
    const std::optional<std::string_view> word = wordOf(mark->name);
    if (i < std::size(markers)) {
      used[i] = true;
    } else if (!word || word->find('{') != std::string_view::npos) {
      return false;
    }
  }
  for (const bool isUsed : used) {
    if (!isUsed) return false;
  }
  return true;
}

static_assert(marksMatch(pageHtml),
              "page.html and page.cpp disagree on a marker: one that page.html has is not in "
              "the table of markers nor a word of words.json without placeholders, or one of "
              "the table is not in page.html");

// text as a JSON string, with < written as \u003c so that no text can end
// the script element it stands in.
void writeJsonString(Output& file, std::string_view text) {
  constexpr char hex[] = "0123456789abcdef";
  file << "\"";
  std::size_t plain = 0;  // where the characters not written yet start
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte != '"' && byte != '\\' && byte != '<') continue;
    file << text.substr(plain, i - plain);
    const char escaped[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 15], '\0'};
    file << escaped;
    plain = i + 1;
  }
  file << text.substr(plain) << "\"";
}

// The graph and the root, from which the script replays the search step by
// step as the step log has it: {"vertices":N,"edges":[[A,B],...],"root":R},
// the edges in entry order, each as it was typed, and null for the root
// where no search ran. The steps are written once, in the list of steps
// for a reader without the script, which is the larger part of a page.
void writeGraph(Output& file, const Sources& page) {
  const EnteredGraph& graph = page.search.graph();
  file << "{\"vertices\":" << graph.vertexCount << ",\"edges\":[";
  const char* comma = "";
  for (const Edge& edge : graph.edges) {
    file << comma << "[" << edge.va << "," << edge.vb << "]";
    comma = ",";
  }
  file << "],\"root\":";
  if (page.search.ran()) {
    file << page.search.root();
  } else {
    file << "null";
  }
  file << "}";
}

struct DialogueText {
  std::string_view name, text;
};

constexpr DialogueText dialogueTexts[] = {
#define DIALOGUE_TEXT(name, text) {#name, text},
#include "dialogue_texts.def"
#undef DIALOGUE_TEXT
};

// The dialogue's texts, by name, for the script's trace lines and answers.
void writeDialogueTexts(Output& file, const Sources&) {
  const char* comma = "";
  file << "{";
  for (const DialogueText& text : dialogueTexts) {
    file << comma;
    writeJsonString(file, text.name);
    file << ":";
    writeJsonString(file, text.text);
    comma = ",";
  }
  file << "}";
}

void writeMarker(Output& file, std::string_view name, const Sources& page) {
  if (const std::size_t i = markerIndex(name); i < std::size(markers)) {
    markers[i].write(file, page);
  } else {
    file << *wordOf(name);  // marksMatch made sure that it is a word
  }
}

}  // namespace

std::string_view pageOpening() { return pageHtml.substr(0, pageHtml.find('\n') + 1); }

std::string_view pageTitleEnd() {
  constexpr std::string_view title = "{title}";
  constexpr std::string_view words = pageWords::page::documentTitle;
  return words.substr(words.find(title) + title.size());
}

void writePage(Output& file, const SearchSteps& search) {
  const ForestLayout layout(search);
  const Sources page{search, layout};
  std::size_t written = 0;
  for (auto mark = markAfter(pageHtml, 0); mark; mark = markAfter(pageHtml, mark->end)) {
    file << pageHtml.substr(written, mark->start - written);
    writeMarker(file, mark->name, page);
    written = mark->end;
  }
  file << pageHtml.substr(written);
}
