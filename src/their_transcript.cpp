// Reading THEIRS: what is kept, then what is only counted.
#include "their_transcript.h"

#include <algorithm>

#include "streams.h"

std::size_t lineCount(std::string_view text) {
  const auto ends = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  return ends + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

TheirTranscript readTheirs(int fd, std::size_t keep, std::string_view context,
                           const char* subject) {
  TheirTranscript theirs;
  char buffer[1 << 16];
  std::size_t beyond = 0, ends = 0;
  bool unended = false;  // the last byte read is no line end
  while (const std::size_t got = readSome(fd, buffer, sizeof buffer, context, subject)) {
    // With keep at 10 and 8 bytes held, a read of 5 keeps 2 and leaves 3 to be counted; a text of
    // exactly keep bytes stays whole.
    const std::size_t kept = std::min(got, keep - std::min(keep, theirs.text.size()));
    theirs.text.append(buffer, kept);
    if (kept < got) theirs.whole = false;
    beyond += got - kept;
    ends += static_cast<std::size_t>(std::count(buffer + kept, buffer + got, '\n'));
    unended = buffer[got - 1] != '\n';
    // Tested after the block is counted, so lines includes all that was read; an endless input
    // stops here.
    if (beyond > countedBeyond) {
      theirs.counted = false;
      break;
    }
  }
  // The loop counted line ends only past the kept bytes, so none counts twice: "a\nb", all kept,
  // gives 1 + 0 + 1 = 2.
  theirs.lines =
      static_cast<std::size_t>(std::count(theirs.text.begin(), theirs.text.end(), '\n')) + ends +
      (unended ? 1 : 0);
  return theirs;
}
