// The program's streams: the buffered output that every line of the dialogue
// and of the option files goes through, the reader of the dialogue's input,
// and the error that ends a run when one of them fails.
#pragma once

#include <limits.h>
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <streambuf>
#include <string>
#include <string_view>

#include "quoting.h"

// One piece of an error's text: the program's own words, or a text from
// outside, such as a file name, which is quoted where it holds anything
// that must not reach a terminal raw (see quoting.h).
struct Piece {
  Piece() = default;
  Piece(const char* words) : text(words != nullptr ? words : "") {}
  Piece(std::string_view words) : text(words) {}
  Piece(const std::string& words) : text(words) {}
  Piece(std::string_view words, Quoting how) : text(words), quoting(how), outside(true) {}

  std::string_view text;
  Quoting quoting = Quoting::asNeeded;
  bool outside = false;
};

// A name from outside, quoted only where it needs it.
inline Piece name(std::string_view text) { return {text, Quoting::asNeeded}; }
// A value from outside, always between quotes: 'soon'.
inline Piece value(std::string_view text) { return {text, Quoting::always}; }

// A read or a write that failed, or a file refused: one that an option may
// not replace, or a directory of transcripts that holds none. It ends the
// run with status 2: the dialogue cannot go on without its input or its
// transcript, and an option that cannot make its file must not pass for
// one that did.
// Its text needs no memory of its own: it is made where memory may have run
// out, and must not fail for that.
struct IoError {
  // The text is the pieces, one after another, such as
  // {"cannot write ", name(path), ": ", "No space left on device"}. Where
  // it would be too long, the texts from outside lose their middles, so
  // that the reason always stays.
  IoError(std::initializer_list<Piece> pieces) : IoError(pieces.begin(), pieces.size()) {}
  IoError(const Piece* pieces, std::size_t count);
  // {context, the name subject, ": ", the system's text for error}; no
  // name where subject is null.
  IoError(std::string_view context, const char* subject, int error)
      : IoError({context, subject != nullptr ? name(subject) : Piece(""), ": ",
                 std::strerror(error)}) {}

  char message[PATH_MAX + 256];
};

// fd, or a descriptor for the same file above standard error's when fd is
// one of the standard streams' numbers (which are then closed): a file must
// not take a closed stream's place. Returns -errno on failure, with fd
// closed. The descriptor closes on exec.
int keepAboveStandardStreams(int fd);

// Waits until fd, which has just said that it would block, is ready for the
// events; the program has nothing else to do meanwhile. Returns 0, or the
// errno value of a failed wait.
int waitUntilReady(int fd, short events);

// Reads what fd has, up to size bytes, waiting where fd would block and
// reading again after an interruption. Returns 0 at the end; throws IoError,
// with context and subject, when the system refuses.
std::size_t readSome(int fd, char* buffer, std::size_t size, std::string_view context,
                     const char* subject);

// Writes all of size bytes to fd, waiting where fd would block and going on
// after an interrupted or short write. Returns 0, or the errno value of the
// write that the system refused. Inline: it runs once for every line.
inline int writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written >= 0) {
      data += written;
      size -= static_cast<std::size_t>(written);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (const int error = waitUntilReady(fd, POLLOUT)) return error;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// Ends the line: `out << endLine` writes a line break and flushes.
struct EndLine {};
constexpr EndLine endLine;

// Text written to a file descriptor: standard output, or an option's file.
// On standard output every line end flushes, so one write per line is the
// least that output can cost: pieces gather here until the line ends or the
// program waits for input, and then go to the system in a single write. The
// buffer has a fixed size, so printing never needs memory that may not be
// there; a line longer than the buffer goes out in pieces.
class Output {
 public:
  // context and subject name a failure, such as "write error" and no
  // subject, or "cannot write " and a path.
  Output(int fd, std::string_view context, const char* subject = nullptr)
      : sink(fd), failureContext(context), failureSubject(subject) {}

  // A copy would write the same pending text twice.
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Sends what follows to fd instead of the descriptor written so far, once
  // the text pending has gone there; context and subject name a failure, as
  // above.
  void writeTo(int fd, std::string_view context, const char* subject = nullptr) {
    flush();
    sink = fd;
    failureContext = context;
    failureSubject = subject;
  }

  Output& operator<<(const char* text) {
    append(text, std::strlen(text));
    return *this;
  }

  Output& operator<<(std::string_view text) {
    append(text.data(), text.size());
    return *this;
  }

  Output& operator<<(long long number) {
    char digits[24];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    append(digits, static_cast<std::size_t>(end - digits));
    return *this;
  }

  Output& operator<<(EndLine) {
    append("\n", 1);
    flush();
    return *this;
  }

  // Throws IoError when the system refuses the text: a transcript with a
  // hole in it is worth nothing to a script that compares it.
  void flush() {
    const int error = writeAll(sink, pending, used);
    if (error != 0) fail(error);
    used = 0;
  }

 private:
  [[noreturn]] void fail(int error) const;

  void append(const char* text, std::size_t size) {
    while (size > sizeof pending - used) {
      const std::size_t room = sizeof pending - used;
      std::memcpy(pending + used, text, room);
      used += room;
      text += room;
      size -= room;
      flush();
    }
    std::memcpy(pending + used, text, size);
    used += size;
  }

  int sink;
  std::string_view failureContext;
  const char* failureSubject = nullptr;
  char pending[8192] = {};
  std::size_t used = 0;
};

// Standard output, where the dialogue goes.
extern Output out;

// The dialogue's input, read with read(2): unlike a standard stream, it
// tells a read error apart from the end of input, and a read that would
// block (a non-blocking descriptor left by a parent) waits instead of ending
// the input. The stream over it keeps the formatted extraction of integers.
class InputBuffer : public std::streambuf {
 public:
  InputBuffer() = default;
  // A copy would read the same descriptor, and go on in the other's buffer.
  InputBuffer(const InputBuffer&) = delete;
  InputBuffer& operator=(const InputBuffer&) = delete;

  // Reads fd from now on; context and subject name a read error, such as
  // "read error" and no subject, or "cannot read " and a path.
  void readFrom(int fd, std::string_view context, const char* subject);

 protected:
  // Throws IoError on a read error; std::istream passes it on as long as
  // badbit is among the stream's exceptions.
  int_type underflow() override;

 private:
  int source = 0;
  std::string_view failureContext = "read error";
  const char* failureSubject = nullptr;
  char buffer[1 << 16] = {};
};

// Opens path for the dialogue to read. Throws IoError ("cannot read PATH:
// ...") when it cannot be opened or is a directory.
int openForReading(const char* path);

// Writes one line of the program's own to standard error: "dfs-paths: ",
// the message and a line end, in one write. It needs no memory.
void complain(std::string_view message);

// Lets a write beyond the file-size limit (ulimit -f) fail as any write
// does, with EFBIG: by default its SIGXFSZ ends the program without a word.
// A run then ends with its message and status 2, the files it was to
// replace as they were.
void failWritesBeyondSizeLimit();

// Writes the program's own lines to standard error. No control character
// but their line ends reaches it, whatever the text holds.
void writeError(std::string_view text);
