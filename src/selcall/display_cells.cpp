#include "selcall/display_cells.h"

#include "ui/screen.h"

namespace kt3 {

namespace {

// The set's display is amber on black; a monochrome screen has no amber.
constexpr ColourPair kDisplayColours{0, 6};
constexpr ColourPair kMonochromeDisplayColours{0, 15};

}  // namespace

void writeDisplayCells(FramedWindow& window, const DisplayLine& line, const SymbolTable& symbols,
                       std::size_t count) {
    Ui& ui = window.ui();
    setColours(ui, isMonochrome(ui) ? kMonochromeDisplayColours : kDisplayColours);
    for (std::size_t cell = 1; cell <= count && cell <= kDisplayCells; ++cell) {
        // A code no symbol has (nothing the editors write) shows as a blank.
        const std::uint8_t code = line[cell];
        writeChar(ui, SymbolTable::contains(code) ? symbols[code].glyph : ' ');
    }
    setColours(ui, ColourPair{window.background(), window.foreground()});
}

}  // namespace kt3
