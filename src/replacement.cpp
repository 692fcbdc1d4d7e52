// The temporary file of a replacement, and the signal handlers that remove
// it. The handlers need its name where no memory may be asked for, so the
// name lives in a fixed buffer, and the signals are blocked while it is
// made and while it is renamed: a signal sees a file that exists, or none.
#include "replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

constexpr int cleanedUpSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ};

// The temporary file that a signal must remove, if any.
char temporaryPath[PATH_MAX];
volatile sig_atomic_t temporaryExists = 0;

void removeTemporaryAndDie(int signal) {
  if (temporaryExists) ::unlink(temporaryPath);
  struct sigaction byDefault = {};
  byDefault.sa_handler = SIG_DFL;
  ::sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
}

// Catches the signals, once; one that was ignored when the program
// started (as nohup ignores SIGHUP) stays ignored.
void catchSignals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  for (const int signal : cleanedUpSignals) {
    struct sigaction before;
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    struct sigaction handler = {};
    handler.sa_handler = removeTemporaryAndDie;
    sigfillset(&handler.sa_mask);
    ::sigaction(signal, &handler, nullptr);
  }
}

// Holds the signals off while it lives.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : cleanedUpSignals) sigaddset(&held, signal);
    ::sigprocmask(SIG_BLOCK, &held, &before);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &before, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before;
};

// Writes into temporaryPath the template of a temporary file in target's
// directory: DIRECTORY/.dfs-paths-XXXXXX. Returns false when it is too long.
bool writeTemplate(const char* target) {
  const char* slash = std::strrchr(target, '/');
  const std::size_t directory = slash == nullptr ? 0 : static_cast<std::size_t>(slash - target + 1);
  constexpr std::string_view name = ".dfs-paths-XXXXXX";
  if (directory + name.size() >= sizeof temporaryPath) return false;
  std::memcpy(temporaryPath, target, directory);
  std::memcpy(temporaryPath + directory, name.data(), name.size());
  temporaryPath[directory + name.size()] = '\0';
  return true;
}

}  // namespace

mode_t newFileMode() {
  static const mode_t mask = [] {
    const mode_t current = ::umask(0);
    ::umask(current);
    return current;
  }();
  return 0666 & ~mask;
}

Replacement::Replacement(const char* path, mode_t mode, const char* name)
    : target(path), subject(name), file(-1) {
  if (temporaryExists) throw IoError("cannot write ", subject, EBUSY);  // one at a time
  catchSignals();
  if (!writeTemplate(target)) throw IoError("cannot write ", subject, ENAMETOOLONG);
  {
    const SignalsHeld held;
    file = ::mkostemp(temporaryPath, O_CLOEXEC);
    temporaryExists = file >= 0;
  }
  if (file < 0) throw IoError("cannot write ", subject, errno);
  file = keepAboveStandardStreams(file);
  const int error = file < 0 ? -file : ::fchmod(file, mode) < 0 ? errno : 0;
  if (error == 0) return;
  discard();  // no destructor runs for an object that was never made
  throw IoError("cannot write ", subject, error);
}

Replacement::~Replacement() { discard(); }

void Replacement::discard() {
  if (file >= 0) ::close(file);
  file = -1;
  const SignalsHeld held;
  if (temporaryExists) ::unlink(temporaryPath);
  temporaryExists = 0;
}

void Replacement::commit() {
  const int closed = ::close(file);
  file = -1;
  if (closed < 0 && errno != EINTR) throw IoError("cannot write ", subject, errno);
  const SignalsHeld held;
  if (::rename(temporaryPath, target) < 0) throw IoError("cannot write ", subject, errno);
  temporaryExists = 0;
}
