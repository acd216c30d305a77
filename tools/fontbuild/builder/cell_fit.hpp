// Fits a glyph from the source font's character cell into the 8 × 12 cell, baselines aligned.
#pragma once

#include "dos_glyphs.hpp"
#include "pcf_font.hpp"

namespace orvex::fontbuild {

// `rows` is a glyph in a cell with `ascent` rows above the baseline and `descent` below. Rows are
// taken away above the baseline while there are more than 10, and below it while there are more
// than 2: the outermost row when it is empty, else the empty row nearest to it (so an accent
// keeps its shape and moves one row closer to its letter), else the outermost row is merged into
// its neighbour. Missing rows are added empty.
Glyph FitToCell(const CellRows& rows, int ascent, int descent);

}  // namespace orvex::fontbuild
