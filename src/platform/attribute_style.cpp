#include "platform/attribute_style.h"

#include <array>

namespace kt3 {

namespace {

// PC colour order is blue, green, red in bits 0..2; the terminal's is red,
// green, blue.
constexpr std::array<short, 8> kTerminalColours = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kGreyOnBlack = 0 * 8 + 7;

// On eight colours the pair of (foreground, background) is background * 8 +
// foreground, except that light grey on black, the terminal's default,
// trades places with black on black so that it falls on pair 0.
int eightColourPair(int foreground, int background) {
    const int p = background * 8 + foreground;
    return p == kGreyOnBlack ? 0 : p == 0 ? kGreyOnBlack : p;
}

}  // namespace

short terminalColour(int pcColour) {
    const int c = pcColour & 0x0F;
    return static_cast<short>(kTerminalColours[static_cast<std::size_t>(c & 7)] + (c & 8));
}

CellStyle cellStyle(std::uint8_t attribute, ColourDepth depth) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    CellStyle style;
    style.blink = (attribute & 0x80) != 0;
    switch (depth) {
        case ColourDepth::Sixteen:
            style.pair = static_cast<short>(1 + background * 16 + foreground);
            break;
        case ColourDepth::Eight:
            style.pair = static_cast<short>(eightColourPair(foreground & 7, background));
            style.bold = (foreground & 8) != 0;
            break;
        case ColourDepth::Monochrome:
            style.bold = (foreground & 8) != 0;
            style.reverse = background != 0;
            break;
    }
    return style;
}

int pairCount(ColourDepth depth) {
    switch (depth) {
        case ColourDepth::Sixteen:
            return 16 * 8;
        case ColourDepth::Eight:
            return 8 * 8 - 1;
        case ColourDepth::Monochrome:
            return 0;
    }
    return 0;
}

PairColours pairColours(int pair, ColourDepth depth) {
    int foreground = 7;
    int background = 0;
    if (depth == ColourDepth::Sixteen && pair >= 1) {
        foreground = (pair - 1) % 16;
        background = (pair - 1) / 16;
    } else if (depth == ColourDepth::Eight) {
        const int p = eightColourPair(pair % 8, pair / 8);  // the swap is its own inverse
        foreground = p % 8;
        background = p / 8;
    }
    return {terminalColour(foreground), terminalColour(background)};
}

}  // namespace kt3
