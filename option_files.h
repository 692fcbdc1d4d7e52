// The files that options name, made so that they never harm the dialogue or
// a file the user did not name as an option's output.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string_view>

#include "command_line.h"
#include "graphviz.h"
#include "search_steps.h"
#include "streams.h"

// One option's file. It is opened, created if need be, when the option is
// read, but truncated only once every file has been found to be none of the
// dialogue's own: see OptionFiles. It is written once, and then closed. It
// holds no memory while the dialogue runs (its path is the command line's),
// so that the dialogue runs out of memory where it would without it.
class OptionFile {
 public:
  // Throws IoError when path cannot be opened for writing.
  OptionFile(const char* option, const char* path);
  ~OptionFile();

  // Copies would write and close the same file.
  OptionFile(const OptionFile&) = delete;
  OptionFile& operator=(const OptionFile&) = delete;

  const char* option() const { return name; }
  const char* path() const { return filePath; }

  // Whether writing here would write into the file of status. A character
  // device, such as a terminal or /dev/null, is no file that writing harms.
  bool isSameFileAs(const struct stat& status) const;
  const struct stat& status() const { return fileStatus; }

  // Empties a regular file of what it held before.
  void truncate();

  // Writes the file with writer, then closes it. Throws IoError when it
  // cannot be written, std::bad_alloc when writing needs more memory than
  // there is.
  void write(const std::function<void(Output&)>& writer);

  // The failure to make this file, for the errno value error.
  IoError failure(int error) const { return IoError("cannot write ", filePath, error); }
  // The refusal to make it: "cannot write PATH: " and the pieces of why.
  IoError refusal(std::string_view why, std::string_view more = {},
                  std::string_view rest = {}) const {
    return IoError({"cannot write ", ::name(filePath), ": ", why, more, rest});
  }

 private:
  const char* name;      // such as "--dot"
  const char* filePath;  // from the command line, which lives as long as the run
  int fd;                // -1 once written
  struct stat fileStatus;
};

// The files of the options given. Before the dialogue starts, each is
// compared with the dialogue's input and output and with the others; one
// that is the same file is refused before anything is truncated, as cat
// refuses "input file is output file". Their memory is their own: when it
// runs out, the option fails, not the dialogue.
class OptionFiles {
 public:
  // input is the descriptor that the dialogue reads. Throws IoError for a
  // file that cannot be opened or is one of the dialogue's own, and for a
  // page when Graphviz's dot is not there to draw it.
  OptionFiles(const Options& options, int input);

  // Whether there are files still to write.
  bool needWriting() const;

  // Writes every file for graph and for the search from root, or for the
  // graph alone when no search ran. Throws IoError, and std::bad_alloc when
  // the files need more memory than there is: see outOfMemory.
  void write(const EnteredGraph& graph, std::optional<int> root);

  // The failure of the file that was being written when memory ran out. To
  // be made once the files' memory is free again, as it is by the time a
  // caller has caught the std::bad_alloc of write.
  IoError outOfMemory() const;

 private:
  enum Kind { picture, stepLog, page, kinds };

  void writeFile(Kind kind, const std::function<void(Output&)>& writer);

  std::optional<OptionFile> files[kinds];  // by kind, in the order of the options
  DotProgram dot;                          // for the page
  const OptionFile* writing = nullptr;
  bool written = false;
};
