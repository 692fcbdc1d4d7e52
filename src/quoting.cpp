// Quoting in the manner of coreutils' quotearg (shell-escape styles): a name
// that holds nothing special stays as it is; one that holds a blank or a
// character special to the shell goes between single quotes, or double
// quotes when a single quote is its only trouble; control characters,
// bytes that are no valid UTF-8, C1 controls, the format controls (among
// them the bidirectional ones, which reorder a terminal's line) and the
// noncharacters are written as $'\n' or $'\033' escapes between the quoted
// parts. Braces are quoted wherever they stand, where quotearg quotes them
// only alone: bash expands x{a,b}.html into two names.
#include "quoting.h"

#include <algorithm>

namespace {

// The format controls (Unicode's general category Cf) and the line and
// paragraph separators: invisible, and some of them reorder or join what a
// terminal shows around them.
constexpr char32_t formatControls[][2] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool isFormatControl(char32_t code) {
  for (const auto& range : formatControls) {
    if (range[0] <= code && code <= range[1]) return true;
  }
  return false;
}

// The noncharacters: U+FDD0 to U+FDEF and the last two of every plane.
// They are no text, and XML cannot hold U+FFFE and U+FFFF at all.
bool isNoncharacter(char32_t code) {
  return (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFEu) == 0xFFFEu;
}

// The length of the printable UTF-8 sequence that starts text[at], or 0
// where it is no valid sequence (overlong, a surrogate, beyond U+10FFFF,
// cut short) or encodes a C1 control, which terminals obey, a format
// control or a noncharacter.
std::size_t printableSequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length;
  char32_t code;
  if (lead < 0xC2) return 0;  // a continuation byte, or the lead of an overlong pair
  if (lead < 0xE0) {
    length = 2, code = lead & 0x1Fu;
  } else if (lead < 0xF0) {
    length = 3, code = lead & 0x0Fu;
  } else if (lead < 0xF5) {
    length = 4, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
    code = code << 6 | (byte(at + i) & 0x3Fu);
  }
  constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return code < 0xA0 || isFormatControl(code) || isNoncharacter(code) ? 0 : length;
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Whether c, at index at of text, makes a shell read text otherwise.
bool isShellSpecial(std::string_view text, std::size_t at) {
  const char c = text[at];
  if (c == '#' || c == '~') return at == 0;
  return std::string_view(" !\"$&'()*;<=>?[\\^`{|}").find(c) != std::string_view::npos;
}

// What quoting text needs.
struct Needs {
  bool quotes = false;       // some character is special to the shell
  bool escapes = false;      // some byte must be written as an escape
  bool singleQuote = false;  // it holds a '
  bool onlyQuote = true;     // a ' or a blank is all that is special in it
};

Needs needsOf(std::string_view text) {
  Needs needs;
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80) {
      const std::size_t length = printableSequence(text, at);
      needs.escapes |= length == 0;
      at += std::max<std::size_t>(length, 1);
      continue;
    }
    if (isControl(c)) {
      needs.escapes = true;
    } else if (isShellSpecial(text, at)) {
      needs.quotes = true;
      needs.singleQuote |= c == '\'';
      needs.onlyQuote &= c == '\'' || c == ' ';
    }
    ++at;
  }
  return needs;
}

// Gathers output up to the room there is, counting all of it.
class Sink {
 public:
  Sink(char* buffer, std::size_t capacity) : out(buffer), room(capacity) {}
  void put(std::string_view text) {
    if (size < room) std::copy_n(text.data(), std::min(text.size(), room - size), out + size);
    size += text.size();
  }
  std::size_t written() const { return size; }

 private:
  char* out;
  std::size_t room;
  std::size_t size = 0;
};

// The escape of a byte between $'...'.
void putEscape(Sink& sink, unsigned char c) {
  switch (c) {
    case '\a':
      return sink.put("\\a");
    case '\b':
      return sink.put("\\b");
    case '\f':
      return sink.put("\\f");
    case '\n':
      return sink.put("\\n");
    case '\r':
      return sink.put("\\r");
    case '\t':
      return sink.put("\\t");
    case '\v':
      return sink.put("\\v");
    default: {
      const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)),
                            static_cast<char>('0' + ((c >> 3) & 7)),
                            static_cast<char>('0' + (c & 7))};
      return sink.put({octal, sizeof octal});
    }
  }
}

// text between single quotes, each run of bytes to escape as $'...'
// between them: 'a'$'\n''b'.
void putSingleQuoted(Sink& sink, std::string_view text) {
  sink.put("'");
  bool escaping = false;
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    const std::size_t length = c >= 0x80 ? printableSequence(text, at) : isControl(c) ? 0 : 1;
    if (length == 0) {
      if (!escaping) sink.put("'$'");
      escaping = true;
      putEscape(sink, c);
      ++at;
      continue;
    }
    if (escaping) sink.put("''");
    escaping = false;
    sink.put(c == '\'' ? std::string_view("'\\''") : text.substr(at, length));
    at += length;
  }
  sink.put("'");
}

}  // namespace

std::size_t quote(std::string_view text, Quoting quoting, char* out, std::size_t room) {
  Sink sink(out, room);
  const Needs needs = needsOf(text);
  if (quoting == Quoting::asNeeded && !text.empty() && !needs.quotes && !needs.escapes) {
    sink.put(text);
  } else if (needs.singleQuote && needs.onlyQuote && !needs.escapes) {
    sink.put("\"");
    sink.put(text);
    sink.put("\"");
  } else {
    putSingleQuoted(sink, text);
  }
  return sink.written();
}

namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// text with its middle left out so that about kept bytes remain, cut at
// characters' boundaries, into out (room for kept + 3 bytes).
std::string_view shortened(std::string_view text, std::size_t kept, char* out) {
  std::size_t head = kept - kept / 2, tail = text.size() - kept / 2;
  while (head > 0 && isContinuation(text[head])) --head;
  while (tail < text.size() && isContinuation(text[tail])) ++tail;
  std::copy_n(text.data(), head, out);
  std::copy_n("...", 3, out + head);
  std::copy(text.begin() + static_cast<std::ptrdiff_t>(tail), text.end(), out + head + 3);
  return {out, head + 3 + (text.size() - tail)};
}

}  // namespace

std::size_t quoteWithin(std::string_view text, Quoting quoting, char* out, std::size_t room) {
  const std::size_t whole = quote(text, quoting, out, room);
  if (whole <= room) return whole;
  if (text.empty()) return 0;
  // Quoting never makes a text shorter, so at most room bytes of it can stay.
  constexpr std::size_t most = 8192;
  char buffer[most + 3];
  auto fits = [&](std::size_t kept) {
    return quote(shortened(text, kept, buffer), quoting, nullptr, 0) <= room;
  };
  std::size_t low = 0, high = std::min({text.size() - 1, room, most});
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (fits(middle)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  if (!fits(low)) return 0;
  return quote(shortened(text, low, buffer), quoting, out, room);
}

std::string quoted(std::string_view text, Quoting quoting, std::size_t most) {
  std::string result(most, '\0');
  result.resize(quoteWithin(text, quoting, result.data(), most));
  return result;
}
