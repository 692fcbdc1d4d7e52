// Quoting: a table of names and the forms the messages show them in (a row
// a case: add rows for what quoting learns), and quoteWithin at every room
// from none to more than enough, on names of one-, two-, three- and
// four-byte characters and with escapes: never beyond its room, cut only
// between characters, and never shorter for more room.
#include "quoting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr Quoting asNeeded = Quoting::asNeeded, always = Quoting::always;

struct Row {
  std::string text;
  Quoting quoting;
  std::string shown;
};

const Row rows[] = {
    // Plain names stay as they are.
    {"graph.txt", asNeeded, "graph.txt"},
    {"--dot", asNeeded, "--dot"},
    {"-", asNeeded, "-"},
    {"a,b:c%d@e+f", asNeeded, "a,b:c%d@e+f"},
    {"caf\xc3\xa9", asNeeded, "caf\xc3\xa9"},
    {"\xf0\x9f\x98\x80", asNeeded, "\xf0\x9f\x98\x80"},  // U+1F600, four bytes
    {"a~b#c", asNeeded, "a~b#c"},
    // A blank or a character special to the shell: single quotes.
    {"", asNeeded, "''"},
    {"my session", asNeeded, "'my session'"},
    {"a=b", asNeeded, "'a=b'"},
    {"a*", asNeeded, "'a*'"},
    {"x|y", asNeeded, "'x|y'"},
    {"back\\slash", asNeeded, "'back\\slash'"},
    {"say \"hi\"", asNeeded, "'say \"hi\"'"},
    {"$HOME", asNeeded, "'$HOME'"},
    {"~user", asNeeded, "'~user'"},  // only at the start
    {"#x", asNeeded, "'#x'"},
    {"{", asNeeded, "'{'"},
    {"}", asNeeded, "'}'"},
    {"a~b#c{d}", asNeeded, "'a~b#c{d}'"},  // braces anywhere: a shell may expand them
    {"x{a,b}.txt", asNeeded, "'x{a,b}.txt'"},
    // A single quote, and blanks, but nothing else: double quotes.
    {"it's", asNeeded, "\"it's\""},
    {"it's mine", asNeeded, "\"it's mine\""},
    {"'", asNeeded, "\"'\""},
    // A single quote with more: closed, escaped, opened again.
    {"it's $5", asNeeded, "'it'\\''s $5'"},
    // Control characters and bytes that are no printable UTF-8: $'...'.
    {"a\tb", asNeeded, "'a'$'\\t''b'"},
    {"line\n", asNeeded, "'line'$'\\n'"},
    {"\x1b[2J", asNeeded, "''$'\\033''[2J'"},
    {"a\x01z", asNeeded, "'a'$'\\001''z'"},
    {"a\x7f", asNeeded, "'a'$'\\177'"},
    {"\a\b\f\r\v", asNeeded, "''$'\\a\\b\\f\\r\\v'"},
    {"it's\ttab", asNeeded, "'it'\\''s'$'\\t''tab'"},
    {"caf\xc3\xa9\xff", asNeeded, "'caf\xc3\xa9'$'\\377'"},
    {"\xc2\x85", asNeeded, "''$'\\302\\205'"},                    // C1 control U+0085
    {"\xc0\xaf", asNeeded, "''$'\\300\\257'"},                    // overlong
    {"\xed\xa0\x80", asNeeded, "''$'\\355\\240\\200'"},           // a surrogate
    {"\xf4\x90\x80\x80", asNeeded, "''$'\\364\\220\\200\\200'"},  // beyond U+10FFFF
    {"abc\xe2\x80\xaetxt.exe", asNeeded,
     "'abc'$'\\342\\200\\256''txt.exe'"},  // U+202E, right to left
    {"a\xe2\x80\x8b"
     "b\xe2\x81\xa6",
     asNeeded, "'a'$'\\342\\200\\213''b'$'\\342\\201\\246'"},  // zero width space, isolate
    {"a\xe2\x80\xa8"
     "b",
     asNeeded, "'a'$'\\342\\200\\250''b'"},                         // line separator U+2028
    {"a\xef\xbf\xbe", asNeeded, "'a'$'\\357\\277\\276'"},           // noncharacter U+FFFE
    {"a\xef\xbf\xbf", asNeeded, "'a'$'\\357\\277\\277'"},           // U+FFFF
    {"a\xef\xb7\x90", asNeeded, "'a'$'\\357\\267\\220'"},           // U+FDD0
    {"a\xf0\x9f\xbf\xbf", asNeeded, "'a'$'\\360\\237\\277\\277'"},  // U+1FFFF
    {"a\xef\xbf\xbd", asNeeded, "a\xef\xbf\xbd"},                   // U+FFFD is a character
    {"caf\xc3\xa9 \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d.txt", asNeeded,
     "'caf\xc3\xa9 \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d.txt'"},  // other scripts stay
    {"ab\xe2\x82", asNeeded, "'ab'$'\\342\\202'"},           // cut short
    {"\xe2\x82z", asNeeded, "''$'\\342\\202''z'"},           // cut short, more after
    // A value always goes between quotes.
    {"soon", always, "'soon'"},
    {"", always, "''"},
    {"it's", always, "\"it's\""},
    {"a b", always, "'a b'"},
    {"a\nb", always, "'a'$'\\n''b'"},
};

