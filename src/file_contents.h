// What a file seems to hold, told from its first bytes: the kinds of text
// that the options write, and the two that a user most often names in
// their place by mistake, the dialogue's input and its transcript.
#pragma once

#include <string_view>

enum class Contents {
  page,        // begins with <!DOCTYPE html or <html, in any case, after white space
  stepLog,     // its first line is a JSON object
  picture,     // begins with a DOT graph, after white space and comments
  session,     // begins with an integer: the dialogue's input
  transcript,  // begins with the dialogue's banner
  other,
};

// What start, the first bytes of a file that is not empty, seems to hold.
Contents contentsOf(std::string_view start);

// The kind's name in a sentence: "a page", "the dialogue's input".
const char* describe(Contents contents);
