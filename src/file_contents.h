// What a file seems to hold, told from its first bytes: what this program
// writes for each option, recognised by the marks that every version of it
// has written; the same kinds of text from elsewhere; and the two that a
// user most often names in their place by mistake, the dialogue's input and
// its transcript.
#pragma once

#include <string_view>

enum class Contents {
  page,        // this program's page: <!DOCTYPE html>, titled "... - dfs-paths"
  stepLog,     // this program's step log: its first line is the graph's
  picture,     // this program's picture: graph "dfs-paths" {
  otherPage,   // another HTML document
  otherJson,   // other JSON, or JSON Lines
  otherGraph,  // another DOT graph
  rtf,         // an RTF document, which begins with { as JSON does
  session,     // begins with an integer: the dialogue's input
  transcript,  // begins with the dialogue's banner
  other,
};

// What start, the first bytes of a file that is not empty, seems to hold.
Contents contentsOf(std::string_view start);

// The kind's name in a sentence: "a page", "the dialogue's input".
const char* describe(Contents contents);
