// The page's words filled in. Every word is one of src/page/words.json,
// which the build embeds as pageWords; the page's script fills the same
// words (src/page/words.js), so the page says the same with and without
// its script. The trace lines are the dialogue's own (dialogue_texts.h).
#include "page_text.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

#include "dialogue_texts.h"
#include "page_assets.h"
#include "prefetch.h"

namespace {

// The most placeholders that a word filled here may have.
constexpr std::size_t maxPlaceholders = 12;

// A word of words.json and the names of its placeholders, in the order
// that fill() takes their values, cut at the placeholders once, at compile
// time. A placeholder that is not among the names, or a name that the word
// lacks, stops the build: every Word is constexpr.
template <std::size_t N>
class Word {
 public:
  struct Piece {
    std::string_view text;  // written as it is,
    std::size_t slot = N;   // then the value of this name; N: none, the end
  };

  constexpr Word(std::string_view text, const std::array<std::string_view, N>& names) {
    unsigned used = 0;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
      const std::size_t close = text.find('}', open);
      if (close == std::string_view::npos) throw "a word of words.json has a { without its }";
      const std::size_t slot = slotOf(text.substr(open + 1, close - open - 1), names);
      if (slot == N) throw "a word of words.json has a placeholder that is not filled here";
      if (count == maxPlaceholders) throw "a word of words.json has too many placeholders";
      pieces[count++] = {text.substr(0, open), slot};
      used |= 1u << slot;
      text.remove_prefix(close + 1);
    }
    if (used != (1u << N) - 1) throw "a name filled here is no placeholder of its word";
    pieces[count++] = {text, N};
  }

  std::array<Piece, maxPlaceholders + 1> pieces{};
  std::size_t count = 0;

 private:
  static constexpr std::size_t slotOf(std::string_view name,
                                      const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == name) return i;
    }
    return N;
  }
};

template <typename... Names>
constexpr Word<sizeof...(Names)> word(std::string_view text, Names... names) {
  return {text, {std::string_view(names)...}};
}

// A value is a number or a text, or a writer of other words.
template <typename Value>
void writeValue(Output& file, const Value& value) {
  if constexpr (std::is_invocable_v<const Value&, Output&>) {
    value(file);
  } else {
    file << value;
  }
}

// Writes word with the values in its placeholders, in the order of its names.
template <std::size_t N, typename... Values>
void fill(Output& file, const Word<N>& word, const Values&... values) {
  static_assert(sizeof...(Values) == N, "one value for each name of the word");
  for (std::size_t i = 0; i < word.count; ++i) {
    const auto& piece = word.pieces[i];
    file << piece.text;
    std::size_t slot = 0;
    ((slot++ == piece.slot ? writeValue(file, values) : void()), ...);
  }
}

// The words filled here, with their placeholders' names.
namespace words {
constexpr auto title = word(pageWords::page::title, "root");
constexpr auto untitled = word(pageWords::page::untitled);
constexpr auto documentTitle = word(pageWords::page::documentTitle, "title");
constexpr auto counter = word(pageWords::page::counter, "step", "total");
constexpr auto stepList = word(pageWords::page::stepList, "count");
constexpr auto noTrace = word(pageWords::page::noTrace);
constexpr auto noSearch = word(pageWords::step::noSearch);
constexpr auto start = word(pageWords::step::start, "vertex");
constexpr auto discover = word(pageWords::step::discover, "vertex", "place", "parent", "depth");
constexpr auto tree = word(pageWords::step::tree, "vertex", "neighbour");
constexpr auto parent = word(pageWords::step::parent, "vertex", "neighbour");
constexpr auto back = word(pageWords::step::back, "vertex", "neighbour", "cycle");
constexpr auto seenAgain = word(pageWords::step::seenAgain, "vertex", "neighbour");
constexpr auto finishBack = word(pageWords::step::finishBack, "vertex", "parent");
constexpr auto finishOver = word(pageWords::step::finishOver, "vertex", "reached", "vertices");
constexpr auto join = word(pageWords::lists::join);
constexpr auto cycle = word(pageWords::lists::cycle);
constexpr auto more = word(pageWords::lists::more, "count");
constexpr auto none = word(pageWords::lists::none);
constexpr auto finished = word(pageWords::state::finished);
constexpr auto neverReached = word(pageWords::state::neverReached);
constexpr auto unsearched = word(pageWords::state::unsearched);
constexpr auto place = word(pageWords::vertex::place, "place");
constexpr auto summary = word(pageWords::table::summary, "count");
constexpr auto summaryOne = word(pageWords::table::summaryOne);
constexpr auto root = word(pageWords::table::root);
constexpr auto nothing = word(pageWords::table::nothing);
}  // namespace words

