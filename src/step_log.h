// The step log: the graph and every step of the search, as JSON Lines.
#pragma once

#include "search_steps.h"
#include "streams.h"

// Writes the log, one object a line: the graph, its edges, and when a
// search ran, the search, its steps and its end. Keys come in a fixed
// order, with no spaces, so the same input always gives the same bytes.
void writeStepLog(Output& file, const SearchSteps& search);
