// Sending out the run's outputs: the search replayed once, then each file
// written from it.
#include "outputs.h"

#include <cerrno>
#include <new>
#include <utility>

#include "page.h"
#include "picture.h"
#include "step_log.h"

void Outputs::send(EnteredGraph entered, std::optional<int> root) {
  sent = true;
  try {
    graph.emplace(std::move(entered));
    search.emplace(*graph, root);
    files.write(OptionFiles::picture, [&](Output& file) { writePicture(file, *search); });
    files.write(OptionFiles::stepLog, [&](Output& file) { writeStepLog(file, *search); });
    files.write(OptionFiles::page, [&](Output& file) { writePage(file, *search); });
  } catch (const std::bad_alloc&) {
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
  if (!files.any()) return IoError("cannot explain the difference", nullptr, ENOMEM);
  return files.outOfMemory();
}
