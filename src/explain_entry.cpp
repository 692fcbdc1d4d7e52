// Why the dialogue writes what follows an edge prompt: nothing for a pair
// added or one that ends the entry, or the refusal of a self-loop, of an id
// out of range, or of a pair entered before.
#include "dialogue_texts.h"
#include "explainer.h"

using namespace words;  // the report's own words, throughout

using Outcome = EnteredPair::Outcome;

// Why the pair of this line was refused, as a clause.
std::string Explainer::refusedBecause() const {
  switch (facts.pair.outcome) {
    case Outcome::selfLoop:
      return "a self-loop";
    case Outcome::outOfRange:
      return "an id out of range";
    default:
      return "entered before";
  }
}

// Nothing follows the edge prompt in this program's line; theirs has more.
void Explainer::explainPairOutcome() {
  const std::string_view theirs = theirPart(facts.segments.back());
  const bool refuses =
      startsWithName(theirs, dialogue::addEdge) || startsWithName(theirs, dialogue::duplicate);
  const std::string subject = "the line of the edge prompt of " + pairName();
  switch (facts.pair.outcome) {
    case Outcome::added:
      reason.what = what(subject, refuses ? "theirs refuses the pair, which is added" : "");
      say(capital(pairName()) + " is added: its ids are from 0 to " + number(known.lines.lastId()) +
          ", they differ, and the pair was not entered before. Adding it prints nothing, and "
          "the listing follows.");
      return;
    case Outcome::endsEntry:
      reason.what = what(subject, "");
      say("The pair holds a negative value, so it ends the edge entry: nothing follows on the "
          "prompt's line, and no listing follows.");
      return;
    default:
      reason.what = what(subject, "");
      say(facts.pair.outcome == Outcome::noMemory
              ? "The edge did not fit in memory: the dialogue ends the prompt's line, and the "
                "next line says so."
              : "The input ended at this prompt: the dialogue ends the prompt's line, and the "
                "next line says that it cannot go on.");
      return;
  }
}

// A refusal of the pair, or one of its two duplicate lines.
void Explainer::explainRefusal(const Segment& segment) {
  const bool onPrompt = segment.begin > 0;
  const std::string subject =
      segment.part == Role::duplicate
          ? std::string(onPrompt ? "the first" : "the second") + " duplicate line of " + pairName()
          : "the refusal of " + pairName();
  if (onPrompt && difference.theirs && difference.shift == Shift::changed &&
      theirPart(segment).empty()) {
    reason.what =
        subject + " is missing: theirs writes nothing after the prompt, as if the pair were added";
  } else {
    reason.what = what(subject, "");
  }
  const EnteredPair& pair = facts.pair;
  const std::string name = capital(pairName());
  if (segment.part == Role::selfLoop) {
    say(name + " is a self-loop: both its ids are " + number(pair.va) +
        ". addEdge refuses a self-loop with this line, after its range check, and the pair "
        "changes no list.");
  } else if (segment.part == Role::outOfRange) {
    Ids outside;
    for (const long long id : {pair.va, pair.vb}) {
      if (!isVertex(id) && !contains(outside, id)) outside.push_back(id);
    }
    say(name + " holds " + listedWithAnd(outside) + ", out of range: " + validIds() +
        ". addEdge checks the range first, before a self-loop, refuses the pair with this line, "
        "and the pair changes no list.");
  } else {
    say(name + " was entered before" + earlierPair() +
        ": a pair entered again, in either order, is refused, and it changes no list.");
    say("addAdj says so once for each direction: first that " + number(pair.vb) + " is in " +
        number(pair.va) + "'s list, then that " + number(pair.va) + " is in " + number(pair.vb) +
        "'s.");
  }
}

// ", as pair 3 (0, 1)": the pair that added the edge which this line's
// pair repeats.
std::string Explainer::earlierPair() const {
  const EnteredPair& pair = facts.pair;
  if (known.graph == nullptr) return "";
  for (std::size_t k = 0; k < pair.edgesBefore && k < known.graph->edges.size(); ++k) {
    const Edge& edge = known.graph->edges[k];
    if ((edge.va == pair.va && edge.vb == pair.vb) || (edge.va == pair.vb && edge.vb == pair.va)) {
      EnteredPair first;
      first.number = known.lines.pairOfEdge(k);
      first.edgesBefore = k;
      return ", as " + pairName(first);
    }
  }
  return "";
}
