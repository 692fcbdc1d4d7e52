// The program's streams: waiting on descriptors that would block, the
// buffered output's writes, the input's reads, and standard error.
#include "streams.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

IoError::IoError(const Piece* pieces, std::size_t count) {
  constexpr std::size_t room = sizeof message - 1;
  // The program's own words always fit; the texts from outside share the
  // rest, each whole where it fits its share and the others then cut.
  std::size_t own = 0, outside = 0, quotedSize = 0;
  for (const Piece* piece = pieces; piece != pieces + count; ++piece) {
    if (!piece->outside) {
      own += piece->text.size();
      continue;
    }
    ++outside;
    quotedSize += quote(piece->text, piece->quoting, nullptr, 0);
  }
  own = std::min(own, room);
  std::size_t share = room - own;
  if (outside > 0 && own + quotedSize > room) share /= outside;
  std::size_t used = 0;
  for (const Piece* piece = pieces; piece != pieces + count; ++piece) {
    if (piece->outside) {
      used +=
          quoteWithin(piece->text, piece->quoting, message + used, std::min(share, room - used));
    } else {
      const std::size_t size = std::min(piece->text.size(), room - used);
      if (size > 0) std::memcpy(message + used, piece->text.data(), size);  // data may be null
      used += size;
    }
  }
  message[used] = '\0';
}

int keepAboveStandardStreams(int fd) {
  if (fd > STDERR_FILENO) return fd;
  const int high = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int error = errno;
  ::close(fd);
  return high < 0 ? -error : high;
}

int waitUntilReady(int fd, short events) {
  pollfd ready{fd, events, 0};
  while (::poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

void Output::fail(int error) const { throw IoError(failureContext, failureSubject, error); }

Output out(STDOUT_FILENO, "write error");

void InputBuffer::readFrom(int fd, std::string_view context, const char* subject) {
  source = fd;
  failureContext = context;
  failureSubject = subject;
}

InputBuffer::int_type InputBuffer::underflow() {
  const std::size_t got = readSome(source, buffer, sizeof buffer, failureContext, failureSubject);
  if (got == 0) return traits_type::eof();
  setg(buffer, buffer, buffer + got);
  return traits_type::to_int_type(buffer[0]);
}

std::size_t readSome(int fd, char* buffer, std::size_t size, std::string_view context,
                     const char* subject) {
  while (true) {
    const ssize_t got = ::read(fd, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    int error = errno;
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
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    throw IoError("cannot read ", path, EISDIR);  // reading it would fail at the first prompt
  }
  return fd;
}

void failWritesBeyondSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

void writeError(std::string_view text) {
  char line[sizeof IoError::message + 64];
  const std::size_t size = std::min(text.size(), sizeof line);
  for (std::size_t at = 0; at < size; ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    // What reaches here is quoted where it came from; this only makes sure.
    line[at] = (c < 0x20 && c != '\n') || c == 0x7F ? '?' : text[at];
  }
  // When standard error fails too, nothing is left to tell.
  writeAll(STDERR_FILENO, line, size);
}

void complain(std::string_view message) {
  constexpr std::string_view prefix = "dfs-paths: ";
  char line[prefix.size() + sizeof IoError::message + 1];
  const std::size_t size = std::min(message.size(), sizeof IoError::message);
  std::memcpy(line, prefix.data(), prefix.size());
  if (size > 0) std::memcpy(line + prefix.size(), message.data(), size);
  line[prefix.size() + size] = '\n';
  writeError({line, prefix.size() + size + 1});
}
