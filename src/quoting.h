// How text from outside (a file name, an environment value, a word of the
// command line) is shown in the program's messages: as coreutils' quotearg
// shows it in its shell-escape styles, braces and format controls quoted
// too, so that it reaches a terminal only as printable text in its order
// and can be pasted back into a shell. A plain name stays as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class Quoting {
  asNeeded,  // a name: quoted only when it holds something a shell or a terminal must not see raw
  always,    // a value shown between quotes: 'soon'
};

// Writes text as quoting shows it into out, at most room bytes of it, and
// returns its whole size, as snprintf does (without a terminating zero).
std::size_t quote(std::string_view text, Quoting quoting, char* out, std::size_t room);

// Writes text as quoting shows it into out, cut in the middle ("...") at
// a character's boundary where it would take more than room bytes, and
// returns the size written.
std::size_t quoteWithin(std::string_view text, Quoting quoting, char* out, std::size_t room);

// The same as a string of at most most bytes, for messages made where
// memory is no concern.
std::string quoted(std::string_view text, Quoting quoting = Quoting::always,
                   std::size_t most = 1024);
