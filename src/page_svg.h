// The picture that the page plays the search on, as SVG of the program's
// own: every drawn vertex a group with the id vN, every edge one with the
// id eK (K its number in the step log), each carrying its meaning as a
// class and, for a page whose script does not run, the state it has at the
// end of the search as data-state. The groups are shared out among tiles
// and layers of a canvas, so that a browser works on what is in sight.
#pragma once

#include "layout.h"
#include "search_steps.h"
#include "streams.h"

// Writes the canvas's size, as attributes of its element.
void writeCanvasSize(Output& file, const ForestLayout& layout);

// Writes the tiles and layers of the canvas.
void writePageSvg(Output& file, const SearchSteps& search, const ForestLayout& layout);
