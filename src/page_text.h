// The page's words, in the HTML the program writes, so that the page tells
// the whole search also where its script does not run, and so that a
// screen reader has all of it: the transcript's trace lines, a table of
// the vertices, and the list of every step in a sentence. Each shows the
// end of the search; the script makes them follow the step shown. Every
// word is one of src/page/words.json, which the script fills the same way.
#pragma once

#include "layout.h"
#include "search_steps.h"
#include "streams.h"

// The page's title: what was searched, or that no search ran.
void writePageTitle(Output& file, const SearchSteps& search);

// The title of the browser's tab: the page's title, and the program's name.
void writeDocumentTitle(Output& file, const SearchSteps& search);

// "Step S of S": the step shown at the end of the search.
void writeCounter(Output& file, const SearchSteps& search);

// The trace lines: the build line, then that of every vertex the search
// expands, in its order, in blocks of 64 lines.
void writeTrace(Output& file, const SearchSteps& search);

// What the vertex table's summary says: how many vertices it holds.
void writeTableSummary(Output& file, const ForestLayout& layout);

// The rows of the vertex table: one per vertex drawn, with its neighbours
// in list order, its place, the vertex that reached it and its state.
// Each cell and row ends where the next begins, as HTML allows, and only
// the last is closed, so that the markup after the rows stays out of its
// cell: the parser makes the same rows from a third less text.
void writeVertexRows(Output& file, const SearchSteps& search, const ForestLayout& layout);

// What the step list's summary says: how many steps it holds.
void writeStepListSummary(Output& file, const SearchSteps& search);

// The items of the step list, one per step in the search's order, which
// the list numbers. Each item ends where the next begins, as HTML allows,
// and only the last is closed, as the rows are.
void writeStepItems(Output& file, const SearchSteps& search);

// What the page says of the step shown at the end of the search.
void writeLastSentence(Output& file, const SearchSteps& search);

// A vertex's place in the order of discovery, as the picture and the table write it: #5.
void writePlace(Output& file, int place);

// Whether the lists are short enough to show open.
bool areListsShort(const SearchSteps& search, const ForestLayout& layout);
