/*
 * Checks how a text attribute byte becomes a curses colour pair plus bold, blink and reverse flags
 * at three colour depths. The sixteen- and eight-colour tests walk attributes 0 to 127, so bit 7
 * stays clear, and send the pair from cellStyle back through pairColours to compare it with
 * terminalColour. The monochrome test compares whole styles from a short table.
 */
#include "platform/attribute_style.h"

#include <gtest/gtest.h>

#include <set>

using namespace kt3;

namespace {

TEST(AttributeStyle, PcColoursInTerminalOrder) {
    // black blue green cyan red magenta brown grey, then the bright ones
    const short expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    // The table swaps bits 0 and 2 and keeps the others: colour 3 (0011) gives 6 (0110), colour 12
    // (1100) gives 9 (1001).
    for (int c = 0; c < 16; ++c) EXPECT_EQ(terminalColour(c), expected[c]) << c;
}

TEST(AttributeStyle, SixteenColoursGiveEachAttributeItsOwnPair) {
    std::set<short> pairs;
    for (int a = 0; a < 128; ++a) {
        const CellStyle s = cellStyle(static_cast<std::uint8_t>(a), ColourDepth::Sixteen);
        EXPECT_FALSE(s.bold || s.blink || s.reverse) << a;
        ASSERT_GE(s.pair, 1);
        ASSERT_LE(s.pair, pairCount(ColourDepth::Sixteen));
        pairs.insert(s.pair);
        const PairColours expected{terminalColour(a & 0x0F), terminalColour((a >> 4) & 7)};
        EXPECT_EQ(pairColours(s.pair, ColourDepth::Sixteen), expected) << a;
    }
    EXPECT_EQ(pairs.size(), 128u);
    EXPECT_TRUE(cellStyle(0x9E, ColourDepth::Sixteen).blink);
    // 0x9E is 0x1E with bit 7 set, so the pair must not change.
    EXPECT_EQ(cellStyle(0x9E, ColourDepth::Sixteen).pair,
              cellStyle(0x1E, ColourDepth::Sixteen).pair);
}

TEST(AttributeStyle, EightColoursMakeBrightForegroundsBold) {
    std::set<short> pairs;
    for (int a = 0; a < 128; ++a) {
        const CellStyle s = cellStyle(static_cast<std::uint8_t>(a), ColourDepth::Eight);
        EXPECT_EQ(s.bold, (a & 0x08) != 0) << a;
        ASSERT_GE(s.pair, 0);
        ASSERT_LE(s.pair, pairCount(ColourDepth::Eight));
        pairs.insert(s.pair);
        const PairColours expected{terminalColour(a & 0x07), terminalColour((a >> 4) & 7)};
        EXPECT_EQ(pairColours(s.pair, ColourDepth::Eight), expected) << a;
    }
    // Bit 3 goes into bold, not into the pair, so attributes fold in twos: 0x07 and 0x0F share
    // pair 0.
    EXPECT_EQ(pairs.size(), 64u);
    EXPECT_EQ(cellStyle(0x07, ColourDepth::Eight).pair, 0);  // curses' own pair 0
    EXPECT_EQ(cellStyle(0x0F, ColourDepth::Eight).pair, 0);
}

TEST(AttributeStyle, MonochromeUsesBoldReverseAndBlink) {
    const struct {
        std::uint8_t attr;
        CellStyle style;
    } cases[] = {
        {0x07, {0, false, false, false}},
        {0x0F, {0, true, false, false}},
        {0x70, {0, false, false, true}},
        {0xF0, {0, false, true, true}},  // background 15 folds onto 7, bit 7 blinks
        {0x8F, {0, true, true, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cellStyle(c.attr, ColourDepth::Monochrome), c.style) << int(c.attr);
}

}  // namespace
