// The page: src/page/page.html with its markers (@NAME@) filled in. The
// page's static parts are files of their own under src/page/, which the
// build turns into page_assets.h; the run adds the title, the picture laid
// out and drawn by the program, and the step log's objects as JSON.
#include "page.h"

#include <string_view>

#include "layout.h"
#include "page_assets.h"
#include "page_svg.h"
#include "page_text.h"
#include "picture.h"
#include "step_log.h"

namespace {

void writePart(Output& file, std::string_view name, const SearchSteps& search,
               const ForestLayout& layout) {
  if (name == "TITLE") {
    writeTitle(file, search);
  } else if (name == "SEARCHED") {
    file << (search.ran() ? "true" : "false");
  } else if (name == "STYLE") {
    file << pageCss;
  } else if (name == "CANVAS") {
    writeCanvasSize(file, layout);
  } else if (name == "PICTURE") {
    writePageSvg(file, search, layout);
  } else if (name == "STEP_COUNT") {
    file << static_cast<long long>(search.steps().size());
  } else if (name == "VERTEX_COUNT") {
    const auto count = static_cast<long long>(layout.vertices().size());
    file << count << (count == 1 ? " vertex" : " vertices");
  } else if (name == "LAST_SENTENCE") {
    writeLastSentence(file, search);
  } else if (name == "LISTS_OPEN") {
    file << (areListsShort(search, layout) ? " open" : "");
  } else if (name == "TRACE") {
    writeTrace(file, search);
  } else if (name == "VERTEX_ROWS") {
    writeVertexRows(file, search, layout);
  } else if (name == "STEP_ITEMS") {
    writeStepItems(file, search);
  } else if (name == "PRACTICE") {
    writePracticeLayout(file, layout);
  } else if (name == "ROOT") {
    if (search.ran()) file << search.root();
  } else if (name == "STEPS") {
    file << "[\n";
    writeStepObjects(file, search, ",\n");
    file << "\n]";
  } else if (name == "SCRIPT") {
    file << pageJs;
  }
}

}  // namespace

std::string_view pageOpening() { return pageHtml.substr(0, pageHtml.find('\n') + 1); }

std::string_view pageTitleEnd() {
  constexpr std::string_view title = "@TITLE@", end = "</title>";
  const std::size_t from = pageHtml.find(title) + title.size();
  return pageHtml.substr(from, pageHtml.find(end, from) + end.size() - from);
}

void writePage(Output& file, const SearchSteps& search) {
  const ForestLayout layout(search);
  std::string_view rest = pageHtml;
  while (true) {
    const std::size_t at = rest.find('@');
    const std::size_t end = rest.find('@', at + 1);
    if (at == std::string_view::npos || end == std::string_view::npos) break;
    file << rest.substr(0, at);
    writePart(file, rest.substr(at + 1, end - at - 1), search, layout);
    rest = rest.substr(end + 1);
  }
  file << rest;
}
