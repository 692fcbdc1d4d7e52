// Why the search expands the vertex it expands, and what comes of theirs
// expanding another.
#include <algorithm>

#include "dialogue_texts.h"
#include "explainer.h"

using namespace words;  // the report's own words, throughout

// One expansion of the search: its trace line.
void Explainer::explainTrace() {
  // Needs difference.ours to hold a line that entriesOf() can read, as both results are used
  // unchecked.
  const long long expansion = facts.expansion;
  const Entries ours = *entriesOf(*difference.ours);
  // Stays empty when theirs has no line here, when its line begins with another name, or when its
  // vertex or list cannot be read.
  std::optional<Entries> theirs;
  if (difference.theirs && startsWithName(*difference.theirs, dialogue::trace)) {
    theirs = entriesOf(*difference.theirs);
  }
  const std::string subject = "the " + ordinal(expansion) + " vertex the search expands";
  // The right vertex with a wrong list: the choice needs no explaining, so neither chosen() nor
  // theirChoice() is asked.
  if (theirs && theirs->vertex == ours.vertex && theirs->ids != ours.ids) {
    reason.what =
        what(subject + ", " + number(ours.vertex),
             "expected its list " + listOrEmpty(ours.ids) + ", theirs " + listOrEmpty(theirs->ids),
             true);
    say("A trace line shows the vertex's whole list, in order, as the last listing shows it.");
    return;
  }
  // Left empty where theirs has no line at all, or where vertex and list agree and only the text
  // around them differs.
  std::string detail;
  if (theirs && theirs->vertex != ours.vertex) {
    detail = "expected " + number(ours.vertex) + ", theirs " + number(theirs->vertex);
  } else if (difference.theirs && !theirs) {
    detail = "expected " + number(ours.vertex) + ", theirs has no trace line here";
  }
  reason.what = what(subject, detail, theirs.has_value());
  chosen(ours.vertex, expansion);
  if (theirs && theirs->vertex != ours.vertex) {
    theirChoice(ours.vertex, theirs->vertex, expansion);
  } else if (difference.theirs && !theirs && difference.shift == Shift::changed) {
    say("Theirs ends the search too early: " + number(ours.vertex) +
        " is not reached yet, and the search goes on until it has expanded every vertex it can "
        "reach.");
  }
  if (inBlanks) say(everyIdRule);
}

// Why the search expands vertex as its expansion-th.
void Explainer::chosen(long long vertex, long long expansion) {
  if (known.search == nullptr) return;
  const SearchSteps& search = *known.search;
  if (expansion == 1) {
    say("The search starts at the root, " + number(vertex) +
        ", the vertex read at the root prompt.");
    return;
  }
  // When previous is the parent, the search has gone one deeper. Otherwise it has gone back, and
  // the loop climbs from previous to just below parent to name each vertex left behind. If 0 leads
  // to 1, 1 to 2 and then 0 to 3, vertex 3 has parent 0 and previous 2, so finished is 2, 1. A
  // negative parent ends the climb.
  const long long parent = parentOf(search, vertex), previous = vertexExpanded(expansion - 1);
  if (previous != parent) {
    Ids finished{previous};
    for (long long up = parentOf(search, previous); up != parent && up >= 0;
         up = parentOf(search, up)) {
      finished.push_back(up);
    }
    say("The search has gone back from " + number(previous) + " to " + number(parent) +
        ": every neighbour of " + listedWithAnd(finished) + " was reached already.");
  }
  const Ids list = listOf(parent);
  // The ids ahead of vertex were passed over because they were reached already. The list 2, 1, 5
  // with vertex 5 gives "2 and 1 were reached already, so 5 comes next".
  const Ids before(list.begin(), std::find(list.begin(), list.end(), vertex));
  std::string sentence = number(vertex) + " is reached from " + number(parent) + ": at " +
                         number(parent) + " the neighbours are looked at in list order " +
                         listed(list);
  if (before.empty()) {
    sentence += ", and " + number(vertex) + " is the first of them.";
  } else {
    sentence += ", and " + listedWithAnd(before) + (before.size() == 1 ? " was" : " were") +
                " reached already, so " + number(vertex) + " comes next.";
  }
  say(sentence);
}

