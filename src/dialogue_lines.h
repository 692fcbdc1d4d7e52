// What each line of this program's own transcript is, in the dialogue's
// terms: which part of the dialogue wrote each stretch of it, and which
// pair, expansion or query it belongs to. Found by walking the transcript
// from its start, as the dialogue is known to write it, so that the
// dialogue itself keeps no account of its lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Whether text starts with start: the lines are recognised by their starts.
inline bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// What a stretch of a line is in the dialogue, in the order the dialogue
// writes them.
enum class Role : std::uint8_t {
  banner,
  countPrompt,
  note,       // the last vertex id
  entryHelp,  // the three lines before the first edge prompt
  edgeBreak,  // the blank line that the edge prompt begins with
  edgePrompt,
  retry,  // after text that is not an integer, at an edge or a query prompt
  // Nothing after an edge prompt: the pair was added, it ended the entry,
  // the input ended there, or the edge did not fit in memory, as the
  // pair's facts say. It takes no column.
  pairOutcome,
  selfLoop,
  outOfRange,
  duplicate,
  listingBreak,  // the blank line that the listing's header begins with, after a refusal
  listingHeader,
  listing,  // one vertex's line
  closing,  // a line that ends the dialogue because it cannot go on
  ready,
  rootPrompt,
  building,     // the root as it was read
  rootRefusal,  // the root out of range, and then its error
  rootError,
  trace,  // one expansion of the search
  queryBreak,
  queryPrompt,
  answer,           // Paths::hasPathTo() vid = X is P
  queryOutOfRange,  // instead of the answer
  verdict,          // Yes or NO
  queryEnd,         // nothing after the last query prompt: the input ended (no column)
  unknown,          // none the dialogue writes; never met in its own transcript
};

// The stretch of one line that one part wrote, by column.
struct Segment {
  Role part;
  std::size_t begin;
  std::size_t end;
};

// One pair of ids at an edge prompt, and what came of it.
struct EnteredPair {
  enum class Outcome : std::uint8_t {
    added,
    selfLoop,
    outOfRange,
    duplicate,
    endsEntry,   // it held a negative value
    inputEnded,  // the input ended before the pair was whole
    noMemory,    // the edge did not fit in memory
  };
  long long number = 0;  // from 1, in the order typed, refused ones included; 0 for none
  Outcome outcome = Outcome::added;
  // As typed, where the transcript or the graph tells them: not for a
  // pair that ends the entry or that the input ended in.
  long long va = -1;
  long long vb = -1;
  bool idsKnown = false;
  std::size_t edgesBefore = 0;  // the edges added before it: an added pair's own index
};

// What a line is and where it stands in the dialogue.
struct LineFacts {
  std::size_t number = 0;  // from 1
  std::string_view text;   // without its line end
  std::vector<Segment> segments;
  EnteredPair pair;         // the pair it belongs to, in the edge entry
  long long listed = -1;    // a listing line's vertex
  long long expansion = 0;  // a trace line's place among the expansions, from 1
  long long query = 0;      // the query it belongs to, from 1
  long long queried = 0;    // that query's vertex, once its answer is written

  // The segment at column: the one that holds it, else the one of no
  // width that stands there, else the line's last.
  const Segment& segmentAt(std::size_t column) const;
};

// Walks this program's transcript line by line, as the dialogue wrote it.
class DialogueLines {
 public:
  explicit DialogueLines(std::string_view transcript) : rest(transcript) {}

  // The facts of line number (from 1), or of the last line where the
  // transcript has fewer. Walks on from the line asked for before: number
  // may only grow.
  const LineFacts& walkTo(std::size_t number);

  long long lastId() const { return lastVertex; }
  long long root() const { return rootRead; }
  // The line of the first expansion, or 0 before the search.
  std::size_t firstTraceLine() const { return traceStart; }
  // The pair that added the edge of index edge.
  long long pairOfEdge(std::size_t edge) const { return addedBy[edge]; }

 private:
  enum class Phase : std::uint8_t {
    banner,
    count,
    afterCount,
    entryHelp,
    edgeBreak,
    edgePrompt,
    secondDuplicate,
    listingBreak,
    listingHeader,
    listing,
    ready,
    rootPrompt,
    afterBuilding,
    rootError,
    trace,
    queryBreak,
    queryPrompt,
    verdict,
    closing,
    done,
  };

  std::string_view nextLine();
  std::string_view peekLine() const;
  void classify();
  void classifyStart();
  void classifyEntry();
  void classifyEdgePrompt();
  void classifyPairOutcome(std::size_t at);
  void classifyRefusal(std::size_t at);
  void classifySearch();
  void classifyTrace();
  void classifyQueryPrompt();
  std::size_t eatRetries(std::size_t at);
  void add(Role part, std::size_t begin, std::size_t end);
  void addRest(Role part, std::size_t begin) { add(part, begin, line.text.size()); }

  std::string_view rest;
  LineFacts line;
  Phase phase = Phase::banner;
  int helpLines = 0;
  long long lastVertex = -1;
  long long pairs = 0;
  long long listedSoFar = 0;
  long long expansions = 0;
  long long queries = 0;
  long long rootRead = -1;
  std::size_t edges = 0;
  std::size_t traceStart = 0;
  std::vector<long long> addedBy;  // by edge
};
