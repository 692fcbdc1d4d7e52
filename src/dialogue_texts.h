// The dialogue's fixed texts as named constants, from dialogue_texts.def:
// dialogue::ready is "Ready to perform dfs search".
#pragma once

#include <string_view>

namespace dialogue {

#define DIALOGUE_TEXT(name, text) inline constexpr std::string_view name = text;
#include "dialogue_texts.def"
#undef DIALOGUE_TEXT

}  // namespace dialogue
