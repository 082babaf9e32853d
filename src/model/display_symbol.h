#pragma once
// The symbols of the set's 16-cell display line.
#include <cstdint>

#include "model/numbered_array.h"

namespace kt3 {

// Symbol codes, the index of each symbol in Settings::symbolTable.
inline constexpr std::uint8_t kSymbolSpace = 1;
inline constexpr std::uint8_t kSymbolFieldStrength = 2;  // up arrow
inline constexpr std::uint8_t kSymbolChannel = 3;        // "C"
inline constexpr std::uint8_t kSymbolLoudspeaker = 4;    // "H"
inline constexpr std::uint8_t kSymbolCallCode = 5;       // "A"
inline constexpr std::uint8_t kSymbolRelayCode = 6;      // "R"
inline constexpr std::uint8_t kSymbolIndications = 7;    // "M"
inline constexpr std::uint8_t kSymbolInCom = 8;          // down arrow
inline constexpr std::uint8_t kSymbolHorn = 9;           // "K"
inline constexpr std::uint8_t kSymbolInterface = 10;     // "I", telephone display only
inline constexpr std::uint8_t kSymbolSubscriber = 11;    // "a", telephone display only

inline constexpr std::size_t kDisplayCells = 16;
inline constexpr std::size_t kSymbolCount = 11;

struct DisplaySymbol {
    char glyph = ' ';        // CP437
    std::uint8_t width = 0;  // cells
    bool mandatory = false;  // the display editor refuses to finish without it
    bool used = false;       // already placed in the display being built

    friend bool operator==(const DisplaySymbol&, const DisplaySymbol&) = default;
};

using SymbolTable = NumberedArray<DisplaySymbol, kSymbolCount>;
using DisplayLine = NumberedArray<std::uint8_t, kDisplayCells>;

// The table as the program starts: glyphs, initial widths (0 for the four
// whose width comes from the image) and mandatory flags, nothing used.
inline constexpr SymbolTable kStartupSymbolTable{{{
    {' ', 1, false, false},
    {'\x18', 1, false, false},
    {'C', 0, false, false},
    {'H', 1, true, false},
    {'A', 0, false, false},
    {'R', 0, false, false},
    {'M', 3, true, false},
    {'\x19', 1, false, false},
    {'K', 1, false, false},
    {'I', 1, true, false},
    {'a', 0, true, false},
}}};

}  // namespace kt3
