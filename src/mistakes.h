// The mistakes that --explain names, from mistakes.def: Mistake::breadthFirst
// is labelled "breadth-first".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class Mistake : std::uint8_t {
#define MISTAKE(name, label, what) name,
#include "mistakes.def"
#undef MISTAKE
};

// The mistakes of the graph or the search, which a model of the program
// with the mistake tells: the table's first ones, up to duplicatesAdded.
constexpr std::size_t modelledCount = static_cast<std::size_t>(Mistake::duplicatesAdded) + 1;

// How many there are, for a count by mistake.
constexpr std::size_t mistakeCount = 0
#define MISTAKE(name, label, what) +1
#include "mistakes.def"
#undef MISTAKE
    ;

// "breadth-first"
std::string_view labelOf(Mistake mistake);
// What the mistake is, as a clause.
std::string_view whatIs(Mistake mistake);
