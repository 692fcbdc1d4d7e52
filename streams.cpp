// The program's streams: waiting on descriptors that would block, the
// buffered output's writes, the input's reads, and standard error.
#include "streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

IoError::IoError(const std::string& context, int error)
    : message(context + ": " + std::strerror(error)) {}

void waitUntilReady(int fd, short events, const std::string& context) {
  pollfd ready{fd, events, 0};
  while (::poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) throw IoError(context, errno);
  }
}

int writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written >= 0) {
      data += written;
      size -= static_cast<std::size_t>(written);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

void Output::flush() {
  const int error = writeAll(fd, pending, used);
  if (error != 0) throw IoError(context, error);
  used = 0;
}

Output out(STDOUT_FILENO, "write error");

void InputBuffer::readFrom(int fd, std::string context) {
  this->fd = fd;
  this->context = std::move(context);
}

InputBuffer::int_type InputBuffer::underflow() {
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      setg(buffer, buffer, buffer + got);
      return traits_type::to_int_type(buffer[0]);
    }
    if (got == 0) return traits_type::eof();
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      waitUntilReady(fd, POLLIN, context);
    } else if (errno != EINTR) {
      throw IoError(context, errno);
    }
  }
}

void writeError(const std::string& text) {
  // When standard error fails too, nothing is left to tell.
  writeAll(STDERR_FILENO, text.data(), text.size());
}

void complain(const std::string& message) { writeError("dfs-paths: " + message + "\n"); }
