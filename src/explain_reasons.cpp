// The report's words on the first line where THEIRS differs: the steps
// that every part of the dialogue takes (the headline, the dispatch to the
// part that wrote the line, the pairs' names, the lists and the valid ids);
// each part's own reasons are in a room of its own (explainer.h).
#include <algorithm>
#include <climits>
#include <cstdint>

#include "explainer.h"

using namespace words;  // the report's own words, throughout

using Outcome = EnteredPair::Outcome;

Reason reasonFor(const FirstDifference& difference, const Knowledge& known) {
  return Explainer(difference, known).explain();
}

Reason Explainer::explain() {
  if (!difference.ours) return afterTheEnd();
  explainPart(facts.segmentAt(difference.column));
  if (fixed) say(fixedText);
  return std::move(reason);
}

// THEIRS goes on after this program's last line: how that line ends the
// dialogue.
Reason Explainer::afterTheEnd() {
  reason.what = "theirs goes on after the " + lineNumber(difference.line - 1) +
                " lines of the expected transcript: this line is one too many";
  if (facts.segments.back().part == Role::queryEnd) {
    say("The dialogue ends when its input ends: the input ended at the prompt of query " +
        number(facts.query) + ", so the dialogue ends the prompt's line and writes no more.");
  } else {
    say("The expected transcript ends with the line that says why the dialogue cannot go on; "
        "nothing follows it.");
  }
  return std::move(reason);
}

// The headline: subject, then what differs in it. Where theirs has a line
// of the same kind in its place, the two are compared as they stand, even
// where the lines after them seem to have moved up or down by one.
std::string Explainer::what(const std::string& subject, const std::string& detail, bool sameKind) {
  if (!difference.theirs) {
    return "theirs ends early, after " + lineNumber(difference.theirLines) +
           " lines: the expected transcript goes on with " + subject;
  }
  if (!sameKind && difference.shift == Shift::missing) return subject + " is missing";
  if (!sameKind && difference.shift == Shift::extra) {
    return "theirs has a line of its own before " + subject;
  }
  if (!detail.empty()) return subject + " differs: " + detail;
  const std::string numbers = numberNote(*difference.ours, *difference.theirs);
  if (!numbers.empty()) return subject + " differs: " + numbers;
  if (difference.theirsUnended && difference.column == difference.theirs->size()) {
    return subject + " differs: theirs ends here, before the end of the line, without a line end";
  }
  const std::string note = blanksNote(difference.ours->substr(difference.column),
                                      difference.theirs->substr(difference.column));
  inBlanks = !note.empty();
  if (inBlanks) return subject + " differs: " + note;
  fixed = true;
  return subject + " differs in its text";
}

void Explainer::explainPart(const Segment& segment) {
  switch (segment.part) {
    case Role::pairOutcome:
      return explainPairOutcome();
    case Role::selfLoop:
    case Role::outOfRange:
    case Role::duplicate:
      return explainRefusal(segment);
    case Role::listing:
      return explainListing();
    case Role::trace:
      return explainTrace();
    case Role::answer:
    case Role::queryOutOfRange:
      return explainAnswer(segment);
    case Role::verdict:
      return explainVerdict();
    default:
      if (segment.part == Role::queryBreak && extraTrace()) return;
      return explainFixed(segment);
  }
}

std::string Explainer::pairName(const EnteredPair& pair) const {
  const std::string name = "pair " + number(pair.number);
  if (pair.outcome == Outcome::endsEntry) return name + ", which holds a negative value";
  if (pair.outcome == Outcome::inputEnded) return name + ", which the input ended in";
  long long va = pair.va, vb = pair.vb;
  if (pair.outcome == Outcome::added && known.graph != nullptr &&
      pair.edgesBefore < known.graph->edges.size()) {
    va = known.graph->edges[pair.edgesBefore].va;
    vb = known.graph->edges[pair.edgesBefore].vb;
  } else if (!pair.idsKnown) {
    return name;
  }
  return name + " (" + number(va) + ", " + number(vb) + ")";
}

// A vertex's list after the first edges of the graph, in order.
Ids Explainer::listOf(long long vertex, std::size_t edges) const {
  Ids ids;
  if (known.graph == nullptr) return ids;
  edges = std::min(edges, known.graph->edges.size());
  for (std::size_t k = 0; k < edges; ++k) {
    const Edge& edge = known.graph->edges[k];
    if (edge.va == vertex) ids.push_back(edge.vb);
    if (edge.vb == vertex) ids.push_back(edge.va);
  }
  return ids;
}

Ids Explainer::listOf(long long vertex) const { return listOf(vertex, SIZE_MAX); }

// The vertex the search expands expansion-th, or -1.
long long Explainer::vertexExpanded(long long expansion) const {
  if (known.search == nullptr) return -1;
  long long count = 0;
  for (const SearchSteps::Step& step : known.search->steps()) {
    if (step.event == SearchSteps::Event::discover && ++count == expansion) return step.vertex;
  }
  return -1;
}

// THEIRS's line from where segment begins.
std::string_view Explainer::theirPart(const Segment& segment) const {
  if (!difference.theirs) return {};
  return difference.theirs->substr(std::min(segment.begin, difference.theirs->size()));
}

// "the ids are 0 to 6", or that a graph of 0 vertices has none.
std::string Explainer::validIds() const {
  if (known.lines.lastId() < 0) return "the graph has no vertices, so no id is valid";
  return "the ids are 0 to " + number(known.lines.lastId());
}
