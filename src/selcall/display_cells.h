#pragma once
// The cells of a display layout as the set shows them: each symbol's glyph
// in the display's own colours, light on black, among the black-on-white
// text of the windows around them.
#include <cstddef>

#include "model/display_symbol.h"
#include "ui/framed_window.h"

namespace kt3 {

// Cells 1..count of the line from the cursor on, then the window's colours
// back for what follows.
void writeDisplayCells(FramedWindow& window, const DisplayLine& line, const SymbolTable& symbols,
                       std::size_t count);

}  // namespace kt3
