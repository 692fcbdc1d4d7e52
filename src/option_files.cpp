// The option files: examining them before the dialogue, and writing them
// once the search has run, as one commit.
#include "option_files.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

static_assert(OptionFiles::products <= Replacement::most, "a new file for each product at once");

constexpr KindOfFile kindsOfFile[] = {
    {"--dot", Contents::picture, Contents::otherGraph, "a DOT picture", "PICTURE"},
    {"--steps", Contents::stepLog, Contents::otherJson, "a step log", "LOG"},
    {"--html", Contents::page, Contents::otherPage, "a page", "PAGE"},
};

constexpr const char* lockedFile = ", so it cannot be replaced";
constexpr const char* lockedDirectory = ", so no new file can take a name in it";
constexpr const char* writtenDirectly =
    ", so it was left as it is; only a regular file, a FIFO, a terminal or /dev/null is written";

// The status of a standard stream, or none where it is closed.
std::optional<struct stat> statusOf(int fd) {
  struct stat status;
  if (::fstat(fd, &status) < 0) return std::nullopt;
  return status;
}

bool isSameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The first bytes of the regular file at path, into buffer. Returns their
// count, or -errno.
ssize_t readStart(const char* path, char* buffer, std::size_t size) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -errno;
  ssize_t got;
  do {
    got = ::read(fd, buffer, size);
  } while (got < 0 && errno == EINTR);
  const int error = errno;
  ::close(fd);
  return got < 0 ? -error : got;
}

// The inode flags (chattr's) of the file or directory at path; none where it
// cannot be opened to read them or its file system keeps none.
int inodeFlags(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return 0;
  int flags = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) < 0) flags = 0;
  ::close(fd);
  return flags;
}

bool isNullDevice(const struct stat& status) {
  struct stat null;
  return S_ISCHR(status.st_mode) && ::stat("/dev/null", &null) == 0 &&
         status.st_rdev == null.st_rdev;
}

// Whether a character device is of a kind that terminals are: the virtual
// consoles and serial lines (4), /dev/tty and the console (5, but not 5:2,
// /dev/ptmx, which would make a terminal that nobody reads), and the
// pseudo-terminals (136 to 143). Other devices are not opened at all, as
// opening one may do something of its own (a watchdog starts).
bool isTerminalDevice(const struct stat& status) {
  const unsigned int kind = major(status.st_rdev);
  return S_ISCHR(status.st_mode) &&
         (kind == 4 || (kind == 5 && minor(status.st_rdev) != 2) || (kind >= 136 && kind <= 143));
}

// What a file that is neither regular nor a directory is, in a sentence.
const char* kindOfDevice(const struct stat& status) {
  if (S_ISBLK(status.st_mode)) return "it is a block device";
  if (S_ISCHR(status.st_mode)) return "it is a character device";
  if (S_ISSOCK(status.st_mode)) return "it is a socket";
  return "it is neither a regular file nor a directory";
}

}  // namespace

// Only a failure builds text: a string made and freed before the dialogue
// would change where the dialogue's own memory runs out.
OptionFile::OptionFile(const KindOfFile& what, const char* path, bool isInputNamed)
    : kind(what), filePath(path), inputNamed(isInputNamed) {
  struct stat status;
  if (::stat(path, &status) == 0) {
    if (S_ISDIR(status.st_mode)) throw failure(EISDIR);
    if (!S_ISREG(status.st_mode)) {
      openDirectly(status);
      return;
    }
    way = Way::replace;
  } else if (errno != ENOENT || *path == '\0') {  // an empty name names nothing to make
    throw failure(errno);
  }
  followLinks();
  if (way == Way::replace) {
    struct stat there;
    if (::stat(target, &there) < 0 || !isSameInode(there, status)) {
      throw refusal(
          "its name cannot be followed to the file it names");  // such as a deleted file in /proc
    }
    refuseLocked(target, "it is", lockedFile);
    if (::faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) < 0) throw failure(errno);
    fileStatus = status;
    mode = status.st_mode & 07777;
    owner = Owner{status.st_uid, status.st_gid};
  } else {
    mode = newFileMode();
  }
  checkDirectory();
}

OptionFile::~OptionFile() {
  if (fd >= 0) ::close(fd);
}

