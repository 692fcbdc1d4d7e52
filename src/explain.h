// --explain THEIRS: the dialogue runs as ever, but its transcript goes into
// memory of its own instead of to standard output; then it is compared with
// THEIRS, another program's transcript of the same input, and the first
// line where they differ is reported, with why the dialogue writes what it
// writes there, in the terms of the graph and the search.
#pragma once

#include <string>

#include "command_line.h"
#include "search_steps.h"

class Explanation {
 public:
  // Opens THEIRS ("-" for standard input), and sends the dialogue's
  // transcript from now on into an anonymous file in memory. Throws
  // IoError when THEIRS cannot be opened or the file cannot be made.
  explicit Explanation(const char* theirsPath);
  ~Explanation();

  // Copies would close the same file.
  Explanation(const Explanation&) = delete;
  Explanation& operator=(const Explanation&) = delete;

  // Reads THEIRS, compares the dialogue's transcript, now complete, with it
  // and writes the report on standard output, speaking of search and its
  // graph, as the dialogue made them (null where it made no graph).
  // Returns explainSame or explainDiffer; throws IoError when THEIRS cannot
  // be read or the report cannot be made or written.
  ExplainStatus report(const SearchSteps* search);

 private:
  std::string readTranscript() const;

  const char* theirsPath;
  // THEIRS is read only once the dialogue is over, so that its size does
  // not change where the dialogue runs out of memory.
  int theirsFile = -1;
  int transcript = -1;  // the anonymous file
};
