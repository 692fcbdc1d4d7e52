// The walk over this program's transcript, by the dialogue's own texts
// (dialogue_texts.def); the tests classify every line of every transcript
// case, so a text that main.cpp writes otherwise fails them.
#include "dialogue_lines.h"

#include <charconv>

#include "dialogue_texts.h"

namespace {

// Both lines that say memory ran out begin so.
bool isNoMemory(std::string_view text) {
  return startsWith(text, dialogue::noMemoryForEdge) ||
         startsWith(text, dialogue::noMemoryForVertices);
}

// Reads the integer that text holds at at into value, moving at past it.
// Returns whether there was one.
bool readNumber(std::string_view text, std::size_t& at, long long& value) {
  // Callers add a text's length to a column without checking that the line holds that text, so at
  // can lie past the end; it is turned away before from_chars would get a range that runs
  // backwards.
  if (at > text.size()) return false;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  // A value too big for long long fails like a missing one. On either failure both at and value
  // stay as they were, so callers set their own fallback.
  if (error != std::errc()) return false;
  at = static_cast<std::size_t>(end - text.data());
  return true;
}

// Reads two integers with between between them, as in "3, 4".
bool readTwo(std::string_view text, std::size_t at, long long& first, std::string_view between,
             long long& second) {
  // What follows the second number is ignored. When the second read fails, first has already been
  // written, so only the returned flag tells whether the pair is usable.
  if (!readNumber(text, at, first) || text.substr(at, between.size()) != between) return false;
  at += between.size();
  return readNumber(text, at, second);
}

// The column after a prompt that begins with start and ends with end, the
// numbers it names between them; 0 where text holds no such prompt.
std::size_t promptEnd(std::string_view text, std::string_view start, std::string_view end) {
  if (!startsWith(text, start)) return 0;
  // The search starts behind start, so that end cannot match inside it. With a start of 10
  // characters and a 2-character end found at 13, the result is 15.
  const std::size_t at = text.find(end, start.size());
  return at == std::string_view::npos ? 0 : at + end.size();
}

}  // namespace

// Finds the segment to blame for a column. Segments are half-open, so one holding text wins over
// an empty one at the same column: with 0 to 10 and an empty one at 10, column 9 gives the first
// and column 10 the second. A column past them all gives the last, so segments must not be empty.
const Segment& LineFacts::segmentAt(std::size_t column) const {
  for (const Segment& segment : segments) {
    if (segment.begin <= column && column < segment.end) return segment;
  }
  for (const Segment& segment : segments) {
    if (segment.begin == column && segment.end == column) return segment;
  }
  return segments.back();
}

// Walks forward only: a number already passed returns the current line, and one beyond the text
// returns the last line, whose number is then smaller than asked. The reference is to the one line
// object, which the next walk overwrites.
const LineFacts& DialogueLines::walkTo(std::size_t number) {
  while (line.number < number && !rest.empty()) {
    line.text = nextLine();
    ++line.number;
    // Only these fields start afresh. The pair and the query stay, so that the refusal, listing
    // and verdict lines still tell which one they belong to.
    line.segments.clear();
    line.listed = -1;
    line.expansion = 0;
    classify();
  }
  return line;
}

std::string_view DialogueLines::nextLine() {
  const std::size_t end = rest.find('\n');
  const std::string_view text = rest.substr(0, end);
  // A last line without a newline takes all that is left; end + 1 would wrap to 0 there and the
  // walk would never finish. A final newline opens no further empty line.
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return text;
}

// Leaves rest alone, so the line is still classified in its turn. No line left looks the same as a
// blank one.
std::string_view DialogueLines::peekLine() const { return rest.substr(0, rest.find('\n')); }

void DialogueLines::add(Role part, std::size_t begin, std::size_t end) {
  line.segments.push_back({part, begin, end});
}

void DialogueLines::classify() {
  // The phase says what the line at hand should be, and each handler sets the one for the next
  // line. A handler that finds the line belongs to a later phase changes phase and classifies the
  // same line again.
  switch (phase) {
    case Phase::banner:
    case Phase::count:
    case Phase::afterCount:
      return classifyStart();
    case Phase::entryHelp:
    case Phase::edgeBreak:
    case Phase::edgePrompt:
    case Phase::secondDuplicate:
    case Phase::listingBreak:
    case Phase::listingHeader:
    case Phase::listing:
      return classifyEntry();
    case Phase::closing:
      addRest(Role::closing, 0);
      phase = Phase::done;
      return;
    case Phase::done:
      return addRest(Role::unknown, 0);
    default:
      return classifySearch();
  }
}