// Follows the links at the end of filePath into target, as open would
// follow them; the directories on the way stay as they are named.
void OptionFile::followLinks() {
  if (std::strlen(filePath) >= sizeof target) throw failure(ENAMETOOLONG);
  std::strcpy(target, filePath);
  for (int hops = 0;; ++hops) {
    struct stat status;
    if (::lstat(target, &status) < 0 || !S_ISLNK(status.st_mode)) return;
    if (hops == 40) throw failure(ELOOP);
    char link[PATH_MAX];
    const ssize_t size = ::readlink(target, link, sizeof link);
    if (size < 0) throw failure(errno);
    if (static_cast<std::size_t>(size) == sizeof link) throw failure(ENAMETOOLONG);
    char directory[PATH_MAX];
    directoryOf(target, directory);
    const std::size_t start = link[0] == '/' ? 0 : std::strlen(directory) + 1;
    if (start + static_cast<std::size_t>(size) >= sizeof target) throw failure(ENAMETOOLONG);
    if (start > 0) {
      std::strcpy(target, directory);
      target[start - 1] = '/';
    }
    std::memcpy(target + start, link, static_cast<std::size_t>(size));
    target[start + static_cast<std::size_t>(size)] = '\0';
  }
}

// A file that is append-only or immutable cannot give its name to a new
// one, and a directory that is cannot take a new name. which names path in
// the refusal ("it is", "its directory is"); so says what follows.
void OptionFile::refuseLocked(const char* path, const char* which, const char* so) const {
  const int flags = inodeFlags(path);
  if ((flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) == 0) return;
  throw refusal(which, (flags & FS_IMMUTABLE_FL) != 0 ? " immutable" : " append-only", so);
}

// The replacement is made beside the file, so its directory must take a
// new file and a new name; a name that is to be made is known by its
// directory and name.
void OptionFile::checkDirectory() {
  if (*baseName() == '\0') throw failure(EISDIR);  // "name/" names a directory
  char directory[PATH_MAX];
  directoryOf(target, directory);
  struct stat status;
  if (::stat(directory, &status) < 0) throw failure(errno);
  if (!S_ISDIR(status.st_mode)) throw failure(ENOTDIR);
  refuseLocked(directory, "its directory is", lockedDirectory);
  if (::faccessat(AT_FDCWD, directory, W_OK | X_OK, AT_EACCESS) < 0) throw failure(errno);
  // In a sticky directory (such as /tmp) only the file's owner, the
  // directory's owner or root may take a name from a file.
  const uid_t self = ::geteuid();
  if (way == Way::replace && (status.st_mode & S_ISVTX) != 0 && self != 0 &&
      fileStatus.st_uid != self && status.st_uid != self) {
    throw refusal(
        "it is another user's, in a sticky directory, where only its owner may replace it");
  }
  if (way == Way::create) fileStatus = status;
}

