// The report's words, part by part of the dialogue. Numbers found in THEIRS
// are read leniently, so that a line with a typo still shows which vertex
// or list it meant; every other word of THEIRS is left to the shown lines.
#include "explain_reasons.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <iterator>
#include <utility>

#include "dialogue_texts.h"

namespace {

using Outcome = EnteredPair::Outcome;
using Ids = std::vector<long long>;

std::string number(long long value) { return std::to_string(value); }

// A line's number, or a count of lines.
std::string lineNumber(std::size_t value) { return std::to_string(value); }

// "1st", "2nd", "3rd", "11th", "22nd".
std::string ordinal(long long value) {
  const long long tens = value % 100, ones = value % 10;
  const char* suffix = tens >= 11 && tens <= 13 ? "th"
                       : ones == 1              ? "st"
                       : ones == 2              ? "nd"
                       : ones == 3              ? "rd"
                                                : "th";
  return number(value) + suffix;
}

// "0, 2, 3"
std::string listed(const Ids& ids) {
  std::string text;
  for (const long long id : ids) text += (text.empty() ? "" : ", ") + number(id);
  return text;
}

// "1, 2" or "an empty list"
std::string listOrEmpty(const Ids& ids) { return ids.empty() ? "an empty list" : listed(ids); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string capital(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// "4", "4 and 2", "4, 2 and 1"
std::string listedWithAnd(const Ids& ids) {
  std::string text;
  for (std::size_t k = 0; k < ids.size(); ++k) {
    text += (k == 0 ? "" : k + 1 == ids.size() ? " and " : ", ") + number(ids[k]);
  }
  return text;
}

bool contains(const Ids& ids, long long id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The integer that text holds whole, blanks aside.
std::optional<long long> wholeNumber(std::string_view text) {
  text = trimmed(text);
  long long value;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

// Every integer in text, in order.
Ids numbersIn(std::string_view text) {
  Ids found;
  for (std::size_t at = 0; at < text.size();) {
    const auto isDigit = [&](std::size_t i) {
      return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    };
    if (!isDigit(at) && !(text[at] == '-' && isDigit(at + 1))) {
      ++at;
      continue;
    }
    long long value;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error == std::errc()) found.push_back(value);
    at = static_cast<std::size_t>(end - text.data()) + (error == std::errc() ? 0 : 1);
  }
  return found;
}

// The search's facts of a number read from a transcript, which may lie
// beyond any vertex id: such a number names no vertex, which the search
// never reached.
bool isId(long long vertex) { return INT_MIN <= vertex && vertex <= INT_MAX; }

long long placeOf(const SearchSteps& search, long long vertex) {
  return isId(vertex) ? search.place(static_cast<int>(vertex)) : 0;
}

long long parentOf(const SearchSteps& search, long long vertex) {
  return isId(vertex) ? search.parent(static_cast<int>(vertex)) : -1;
}

// The name that a fixed text begins with, such as AddEdge in "AddEdge:
// edge " or Paths::hasPathTo in "Paths::hasPathTo() vid = ": a line of
// theirs that begins with it is taken for one of that kind, whatever typos
// come after.
std::string_view nameAtStart(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() &&
         (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == ':'))
    ++end;
  while (end > 0 && text[end - 1] == ':') --end;
  return text.substr(0, end);
}

bool startsWithName(std::string_view line, std::string_view text) {
  return startsWith(line, nameAtStart(text));
}

// A vertex and its list, as a listing or a trace line writes them:
// "3: 1, 4, " or "... adjacent to 3: 1, 4, ".
struct Entries {
  long long vertex;
  Ids ids;
};

std::optional<Entries> entriesOf(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return {};
  std::string_view before = trimmed(text.substr(0, colon));
  std::size_t digits = before.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(before[digits - 1]))) --digits;
  if (digits > 0 && before[digits - 1] == '-') --digits;
  const std::optional<long long> vertex = wholeNumber(before.substr(digits));
  if (!vertex) return {};
  Entries entries{*vertex, {}};
  std::string_view rest = text.substr(colon + 1);
  while (!trimmed(rest).empty()) {
    const std::size_t comma = std::min(rest.find(','), rest.size());
    const std::optional<long long> id = wholeNumber(rest.substr(0, comma));
    if (!id) return {};
    entries.ids.push_back(*id);
    rest.remove_prefix(std::min(comma + 1, rest.size()));
  }
  return entries;
}

// A note on a difference that lies in blanks or line ends, which the shown
// lines make visible: "" where it lies elsewhere.
std::string blanksNote(std::string_view ours, std::string_view theirs) {
  const bool allBlanks = ours.find_first_not_of(' ') == std::string_view::npos;
  if (ours.empty() && theirs == "\r") {
    return "theirs ends the line with a carriage return (\\r) before its line end, as CR LF "
           "line ends do; the dialogue ends its lines with a line break alone";
  }
  if (!ours.empty() && allBlanks && (theirs.empty() || theirs == "\r")) {
    return std::string("theirs lacks the ") + (ours.size() == 1 ? "blank" : "blanks") +
           " at the end of the line" +
           (theirs.empty() ? "" : ", and ends it with a carriage return (\\r)");
  }
  if (ours.empty() && theirs.find_first_not_of(" \t") == std::string_view::npos) {
    return "theirs has a blank at the end of the line, where the dialogue has none";
  }
  if (!ours.empty() && ours[0] == ' ' && !theirs.empty() && theirs[0] == '\t') {
    return "theirs has a tab (\\t) where a blank belongs";
  }
  return "";
}

// Where the two lines differ in one number only: "theirs has 7 where 6
// belongs"; else "".
std::string numberNote(std::string_view ours, std::string_view theirs) {
  const Ids a = numbersIn(ours), b = numbersIn(theirs);
  if (a.size() != b.size()) return "";
  std::size_t differ = 0, at = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k] == b[k]) continue;
    ++differ;
    at = k;
  }
  if (differ != 1) return "";
  return "theirs has " + number(b[at]) + " where " + number(a[at]) + " belongs";
}

