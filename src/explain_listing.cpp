// Why a vertex's line in the listing after a pair holds what it holds.
#include "explainer.h"

using namespace words;  // the report's own words, throughout

using Outcome = EnteredPair::Outcome;

// One vertex's line in the listing after a pair.
void Explainer::explainListing() {
  const long long vertex = facts.listed;
  // Reached only where this program has a line here: explain() turns to afterTheEnd() when ours is
  // empty.
  const Ids expected = entriesOf(*difference.ours)->ids;
  // Empty where theirs has ended, and where its line does not read as a line of the listing.
  const std::optional<Entries> theirs =
      difference.theirs ? entriesOf(*difference.theirs) : std::nullopt;
  std::string detail;
  // The vertex is compared before the ids, since lists of two different vertices have nothing to
  // say about each other.
  if (theirs && theirs->vertex != vertex) {
    detail = "theirs is the line of vertex " + number(theirs->vertex);
  } else if (theirs && theirs->ids != expected) {
    detail = "expected " + listOrEmpty(expected) + ", theirs " + listOrEmpty(theirs->ids);
  }
  // This call also sets inBlanks, which the end of this method reads. Only a line of the same
  // vertex counts as the same kind, so another vertex's line can be reported as a missing or extra
  // one.
  reason.what = what("the line of vertex " + number(vertex) + " in the listing after " + pairName(),
                     detail, theirs && theirs->vertex == vertex);
  const EnteredPair& pair = facts.pair;
  // edgesBefore is both the number of edges before this pair and, where the pair is added, the
  // index of its own edge.
  const Ids before = listOf(vertex, pair.edgesBefore);
  const std::string stays =
      number(vertex) + "'s list stays " + (before.empty() ? "empty." : listed(before) + ".");
  if (pair.outcome != Outcome::added) {
    say(capital(pairName()) + " is refused (" + refusedBecause() +
        "), so it changes no list: " + stays);
  } else if (known.graph == nullptr || pair.edgesBefore >= known.graph->edges.size()) {
    // The graph is known wherever a listing is: nothing more to say.
  } else if (const Edge& edge = known.graph->edges[pair.edgesBefore];
             vertex == edge.va || vertex == edge.vb) {
    // For the edge (2, 5), the line of 5 gains 2 and the line of 2 gains 5.
    const long long other = vertex == edge.va ? edge.vb : edge.va;
    say(capital(pairName()) + " is added: it appends " + number(other) + " at the tail of " +
        number(vertex) + "'s list, " +
        (before.empty() ? std::string("which was empty.") : "after " + listed(before) + "."));
    // The list as insertion at the head would make it: 1, 3 with 4 added gives 4, 1, 3 instead of
    // 1, 3, 4. An empty list is left out, as head and tail are the same there.
    Ids atHead{other};
    atHead.insert(atHead.end(), before.begin(), before.end());
    if (theirs && theirs->vertex == vertex && !before.empty() && theirs->ids == atHead) {
      say("Theirs puts " + number(other) + " at the head of the list instead.");
    }
  } else {
    say(capital(pairName()) + " adds to the lists of " + number(edge.va) + " and " +
        number(edge.vb) + " only: " + stays);
  }
  if (theirs && theirs->vertex != vertex) {
    say("The listing has a line for every vertex, from 0 to " + number(known.lines.lastId()) +
        ", in order.");
  }
  say(listRule);
  if (inBlanks) say(everyIdRule);
}
