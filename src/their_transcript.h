// THEIRS as --explain reads it: only as far as the report needs, so that a
// transcript that never ends, or a file far larger than this program's
// transcript, costs no more memory than a margin beyond that transcript.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct TheirTranscript {
  std::string text;       // its first bytes; all of it where whole
  bool whole = true;      // text is all of THEIRS
  std::size_t lines = 0;  // in all of THEIRS, as far as it was counted
  bool counted = true;    // THEIRS was read to its end
};

// Bytes kept beyond this program's transcript: enough for the lines after
// the first difference that the report shows and counts.
constexpr std::size_t keptBeyond = 1 << 20;
// Bytes read beyond those kept only to count THEIRS's lines.
constexpr std::size_t countedBeyond = std::size_t{256} << 20;

// Reads THEIRS from fd, keeping up to keep bytes of it. Throws IoError with
// context and subject when it cannot be read, std::bad_alloc when what is
// kept does not fit in memory.
TheirTranscript readTheirs(int fd, std::size_t keep, std::string_view context, const char* subject);

// The lines of text: its line ends, and one more for a last line without one.
std::size_t lineCount(std::string_view text);
