#pragma once
// How a PC attribute byte looks on a terminal: the colour pair, bold, blink
// and reverse that stand for it, for the three kinds of terminal we meet.
#include <cstdint>

namespace kt3 {

enum class ColourDepth {
    Monochrome,  // no colours: bright foregrounds bold, light backgrounds reversed
    Eight,       // eight colours: bright foregrounds bold
    Sixteen,     // sixteen colours or more: every PC colour as itself
};

struct CellStyle {
    short pair = 0;  // colour pair; 0 is light grey on black (see pairColours)
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

struct PairColours {
    short foreground = 7;
    short background = 0;
    friend bool operator==(const PairColours&, const PairColours&) = default;
};

// The terminal colour number (ANSI order: red before blue) of a PC colour
// 0..15 (blue before red).
short terminalColour(int pcColour);

CellStyle cellStyle(std::uint8_t attribute, ColourDepth depth);

// The pairs 1..pairCount(depth) that cellStyle uses, and their colours. Pair
// 0, which curses keeps for the terminal's defaults, is used for light grey
// on black alone, and only on eight colours, where 64 pairs are needed and
// curses offers 1..63.
int pairCount(ColourDepth depth);
PairColours pairColours(int pair, ColourDepth depth);

}  // namespace kt3