constexpr const char* fixedText =
    "Its text is fixed, to the byte: typos and blanks included, it must be the same.";
constexpr const char* everyIdRule =
    "Every id in a list is followed by a comma and a blank, the last one too.";
constexpr const char* listRule =
    "Each added pair appends each end to the tail of the other's list, so a list names the "
    "neighbours in the order their pairs were typed; a refused pair (a self-loop, an id out of "
    "range, or a pair entered again in either order) changes no list.";

// One explanation in the making: the difference, what is known, and the
// facts of the line that differs.
class Explainer {
 public:
  Explainer(const FirstDifference& first, const Knowledge& knowledge)
      : difference(first), known(knowledge), facts(knowledge.lines.walkTo(first.line)) {}

  Reason explain();

 private:
  Reason afterTheEnd();
  std::string what(const std::string& subject, const std::string& detail, bool sameKind = false);
  void explainPart(const Segment& segment);
  void explainFixed(const Segment& segment);
  void explainPairOutcome();
  void explainRefusal(const Segment& segment);
  void explainListing();
  void explainTrace();
  void chosen(long long vertex, long long expansion);
  void theirChoice(long long vertex, long long theirs, long long expansion);
  void theirLaterChoice(long long vertex, long long theirs, long long expansion);
  bool extraTrace();
  void explainAnswer(const Segment& segment);
  void explainVerdict();
  void reach(long long vertex);
  std::string closingReason() const;
  std::string filled(std::string_view text) const;
  std::string validIds() const;
  bool isOnChainAbove(long long vertex, long long neighbour) const;

  std::string pairName(const EnteredPair& pair) const;
  std::string pairName() const { return pairName(facts.pair); }
  std::string refusedBecause() const;
  std::string earlierPair() const;
  Ids listOf(long long vertex, std::size_t edges) const;
  Ids listOf(long long vertex) const;
  long long vertexExpanded(long long expansion) const;
  std::string_view theirPart(const Segment& segment) const;
  bool isVertex(long long vertex) const { return 0 <= vertex && vertex <= known.lines.lastId(); }
  void say(std::string sentence) { reason.why.push_back(std::move(sentence)); }

  const FirstDifference& difference;
  const Knowledge& known;
  const LineFacts& facts;
  Reason reason;
  bool fixed = false;     // the text is what differs: say that it is fixed
  bool inBlanks = false;  // the difference lies in blanks or line ends
};

}  // namespace

Reason reasonFor(const FirstDifference& difference, const Knowledge& known) {
  return Explainer(difference, known).explain();
}

