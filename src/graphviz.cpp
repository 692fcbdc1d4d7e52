// Graphviz's dot as a child process: found on PATH or through GRAPHVIZ_DOT,
// started with posix_spawn on an argument vector (no shell), fed on a socket
// and read on pipes with poll, so that neither side waits for the other
// however large the picture, and killed when it takes too long.
#include "graphviz.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "streams.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

bool isProgram(const char* path) {
  struct stat status;
  return ::stat(path, &status) == 0 && S_ISREG(status.st_mode) && ::access(path, X_OK) == 0;
}

// Looks name up on PATH, as a shell would, into found.
bool searchPath(const char* name, char (&found)[PATH_MAX]) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) path = "/usr/local/bin:/usr/bin:/bin";
  for (const char* directory = path;; ++directory) {
    const char* end = std::strchr(directory, ':');
    const std::size_t length =
        end ? static_cast<std::size_t>(end - directory) : std::strlen(directory);
    const std::string_view folder = length == 0 ? "." : std::string_view(directory, length);
    const std::size_t size = folder.size() + 1 + std::strlen(name);
    if (size < sizeof found) {
      std::memcpy(found, folder.data(), folder.size());
      found[folder.size()] = '/';
      std::strcpy(found + folder.size() + 1, name);
      if (isProgram(found)) return true;
    }
    if (end == nullptr) return false;
    directory = end;
  }
}

// A descriptor that is closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd(fd) {}
  ~Descriptor() { close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd; }
  bool isOpen() const { return fd >= 0; }
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  void reset(int newFd) {
    close();
    fd = newFd;
  }

 private:
  int fd;
};

// A started child. One that has not been waited for when this goes is
// killed and waited for: no run leaves a process behind.
class Child {
 public:
  explicit Child(pid_t pid) : pid(pid) {}
  ~Child() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Whether it has ended, with its status then in status.
  bool hasEnded(int& status) {
    pid_t result;
    do {
      result = ::waitpid(pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0) return false;
    pid = -1;
    return true;
  }

 private:
  pid_t pid;
};

// The pipes of one run of dot, our ends: its input, its output, its errors.
struct Pipes {
  Descriptor input, output, errors;
};

[[noreturn]] void fail(const char* subject, std::initializer_list<Piece> why) {
  Piece pieces[8] = {"cannot draw ", name(subject), ": "};
  std::size_t count = 3;
  for (const Piece& piece : why) {
    if (count < std::size(pieces)) pieces[count++] = piece;
  }
  throw IoError(pieces, count);
}

[[noreturn]] void failWith(const char* subject, int error) {
  fail(subject, {std::strerror(error)});
}

// A descriptor of our own, non-blocking and above the standard streams, so
// that dup2 onto them in the child always makes a fresh descriptor.
int ourEnd(int fd, const char* subject) {
  const int moved = keepAboveStandardStreams(fd);
  if (moved < 0) failWith(subject, -moved);
  if (::fcntl(moved, F_SETFL, ::fcntl(moved, F_GETFL) | O_NONBLOCK) < 0) {
    const int error = errno;
    ::close(moved);
    failWith(subject, error);
  }
  return moved;
}

// Starts dot with its standard streams on new pipes; fills pipes with our ends.
pid_t start(const DotProgram& dot, std::initializer_list<const char*> arguments, Pipes& pipes,
            const char* subject) {
  int input[2], output[2], errors[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) < 0) failWith(subject, errno);
  Descriptor childInput(input[1]);
  pipes.input.reset(ourEnd(input[0], subject));
  if (::pipe2(output, O_CLOEXEC) < 0) failWith(subject, errno);
  Descriptor childOutput(output[1]);
  pipes.output.reset(ourEnd(output[0], subject));
  if (::pipe2(errors, O_CLOEXEC) < 0) failWith(subject, errno);
  Descriptor childErrors(errors[1]);
  pipes.errors.reset(ourEnd(errors[0], subject));

  std::vector<char*> argv{const_cast<char*>(dot.path)};
  for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, childInput.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, childOutput.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, childErrors.get(), STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // Its status must come back to us even where the parent ignores SIGCHLD.
  ::signal(SIGCHLD, SIG_DFL);
  pid_t pid;
  const int error = ::posix_spawn(&pid, dot.path, &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) fail(subject, {"cannot run ", name(dot.path), ": ", std::strerror(error)});
  return pid;
}