// The banner, the count and what follows from it.
void DialogueLines::classifyStart() {
  const std::string_view text = line.text;
  if (phase == Phase::banner) {
    addRest(text == dialogue::banner ? Role::banner : Role::unknown, 0);
    phase = Phase::count;
    return;
  }
  if (phase == Phase::count) {
    const std::size_t prompt =
        startsWith(text, dialogue::countPrompt) ? dialogue::countPrompt.size() : 0;
    // The prompt and the note share a line, as the typed answer is not in the transcript. Without
    // the prompt its segment is empty and the note begins at column 0.
    add(Role::countPrompt, 0, prompt);
    addRest(Role::note, prompt);
    std::size_t at = prompt + dialogue::note.size();
    // The number after the note bounds every listing; -1 marks one that could not be read.
    if (!readNumber(text, at, lastVertex)) lastVertex = -1;
    phase = Phase::afterCount;
    return;
  }
  if (text == dialogue::negativeCount || isNoMemory(text)) {
    phase = Phase::closing;
    return classify();
  }
  phase = Phase::entryHelp;
  // This line is already the first of the help, so it is counted now.
  classifyEntry();
}

void DialogueLines::classifyEntry() {
  switch (phase) {
    case Phase::entryHelp:
      addRest(Role::entryHelp, 0);
      if (++helpLines == 3) phase = Phase::edgeBreak;
      return;
    case Phase::edgeBreak:
      addRest(Role::edgeBreak, 0);
      line.pair = EnteredPair{};
      line.pair.number = ++pairs;
      // The edges accepted so far, before this pair has an outcome.
      line.pair.edgesBefore = edges;
      phase = Phase::edgePrompt;
      return;
    case Phase::edgePrompt:
      return classifyEdgePrompt();
    case Phase::secondDuplicate:
      addRest(Role::duplicate, 0);
      phase = Phase::listingBreak;
      return;
    case Phase::listingBreak:
      addRest(Role::listingBreak, 0);
      phase = Phase::listingHeader;
      return;
    case Phase::listingHeader:
      addRest(Role::listingHeader, 0);
      listedSoFar = 0;
      // A listing has a line for each vertex from 0 to lastVertex: with 3, the fourth line brings
      // listedSoFar to 4 and ends it. With -1 there is none to wait for.
      phase = lastVertex < 0 ? Phase::edgeBreak : Phase::listing;
      return;
    default:
      addRest(Role::listing, 0);
      line.listed = listedSoFar;
      if (++listedSoFar > lastVertex) phase = Phase::edgeBreak;
      return;
  }
}

// An edge prompt, the retries after it, and what came of the pair.
void DialogueLines::classifyEdgePrompt() {
  const std::size_t prompt = promptEnd(line.text, dialogue::edgePrompt, dialogue::edgePromptEnd);
  add(Role::edgePrompt, 0, prompt);
  const std::size_t at = eatRetries(prompt);
  if (at == line.text.size()) return classifyPairOutcome(at);
  classifyRefusal(at);
}

std::size_t DialogueLines::eatRetries(std::size_t at) {
  while (line.text.substr(at, dialogue::retry.size()) == dialogue::retry) {
    add(Role::retry, at, at + dialogue::retry.size());
    at += dialogue::retry.size();
  }
  return at;
}

// Nothing follows the prompt on its line: the next line tells what came of
// the pair.
void DialogueLines::classifyPairOutcome(std::size_t at) {
  using Outcome = EnteredPair::Outcome;
  const std::string_view next = peekLine();
  EnteredPair& pair = line.pair;
  // An empty segment at the line's end gives segmentAt something to return for a difference there.
  add(Role::pairOutcome, at, at);
  // An accepted pair is followed by the header at once, while a refused one has a break line
  // first.
  if (next == dialogue::listingHeader) {
    pair.outcome = Outcome::added;
    // Edge k, counted from 0, was added by pair addedBy[k].
    addedBy.push_back(pair.number);
    ++edges;
    phase = Phase::listingHeader;
  } else if (next == dialogue::ready) {
    pair.outcome = Outcome::endsEntry;
    phase = Phase::ready;
  } else if (isNoMemory(next)) {
    pair.outcome = Outcome::noMemory;
    // Only the message about an edge names ids; the one about vertices leaves idsKnown false.
    pair.idsKnown = startsWith(next, dialogue::noMemoryForEdge) &&
                    readTwo(next, dialogue::noMemoryForEdge.size(), pair.va, ", ", pair.vb);
    phase = Phase::closing;
  } else {
    pair.outcome = Outcome::inputEnded;
    phase = Phase::closing;
  }
}

