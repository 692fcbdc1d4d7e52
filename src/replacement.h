// A regular file's new content, written to a temporary file beside it that
// takes the file's name only once the content is complete, as git's lock
// files do: whoever reads the name, and whatever ends the run, finds the
// earlier file or the new one, never a part of either.
#pragma once

#include <sys/types.h>

#include "streams.h"

class Replacement {
 public:
  // Creates the temporary file in target's directory, not to be guessed,
  // with the permission bits mode. subject names target in messages.
  // Throws IoError when it cannot be made. Only one may exist at a time:
  // it is the one file that SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGXFSZ
  // remove before they end the program by their default action.
  Replacement(const char* target, mode_t mode, const char* subject);
  // Removes the temporary file unless it has taken target's name.
  ~Replacement();

  // Copies would remove the same file.
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  int fd() const { return file; }

  // Closes the temporary file and renames it over target. Throws IoError.
  void commit();

 private:
  // Closes and removes the temporary file, where there is one.
  void discard();

  const char* target;
  const char* subject;
  int file;
};

// The permission bits of a file made anew: 0666 without the umask's.
mode_t newFileMode();