// The neighbours of the vertex at index i in list order, joined as lists are.
void writeNeighbours(Output& file, const SearchSteps& search, std::size_t i) {
  const Lists& lists = search.lists();
  for (std::size_t at = lists.starts[i]; at < lists.starts[i + 1]; ++at) {
    if (at > lists.starts[i]) fill(file, words::join);
    file << lists.entries[at].neighbourId;
  }
}

// The cycle that a back edge closes: the chain from from on, and its first
// vertex again. One of many vertices is told by its ends. It is read from
// the chain in place: a cycle may be as long as the chain, and a search has
// as many cycles as back edges.
void writeCycle(Output& file, const std::vector<int>& chain, std::size_t from) {
  const std::size_t size = chain.size() - from + 1;
  for (std::size_t i = 0; i < size; ++i) {
    if (i > 0) fill(file, words::cycle);
    if (size > 12 && i == 4) {
      fill(file, words::more, static_cast<long long>(size - 8));
      i = size - 5;
      continue;
    }
    file << chain[i + 1 < size ? from + i : from];
  }
}

// Where the search stands before a step: the chain from the root, how many
// vertices it has discovered, and how many back edges it has passed. What
// a sentence says of the vertices it names is read from here rather than
// from the search, where each would be a read from far away.
struct Walk {
  std::vector<int> chain;
  long long discovered = 0;
  // The depth of each back edge's upper end, in the steps' order: looked up
  // one after another first, they are fetched side by side.
  std::vector<int> cycleTops;
  std::size_t backs = 0;

  void take(const SearchSteps::Step& step) {
    if (step.event == SearchSteps::Event::discover) {
      chain.push_back(step.vertex);
      ++discovered;
    } else if (step.event == SearchSteps::Event::finish) {
      chain.pop_back();
    } else if (step.edgeKind == SearchSteps::EdgeKind::back) {
      ++backs;
    }
  }
};

void writeExamine(Output& file, const SearchSteps::Step& step, const Walk& walk) {
  const int u = step.vertex, w = step.neighbour;
  switch (step.edgeKind) {
    case SearchSteps::EdgeKind::tree:
      fill(file, words::tree, u, w);
      return;
    case SearchSteps::EdgeKind::parent:
      fill(file, words::parent, u, w);
      return;
    case SearchSteps::EdgeKind::back: {
      const auto from = static_cast<std::size_t>(walk.cycleTops[walk.backs]);  // w's on the chain
      fill(file, words::back, u, w, [&](Output& to) { writeCycle(to, walk.chain, from); });
      return;
    }
    case SearchSteps::EdgeKind::seenAgain:
      fill(file, words::seenAgain, u, w);
      return;
  }
}

void writeSentence(Output& file, const SearchSteps::Step& step, const Walk& walk,
                   const SearchSteps& search) {
  const int v = step.vertex;
  const std::vector<int>& chain = walk.chain;
  switch (step.event) {
    case SearchSteps::Event::discover:
      if (step.neighbour < 0) {
        fill(file, words::start, v);
      } else {
        const auto depth = static_cast<long long>(chain.size());
        fill(file, words::discover, v, walk.discovered + 1, step.neighbour, depth);
      }
      return;
    case SearchSteps::Event::examine:
      writeExamine(file, step, walk);
      return;
    case SearchSteps::Event::finish:
      if (chain.size() >= 2) {  // v ends the chain, below its parent
        fill(file, words::finishBack, v, chain[chain.size() - 2]);
      } else {
        const auto reached = static_cast<long long>(search.reachedCount());
        fill(file, words::finishOver, v, reached, search.graph().vertexCount);
      }
      return;
  }
}

// A vertex's state at the end of the search, in the words of the table.
void writeFinalState(Output& file, const SearchSteps& search, int place) {
  if (place > 0) {
    fill(file, words::finished);
  } else if (search.ran()) {
    fill(file, words::neverReached);
  } else {
    fill(file, words::unsearched);
  }
}