namespace {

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

// Whether neighbour is in the list of a vertex above vertex on the chain
// from the root: whether one of those is in neighbour's list.
bool Explainer::isOnChainAbove(long long vertex, long long neighbour) const {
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

// The lines whose text is fixed, apart from the numbers they name: what
// each is, and what more to say of it. {pair}, {query}, {last} and {root}
// stand for the line's pair and query, the last vertex id and the root.
struct FixedLine {
  Role part;
  const char* subject;
  const char* more;
};

// Said of both lines of a refused root.
constexpr const char* rootOutOfRange =
    "The root {root} is out of range: {ids}. No search runs, and the dialogue ends with the "
    "refusal and the error's text.";

constexpr FixedLine fixedLines[] = {
    {Role::banner, "the banner", ""},
    {Role::countPrompt, "the prompt for the vertex count",
     "The count typed is no part of the transcript, so the NOTE line follows on the prompt's "
     "line."},
    {Role::note, "the NOTE line",
     "It names the last vertex id, {last}: the vertex count less one."},
    {Role::entryHelp, "the instructions before the first edge prompt", ""},
    {Role::edgeBreak, "the blank line before the edge prompt of {pair}",
     "Each edge prompt begins with a line break of its own."},
    {Role::edgePrompt, "the edge prompt of {pair}",
     "It names the last vertex id, {last}; what the dialogue writes next follows on the prompt's "
     "line."},
    {Role::retry, "the retry text",
     "Text that is not an integer, or a number beyond 32 bits, discards the rest of its input "
     "line, and the value is asked for again with this text, on the same line."},
    {Role::listingBreak, "the blank line before the listing after {pair}",
     "The listing's header begins with a line break of its own, which leaves a blank line after "
     "a refusal."},
    {Role::listingHeader, "the header of the listing after {pair}",
     "Every pair, refused or not, is followed by the whole listing."},
    {Role::ready, "the line that begins the search",
     "It follows the pair that holds a negative value, which ends the edge entry."},
    {Role::rootPrompt, "the prompt for the root", "It names the last vertex id, {last}."},
    {Role::building, "the line that names the root",
     "It names the root as it was read, {root}: the value at the root prompt, read once, without "
     "a retry."},
    {Role::rootRefusal, "the refusal of the root {root}", rootOutOfRange},
    {Role::rootError, "the error of the root {root}", rootOutOfRange},
    {Role::queryBreak, "the blank line before the prompt of query {query}",
     "Each query prompt begins with a line break of its own."},
    {Role::queryPrompt, "the prompt of query {query}",
     "It names the root, {root}, and the last vertex id, {last}; two blanks follow the comma "
     "after the root."},
    {Role::queryEnd, "the last query prompt",
     "The input ended at this prompt: the dialogue ends the prompt's line there and writes no "
     "more."},
};

// text with its placeholders filled in.
std::string Explainer::filled(std::string_view text) const {
  const std::pair<std::string_view, std::string> values[] = {
      {"{pair}", pairName()},
      {"{query}", number(facts.query)},
      {"{last}", number(known.lines.lastId())},
      {"{root}", number(known.lines.root())},
      {"{ids}", validIds()},
  };
  std::string result;
  while (!text.empty()) {
    const auto value = std::find_if(std::begin(values), std::end(values),
                                    [&](const auto& v) { return startsWith(text, v.first); });
    if (value == std::end(values)) {
      result += text.front();
      text.remove_prefix(1);
      continue;
    }
    result += value->second;
    text.remove_prefix(value->first.size());
  }
  return result;
}

void Explainer::explainFixed(const Segment& segment) {
  const auto line = std::find_if(std::begin(fixedLines), std::end(fixedLines),
                                 [&](const FixedLine& l) { return l.part == segment.part; });
  std::string subject, more;
  if (segment.part == Role::closing) {
    subject = "the line that ends the dialogue";
    more = closingReason();
  } else if (line != std::end(fixedLines)) {
    subject = filled(line->subject);
    more = filled(line->more);
  } else {
    subject = "line " + number(static_cast<long long>(facts.number)) + " of the dialogue";
  }
  reason.what = what(subject, "");
  if (!more.empty()) say(more);
  fixed = true;
}

// "the ids are 0 to 6", or that a graph of 0 vertices has none.
std::string Explainer::validIds() const {
  if (known.lines.lastId() < 0) return "the graph has no vertices, so no id is valid";
  return "the ids are 0 to " + number(known.lines.lastId());
}

// Why the dialogue ends with its line.
std::string Explainer::closingReason() const {
  const std::string_view text = facts.text;
  if (startsWith(text, dialogue::inputEnded)) {
    return "The input ended " +
           (facts.pair.number > 0 ? "at the prompt of " + pairName() : std::string("early")) +
           ", before the dialogue was complete.";
  }
  if (text == dialogue::negativeCount) return "The vertex count is negative: no graph exists.";
  if (startsWith(text, dialogue::noMemoryForEdge)) {
    return "The edge of " + pairName() + " did not fit in memory.";
  }
  return "The arrays for the vertex count did not fit in memory.";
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

// One vertex's line in the listing after a pair.
void Explainer::explainListing() {
  const long long vertex = facts.listed;
  const Ids expected = entriesOf(*difference.ours)->ids;
  const std::optional<Entries> theirs =
      difference.theirs ? entriesOf(*difference.theirs) : std::nullopt;
  std::string detail;
  if (theirs && theirs->vertex != vertex) {
    detail = "theirs is the line of vertex " + number(theirs->vertex);
  } else if (theirs && theirs->ids != expected) {
    detail = "expected " + listOrEmpty(expected) + ", theirs " + listOrEmpty(theirs->ids);
  }
  reason.what = what("the line of vertex " + number(vertex) + " in the listing after " + pairName(),
                     detail, theirs && theirs->vertex == vertex);
  const EnteredPair& pair = facts.pair;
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
    const long long other = vertex == edge.va ? edge.vb : edge.va;
    say(capital(pairName()) + " is added: it appends " + number(other) + " at the tail of " +
        number(vertex) + "'s list, " +
        (before.empty() ? std::string("which was empty.") : "after " + listed(before) + "."));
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

// One expansion of the search: its trace line.
void Explainer::explainTrace() {
  const long long expansion = facts.expansion;
  const Entries ours = *entriesOf(*difference.ours);
  std::optional<Entries> theirs;
  if (difference.theirs && startsWithName(*difference.theirs, dialogue::trace)) {
    theirs = entriesOf(*difference.theirs);
  }
  const std::string subject = "the " + ordinal(expansion) + " vertex the search expands";
  if (theirs && theirs->vertex == ours.vertex && theirs->ids != ours.ids) {
    reason.what =
        what(subject + ", " + number(ours.vertex),
             "expected its list " + listOrEmpty(ours.ids) + ", theirs " + listOrEmpty(theirs->ids),
             true);
    say("A trace line shows the vertex's whole list, in order, as the last listing shows it.");
    return;
  }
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
    say("Theirs leaves " + number(parent) + " too early: " + number(vertex) +
        ", in its list, is not reached yet; " + later);
  } else {
    say("Theirs expands " + name + " too soon: " + later);
  }
}

// Theirs expands one more vertex where the search has ended.
bool Explainer::extraTrace() {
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
  theirChoice(-1, theirs->vertex, reached + 1);
  return true;
}

// The first line of an answer: the vertex that led the search to the
// vertex queried, or the refusal of a vertex out of range.
void Explainer::explainAnswer(const Segment& segment) {
  const long long vertex = facts.queried;
  const std::string name = number(vertex);
  const std::string_view theirs = theirPart(segment);
  const Ids theirNumbers = numbersIn(theirs);
  const bool ourRefusal = segment.part == Role::queryOutOfRange;
  const bool theirAnswer = startsWithName(theirs, dialogue::answer) && theirNumbers.size() >= 2;
  const Ids ourNumbers = numbersIn(facts.text.substr(segment.begin));
  const long long ours = ourNumbers.empty() ? 0 : ourNumbers.back();
  const long long theirVertex = theirAnswer ? theirNumbers[theirNumbers.size() - 2] : vertex;
  const long long theirParent = theirAnswer ? theirNumbers.back() : ours;
  std::string detail;
  if (!ourRefusal && theirAnswer && theirVertex != vertex) {
    detail = "theirs answers for vertex " + number(theirVertex);
  } else if (!ourRefusal && theirParent != ours) {
    detail = "expected " + number(ours) + ", theirs " + number(theirParent);
  } else if (!ourRefusal && startsWithName(theirs, dialogue::queryOutOfRange)) {
    detail = "theirs refuses " + name + " as out of range";
  } else if (ourRefusal && theirAnswer) {
    detail = "theirs answers it, but " + name + " is out of range";
  }
  reason.what = what("the answer to query " + number(facts.query) + " (vertex " + name + ")",
                     detail, theirAnswer || startsWithName(theirs, dialogue::queryOutOfRange));
  if (ourRefusal) {
    say(name + " is out of range: " + validIds() +
        ". hasPathTo says so with this line, instead of the vertex that led the search there, "
        "and the answer is NO.");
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
    say(number(theirParent) + (contains(listOf(vertex), theirParent)
                                   ? " is a neighbour of " + name +
                                         " too, but not the one whose list led the search there."
                                   : " is no neighbour of " + name + "."));
  }
}

// Whether the search reached vertex, and from where.
void Explainer::reach(long long vertex) {
  if (known.search == nullptr) return;
  const SearchSteps& search = *known.search;
  const long long place = placeOf(search, vertex);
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
  bool sameKind = false;
  if (difference.theirs) {
    const bool theirYes = startsWithName(*difference.theirs, dialogue::yes);
    const bool theirNo = startsWithName(*difference.theirs, dialogue::no) ||
                         startsWith(*difference.theirs, "No");  // as a sentence would begin it
    if (yes ? theirNo : theirYes)
      detail = yes ? "expected Yes, theirs NO" : "expected NO, theirs Yes";
    sameKind = theirYes || theirNo;
  }
  reason.what =
      what("the Yes or NO line of query " + number(facts.query) + " (vertex " + name + ")", detail,
           sameKind);
  if (!isVertex(vertex)) {
    say(name + " is out of range: " + validIds() + ", so NO.");
    return;
  }
  reach(vertex);
  say(yes ? "Yes means that the search reached " + name + ": a path leads from the root to it."
          : "NO means that the search did not reach " + name +
                ": no path leads from the root to it.");
}

}  // namespace