// A FIFO, a terminal or /dev/null is written as it is; nothing else that is
// not a regular file is even opened.
void OptionFile::openDirectly(const struct stat& status) {
  const bool allowed = S_ISFIFO(status.st_mode) || isNullDevice(status) || isTerminalDevice(status);
  if (!allowed) throw refusal(kindOfDevice(status), writtenDirectly);
  way = Way::direct;
  do {
    fd = ::open(filePath, O_WRONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  // Above standard error's: where a standard stream is closed, the file
  // must not take its place and receive its text.
  if (fd >= 0) fd = keepAboveStandardStreams(fd);
  if (fd < 0) throw failure(fd == -1 ? errno : -fd);
  if (::fstat(fd, &fileStatus) < 0) throw failure(errno);
  if (isTerminalDevice(fileStatus) && !::isatty(fd)) {
    throw refusal(kindOfDevice(fileStatus), writtenDirectly);
  }
}

const char* OptionFile::baseName() const {
  const char* slash = std::strrchr(target, '/');
  return slash == nullptr ? target : slash + 1;
}

bool OptionFile::isSameFileAs(const struct stat& status) const {
  return way != Way::create && !S_ISCHR(fileStatus.st_mode) && isSameInode(fileStatus, status);
}

bool OptionFile::isSameFileAs(const OptionFile& other) const {
  if ((way == Way::create) != (other.way == Way::create)) return false;
  if (way != Way::create) return isSameFileAs(other.fileStatus);
  return isSameInode(fileStatus, other.fileStatus) &&
         std::strcmp(baseName(), other.baseName()) == 0;
}

void OptionFile::checkContents() const {
  if (way == Way::direct) return;
  struct stat status;
  if (::stat(target, &status) < 0) {
    if (errno == ENOENT) return;
    throw failure(errno);
  }
  if (!S_ISREG(status.st_mode) || status.st_size == 0) return;
  char start[16384];
  const ssize_t size = readStart(target, start, sizeof start);
  if (size < 0) throw failure(static_cast<int>(-size));
  const Contents contents = contentsOf({start, static_cast<std::size_t>(size)});
  if (size == 0 || contents == kind.contents) return;
  // "not a page" would be no reason where the file holds another page.
  const bool sameKind = contents == kind.foreign;
  const Piece refusal[] = {
      "cannot write ", name(filePath), ": it holds ", describe(contents), sameKind ? "" : ", not ",
      sameKind ? "" : kind.noun, ", so it was left as it is; remove it first to replace it",
      // the likely mistake: the session named where the file should be
      " (did you mean: dfs-paths ", kind.option, " ", kind.placeholder, " ", name(filePath), ")"};
  const bool mistaken = contents == Contents::session && !inputNamed;
  throw IoError(refusal, mistaken ? std::size(refusal) : 7);
}

void OptionFile::checkAgain() const {
  checkContents();
  struct stat status;
  if (::stat(target, &status) == 0 && S_ISREG(status.st_mode)) {
    refuseLocked(target, "it is", lockedFile);
  }
}

void OptionFile::write(const std::function<void(Output&)>& writer) {
  if (way == Way::direct) {
    {
      Output file(fd, "cannot write ", filePath);
      writer(file);
      file.flush();
    }
    const int closed = ::close(fd);
    fd = -1;
    if (closed < 0 && errno != EINTR) throw failure(errno);
    return;
  }
  replacement.emplace(target, mode, owner, filePath);
  {
    Output file(replacement->fd(), "cannot write ", filePath);
    writer(file);
    file.flush();
  }
  replacement->settle();
}

void OptionFile::commit() {
  if (replacement) replacement->commit();
}

void OptionFile::syncName() const {
  if (replacement) replacement->syncName();
}

OptionFiles::OptionFiles(const Options& options, int input) {
  const char* paths[products] = {options.dotPath, options.stepsPath, options.htmlPath};
  for (int product = 0; product < products; ++product) {
    if (paths[product] != nullptr)
      files[product].emplace(kindsOfFile[product], paths[product], options.input != nullptr);
  }
  refuseSameFiles(input);
  for (const std::optional<OptionFile>& file : files) {
    if (file) file->checkContents();
  }
  for (const std::optional<OptionFile>& file : files) {
    // What the files share, such as the graph's copy, is charged to the first.
    if (file && first == nullptr) first = &*file;
  }
}

void OptionFiles::refuseSameFiles(int input) const {
  const std::optional<struct stat> streams[] = {statusOf(input), statusOf(STDOUT_FILENO),
                                                statusOf(STDERR_FILENO)};
  constexpr const char* whose[] = {"the dialogue's input", "the dialogue's output",
                                   "the program's standard error"};
  for (int product = 0; product < products; ++product) {
    if (!files[product]) continue;
    const OptionFile& file = *files[product];
    for (std::size_t stream = 0; stream < std::size(streams); ++stream) {
      if (streams[stream] && file.isSameFileAs(*streams[stream])) {
        throw file.refusal("it is ", whose[stream]);
      }
    }
    for (int earlier = 0; earlier < product; ++earlier) {
      if (files[earlier] && file.isSameFileAs(*files[earlier])) {
        throw file.refusal("it is also the ", files[earlier]->option(), " file");
      }
    }
  }
}

void OptionFiles::write(const std::function<void(Product, Output&)>& writer) {
  try {
    writeEach(false, writer);
    for (const std::optional<OptionFile>& file : files) {
      if (file && !file->isDirect()) file->checkAgain();
    }
    writeEach(true, writer);
    commit();
  } catch (const IoError& failure) {
    discardAll();
    if (writtenCount > 0) throw afterWritten(failure);
    throw;
  } catch (...) {
    discardAll();
    throw;
  }
  // Every file is written by now; only the names may not be on disk yet.
  for (const std::optional<OptionFile>& file : files) {
    if (file) file->syncName();
  }
}

void OptionFiles::discardAll() {
  for (std::optional<OptionFile>& file : files) {
    if (file) file->discard();
  }
}

// Writes the files written directly, or the others.
void OptionFiles::writeEach(bool direct, const std::function<void(Product, Output&)>& writer) {
  for (int product = 0; product < products; ++product) {
    if (!files[product] || files[product]->isDirect() != direct) continue;
    writing = &*files[product];
    writing->write([&](Output& file) { writer(static_cast<Product>(product), file); });
    if (direct) written[writtenCount++] = writing;
  }
}

// Every new file takes its name, with signals held, so that a signal sees
// all of them renamed or none.
void OptionFiles::commit() {
  const SignalsHeld held;
  for (std::optional<OptionFile>& file : files) {
    if (!file || file->isDirect()) continue;
    file->commit();
    written[writtenCount++] = &*file;
  }
}

// failure, and the files that were written before it: those that did take
// their new content.
IoError OptionFiles::afterWritten(const IoError& failure) const {
  const bool one = writtenCount == 1;
  const Piece pieces[] = {std::string_view(failure.message),
                          "; ",
                          name(written[0]->path()),
                          one ? "" : " and ",
                          one ? "" : name(written[1]->path()),
                          one ? " was written before it" : " were written before it"};
  return IoError(pieces, std::size(pieces));
}

void OptionFiles::writeEmpty() {
  write([](Product, Output&) {});
}
