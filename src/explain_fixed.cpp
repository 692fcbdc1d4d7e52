// Why the dialogue writes a line of fixed text, apart from the numbers it
// names: the banner, the prompts, the headers, the retry text and the lines
// that end the dialogue.
#include <algorithm>
#include <iterator>

#include "dialogue_texts.h"
#include "explainer.h"

using namespace words;  // the report's own words, throughout

namespace {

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

}  // namespace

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
