// The files that options name, made so that they never harm the dialogue or
// a file the user has: a regular file is replaced only by what this program
// writes for its option, and only once every option's new content is
// complete, checked and on disk, so that a run that fails, is refused or is
// stopped before then changes no file.
#pragma once

#include <limits.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <optional>

#include "command_line.h"
#include "file_contents.h"
#include "replacement.h"
#include "streams.h"

// What an option writes, and how its messages speak of it.
struct KindOfFile {
  const char* option;       // "--html"
  Contents contents;        // what a file it may replace holds
  Contents foreign;         // the same kind of text from elsewhere, which it may not
  const char* noun;         // "a page"
  const char* placeholder;  // "PAGE", in a command line that the user may have meant
};

// One option's file, examined before the dialogue starts: a regular file,
// to be replaced; a name where none is, to be made; or a FIFO, a terminal
// or /dev/null, which is opened now and written directly. Anything else is
// refused. Nothing is created or changed before it is written. It holds no
// memory while the dialogue runs, so that the dialogue runs out of memory
// where it would without it.
class OptionFile {
 public:
  // Throws IoError when path is a directory or a device that is not to be
  // written, where its directory is missing or cannot take a new name, or
  // where it cannot be written or replaced itself. inputNamed tells whether
  // the dialogue's input was named, for the likely mistake that a refusal
  // points to.
  OptionFile(const KindOfFile& kind, const char* path, bool inputNamed);
  ~OptionFile();

  // Copies would write and close the same file.
  OptionFile(const OptionFile&) = delete;
  OptionFile& operator=(const OptionFile&) = delete;

  const char* option() const { return kind.option; }
  const char* path() const { return filePath; }
  bool isDirect() const { return way == Way::direct; }

  // Whether writing here would write into the file of status. A character
  // device, such as a terminal or /dev/null, is no file that writing harms.
  bool isSameFileAs(const struct stat& status) const;
  bool isSameFileAs(const OptionFile& other) const;

  // Throws IoError when the file there is regular, not empty, and holds
  // something other than what this option writes.
  void checkContents() const;
  // Checks again, once the new content is written, what the dialogue's
  // wait may have changed: what the file holds, and whether it may still
  // be replaced. Throws IoError.
  void checkAgain() const;

  // Writes the file with writer: directly, or into a new file beside it
  // that is then put on disk, to take the file's name at commit. Throws
  // IoError when it cannot be written, leaving a regular file as it was;
  // std::bad_alloc when writing needs more memory than there is.
  void write(const std::function<void(Output&)>& writer);
  // The new file takes the file's name. Throws IoError. Signals must be
  // held while it runs.
  void commit();
  // Puts the new name on disk. Throws IoError.
  void syncName() const;
  // Removes the new file, if it has not taken the name.
  void discard() { replacement.reset(); }

  // The failure to make this file, for the errno value error.
  IoError failure(int error) const { return IoError("cannot write ", filePath, error); }
  // The refusal to make it: "cannot write PATH: " and the pieces of why.
  IoError refusal(Piece why, Piece more = {}, Piece rest = {}) const {
    return IoError({"cannot write ", name(filePath), ": ", why, more, rest});
  }

 private:
  enum class Way { replace, create, direct };

  void followLinks();
  void refuseLocked(const char* path, const char* which, const char* so) const;
  void checkDirectory();
  void openDirectly(const struct stat& status);
  const char* baseName() const;

  const KindOfFile& kind;
  const char* filePath;  // from the command line, which lives as long as the run
  bool inputNamed;
  Way way = Way::create;
  // filePath with the symbolic links at its end followed: the name that a
  // replacement takes, so that the links stay.
  char target[PATH_MAX] = {};
  struct stat fileStatus = {};  // of the file, or of its directory while it is to be made
  mode_t mode = 0;              // of the file that replaces it
  std::optional<Owner> owner;   // of the file it replaces
  int fd = -1;                  // of a file written directly, until it is written
  std::optional<Replacement> replacement;  // the new content, until it takes the name
};

// The files of the options given. Before the dialogue starts, each is
// compared with the dialogue's input, output and standard error and with
// the others, and one that is the same file is refused, as cat refuses
// "input file is output file"; then each that is there is checked for what
// it holds.
class OptionFiles {
 public:
  // What the options make, in the order of the options.
  enum Product { picture, stepLog, page, products };

  // input is the descriptor that the dialogue reads. Throws IoError for a
  // file that cannot be written, is one of the dialogue's own or holds
  // something else.
  OptionFiles(const Options& options, int input);

  // Copies would write the same files, and point into the files of the
  // other.
  OptionFiles(const OptionFiles&) = delete;
  OptionFiles& operator=(const OptionFiles&) = delete;

  // Whether any option names a file.
  bool any() const { return first != nullptr; }

  // Writes the file of every product that an option names with writer, as
  // one commit: each regular file's new content beside it, checked and on
  // disk, then the files written directly, and only then every new file
  // takes its name. A failure before that leaves every file as it was and
  // removes the new ones. Throws IoError, which names the files already
  // written where a later one failed; std::bad_alloc when writing needs
  // more memory than there is: see outOfMemory.
  void write(const std::function<void(Product, Output&)>& writer);

  // Writes every file empty: the run made no graph.
  void writeEmpty();

  // The failure of the file that was being written when memory ran out; of
  // the first, whose account the memory that the files share is charged
  // to, before any was written.
  IoError outOfMemory() const { return (writing != nullptr ? writing : first)->failure(ENOMEM); }

 private:
  void refuseSameFiles(int input) const;
  void writeEach(bool direct, const std::function<void(Product, Output&)>& writer);
  void commit();
  void discardAll();
  IoError afterWritten(const IoError& failure) const;

  std::optional<OptionFile> files[products];  // by product
  const OptionFile* first = nullptr;
  OptionFile* writing = nullptr;
  // The files that have their new content, in the order they took it.
  const OptionFile* written[products] = {};
  int writtenCount = 0;
};