TEST(Quoting, NamesAreShownAsTheTableSays) {
  for (const Row& row : rows) {
    EXPECT_EQ(quoted(row.text, row.quoting), row.shown) << "text \"" << row.text << "\"";
    // quote counts all of it, as snprintf does, in any room.
    char small[4];
    EXPECT_EQ(quote(row.text, row.quoting, small, sizeof small), row.shown.size());
    EXPECT_EQ(quote(row.text, row.quoting, nullptr, 0), row.shown.size());
  }
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// Whether shown is text quoted with its middle cut out between two
// characters and "..." put there.
bool isCutBetweenCharacters(const std::string& text, Quoting quoting, const std::string& shown) {
  for (std::size_t head = 0; head < text.size(); ++head) {
    if (isContinuation(text[head])) continue;
    for (std::size_t tail = head + 1; tail <= text.size(); ++tail) {
      if (tail < text.size() && isContinuation(text[tail])) continue;
      if (quoted(text.substr(0, head) + "..." + text.substr(tail), quoting) == shown) return true;
    }
  }
  return false;
}

struct Name {
  const char* what;
  std::string text;
  Quoting quoting;
};

const Name names[] = {
    {"one-byte characters", "a rather long name of a file.txt", asNeeded},
    {"two-byte characters", "\xc3\xa9t\xc3\xa9 \xc3\xa0 \xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9",
     asNeeded},
    {"three-byte characters",
     "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe5\x90\x8d\xe5\x89\x8d", asNeeded},
    {"four-byte characters", "\xf0\x9f\x98\x80\xf0\x9f\x98\x81\xf0\x9f\x98\x82\xf0\x9f\x98\x83",
     always},
    {"escapes and a quote", "it's\ta name\nwith \x1b[31mcolour\x1b[0m", asNeeded},
    {"bytes that are no UTF-8", "abc\xff\xfe\xc3(def\xe2\x82ghi", always},
};

TEST(Quoting, QuoteWithinKeepsToItsRoomAndCutsBetweenCharacters) {
  constexpr char untouched = '\x5a';
  for (const Name& name : names) {
    const std::string whole = quoted(name.text, name.quoting);
    std::size_t before = 0;
    for (std::size_t room = 0; room <= whole.size() + 3; ++room) {
      std::string buffer(room + 16, untouched);
      const std::size_t size = quoteWithin(name.text, name.quoting, buffer.data(), room);
      const std::string shown = buffer.substr(0, size);
      const std::string at = std::string(name.what) + ", room " + std::to_string(room);
      ASSERT_LE(size, room) << at;
      ASSERT_EQ(buffer.substr(room), std::string(16, untouched)) << at << ": written beyond";
      ASSERT_GE(size, before) << at << ": more room kept less";
      before = size;
      if (room >= whole.size()) {
        ASSERT_EQ(shown, whole) << at;
      } else if (size > 0) {
        ASSERT_TRUE(isCutBetweenCharacters(name.text, name.quoting, shown)) << at << ": " << shown;
      } else {
        // Only a room too small for "..." quoted keeps nothing.
        ASSERT_LT(room, quoted("...", name.quoting).size()) << at;
      }
    }
  }
}

}  // namespace
