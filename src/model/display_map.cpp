/*
 * Converts between the start nibbles and widths of the image and the two lines of symbol codes.
 * Decoding blanks both lines, lays the standard symbols, copies that line to the telephone one and
 * lays the telephone symbols over it. Encoding searches each line for a symbol's first cell and
 * stores only that. Nibbles count cells from 0, the lines from 1, hence the plus and minus 1 on
 * either side.
 */
#include "model/display_map.h"

#include <optional>

#include "model/image_map.h"

namespace kt3 {

namespace {

using image_map::SymbolPlace;

void place(DisplayLine& line, unsigned firstCell, unsigned width, std::uint8_t code) {
    // A width of 0 places nothing; a start nibble of 15 with width 3 fills cell 16 alone.
    for (unsigned cell = firstCell; cell < firstCell + width && cell <= kDisplayCells; ++cell)
        line[cell] = code;
}

unsigned widthOf(const EepromImage& image, const SymbolPlace& symbol) {
    return symbol.widthByte != 0 ? image.byte(symbol.widthByte) : 1U;
}

unsigned nibbleOf(const EepromImage& image, const SymbolPlace& symbol) {
    return image.nibble(symbol.position.address, symbol.position.half);
}

std::optional<unsigned> firstCell(const DisplayLine& line, std::uint8_t code) {
    for (unsigned cell = 1; cell <= kDisplayCells; ++cell)
        if (line[cell] == code) return cell;
    return std::nullopt;
}

}  // namespace

void decodeDisplays(const EepromImage& image, Settings& settings) {
    settings.standardDisplay.items.fill(kSymbolSpace);
    settings.telephoneDisplay.items.fill(kSymbolSpace);

    const unsigned indications = nibbleOf(image, image_map::kStandardSymbols.front());
    for (const SymbolPlace& symbol : image_map::kStandardSymbols) {
        const unsigned start = nibbleOf(image, symbol);
        // Sharing the start of "M" means absent: with "M" at nibble 4, a flagged symbol also
        // holding 4 is skipped, or it would overwrite cell 5.
        if (symbol.absentAtIndications && start == indications) continue;
        place(settings.standardDisplay, start + 1, widthOf(image, symbol), symbol.code);
    }

    // The telephone display shows the standard one, but never the call code.
    for (std::size_t cell = 1; cell <= kDisplayCells; ++cell) {
        const std::uint8_t code = settings.standardDisplay[cell];
        settings.telephoneDisplay[cell] = code == kSymbolCallCode ? kSymbolSpace : code;
    }
    // Has to follow the copy, which would otherwise erase these symbols.
    for (const SymbolPlace& symbol : image_map::kTelephoneSymbols)
        place(settings.telephoneDisplay, nibbleOf(image, symbol) + 1, widthOf(image, symbol),
              symbol.code);
}

void encodeDisplayPositions(const Settings& settings, EepromImage& image) {
    // The first entry is "M": its value marks the absent one-cell symbols.
    unsigned indications = 15;
    for (const SymbolPlace& symbol : image_map::kStandardSymbols) {
        const auto cell = firstCell(settings.standardDisplay, symbol.code);
        const unsigned value = cell ? *cell - 1 : symbol.absentAtIndications ? indications : 15;
        // Must be set before the flagged symbols are reached, since decoding compares them with
        // this same nibble; "M" first found in cell 5 gives 4.
        if (symbol.code == kSymbolIndications) indications = value;
        image.setNibble(symbol.position.address, symbol.position.half, value);
    }
    for (const SymbolPlace& symbol : image_map::kTelephoneSymbols) {
        const auto cell = firstCell(settings.telephoneDisplay, symbol.code);
        image.setNibble(symbol.position.address, symbol.position.half, cell ? *cell - 1 : 15);
    }
}

}  // namespace kt3
