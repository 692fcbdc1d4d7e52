// The page that plays the search step by step: one self-contained HTML file
// holding the picture, the step log, and the page's own style and script.
#pragma once

#include "search_steps.h"
#include "streams.h"

// Writes the page of graph and of the search, when one ran. Throws
// std::bad_alloc when its layout does not fit in memory.
void writePage(Output& file, const SearchSteps& search);
