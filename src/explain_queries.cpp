// Why an answer to a query names the vertex it names, and why it is Yes
// or NO.
#include "dialogue_texts.h"
#include "explainer.h"

using namespace words;  // the report's own words, throughout

// The first line of an answer: the vertex that led the search to the
// vertex queried, or the refusal of a vertex out of range.
void Explainer::explainAnswer(const Segment& segment) {
  const long long vertex = facts.queried;
  const std::string name = number(vertex);
  const std::string_view theirs = theirPart(segment);
  const Ids theirNumbers = numbersIn(theirs);
  const bool ourRefusal = segment.part == Role::queryOutOfRange;
  // An answer needs two numbers, the vertex and its parent. They are taken from the end, so a
  // number earlier in the part does no harm.
  const bool theirAnswer = startsWithName(theirs, dialogue::answer) && theirNumbers.size() >= 2;
  const Ids ourNumbers = numbersIn(facts.text.substr(segment.begin));
  const long long ours = ourNumbers.empty() ? 0 : ourNumbers.back();
  // Where theirs is no answer, its vertex and parent take the expected values, so that the
  // comparisons below find no difference in numbers that are not there.
  const long long theirVertex = theirAnswer ? theirNumbers[theirNumbers.size() - 2] : vertex;
  const long long theirParent = theirAnswer ? theirNumbers.back() : ours;
  std::string detail;
  // The order decides the headline: an answer for another vertex comes first, since its parent
  // says nothing about this one.
  if (!ourRefusal && theirAnswer && theirVertex != vertex) {
    detail = "theirs answers for vertex " + number(theirVertex);
  } else if (!ourRefusal && theirParent != ours) {
    detail = "expected " + number(ours) + ", theirs " + number(theirParent);
  } else if (!ourRefusal && startsWithName(theirs, dialogue::queryOutOfRange)) {
    detail = "theirs refuses " + name + " as out of range";
  } else if (ourRefusal && theirAnswer) {
    detail = "theirs answers it, but " + name + " is out of range";
  }
  // An answer and a refusal count as the same kind of line, so one in place of the other is
  // reported as a difference, not as a missing line.
  reason.what = what("the answer to query " + number(facts.query) + " (vertex " + name + ")",
                     detail, theirAnswer || startsWithName(theirs, dialogue::queryOutOfRange));
  if (ourRefusal) {
    say(name + " is out of range: " + validIds() +
        ". hasPathTo says so with this line, instead of the vertex that led the search there, "
        "and the answer is NO.");
    // A vertex out of range has no place in the search and no neighbours, so nothing below applies
    // to it.
    return;
  }
  say("P in \"" + std::string(dialogue::answer) + name + std::string(dialogue::answerIs) +
      "P\" is the vertex that led the search to " + name +
      ", its parent in the depth-first tree: -1 for the root and for every vertex the "
      "search does not reach.");
  reach(vertex);
  if (theirVertex != vertex) {
    say("Query " + number(facts.query) + " is for " + name + ", the vertex typed at its prompt.");
  } else if (theirParent != ours && theirParent == -1) {
    say("Theirs has -1, as for the root or a vertex not reached.");
  } else if (theirParent != ours) {
    // Tells a wrong turn from an id that cannot be right: if 3 was reached from 1 and theirs names
    // 2, the words depend on whether 2 is in 3's whole list.
    say(number(theirParent) + (contains(listOf(vertex), theirParent)
                                   ? " is a neighbour of " + name +
                                         " too, but not the one whose list led the search there."
                                   : " is no neighbour of " + name + "."));
  }
}

// Whether the search reached vertex, and from where.
void Explainer::reach(long long vertex) {
  // Without a search there is nothing to say of reaching, and the caller goes on with its own
  // sentences.
  if (known.search == nullptr) return;
  const SearchSteps& search = *known.search;
  const long long place = placeOf(search, vertex);
  // The root is tested first: it is expanded too, but has no parent to name as the vertex it was
  // reached from.
  if (vertex == search.root()) {
    say(number(vertex) + " is the root itself: the search starts there.");
  } else if (place == 0) {
    say(number(vertex) + " is not reached by the search from " + number(search.root()) +
        ": no path leads there.");
  } else {
    say(number(vertex) + " is reached from " + number(parentOf(search, vertex)) + ", as the " +
        ordinal(place) + " vertex the search expands, on line " +
        number(static_cast<long long>(known.lines.firstTraceLine()) + place - 1) + ".");
  }
}

// The second line of an answer.
void Explainer::explainVerdict() {
  const long long vertex = facts.queried;
  const std::string name = number(vertex);
  const bool yes = startsWithName(*difference.ours, dialogue::yes);
  std::string detail;
  // Stays false where theirs has ended; what() then reports the early end before it looks at this.
  bool sameKind = false;
  if (difference.theirs) {
    const bool theirYes = startsWithName(*difference.theirs, dialogue::yes);
    // "No" in another case still counts as a verdict. Where NO is expected it gives no detail, so
    // what() goes on to compare the text itself.
    const bool theirNo = startsWithName(*difference.theirs, dialogue::no) ||
                         startsWith(*difference.theirs, "No");  // as a sentence would begin it
    // Only opposite verdicts fill the detail.
    if (yes ? theirNo : theirYes)
      detail = yes ? "expected Yes, theirs NO" : "expected NO, theirs Yes";
    sameKind = theirYes || theirNo;
  }
  reason.what =
      what("the Yes or NO line of query " + number(facts.query) + " (vertex " + name + ")", detail,
           sameKind);
  // Tested before reach(), which would call an id that does not exist merely not reached.
  if (!isVertex(vertex)) {
    say(name + " is out of range: " + validIds() + ", so NO.");
    return;
  }
  reach(vertex);
  say(yes ? "Yes means that the search reached " + name + ": a path leads from the root to it."
          : "NO means that the search did not reach " + name +
                ": no path leads from the root to it.");
}
