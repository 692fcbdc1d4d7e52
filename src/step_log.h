// The step log: the graph and every step of the search, as JSON Lines.
#pragma once

#include "search_steps.h"
#include "streams.h"

// Writes the log's objects, one after another with separator between them:
// the graph, its edges, and when a search ran, the search, its steps and
// its end. Keys come in a fixed order, with no spaces, so the same input
// always gives the same bytes.
void writeStepObjects(Output& file, const SearchSteps& search, const char* separator);

// Writes the log: its objects, each on a line of its own.
void writeStepLog(Output& file, const SearchSteps& search);
