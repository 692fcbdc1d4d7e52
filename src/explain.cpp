// --explain: keeping this program's transcript apart, reading THEIRS or
// each file of a class, and writing what is found in the format asked for.
#include "explain.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "likely_mistake.h"
#include "quoting.h"
#include "streams.h"
#include "their_transcript.h"

namespace {

constexpr std::string_view keepContext = "cannot keep this program's transcript";

// The names in a directory, but for . and .., in byte order.
std::vector<std::string> namesIn(int directory, const char* path) {
  const int fd = ::fcntl(directory, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  DIR* listing = fd < 0 ? nullptr : ::fdopendir(fd);
  if (listing == nullptr) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    throw IoError("cannot read ", path, error);
  }
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
    errno = 0;
  }
  const int error = errno;
  ::closedir(listing);
  if (error != 0) throw IoError("cannot read ", path, error);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// THEIRS, opened: a file or a pipe to read, or a directory of files.
int openTheirs(const char* path, bool& isDirectory) {
  struct stat status;
  isDirectory = !namesStandardInput(path) && ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
  if (!isDirectory) return namesStandardInput(path) ? STDIN_FILENO : openForReading(path);
  const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw IoError("cannot read ", path, errno);
  const int kept = keepAboveStandardStreams(fd);
  if (kept < 0) throw IoError("cannot read ", path, -kept);
  return kept;
}

Explanation::Explanation(const Options& options)
    : theirsPath(options.theirsPath),
      format(options.format),
      input(namesStandardInput(options.input) ? "(standard input)"
                                              : quoted(options.input, Quoting::asNeeded)),
      theirsFile(openTheirs(options.theirsPath, isClass)) {
  // The transcript goes to a file, not into memory that the dialogue would
  // have to grow: where memory runs out, the dialogue must fail as it would
  // without --explain, and its own handlers must not catch the failure of
  // keeping its transcript.
  const int fd = ::memfd_create("dfs-paths transcript", MFD_CLOEXEC);
  if (fd < 0) throw IoError(keepContext, nullptr, errno);
  transcript = keepAboveStandardStreams(fd);
  if (transcript < 0) throw IoError(keepContext, nullptr, -transcript);
  out.writeTo(transcript, keepContext);
}

Explanation::~Explanation() {
  if (theirsFile > STDERR_FILENO) ::close(theirsFile);
  if (transcript >= 0) ::close(transcript);
}

std::string Explanation::readTranscript() const {
  struct stat status;
  if (::fstat(transcript, &status) < 0) throw IoError(keepContext, nullptr, errno);
  std::string text(static_cast<std::size_t>(status.st_size), '\0');
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t got =
        ::pread(transcript, &text[done], text.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw IoError(keepContext, nullptr, got < 0 ? errno : EIO);
    done += static_cast<std::size_t>(got);
  }
  return text;
}

int Explanation::report(const SearchSteps* search) {
  out.writeTo(STDOUT_FILENO, "write error");
  std::vector<Explained> entries;
  try {
    const std::string ours = readTranscript();
    const MistakeModels models(ours, search);
    if (isClass) {
      entries = explainClass(ours, search, models);
    } else {
      entries.push_back(explainTheirs(ours, search, models));
    }
  } catch (const std::bad_alloc&) {
    throw IoError("cannot explain the difference", nullptr, ENOMEM);
  }
  writeExplained(out, format, entries, isClass, input);
  out.flush();
  const auto any = [&](bool (*holds)(const Explained&)) {
    return std::any_of(entries.begin(), entries.end(), holds);
  };
  if (any([](const Explained& e) { return e.kind == Explained::Kind::unreadable; })) {
    return exitUsageOrStream;
  }
  const bool differs = any(
      [](const Explained& e) { return e.kind == Explained::Kind::transcript && !e.report.same; });
  return differs ? explainDiffer : explainSame;
}

// THEIRS alone: its report. What is kept of it that does not fit in memory
// is a failure to read it.
Explained Explanation::explainTheirs(std::string_view ours, const SearchSteps* search,
                                     const MistakeModels& models) const {
  const bool standardInput = namesStandardInput(theirsPath);
  const std::string name =
      standardInput ? std::string("(standard input)") : quoted(theirsPath, Quoting::asNeeded);
  const std::string_view context = standardInput ? "cannot read standard input" : "cannot read ";
  const char* subject = standardInput ? nullptr : theirsPath;
  TheirTranscript theirs;
  try {
    theirs = readTheirs(theirsFile, ours.size() + keptBeyond, context, subject);
  } catch (const std::bad_alloc&) {
    throw IoError(context, subject, ENOMEM);
  }
  return {name, Explained::Kind::transcript, reportOn(name, ours, theirs, search, models), ""};
}

// Each entry of the class's directory, in the order of their names: a
// regular file is a transcript; anything else is skipped.
std::vector<Explained> Explanation::explainClass(std::string_view ours, const SearchSteps* search,
                                                 const MistakeModels& models) const {
  std::vector<Explained> entries;
  const std::string_view directory = theirsPath;
  const std::string prefix =
      std::string(directory) + (directory.empty() || directory.back() == '/' ? "" : "/");
  for (const std::string& name : namesIn(theirsFile, theirsPath)) {
    const std::string shown = quoted(prefix + name, Quoting::asNeeded);
    struct stat status;
    if (::fstatat(theirsFile, name.c_str(), &status, 0) < 0) {
      entries.push_back({shown, Explained::Kind::unreadable, {}, std::strerror(errno)});
    } else if (S_ISDIR(status.st_mode)) {
      entries.push_back({shown, Explained::Kind::skipped, {}, "a directory"});
    } else if (!S_ISREG(status.st_mode)) {
      entries.push_back({shown, Explained::Kind::skipped, {}, "not a regular file"});
    } else {
      entries.push_back(
          explainFile(shown, ::openat(theirsFile, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY),
                      ours, search, models));
    }
  }
  if (std::none_of(entries.begin(), entries.end(),
                   [](const Explained& e) { return e.kind != Explained::Kind::skipped; })) {
    throw IoError({"cannot explain ", name(theirsPath), ": it holds no transcript"});
  }
  return entries;
}

// One file of the class, open as fd (or -1, with errno set): its report, or
// why it could not be read.
Explained Explanation::explainFile(const std::string& shown, int fd, std::string_view ours,
                                   const SearchSteps* search, const MistakeModels& models) const {
  if (fd < 0) return {shown, Explained::Kind::unreadable, {}, std::strerror(errno)};
  try {
    const TheirTranscript theirs = readTheirs(fd, ours.size() + keptBeyond, "", nullptr);
    ::close(fd);
    return {shown, Explained::Kind::transcript, reportOn(shown, ours, theirs, search, models), ""};
  } catch (const IoError& failure) {
    ::close(fd);
    // "": the system's words for the error, after the ": " of an empty context
    return {shown, Explained::Kind::unreadable, {}, failure.message + 2};
  }
}
