// --explain THEIRS: the dialogue runs as ever, but its transcript goes into
// memory of its own instead of to standard output; then it is compared with
// THEIRS, another program's transcript of the same input, and the first
// line where they differ is reported, with why the dialogue writes what it
// writes there, in the terms of the graph and the search, and the likely
// mistake behind it. THEIRS may be a directory: a class, each of whose
// files is one program's transcript, explained against the one dialogue.
#pragma once

#include <string>
#include <vector>

#include "command_line.h"
#include "explain_formats.h"
#include "search_steps.h"

class Explanation {
 public:
  // Opens THEIRS ("-" for standard input), or the directory it names, and
  // sends the dialogue's transcript from now on into an anonymous file in
  // memory. Throws IoError when THEIRS cannot be opened or the file cannot
  // be made.
  explicit Explanation(const Options& options);
  ~Explanation();

  // Copies would close the same files.
  Explanation(const Explanation&) = delete;
  Explanation& operator=(const Explanation&) = delete;

  // Reads THEIRS, compares the dialogue's transcript, now complete, with it
  // and writes the report on standard output, speaking of search and its
  // graph, as the dialogue made them (null where it made no graph).
  // Returns explainSame, explainDiffer, or exitUsageOrStream where a file of
  // a class could not be read; throws IoError when THEIRS cannot be read or
  // the report cannot be made or written.
  int report(const SearchSteps* search);

 private:
  std::string readTranscript() const;
  Explained explainTheirs(std::string_view ours, const SearchSteps* search,
                          const MistakeModels& models) const;
  std::vector<Explained> explainClass(std::string_view ours, const SearchSteps* search,
                                      const MistakeModels& models) const;
  Explained explainFile(const std::string& shown, int fd, std::string_view ours,
                        const SearchSteps* search, const MistakeModels& models) const;

  const char* theirsPath;
  ReportFormat format;
  std::string input;     // the dialogue's input, as the report names it
  bool isClass = false;  // THEIRS is a directory; set before theirsFile, by its opening
  // THEIRS is read only once the dialogue is over, so that its size does
  // not change where the dialogue runs out of memory.
  int theirsFile = -1;
  int transcript = -1;  // the anonymous file
};
