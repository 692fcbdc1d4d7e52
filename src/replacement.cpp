// The temporary files of replacements, and the signal handlers that remove
// them. The handlers need their names where no memory may be asked for, so
// the names live in fixed buffers, and signals are held while a name is
// made and while it is renamed: a signal sees a file that exists, or none.
#include "replacement.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

// The signals whose default action ends the program and that can be
// caught, the real-time ones aside (see catchSignals). SIGXFSZ is not
// among them: it is ignored, so that a size limit is a write error.
constexpr int endingSignals[] = {SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                 SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                 SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

// The temporary files that a signal must remove, by slot.
char temporaryPaths[Replacement::most][PATH_MAX];
volatile sig_atomic_t temporaryExists[Replacement::most] = {};

// What each signal did before its handler came, to be done once the files
// are gone: the default action, or a handler such as a sanitizer's.
struct sigaction previous[NSIG];

void removeTemporariesAndEnd(int signal) {
  for (int slot = 0; slot < Replacement::most; ++slot) {
    if (temporaryExists[slot]) ::unlink(temporaryPaths[slot]);
    temporaryExists[slot] = 0;
  }
  ::sigaction(signal, &previous[signal], nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
}

void catchSignal(int signal) {
  if (::sigaction(signal, nullptr, &previous[signal]) < 0) return;
  // One that was ignored when the program started (as nohup ignores
  // SIGHUP) stays ignored.
  if (previous[signal].sa_handler == SIG_IGN) return;
  struct sigaction handler = {};
  handler.sa_handler = removeTemporariesAndEnd;
  sigfillset(&handler.sa_mask);
  ::sigaction(signal, &handler, nullptr);
}

// Catches the signals, once. The real-time signals' default ends the
// program too; their range is known only at run time.
void catchSignals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  for (const int signal : endingSignals) catchSignal(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) catchSignal(signal);
}

// The length of target's directory, with its slash: 0 for a name alone.
std::size_t directoryLength(const char* target) {
  const char* slash = std::strrchr(target, '/');
  return slash == nullptr ? 0 : static_cast<std::size_t>(slash - target + 1);
}

// Writes into path the template of a temporary file in target's directory:
// DIRECTORY/.dfs-paths-XXXXXX. Returns false when it is too long.
bool writeTemplate(const char* target, char (&path)[PATH_MAX]) {
  const std::size_t directory = directoryLength(target);
  constexpr std::string_view name = ".dfs-paths-XXXXXX";
  if (directory + name.size() >= sizeof path) return false;
  std::memcpy(path, target, directory);
  std::memcpy(path + directory, name.data(), name.size());
  path[directory + name.size()] = '\0';
  return true;
}

int freeSlot() {
  for (int slot = 0; slot < Replacement::most; ++slot) {
    if (!temporaryExists[slot]) return slot;
  }
  return -1;
}

// Gives the file at fd owner, where the system lets this user: root may
// give any owner, and a file's owner its own user with a group of theirs.
// Returns 0 or an errno value; one that says the system does not let the
// user is no failure, as the mode bits are all that is promised then.
int giveOwner(int fd, Owner owner) {
  const uid_t self = ::geteuid();
  if (self != 0 && self != owner.user) return 0;
  if (::fchown(fd, owner.user, owner.group) == 0) return 0;
  return errno == EPERM || errno == EINVAL ? 0 : errno;
}

// Puts the entries of target's directory on disk: a renamed file's new name
// is not there until then. A file system that cannot do so says EINVAL.
int syncDirectory(const char* target) {
  char directory[PATH_MAX];
  directoryOf(target, directory);
  const int fd = ::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) < 0 && errno != EINVAL ? errno : 0;
  ::close(fd);
  return error;
}

}  // namespace

void directoryOf(const char* path, char (&directory)[PATH_MAX]) {
  const std::size_t length = directoryLength(path);
  if (length == 0) {
    std::strcpy(directory, ".");
    return;
  }
  const std::size_t size = length == 1 ? 1 : length - 1;  // "/" keeps its slash
  std::memcpy(directory, path, size);
  directory[size] = '\0';
}

SignalsHeld::SignalsHeld() {
  sigset_t every;
  sigfillset(&every);
  ::sigprocmask(SIG_BLOCK, &every, &before);
}

SignalsHeld::~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &before, nullptr); }

mode_t newFileMode() {
  static const mode_t mask = [] {
    const mode_t current = ::umask(0);
    ::umask(current);
    return current;
  }();
  return 0666 & ~mask;
}

Replacement::Replacement(const char* path, mode_t mode, std::optional<Owner> owner,
                         const char* name)
    : target(path), subject(name) {
  catchSignals();
  const int chosen = freeSlot();
  if (chosen < 0) throw IoError("cannot write ", subject, EBUSY);
  if (!writeTemplate(target, temporaryPaths[chosen])) {
    throw IoError("cannot write ", subject, ENAMETOOLONG);
  }
  {
    const SignalsHeld held;
    file = ::mkostemp(temporaryPaths[chosen], O_CLOEXEC);
    if (file >= 0) slot = chosen, temporaryExists[chosen] = 1;
  }
  if (file < 0) throw IoError("cannot write ", subject, errno);
  file = keepAboveStandardStreams(file);
  // The owner first: a change of owner clears the set-user-ID bits.
  int error = file < 0 ? -file : owner ? giveOwner(file, *owner) : 0;
  if (error == 0 && ::fchmod(file, mode) < 0) error = errno;
  if (error == 0) return;
  discard();  // no destructor runs for an object that was never made
  throw IoError("cannot write ", subject, error);
}

Replacement::~Replacement() { discard(); }

void Replacement::discard() {
  if (file >= 0) ::close(file);
  file = -1;
  if (slot < 0) return;
  const SignalsHeld held;
  if (temporaryExists[slot]) ::unlink(temporaryPaths[slot]);
  temporaryExists[slot] = 0;
  slot = -1;
}

void Replacement::settle() {
  if (::fsync(file) < 0) throw IoError("cannot write ", subject, errno);
  const int closed = ::close(file);
  file = -1;
  if (closed < 0 && errno != EINTR) throw IoError("cannot write ", subject, errno);
}

void Replacement::commit() {
  if (::rename(temporaryPaths[slot], target) < 0) throw IoError("cannot write ", subject, errno);
  temporaryExists[slot] = 0;
  slot = -1;
}

void Replacement::syncName() const {
  if (const int error = syncDirectory(target)) {
    throw IoError("cannot put on disk the new name of ", subject, error);
  }
}
