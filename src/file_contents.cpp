// Telling a file's kind from its first bytes. This program's own files are
// told by the marks that the writers of the picture, the log and the page
// share with this room; they begin every file of theirs since the first
// version. A DOT graph from elsewhere is recognised by its header:
// [strict] graph|digraph [ID] {, with DOT's own comments and white space
// between, so that a text that merely starts with the word "graph" is not
// taken for one.
#include "file_contents.h"

#include <algorithm>
#include <cctype>

#include "dialogue_texts.h"
#include "page.h"
#include "picture.h"
#include "step_log.h"

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isIdentifierStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool isIdentifierPart(char c) {
  return isIdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

// Whether text begins with prefix, in any case.
bool beginsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

std::string_view afterSpace(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && isSpace(text[at])) ++at;
  return text.substr(at);
}

// Reads the header of a DOT graph.
class DotHeader {
 public:
  explicit DotHeader(std::string_view start) : text(start) {}

  bool isThere() {
    skipSpaceAndComments();
    if (keyword("strict")) skipSpaceAndComments();
    if (!keyword("graph") && !keyword("digraph")) return false;
    skipSpaceAndComments();
    if (at < text.size() && text[at] != '{') {
      if (!id()) return false;
      skipSpaceAndComments();
    }
    return at < text.size() && text[at] == '{';
  }

 private:
  // Blanks, // and /* */ comments, and lines that start with # (which dot
  // takes for a preprocessor's).
  void skipSpaceAndComments() {
    while (at < text.size()) {
      const std::string_view rest = text.substr(at);
      if (isSpace(rest[0])) {
        lineStart |= rest[0] == '\n';
        ++at;
      } else if (rest.substr(0, 2) == "//" || (rest[0] == '#' && lineStart)) {
        at = std::min(text.size(), text.find('\n', at));
      } else if (rest.substr(0, 2) == "/*") {
        const std::size_t end = text.find("*/", at + 2);
        at = end == std::string_view::npos ? text.size() : end + 2;
        lineStart = false;
      } else {
        return;
      }
    }
  }

  bool keyword(std::string_view word) {
    const std::string_view rest = text.substr(at);
    if (!beginsWith(rest, word) ||
        (rest.size() > word.size() && isIdentifierPart(rest[word.size()]))) {
      return false;
    }
    at += word.size();
    lineStart = false;
    return true;
  }

  // An identifier, a numeral, a quoted string or an HTML string.
  bool id() {
    lineStart = false;
    const char first = text[at];
    if (isIdentifierStart(first)) {
      while (at < text.size() && isIdentifierPart(text[at])) ++at;
      return true;
    }
    if (first == '"') return quotedString();
    if (first == '<') return htmlString();
    return numeral();
  }

  bool quotedString() {
    for (++at; at < text.size(); ++at) {
      if (text[at] == '\\') {
        ++at;
      } else if (text[at] == '"') {
        ++at;
        return true;
      }
    }
    return false;
  }

  bool htmlString() {
    int depth = 0;
    for (; at < text.size(); ++at) {
      depth += text[at] == '<' ? 1 : text[at] == '>' ? -1 : 0;
      if (depth == 0) {
        ++at;
        return true;
      }
    }
    return false;
  }

  bool numeral() {
    const std::size_t start = at;
    if (text[at] == '-') ++at;
    bool digits = false;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
      ++at, digits = true;
    if (at < text.size() && text[at] == '.') {
      ++at;
      while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        ++at, digits = true;
      }
    }
    return digits && at > start;
  }

  std::string_view text;
  std::size_t at = 0;
  bool lineStart = true;
};

// The page's first line, then, in its head, a title that ends as the
// program's titles end.
bool isPage(std::string_view start) {
  if (start.substr(0, pageOpening().size()) != pageOpening()) return false;
  const std::size_t end = start.find("</title>");
  return end != std::string_view::npos && end >= pageTitleEnd().size() &&
         start.substr(end - pageTitleEnd().size(), pageTitleEnd().size()) == pageTitleEnd();
}

bool isStepLog(std::string_view start) {
  return start.substr(0, graphLineOpening.size()) == graphLineOpening &&
         start.size() > graphLineOpening.size() &&
         std::isdigit(static_cast<unsigned char>(start[graphLineOpening.size()]));
}

bool isPicture(std::string_view start) {
  return start.substr(0, pictureOpening.size()) == pictureOpening;
}

bool isHtml(std::string_view start) {
  const std::string_view text = afterSpace(start);
  return beginsWith(text, "<!doctype html") || beginsWith(text, "<html");
}

bool isRtf(std::string_view start) { return afterSpace(start).substr(0, 5) == "{\\rtf"; }

bool isJson(std::string_view start) {
  const std::string_view text = afterSpace(start);
  return !text.empty() && (text[0] == '{' || text[0] == '[');
}

bool isSession(std::string_view start) {
  const std::string_view text = afterSpace(start);
  const std::size_t digit = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  return digit < text.size() && std::isdigit(static_cast<unsigned char>(text[digit]));
}

}  // namespace

Contents contentsOf(std::string_view start) {
  if (isPage(start)) return Contents::page;
  if (isStepLog(start)) return Contents::stepLog;
  if (isPicture(start)) return Contents::picture;
  if (isHtml(start)) return Contents::otherPage;
  if (isRtf(start)) return Contents::rtf;
  if (isJson(start)) return Contents::otherJson;
  if (DotHeader(start).isThere()) return Contents::otherGraph;
  const std::string_view text = afterSpace(start);
  // The banner's start: a transcript of a program that mends its words
  // further on is still one.
  if (text.substr(0, 32) == dialogue::banner.substr(0, 32)) return Contents::transcript;
  if (isSession(start)) return Contents::session;
  return Contents::other;
}

const char* describe(Contents contents) {
  switch (contents) {
    case Contents::page:
      return "a page";
    case Contents::stepLog:
      return "a step log";
    case Contents::picture:
      return "a DOT picture";
    case Contents::otherPage:
      return "a page that dfs-paths did not write";
    case Contents::otherJson:
      return "JSON that dfs-paths did not write";
    case Contents::otherGraph:
      return "a DOT graph that dfs-paths did not write";
    case Contents::rtf:
      return "an RTF document";
    case Contents::session:
      return "the dialogue's input";
    case Contents::transcript:
      return "a transcript of the dialogue";
    case Contents::other:
      break;
  }
  return "something else";
}
