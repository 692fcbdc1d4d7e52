// The page's words, in the HTML the program writes, so that the page tells
// the whole search also where its script does not run, and so that a
// screen reader has all of it: the transcript's trace lines, a table of
// the vertices, and the list of every step in a sentence. Each shows the
// end of the search; the script makes them follow the step shown.
#pragma once

#include "layout.h"
#include "search_steps.h"
#include "streams.h"

// The trace lines: the build line, then that of every vertex the search
// expands, in its order, in blocks of 64 lines.
void writeTrace(Output& file, const SearchSteps& search);

// The rows of the vertex table: one per vertex drawn, with its neighbours
// in list order, its place, the vertex that reached it and its state.
void writeVertexRows(Output& file, const SearchSteps& search, const ForestLayout& layout);

// The items of the step list, each with its step's number as data-step.
void writeStepItems(Output& file, const SearchSteps& search);

// What the page says of the step shown at the end of the search.
void writeLastSentence(Output& file, const SearchSteps& search);

// Whether the lists are short enough to show open.
bool areListsShort(const SearchSteps& search, const ForestLayout& layout);