// Feeds input to the child and reads its output and the start of its error
// text until it closes both, or the deadline passes. Returns whether it
// closed them in time.
bool exchange(Pipes& pipes, std::string_view input, std::string& output, std::string& errors,
              Clock::time_point deadline, const char* subject) {
  std::size_t fed = 0;
  if (input.empty()) pipes.input.close();
  while (pipes.output.isOpen() || pipes.errors.isOpen()) {
    pollfd ready[3] = {{pipes.input.get(), POLLOUT, 0},
                       {pipes.output.get(), POLLIN, 0},
                       {pipes.errors.get(), POLLIN, 0}};  // poll passes over closed (-1) ones
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    if (::poll(ready, 3, static_cast<int>(left.count())) < 0) {
      if (errno == EINTR) continue;
      failWith(subject, errno);
    }
    if (ready[0].revents != 0) {
      const ssize_t sent =
          ::send(pipes.input.get(), input.data() + fed, input.size() - fed, MSG_NOSIGNAL);
      if (sent >= 0) fed += static_cast<std::size_t>(sent);
      // A child that stops reading has had its say: its status tells why.
      if (fed == input.size() || (sent < 0 && errno != EAGAIN && errno != EINTR)) {
        pipes.input.close();
      }
    }
    for (int stream = 1; stream < 3; ++stream) {
      if (ready[stream].revents == 0) continue;
      Descriptor& from = stream == 1 ? pipes.output : pipes.errors;
      char chunk[1 << 16];
      const ssize_t got = ::read(from.get(), chunk, sizeof chunk);
      if (got > 0) {
        std::string& into = stream == 1 ? output : errors;
        if (stream == 1 || into.size() < 1024) into.append(chunk, static_cast<std::size_t>(got));
      } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
        from.close();
      }
    }
  }
  return true;
}

// Waits until the child has ended or the deadline has passed; whether it ended.
bool waitUntil(Child& child, int& status, Clock::time_point deadline) {
  while (!child.hasEnded(status)) {
    if (Clock::now() >= deadline) return false;
    const timespec pause{0, 10 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
  return true;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

void findDot(DotProgram& dot, const char* subject) {
  if (const char* limit = std::getenv("DFS_PATHS_DOT_TIMEOUT")) {
    const char* end = limit + std::strlen(limit);
    const auto [stop, error] = std::from_chars(limit, end, dot.secondsAllowed);
    if (error != std::errc() || stop != end || dot.secondsAllowed < 1 ||
        dot.secondsAllowed > 86400) {
      fail(subject, {"DFS_PATHS_DOT_TIMEOUT is ", value(limit),
                     ", not a whole number of seconds from 1 to 86400"});
    }
  }
  const char* named = std::getenv("GRAPHVIZ_DOT");
  if (named == nullptr || *named == '\0') {
    if (!searchPath("dot", dot.path)) fail(subject, {"Graphviz's dot was not found"});
    return;
  }
  if (std::strchr(named, '/') == nullptr
          ? searchPath(named, dot.path)
          : std::strlen(named) < sizeof dot.path && isProgram(std::strcpy(dot.path, named))) {
    return;
  }
  fail(subject, {"GRAPHVIZ_DOT names ", value(named), ", which is no program that can be run"});
}

std::string runDot(const DotProgram& dot, std::initializer_list<const char*> arguments,
                   std::string_view input, const char* subject) {
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(dot.secondsAllowed);
  Pipes pipes;
  Child child(start(dot, arguments, pipes, subject));
  std::string output, errors;
  int status = 0;
  if (!exchange(pipes, input, output, errors, deadline, subject) ||
      !waitUntil(child, status, deadline)) {
    fail(subject, {"dot did not finish within ", std::to_string(dot.secondsAllowed), " s"});
  }
  if (WIFSIGNALED(status)) {
    fail(subject, {"dot was killed by signal ", std::to_string(WTERMSIG(status)), " (",
                   strsignal(WTERMSIG(status)), ")"});
  }
  if (WEXITSTATUS(status) != 0) {
    const std::string said = firstLine(errors);
    fail(subject, {"dot ended with status ", std::to_string(WEXITSTATUS(status)),
                   said.empty() ? "" : ": ", said});
  }
  return output;
}
