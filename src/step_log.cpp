// The step log's objects, written by hand: their keys and their order are
// the format that graders rely on (docs/step-log.md).
#include "step_log.h"

namespace {

// How far the walk has come. A discover's place is the count of
// discoveries up to it, and its depth the length of the chain above it,
// which holds every vertex discovered and not yet finished: so the log
// needs no lookup per step.
struct WalkCount {
  long long steps = 0;
  long long discovered = 0;
  long long finished = 0;
};

void writeStep(Output& file, WalkCount& count, const SearchSteps::Step& step) {
  file << "{\"step\":" << ++count.steps;
  switch (step.event) {
    case SearchSteps::Event::discover:
      file << ",\"event\":\"discover\",\"vertex\":" << step.vertex << ",\"parent\":";
      if (step.neighbour < 0) {
        file << "null";
      } else {
        file << step.neighbour;
      }
      ++count.discovered;
      file << ",\"place\":" << count.discovered
           << ",\"depth\":" << count.discovered - 1 - count.finished << "}";
      return;
    case SearchSteps::Event::examine:
      file << ",\"event\":\"examine\",\"vertex\":" << step.vertex
           << ",\"neighbour\":" << step.neighbour << ",\"edge\":" << step.edge << ",\"kind\":\""
           << nameOf(step.edgeKind) << "\"}";
      return;
    case SearchSteps::Event::finish:
      ++count.finished;
      file << ",\"event\":\"finish\",\"vertex\":" << step.vertex << "}";
      return;
  }
}

}  // namespace

void writeStepLog(Output& file, const SearchSteps& search) {
  const EnteredGraph& graph = search.graph();
  file << graphLineOpening << graph.vertexCount
       << ",\"edges\":" << static_cast<long long>(graph.edges.size()) << "}\n";
  for (std::size_t k = 0; k < graph.edges.size(); ++k) {
    file << "{\"event\":\"edge\",\"edge\":" << static_cast<long long>(k) << ",\"ends\":["
         << graph.edges[k].va << "," << graph.edges[k].vb << "]}\n";
  }
  if (!search.ran()) return;
  file << "{\"event\":\"search\",\"root\":" << search.root() << "}\n";
  WalkCount count;
  for (const SearchSteps::Step& step : search.steps()) {
    writeStep(file, count, step);
    file << "\n";
  }
  file << "{\"event\":\"done\",\"reached\":" << static_cast<long long>(search.reachedCount())
       << "}\n";
}
