// The models of the programs with a mistake of the graph or the search.
// Each line of this program's transcript becomes the model's line: the
// listings from the model's own lists, the trace from its own search, the
// answers from its own P, and, where a pair entered again is added, no
// duplicate lines; every other line is the dialogue's own.
#include "mistaken_program.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "dialogue_texts.h"

using Outcome = EnteredPair::Outcome;

MistakenProgram::MistakenProgram(Mistake model, std::string_view ours,
                                 const SearchSteps& searchSteps)
    : mistake(model), search(searchSteps), lines(ours), lists(searchSteps.vertices().size()) {}

bool MistakenProgram::next(std::string_view& line, std::size_t& oursLine) {
  while (true) {
    const LineFacts& facts = lines.walkTo(walked + 1);
    if (facts.number != walked + 1) return false;
    walked = facts.number;
    if (!transform(facts)) continue;
    line = written;
    oursLine = facts.number;
    return true;
  }
}

// The model's line for the line of ours that facts tell, into written; false
// where the model writes none.
bool MistakenProgram::transform(const LineFacts& facts) {
  written.assign(facts.text);
  if (facts.segments.empty()) return true;
  const Segment& first = facts.segments.front();
  const Segment& last = facts.segments.back();
  const bool adding = mistake == Mistake::duplicatesAdded;
  if (last.part == Role::pairOutcome || (last.part == Role::duplicate && last.begin > 0)) {
    enter(facts);
    if (adding && last.part == Role::duplicate) written.resize(last.begin);  // nothing refused
  } else if (adding && facts.pair.outcome == Outcome::duplicate &&
             (first.part == Role::duplicate || first.part == Role::listingBreak)) {
    return false;  // the second duplicate line, and the break before the listing
  } else if (first.part == Role::listing) {
    written.resize(0);
    writeList(static_cast<int>(facts.listed));
  } else if (first.part == Role::trace && search.ran()) {
    if (!searched) found = searchAs(mistake, lists, search, search.root());
    searched = true;
    const auto at = static_cast<std::size_t>(facts.expansion - 1);
    if (at < found.expanded.size()) {
      written.assign(dialogue::trace);
      writeList(found.expanded[at]);
    }
  } else if (last.part == Role::answer && searched) {
    written.resize(last.begin);
    written.append(dialogue::answer)
        .append(std::to_string(facts.queried))
        .append(dialogue::answerIs)
        .append(std::to_string(parentOf(facts.queried)));
  }
  return true;
}

// What a pair changes of the model's lists: an added one as the mistake
// adds it, one entered again where the mistake adds it again.
void MistakenProgram::enter(const LineFacts& facts) {
  const EnteredPair& pair = facts.pair;
  if (pair.outcome == Outcome::added && pair.edgesBefore < search.graph().edges.size()) {
    const Edge& edge = search.graph().edges[pair.edgesBefore];
    add(edge.va, edge.vb);
  } else if (pair.outcome == Outcome::duplicate && pair.idsKnown &&
             mistake == Mistake::duplicatesAdded) {
    // Ids read from a duplicate line name vertices that have an edge.
    add(static_cast<int>(pair.va), static_cast<int>(pair.vb));
  }
}

void MistakenProgram::add(int va, int vb) {
  for (const auto& [to, from] : {std::pair{va, vb}, std::pair{vb, va}}) {
    std::vector<int>& list = lists[static_cast<std::size_t>(search.indexOf(to))];
    if (mistake == Mistake::prependedLists) {
      list.insert(list.begin(), from);
    } else if (mistake == Mistake::sortedLists) {
      list.insert(std::upper_bound(list.begin(), list.end(), from), from);
    } else {
      list.push_back(from);
    }
  }
}

// Appends "3: 1, 4, " to what is written: the vertex and its list.
void MistakenProgram::writeList(int vertex) {
  written.append(std::to_string(vertex)).append(": ");
  const std::ptrdiff_t at = search.indexOf(vertex);
  if (at < 0) return;
  for (const int id : lists[static_cast<std::size_t>(at)])
    written.append(std::to_string(id)).append(", ");
}

// The P that the model answers for a vertex queried: -1 for the root, for
// a vertex not reached and for one without an edge.
int MistakenProgram::parentOf(long long vertex) const {
  if (vertex < 0 || vertex > INT32_MAX || vertex == search.root()) return -1;
  const std::ptrdiff_t at = search.indexOf(static_cast<int>(vertex));
  return at < 0 ? -1 : found.parent[static_cast<std::size_t>(at)];
}

std::size_t firstLineOfMistake(Mistake mistake, std::string_view ours, const SearchSteps& search) {
  MistakenProgram model(mistake, ours, search);
  DialogueLines same(ours);
  std::string_view line;
  std::size_t oursLine = 0, number = 0;
  while (model.next(line, oursLine)) {
    ++number;
    const LineFacts& facts = same.walkTo(number);
    if (facts.number != number || facts.text != line) return number;
  }
  return same.walkTo(number + 1).number == number + 1 ? number + 1 : 0;
}