void writeVertexRow(Output& file, const SearchSteps& search, int vertex) {
  const int place = search.place(vertex), parent = search.parent(vertex);
  file << "<tr data-vertex=" << vertex << " data-state=" << (place > 0 ? "finished" : "unreached")
       << "><th scope=row>" << vertex << "<td>";
  const std::ptrdiff_t index = search.indexOf(vertex);
  const Lists& lists = search.lists();
  const auto i = static_cast<std::size_t>(index);
  if (index < 0 || lists.starts[i] == lists.starts[i + 1]) {
    fill(file, words::none);
  } else {
    writeNeighbours(file, search, i);
  }
  file << "<td>";
  if (place > 0) {
    writePlace(file, place);
  } else {
    fill(file, words::nothing);
  }
  file << "<td>";
  if (place == 1) {
    fill(file, words::root);
  } else if (parent >= 0) {
    file << parent;
  } else {
    fill(file, words::nothing);
  }
  file << "<td>";
  writeFinalState(file, search, place);
}

}  // namespace

void writePageTitle(Output& file, const SearchSteps& search) {
  if (search.ran()) {
    fill(file, words::title, search.root());
  } else {
    fill(file, words::untitled);
  }
}

void writeDocumentTitle(Output& file, const SearchSteps& search) {
  fill(file, words::documentTitle, [&](Output& to) { writePageTitle(to, search); });
}

void writeCounter(Output& file, const SearchSteps& search) {
  const auto count = static_cast<long long>(search.steps().size());
  fill(file, words::counter, count, count);
}

void writeTrace(Output& file, const SearchSteps& search) {
  if (!search.ran()) {
    fill(file, words::noTrace);
    return;
  }
  file << "<div class=block><div class=line>" << dialogue::building << search.root() << "</div>";
  // Where each expanded vertex's list lies, all found first: looked up one
  // after another, they are fetched from far away side by side, where the
  // writing between them would make each lookup wait alone.
  const Lists& lists = search.lists();
  struct Line {
    int vertex;
    std::size_t start, end;
  };
  std::vector<Line> expanded;
  expanded.reserve(search.reachedCount());
  for (const SearchSteps::Step& step : search.steps()) {
    if (step.event != SearchSteps::Event::discover) continue;
    const auto i = static_cast<std::size_t>(search.indexOf(step.vertex));
    expanded.push_back({step.vertex, lists.starts[i], lists.starts[i + 1]});
  }
  std::size_t lines = 1;
  for (std::size_t k = 0; k < expanded.size(); ++k) {
    // A list a few lines ahead is asked for now, to be there when its line
    // is written.
    if (k + 8 < expanded.size()) prefetch(lists.entries.data() + expanded[k + 8].start);
    const Line& line = expanded[k];
    if (lines++ % 64 == 0) file << "</div><div class=block>";
    file << "<div class=line data-vertex=" << line.vertex << ">" << dialogue::trace << line.vertex
         << ": ";
    for (std::size_t at = line.start; at < line.end; ++at) {
      file << lists.entries[at].neighbourId << ", ";
    }
    file << "</div>";
  }
  file << "</div>";
}

void writeTableSummary(Output& file, const ForestLayout& layout) {
  const auto count = static_cast<long long>(layout.vertices().size());
  if (count == 1) {
    fill(file, words::summaryOne);
  } else {
    fill(file, words::summary, count);
  }
}

void writeVertexRows(Output& file, const SearchSteps& search, const ForestLayout& layout) {
  for (const int vertex : layout.vertices()) writeVertexRow(file, search, vertex);
  if (!layout.vertices().empty()) file << "</td></tr>";
}

void writeStepListSummary(Output& file, const SearchSteps& search) {
  fill(file, words::stepList, static_cast<long long>(search.steps().size()));
}

void writeStepItems(Output& file, const SearchSteps& search) {
  Walk walk;
  for (const SearchSteps::Step& step : search.steps()) {
    if (step.event == SearchSteps::Event::examine && step.edgeKind == SearchSteps::EdgeKind::back) {
      walk.cycleTops.push_back(search.depth(step.neighbour));
    }
  }
  for (const SearchSteps::Step& step : search.steps()) {
    file << "<li>";
    writeSentence(file, step, walk, search);
    walk.take(step);
  }
  if (!search.steps().empty()) file << "</li>";
}

void writeLastSentence(Output& file, const SearchSteps& search) {
  if (!search.ran()) {
    fill(file, words::noSearch);
    return;
  }
  const Walk atRoot{{search.root()}, static_cast<long long>(search.reachedCount()), {}, 0};
  writeSentence(file, search.steps().back(), atRoot, search);  // the root's finish
}

void writePlace(Output& file, int place) { fill(file, words::place, place); }

bool areListsShort(const SearchSteps& search, const ForestLayout& layout) {
  return search.steps().size() <= 400 && layout.vertices().size() <= 200;
}
