// The step log: the graph and every step of the search, as JSON Lines.
#pragma once

#include <string_view>

#include "search_steps.h"
#include "streams.h"

// How the log's first line, the graph's, begins: it marks a file as one of
// this program's logs (file_contents.h), as it has since the first.
constexpr std::string_view graphLineOpening = "{\"event\":\"graph\",\"vertices\":";

// Writes the log, one object a line: the graph, its edges, and when a
// search ran, the search, its steps and its end. Keys come in a fixed
// order, with no spaces, so the same input always gives the same bytes.
void writeStepLog(Output& file, const SearchSteps& search);
