// The page that plays the search step by step: one self-contained HTML file
// holding the laid-out picture, the step log, and the page's own style and
// script.
#pragma once

#include "graphviz.h"
#include "search_steps.h"
#include "streams.h"

// Writes the page of graph and of the search, when one ran, laying out the
// picture with dot. Throws IoError when dot fails ("cannot draw SUBJECT"),
// std::bad_alloc when the page does not fit in memory.
void writePage(Output& file, const EnteredGraph& graph, const SearchSteps& search,
               const DotProgram& dot, const char* subject);
