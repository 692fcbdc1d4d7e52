// What the run sends out beside the dialogue once the graph is entered: the
// search replayed over the graph as entered, and from the two every option's
// file and what --explain's report speaks of. It owns the graph and the
// search, and keeps them only for the report: otherwise they are freed once
// the files are written, so that the queries run out of memory where they
// would without the options.
#pragma once

#include <optional>

#include "option_files.h"
#include "search_steps.h"
#include "streams.h"

class Outputs {
 public:
  // files are the options' files, examined before the dialogue; explaining
  // says whether --explain will report on the run.
  Outputs(OptionFiles& optionFiles, bool isExplaining)
      : files(optionFiles), explaining(isExplaining) {}

  // Copies would send the same files twice.
  Outputs(const Outputs&) = delete;
  Outputs& operator=(const Outputs&) = delete;

  // Whether anything is still to be sent.
  bool wanted() const { return !sent && (explaining || files.any()); }

  // Sends the outputs of graph and of the search from root, or of the graph
  // alone when no search ran. Throws IoError, and std::bad_alloc when they
  // need more memory than there is: see outOfMemory.
  void send(EnteredGraph graph, std::optional<int> root);

  // Writes the files of a run that made no graph, empty, unless something
  // was sent.
  void finish();

  // The search that --explain's report speaks of, with its graph; null when
  // the dialogue entered no graph.
  const SearchSteps* explained() const { return search ? &*search : nullptr; }

  // The failure of the output that was being made when memory ran out. To
  // be made once the outputs' memory is free again, as it is by the time a
  // caller has caught the std::bad_alloc of send.
  IoError outOfMemory() const;

 private:
  OptionFiles& files;
  bool explaining;
  bool sent = false;
  std::optional<EnteredGraph> graph;
  std::optional<SearchSteps> search;  // over *graph
};
