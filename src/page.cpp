// The page: src/page/page.html with its markers (@NAME@) filled in. The page's
// static parts are files of their own under src/page/, which the build turns
// into page_assets.h; the run adds the title, the SVG that dot laid out and
// the step log's objects as JSON.
#include "page.h"

#include <string>
#include <string_view>

#include "page_assets.h"
#include "picture.h"
#include "step_log.h"

namespace {

// The picture as SVG, its vertices where dot puts the tree, the other edges
// then drawn straight between them (see writeLayoutParts).
std::string layOut(const EnteredGraph& graph, const SearchSteps& search, const DotProgram& dot,
                   const char* subject) {
  std::string forest, others;
  {
    Output forestPart(forest), otherEdges(others);
    writeLayoutParts(forestPart, otherEdges, graph, search);
    forestPart.flush();
    otherEdges.flush();
  }
  std::string placed = runDot(dot, {"-Tdot"}, forest, subject);
  const std::size_t end = placed.rfind('}');
  if (end == std::string::npos)
    throw IoError({"cannot draw ", name(subject), ": dot wrote no graph"});
  placed.resize(end);
  placed += others;
  placed += "}\n";
  std::string svg = runDot(dot, {"-Kneato", "-n2", "-Gsplines=line", "-Tsvg"}, placed, subject);
  const std::size_t start = svg.find("<svg");
  if (start == std::string::npos)
    throw IoError({"cannot draw ", name(subject), ": dot wrote no SVG"});
  svg.erase(0, start);  // the XML declaration, DOCTYPE and comments have no place in HTML
  return svg;
}

void writePart(Output& file, std::string_view name, const EnteredGraph& graph,
               const SearchSteps& search, const std::string& svg) {
  if (name == "TITLE") {
    writeTitle(file, search);
  } else if (name == "SEARCHED") {
    file << (search.ran() ? "true" : "false");
  } else if (name == "STYLE") {
    file << pageCss;
  } else if (name == "PICTURE") {
    file << svg;
  } else if (name == "STEPS") {
    file << "[\n";
    writeStepObjects(file, graph, search, ",\n");
    file << "\n]";
  } else if (name == "SCRIPT") {
    file << pageJs;
  }
}

}  // namespace

void writePage(Output& file, const EnteredGraph& graph, const SearchSteps& search,
               const DotProgram& dot, const char* subject) {
  const std::string svg = layOut(graph, search, dot, subject);
  std::string_view rest = pageHtml;
  while (true) {
    const std::size_t at = rest.find('@');
    const std::size_t end = rest.find('@', at + 1);
    if (at == std::string_view::npos || end == std::string_view::npos) break;
    file << rest.substr(0, at);
    writePart(file, rest.substr(at + 1, end - at - 1), graph, search, svg);
    rest = rest.substr(end + 1);
  }
  file << rest;
}
