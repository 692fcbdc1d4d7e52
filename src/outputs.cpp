// Sending out the run's outputs: the search replayed once, then every file
// written from it in one commit.
#include "outputs.h"

#include <cerrno>
#include <new>
#include <utility>

#include "page.h"
#include "picture.h"
#include "step_log.h"

namespace {

void writeProduct(OptionFiles::Product product, Output& file, const SearchSteps& search) {
  switch (product) {
    case OptionFiles::picture:
      return writePicture(file, search);
    case OptionFiles::stepLog:
      return writeStepLog(file, search);
    default:
      return writePage(file, search);
  }
}

}  // namespace

void Outputs::send(EnteredGraph entered, std::optional<int> root) {
  // Set before anything can throw, so a finish() after a failed send does not write the files
  // empty.
  sent = true;
  try {
    graph.emplace(std::move(entered));
    // Built over the member, not the moved-from parameter, since the search outlives this call
    // when explaining.
    search.emplace(*graph, root);
    files.write(
        [&](OptionFiles::Product product, Output& file) { writeProduct(product, file, *search); });
  } catch (const std::bad_alloc&) {
    // The search goes first, as it stands over *graph; explained() then returns null.
    search.reset();
    graph.reset();
    throw;
  }
  if (explaining) return;
  search.reset();
  graph.reset();
}

void Outputs::finish() {
  if (sent) return;
  sent = true;
  files.writeEmpty();
}

IoError Outputs::outOfMemory() const {
  // Without files, OptionFiles::outOfMemory would have a null first file to dereference.
  if (!files.any()) return IoError("cannot explain the difference", nullptr, ENOMEM);
  return files.outOfMemory();
}
