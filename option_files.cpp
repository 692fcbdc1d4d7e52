// The option files: opening them without harm, and writing them once the
// search has run.
#include "option_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "page.h"
#include "picture.h"
#include "step_log.h"

namespace {

// Opens path for writing without truncating it: a descriptor, or -errno.
// The descriptor is kept above standard error's: where a standard stream is
// closed, the file must not take its place and receive its text.
int openUntruncated(const char* path) {
  int fd;
  do {
    fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd < 0 ? -errno : keepAboveStandardStreams(fd);
}

// The status of a standard stream, or none where it is closed.
std::optional<struct stat> statusOf(int fd) {
  struct stat status;
  if (::fstat(fd, &status) < 0) return std::nullopt;
  return status;
}

}  // namespace

// Only a failure builds text: a string made and freed before the dialogue
// would change where the dialogue's own memory runs out.
OptionFile::OptionFile(const char* option, const char* path)
    : name(option), filePath(path), fd(openUntruncated(path)) {
  if (fd < 0) throw failure(-fd);
  if (::fstat(fd, &fileStatus) < 0) {
    const int error = errno;
    ::close(fd);
    throw failure(error);
  }
}

OptionFile::~OptionFile() {
  if (fd >= 0) ::close(fd);
}

bool OptionFile::isSameFileAs(const struct stat& status) const {
  return !S_ISCHR(fileStatus.st_mode) && fileStatus.st_dev == status.st_dev &&
         fileStatus.st_ino == status.st_ino;
}

void OptionFile::truncate() {
  if (!S_ISREG(fileStatus.st_mode)) return;  // a pipe or a device holds nothing to empty
  int result;
  do {
    result = ::ftruncate(fd, 0);
  } while (result < 0 && errno == EINTR);
  if (result < 0) throw failure(errno);
}

void OptionFile::write(const std::function<void(Output&)>& writer) {
  {
    Output file(fd, "cannot write ", filePath);
    writer(file);
    file.flush();
  }
  const int closed = ::close(fd);
  fd = -1;
  if (closed < 0 && errno != EINTR) throw failure(errno);
}

OptionFiles::OptionFiles(const Options& options, int input) {
  if (options.dotPath != nullptr) files[picture].emplace("--dot", options.dotPath);
  if (options.stepsPath != nullptr) files[stepLog].emplace("--steps", options.stepsPath);
  if (options.htmlPath != nullptr) files[page].emplace("--html", options.htmlPath);
  const std::optional<struct stat> dialogueInput = statusOf(input);
  const std::optional<struct stat> dialogueOutput = statusOf(STDOUT_FILENO);
  for (int kind = 0; kind < kinds; ++kind) {
    if (!files[kind]) continue;
    const OptionFile& file = *files[kind];
    if (dialogueInput && file.isSameFileAs(*dialogueInput)) {
      throw file.refusal("it is the dialogue's input");
    }
    if (dialogueOutput && file.isSameFileAs(*dialogueOutput)) {
      throw file.refusal("it is the dialogue's output");
    }
    for (int earlier = 0; earlier < kind; ++earlier) {
      if (files[earlier] && file.isSameFileAs(files[earlier]->status())) {
        throw file.refusal("it is also the ", files[earlier]->option(), " file");
      }
    }
  }
  if (files[page]) findDot(dot, files[page]->path());
  for (std::optional<OptionFile>& file : files) {
    if (!file) continue;
    file->truncate();
    // What the files share, such as the graph's copy, is charged to the first.
    if (writing == nullptr) writing = &*file;
  }
}

bool OptionFiles::needWriting() const {
  if (written) return false;
  for (const std::optional<OptionFile>& file : files) {
    if (file) return true;
  }
  return false;
}

IoError OptionFiles::outOfMemory() const { return writing->failure(ENOMEM); }

void OptionFiles::write(const EnteredGraph& graph, std::optional<int> root) {
  written = true;
  const SearchSteps search(graph, root);
  writeFile(picture, [&](Output& file) { writePicture(file, graph, search); });
  writeFile(stepLog, [&](Output& file) { writeStepLog(file, graph, search); });
  writeFile(page, [&](Output& file) { writePage(file, graph, search, dot, files[page]->path()); });
}

void OptionFiles::writeFile(Kind kind, const std::function<void(Output&)>& writer) {
  if (!files[kind]) return;
  writing = &*files[kind];
  files[kind]->write(writer);
}
