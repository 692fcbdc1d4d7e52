// The explanation of one first difference in the making, shared by the
// rooms that say why, each for its part of the dialogue: the shared steps
// (explain_reasons.cpp), the fixed lines (explain_fixed.cpp), the pairs'
// prompts and refusals (explain_entry.cpp), the listings
// (explain_listing.cpp), the search's trace (explain_trace.cpp) and the
// queries (explain_queries.cpp).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "explain_reasons.h"
#include "explain_words.h"

// One explanation in the making: the difference, what is known, and the
// facts of the line that differs.
class Explainer {
 public:
  Explainer(const FirstDifference& first, const Knowledge& knowledge)
      : difference(first), known(knowledge), facts(knowledge.lines.walkTo(first.line)) {}

  Reason explain();

 private:
  using Ids = words::Ids;

  // explain_reasons.cpp: the steps every part takes.
  Reason afterTheEnd();
  std::string what(const std::string& subject, const std::string& detail, bool sameKind = false);
  void explainPart(const Segment& segment);
  std::string pairName(const EnteredPair& pair) const;
  std::string pairName() const { return pairName(facts.pair); }
  Ids listOf(long long vertex, std::size_t edges) const;
  Ids listOf(long long vertex) const;
  long long vertexExpanded(long long expansion) const;
  std::string_view theirPart(const Segment& segment) const;
  std::string validIds() const;
  bool isVertex(long long vertex) const { return 0 <= vertex && vertex <= known.lines.lastId(); }
  void say(std::string sentence) { reason.why.push_back(std::move(sentence)); }

  // explain_fixed.cpp
  void explainFixed(const Segment& segment);
  std::string filled(std::string_view text) const;
  std::string closingReason() const;

  // explain_entry.cpp
  void explainPairOutcome();
  void explainRefusal(const Segment& segment);
  std::string refusedBecause() const;
  std::string earlierPair() const;

  // explain_listing.cpp
  void explainListing();

  // explain_trace.cpp
  void explainTrace();
  void chosen(long long vertex, long long expansion);
  void theirChoice(long long vertex, long long theirs, long long expansion);
  void theirLaterChoice(long long vertex, long long theirs, long long expansion);
  bool extraTrace();
  bool isOnChainAbove(long long vertex, long long neighbour) const;

  // explain_queries.cpp
  void explainAnswer(const Segment& segment);
  void explainVerdict();
  void reach(long long vertex);

  const FirstDifference& difference;
  const Knowledge& known;
  const LineFacts& facts;
  Reason reason;
  bool fixed = false;     // the text is what differs: say that it is fixed
  bool inBlanks = false;  // the difference lies in blanks or line ends
};
