// A regular file's new content, written to a temporary file beside it that
// takes the file's name only once the content is complete and on disk, as
// git's lock files do: whoever reads the name, and whatever ends the run,
// finds the earlier file or the new one, never a part of either.
#pragma once

#include <limits.h>
#include <signal.h>
#include <sys/types.h>

#include <optional>

#include "streams.h"

// Who owns a file: its user and group.
struct Owner {
  uid_t user;
  gid_t group;
};

class Replacement {
 public:
  // The most that may exist at once: one for each option's file.
  static constexpr int most = 3;

  // Creates the temporary file in target's directory, not to be guessed,
  // with the permission bits mode and, where the user may give it, owner.
  // subject names target in messages. Throws IoError when it cannot be
  // made. While temporary files exist, every signal whose default action
  // ends the program removes them all before it ends it.
  Replacement(const char* target, mode_t mode, std::optional<Owner> owner, const char* subject);
  // Removes the temporary file unless it has taken target's name.
  ~Replacement();

  // Copies would remove the same file.
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  int fd() const { return file; }

  // Puts the content on disk and closes the temporary file. Throws IoError.
  void settle();
  // Renames the settled file over target. Throws IoError; the temporary
  // file then stays until the destructor. Signals must be held (see
  // SignalsHeld) while it runs.
  void commit();
  // Puts target's directory on disk once the file has taken its name: the
  // name is not on disk until then. Throws IoError.
  void syncName() const;

 private:
  // Closes and removes the temporary file, where there is one.
  void discard();

  const char* target;
  const char* subject;
  int slot = -1;  // of its name, which the signal handlers read
  int file = -1;
};

// Holds off every signal that can be held while it lives: a signal then
// sees every temporary file or none, and never a name half made or already
// used.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before;
};

// The permission bits of a file made anew: 0666 without the umask's.
mode_t newFileMode();

// Copies path's directory, where a replacement of it is made, into
// directory: all up to its last slash ("/" for one at the start), or ".".
void directoryOf(const char* path, char (&directory)[PATH_MAX]);
