#include "model/display_layout.h"

#include "model/display_map.h"
#include "model/eeprom_image.h"
#include "model/image_map.h"

#include <algorithm>
#include <array>
#include <span>

namespace kt3 {

namespace {

bool belongs(LayoutKind kind, std::uint8_t code) {
    const auto symbols = layoutSymbols(kind);
    return std::find(symbols.begin(), symbols.end(), code) != symbols.end();
}

// In telephone mode these cells show nothing of the standard layout: the
// telephone symbols may take them.
bool isFreeForTelephone(std::uint8_t code) {
    return code == kSymbolSpace || code == kSymbolCallCode;
}

void skipStandardSymbols(DisplayConstruction& construction) {
    while (construction.length < kDisplayCells &&
           !isFreeForTelephone(construction.buffer[construction.length + 1]))
        ++construction.length;
}

DisplayConstruction startLayout(LayoutKind kind, const Settings& settings) {
    DisplayConstruction construction;
    construction.kind = kind;
    construction.buffer.items.fill(kSymbolSpace);
    construction.symbols = settings.symbolTable;
    for (const std::uint8_t code : layoutSymbols(kind)) construction.symbols[code].used = false;
    return construction;
}

}  // namespace

std::span<const std::uint8_t> layoutSymbols(LayoutKind kind) {
    if (kind == LayoutKind::telephone) return kTelephoneLayoutSymbols;
    return kStandardLayoutSymbols;
}

DisplayConstruction startStandardLayout(const Settings& settings) {
    return startLayout(LayoutKind::standard, settings);
}

DisplayConstruction startTelephoneLayout(const Settings& settings) {
    DisplayConstruction construction = startLayout(LayoutKind::telephone, settings);
    construction.buffer = settings.standardDisplay;
    skipStandardSymbols(construction);
    return construction;
}

Placement placeSymbol(DisplayConstruction& construction, std::uint8_t code) {
    if (!belongs(construction.kind, code)) return Placement::notInLayout;
    DisplaySymbol& symbol = construction.symbols[code];
    const std::size_t first = construction.length + 1;
    if (code != kSymbolSpace && symbol.used) return Placement::alreadyUsed;
    if (construction.length + symbol.width > kDisplayCells) return Placement::tooLong;
    if (construction.kind == LayoutKind::telephone) {
        // The first cell is free: the construction always stops before a
        // standard symbol.
        for (std::size_t cell = first + 1; cell < first + symbol.width; ++cell)
            if (!isFreeForTelephone(construction.buffer[cell])) return Placement::notOverBlank;
    }

    symbol.used = true;
    for (std::size_t cell = first; cell < first + symbol.width; ++cell)
        construction.buffer[cell] = code;
    construction.length += symbol.width;
    if (construction.kind == LayoutKind::telephone) skipStandardSymbols(construction);
    construction.finished = construction.length == kDisplayCells;
    return Placement::placed;
}

std::optional<WidthRange> channelWidthRange(std::uint8_t channelDigits) {
    // A channel number below 10 may still be shown on two cells, and a
    // plan without channels may leave the number off altogether.
    constexpr std::array<WidthRange, 2> kAsked{{{0, 2}, {1, 2}}};
    if (channelDigits < kAsked.size()) return kAsked[channelDigits];
    return std::nullopt;
}

bool hasMandatorySymbols(const DisplayConstruction& construction) {
    const auto symbols = layoutSymbols(construction.kind);
    return std::all_of(symbols.begin(), symbols.end(), [&](std::uint8_t code) {
        const DisplaySymbol& symbol = construction.symbols[code];
        return !symbol.mandatory || symbol.used;
    });
}

DisplayLine finishedLayout(const DisplayConstruction& construction) {
    DisplayLine line = construction.buffer;
    for (std::size_t cell = construction.length + 1; cell <= kDisplayCells; ++cell) {
        // The image keeps only where "I" and "a" start: in the rest of the
        // line the set shows the standard layout, and so must the editor.
        const bool keep = construction.kind == LayoutKind::telephone &&
                          !isFreeForTelephone(construction.buffer[cell]);
        if (!keep) line[cell] = kSymbolSpace;
    }
    return line;
}

bool acceptLayout(const DisplayConstruction& construction, Settings& settings) {
    if (!hasMandatorySymbols(construction)) return false;
    DisplayLine& display = construction.kind == LayoutKind::telephone ? settings.telephoneDisplay
                                                                      : settings.standardDisplay;
    display = finishedLayout(construction);
    settings.symbolTable = construction.symbols;
    if (construction.kind == LayoutKind::standard) {
        // A channel number left out keeps no width: the image would place
        // that many "C" cells from its "absent" start, cell 16.
        DisplaySymbol& channel = settings.symbolTable[kSymbolChannel];
        if (!channel.used) channel.width = 0;
        followStandardLayout(settings);
    }
    return true;
}

void followStandardLayout(Settings& settings) {
    // The image keeps of the telephone line only where "I" and "a" start;
    // the rest is the standard line. Read it back the way a loading does.
    EepromImage image;
    encodeDisplayPositions(settings, image);
    for (const auto& symbol : image_map::kSymbolWidths)
        image.setByte(symbol.address, settings.symbolTable[symbol.code].width);
    Settings readBack = settings;
    decodeDisplays(image, readBack);
    settings.telephoneDisplay = readBack.telephoneDisplay;
}

}  // namespace kt3