// What comes of theirs expanding another vertex than vertex.
void Explainer::theirChoice(long long vertex, long long theirs, long long expansion) {
  const std::string name = number(theirs);
  if (!isVertex(theirs)) {
    say("Theirs expands " + name + ", which is no vertex of this graph: " + validIds() + ".");
    return;
  }
  if (known.search == nullptr) return;
  const SearchSteps& search = *known.search;
  const long long place = placeOf(search, theirs);
  // Ahead of the tests on place: at the start any vertex but the root is wrong, whether or not the
  // search reaches it later.
  if (expansion == 1) {
    say("Theirs starts the search at " + name + ", not at the root, " + number(search.root()) +
        ".");
    return;
  }
  if (place == 0) {
    say("Theirs expands " + name + ", which the search from " + number(search.root()) +
        " never reaches: no path leads there.");
    return;
  }
  if (place < expansion) {
    say("Theirs expands " + name + " again: it was reached already, as the " + ordinal(place) +
        " vertex the search expands, on line " +
        number(static_cast<long long>(known.lines.firstTraceLine()) + place - 1) + ".");
    return;
  }
  theirLaterChoice(vertex, theirs, expansion);
}

// Theirs expands a vertex that the search reaches only later: out of its
// list's order, or after going back too early.
void Explainer::theirLaterChoice(long long vertex, long long theirs, long long expansion) {
  const SearchSteps& search = *known.search;
  const std::string name = number(theirs);
  const long long place = placeOf(search, theirs);
  const long long parent = parentOf(search, vertex), from = parentOf(search, theirs);
  const std::string later = "the search reaches " + name + " later, as the " + ordinal(place) +
                            " vertex it expands, from " + number(from) + ".";
  const Ids list = listOf(parent);
  Ids waiting;  // in parent's list from vertex on, not reached when vertex is
  // vertex has a place equal to expansion, so it comes first in waiting; ids with a smaller place
  // are dropped. With the list 1, 4, 2, 3, where 1 was expanded second and 4 is the third, waiting
  // is 4, 2, 3: theirs 3 gets the hint about the list's end, theirs 2 does not.
  for (auto at = std::find(list.begin(), list.end(), vertex); at != list.end(); ++at) {
    if (placeOf(search, *at) >= expansion) waiting.push_back(*at);
  }
  if (contains(waiting, theirs)) {
    say("Theirs takes " + name + ", which comes after " + number(vertex) + " in " + number(parent) +
        "'s list" +
        (waiting.size() > 1 && waiting.back() == theirs
             ? ": it is the last of those not reached yet, as if the list were walked from its "
               "end; "
             : "; ") +
        later);
  } else if (isOnChainAbove(parent, theirs)) {
    // theirs is next to a vertex above parent, so it went back up while parent still had vertex to
    // offer.
    say("Theirs leaves " + number(parent) + " too early: " + number(vertex) +
        ", in its list, is not reached yet; " + later);
  } else {
    say("Theirs expands " + name + " too soon: " + later);
  }
}

// Theirs expands one more vertex where the search has ended.
bool Explainer::extraTrace() {
  // The queries follow the search, so an extra trace line stands against the first of them. reason
  // is left untouched until every test has passed.
  if (facts.query != 1 || !difference.theirs || known.search == nullptr ||
      !startsWithName(*difference.theirs, dialogue::trace)) {
    return false;
  }
  const std::optional<Entries> theirs = entriesOf(*difference.theirs);
  if (!theirs) return false;
  const auto reached = static_cast<long long>(known.search->reachedCount());
  reason.what = "theirs goes on with the search after its last expansion: it expands " +
                number(theirs->vertex) + " as the " + ordinal(reached + 1);
  say("The search from " + number(known.search->root()) + " expands " + number(reached) +
      (reached == 1 ? " vertex" : " vertices") +
      ", every vertex it can reach, and ends; the queries follow.");
  // No vertex is expected here, hence -1. It is never looked up: places end at reached, so theirs
  // is no vertex, unreached or expanded before, and theirChoice() returns ahead of
  // theirLaterChoice().
  theirChoice(-1, theirs->vertex, reached + 1);
  return true;
}

// Whether neighbour is in the list of a vertex above vertex on the chain
// from the root: whether one of those is in neighbour's list.
bool Explainer::isOnChainAbove(long long vertex, long long neighbour) const {
  // An added pair goes into both ends' lists, so neighbour's one list answers for all the lists
  // above. vertex itself is left out, as theirLaterChoice() has already tested the list of the
  // parent it passes.
  Ids above;
  for (long long up = parentOf(*known.search, vertex); up >= 0; up = parentOf(*known.search, up)) {
    above.push_back(up);
  }
  std::sort(above.begin(), above.end());
  const Ids list = listOf(neighbour);
  return std::any_of(list.begin(), list.end(), [&](long long id) {
    return std::binary_search(above.begin(), above.end(), id);
  });
}
