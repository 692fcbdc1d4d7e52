// The page's words. The sentences are those the page's script says for a
// step (page.js, explain): the script makes them anew for another root, so
// the two must say the same, word for word, which the browser test checks.
#include "page_text.h"

#include <cstddef>
#include <vector>

namespace {

constexpr const char* dash = " \u2013 ";

// The neighbours of the vertex at index i in list order, each followed by after.
void writeNeighbours(Output& file, const SearchSteps& search, std::size_t i, const char* after) {
  const Lists& lists = search.lists();
  for (std::size_t at = lists.starts[i]; at < lists.starts[i + 1]; ++at) {
    if (at > lists.starts[i] && after[0] == '\0') file << ", ";
    file << lists.entries[at].neighbourId << after;
  }
}

// A cycle of many vertices is told by its ends.
void writeCycle(Output& file, const std::vector<int>& cycle) {
  const std::size_t size = cycle.size();
  for (std::size_t i = 0; i < size; ++i) {
    if (size > 12 && i == 4) {
      file << dash << "\u2026 " << static_cast<long long>(size - 8) << " more \u2026";
      i = size - 5;
      continue;
    }
    if (i > 0) file << dash;
    file << cycle[i];
  }
}

void writeExamine(Output& file, const SearchSteps::Step& step, const std::vector<int>& chain,
                  const SearchSteps& search) {
  const int u = step.vertex, w = step.neighbour;
  file << "At " << u << ", look at neighbour " << w << ": ";
  switch (step.edgeKind) {
    case SearchSteps::EdgeKind::tree:
      file << "it is not reached yet, so " << u << dash << w << " is a tree edge; go to " << w
           << ".";
      return;
    case SearchSteps::EdgeKind::parent:
      file << "it led the search to " << u << ", so " << u << dash << w
           << " is the tree edge it came by.";
      return;
    case SearchSteps::EdgeKind::back: {
      std::vector<int> cycle(chain.begin() + search.depth(w), chain.end());
      cycle.push_back(w);
      file << "it is on the chain above " << u << ", so " << u << dash << w
           << " is a back edge: the cycle ";
      writeCycle(file, cycle);
      file << ".";
      return;
    }
    case SearchSteps::EdgeKind::seenAgain:
      file << "it is finished already, below " << u << ", so " << u << dash << w
           << " is the back edge " << w << dash << u << " seen again from its upper end.";
      return;
  }
}

void writeSentence(Output& file, const SearchSteps::Step& step, const std::vector<int>& chain,
                   const SearchSteps& search) {
  const int v = step.vertex;
  switch (step.event) {
    case SearchSteps::Event::discover:
      if (step.neighbour < 0) {
        file << "Start at the root " << v << ": it is discovered first (#1).";
      } else {
        file << "Discover " << v << " (#" << search.place(v) << "), reached from " << step.neighbour
             << ", at depth " << search.depth(v) << ".";
      }
      return;
    case SearchSteps::Event::examine:
      writeExamine(file, step, chain, search);
      return;
    case SearchSteps::Event::finish:
      file << v << " has no more neighbours to look at: finished";
      if (const int parent = search.parent(v); parent >= 0) {
        file << "; back to " << parent << ".";
      } else {
        file << ". The search is over: it reached " << static_cast<long long>(search.reachedCount())
             << " of " << search.graph().vertexCount << " vertices.";
      }
      return;
  }
}

}  // namespace

void writeTrace(Output& file, const SearchSteps& search) {
  if (!search.ran()) {
    file << "No search ran.";
    return;
  }
  file << "<div class=\"block\"><div class=\"line\">Building Path Object to study vertex # "
       << search.root() << "</div>\n";
  std::size_t lines = 1;
  for (const SearchSteps::Step& step : search.steps()) {
    if (step.event != SearchSteps::Event::discover) continue;
    if (lines++ % 64 == 0) file << "</div><div class=\"block\">";
    file << "<div class=\"line\" data-vertex=\"" << step.vertex
         << "\">getAdjVertices() find vertices adjacent to " << step.vertex << ": ";
    writeNeighbours(file, search, static_cast<std::size_t>(search.indexOf(step.vertex)), ", ");
    file << "</div>\n";
  }
  file << "</div>";
}

void writeVertexRows(Output& file, const SearchSteps& search, const ForestLayout& layout) {
  for (const int vertex : layout.vertices()) {
    const int place = search.place(vertex), parent = search.parent(vertex);
    file << "<tr data-vertex=\"" << vertex << "\" data-state=\""
         << (place > 0 ? "finished" : "unreached") << "\"><th scope=\"row\">" << vertex
         << "</th><td>";
    const std::ptrdiff_t index = search.indexOf(vertex);
    const Lists& lists = search.lists();
    const auto i = static_cast<std::size_t>(index);
    if (index < 0 || lists.starts[i] == lists.starts[i + 1]) {
      file << "none";
    } else {
      writeNeighbours(file, search, i, "");
    }
    file << "</td><td>";
    if (place > 0) {
      file << "#" << place;
    } else {
      file << "\u2014";
    }
    file << "</td><td>";
    if (place == 1) {
      file << "the root";
    } else if (parent >= 0) {
      file << parent;
    } else {
      file << "\u2014";
    }
    file << "</td><td>"
         << (place > 0      ? "finished"
             : search.ran() ? "never reached"
                            : "not searched")
         << "</td></tr>\n";
  }
}

void writeStepItems(Output& file, const SearchSteps& search) {
  std::vector<int> chain;
  long long number = 0;
  for (const SearchSteps::Step& step : search.steps()) {
    file << "<li data-step=\"" << ++number << "\">";
    writeSentence(file, step, chain, search);
    file << "</li>\n";
    if (step.event == SearchSteps::Event::discover) chain.push_back(step.vertex);
    if (step.event == SearchSteps::Event::finish) chain.pop_back();
  }
}

void writeLastSentence(Output& file, const SearchSteps& search) {
  if (!search.ran()) {
    file << "No search ran: this is the graph as entered.";
    return;
  }
  writeSentence(file, search.steps().back(), {}, search);  // the root's finish
}

bool areListsShort(const SearchSteps& search, const ForestLayout& layout) {
  return search.steps().size() <= 400 && layout.vertices().size() <= 200;
}
