// The page that plays the search step by step: one self-contained HTML file
// holding the picture, the step log, and the page's own style and script.
#pragma once

#include <string_view>

#include "search_steps.h"
#include "streams.h"

// The page's first line, and how its title ends: together they mark a file
// as one of this program's pages (file_contents.h), as they have since the
// first. Both are read from the page's HTML.
std::string_view pageOpening();   // <!DOCTYPE html> and its line end
std::string_view pageTitleEnd();  // " - dfs-paths", which ends its title

// Writes the page of graph and of the search, when one ran. Throws
// std::bad_alloc when its layout does not fit in memory.
void writePage(Output& file, const SearchSteps& search);