// A refused pair: the refusal names its ids.
void DialogueLines::classifyRefusal(std::size_t at) {
  using Outcome = EnteredPair::Outcome;
  const std::string_view tail = line.text.substr(at);
  EnteredPair& pair = line.pair;
  if (startsWith(tail, dialogue::addEdge)) {
    pair.idsKnown = readTwo(tail, dialogue::addEdge.size(), pair.va, ", ", pair.vb);
    // The length is compared first, since the subtraction would wrap on a shorter tail.
    const bool loop = tail.size() >= dialogue::selfLoop.size() &&
                      tail.substr(tail.size() - dialogue::selfLoop.size()) == dialogue::selfLoop;
    pair.outcome = loop ? Outcome::selfLoop : Outcome::outOfRange;
    addRest(loop ? Role::selfLoop : Role::outOfRange, at);
    phase = Phase::listingBreak;
  } else if (startsWith(tail, dialogue::duplicate)) {
    // The first line is for the pair as typed: vb already in va's list.
    pair.idsKnown =
        readTwo(tail, dialogue::duplicate.size(), pair.vb, dialogue::duplicateFor, pair.va);
    pair.outcome = Outcome::duplicate;
    addRest(Role::duplicate, at);
    // A duplicate is reported on two lines, one for each direction.
    phase = Phase::secondDuplicate;
  } else {
    // The phase stays, so the next line is tried as an edge prompt again.
    addRest(Role::unknown, at);
  }
}

// The root, the search's trace and the queries.
void DialogueLines::classifySearch() {
  const std::string_view text = line.text;
  switch (phase) {
    case Phase::ready:
      addRest(Role::ready, 0);
      phase = Phase::rootPrompt;
      return;
    case Phase::rootPrompt: {
      const std::size_t prompt = promptEnd(text, dialogue::rootPrompt, dialogue::rootPromptEnd);
      add(Role::rootPrompt, 0, prompt);
      addRest(Role::building, prompt);
      std::size_t at = prompt + dialogue::building.size();
      if (!readNumber(text, at, rootRead)) rootRead = -1;
      phase = Phase::afterBuilding;
      return;
    }
    case Phase::afterBuilding:
      if (startsWith(text, dialogue::rootRefusal)) {
        addRest(Role::rootRefusal, 0);
        phase = Phase::rootError;
        return;
      }
      if (isNoMemory(text)) {
        phase = Phase::closing;
        return classify();
      }
      // Set even when the search printed no trace line; it is then the line of the first query
      // break.
      traceStart = line.number;
      phase = Phase::trace;
      return classifyTrace();
    case Phase::rootError:
      addRest(Role::rootError, 0);
      phase = Phase::done;
      return;
    case Phase::trace:
      return classifyTrace();
    case Phase::queryBreak:
      addRest(Role::queryBreak, 0);
      line.query = ++queries;
      line.queried = 0;
      phase = Phase::queryPrompt;
      return;
    case Phase::queryPrompt:
      return classifyQueryPrompt();
    default:
      addRest(Role::verdict, 0);
      phase = Phase::queryBreak;
      return;
  }
}

// A trace line, or the blank line after the last, which opens the queries.
void DialogueLines::classifyTrace() {
  if (!startsWith(line.text, dialogue::trace)) {
    // The line that ends the trace is itself the first query break, so it is classified again and
    // opens query 1.
    phase = Phase::queryBreak;
    return classifySearch();
  }
  addRest(Role::trace, 0);
  line.expansion = ++expansions;
}

void DialogueLines::classifyQueryPrompt() {
  const std::size_t prompt = promptEnd(line.text, dialogue::queryPrompt, dialogue::queryPromptEnd);
  add(Role::queryPrompt, 0, prompt);
  const std::size_t at = eatRetries(prompt);
  const std::string_view tail = line.text.substr(at);
  std::size_t after;
  // Nothing after the prompt means the input ended there, and any later line is unknown.
  if (tail.empty()) {
    add(Role::queryEnd, at, at);
    phase = Phase::done;
    return;
  }
  if (startsWith(tail, dialogue::answer)) {
    addRest(Role::answer, at);
    after = at + dialogue::answer.size();
  } else if (startsWith(tail, dialogue::queryOutOfRange)) {
    addRest(Role::queryOutOfRange, at);
    after = at + dialogue::queryOutOfRange.size();
  } else {
    addRest(Role::unknown, at);
    // Starting at the end of the line makes the read below fail, which leaves queried at 0.
    after = line.text.size();
  }
  if (!readNumber(line.text, after, line.queried)) line.queried = 0;
  phase = Phase::verdict;
}
