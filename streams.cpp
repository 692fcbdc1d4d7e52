// The program's streams: waiting on descriptors that would block, the
// buffered output's writes, the input's reads, and standard error.
#include "streams.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

IoError::IoError(std::initializer_list<std::string_view> pieces) {
  message[0] = '\0';
  for (const std::string_view piece : pieces) append(piece);
}

// Keeps message terminated after every call. A piece longer than the room left is cut without
// notice, and once the buffer is full later pieces add nothing.
IoError& IoError::append(std::string_view piece) {
  const std::size_t size = std::min(piece.size(), sizeof message - 1 - used);
  if (size == 0) return *this;  // an empty piece may have no data at all
  std::memcpy(message + used, piece.data(), size);
  used += size;
  message[used] = '\0';
  return *this;
}

// Takes over fd: a descriptor of 0 to 2 is closed whether or not its duplicate could be made.
// Failure comes back as a negative errno, so -EMFILE rather than -1.
int keepAboveStandardStreams(int fd) {
  if (fd > STDERR_FILENO) return fd;
  const int high = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  // Saved first, since close may overwrite errno.
  const int error = errno;
  ::close(fd);
  return high < 0 ? -error : high;
}

// Waits without a time limit and returns 0 or an errno. An error or hang-up on fd also ends the
// wait with 0, leaving the caller's next read or write to report it.
int waitUntilReady(int fd, short events) {
  pollfd ready{fd, events, 0};
  while (::poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

void Output::fail(int error) const { throw IoError(context, subject, error); }

Output out(STDOUT_FILENO, "write error");

void InputBuffer::readFrom(int fd, std::string_view context, std::string_view subject) {
  this->fd = fd;
  this->context = context;
  this->subject = subject;
}

InputBuffer::int_type InputBuffer::underflow() {
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      setg(buffer, buffer, buffer + got);
      // The conversion keeps a 0xFF byte distinct from eof.
      return traits_type::to_int_type(buffer[0]);
    }
    if (got == 0) return traits_type::eof();
    int error = errno;
    // A successful wait makes error 0, so the loop reads again, as it does after EINTR.
    if (error == EAGAIN || error == EWOULDBLOCK) error = waitUntilReady(fd, POLLIN);
    if (error != 0 && error != EINTR) throw IoError(context, subject, error);
  }
}

int openForReading(const char* path) {
  int fd;
  do {
    fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw IoError("cannot read ", path, errno);
  fd = keepAboveStandardStreams(fd);
  if (fd < 0) throw IoError("cannot read ", path, -fd);
  struct stat status;
  // A failing fstat is no error here; the descriptor is returned all the same.
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    throw IoError("cannot read ", path, EISDIR);  // reading it would fail at the first prompt
  }
  return fd;
}

void writeError(const std::string& text) {
  // When standard error fails too, nothing is left to tell.
  writeAll(STDERR_FILENO, text.data(), text.size());
}

void complain(std::string_view message) {
  const IoError line({"dfs-paths: ", message, "\n"});
  writeAll(STDERR_FILENO, line.message, std::strlen(line.message));
}
