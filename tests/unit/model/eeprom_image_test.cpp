/*
 * Checks the byte store the codec works on: its address window, its range checks, and its bit,
 * nibble and word accessors. Values are written through one accessor and mostly read back through
 * another, so that a disagreement between the two shows.
 */
#include "model/eeprom_image.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kt3 {
namespace {

TEST(EepromImage, CoversExactlyTheConfigurationAddresses) {
    EepromImage image;
    EXPECT_EQ(kImageSize, 2560u);
    image.setByte(0xAE00, 1);
    image.setByte(0xB7FF, 2);
    EXPECT_EQ(image.bytes().front(), 1);
    EXPECT_EQ(image.bytes().back(), 2);

    // Compared again after the throwing calls: a setter that wrote before its range check would
    // show there.
    const EepromImage before = image;
    EXPECT_THROW(image.byte(0xADFF), std::out_of_range);
    EXPECT_THROW(image.setByte(0xB800, 0), std::out_of_range);
    EXPECT_THROW(image.setBit(0xB800, 0, true), std::out_of_range);
    EXPECT_THROW(image.setNibble(0xADFF, Half::lo, 1), std::out_of_range);
    // The address is valid here; bit number 8 is what lies out of range.
    EXPECT_THROW(image.bit(0xB000, 8), std::out_of_range);
    // A word that would straddle the end writes neither byte.
    EXPECT_THROW(image.setWord(0xB7FF, 0x1234), std::out_of_range);
    EXPECT_THROW(image.word(0xB7FF), std::out_of_range);
    EXPECT_EQ(image, before);
}

TEST(EepromImage, BitsNibblesAndWordsChangeOnlyTheirOwnPlace) {
    EepromImage image;
    image.setByte(0xB000, 0xA5);
    // 0xA5 with bit 1 set is 0xA7; clearing bit 7 then leaves 0x27.
    image.setBit(0xB000, 1, true);
    image.setBit(0xB000, 7, false);
    EXPECT_EQ(image.byte(0xB000), 0x27);
    EXPECT_TRUE(image.bit(0xB000, 0));
    EXPECT_FALSE(image.bit(0xB000, 3));

    image.setNibble(0xB000, Half::hi, 0xC);
    EXPECT_EQ(image.byte(0xB000), 0xC7);
    image.setNibble(0xB000, Half::lo, 99);  // above 15: stored as 15
    EXPECT_EQ(image.byte(0xB000), 0xCF);
    EXPECT_EQ(image.nibble(0xB000, Half::hi), 0xC);

    image.setWord(0xB001, 0x11A0);  // big-endian
    EXPECT_EQ(image.byte(0xB001), 0x11);
    EXPECT_EQ(image.byte(0xB002), 0xA0);
    EXPECT_EQ(image.word(0xB001), 0x11A0);
    EXPECT_EQ(image.byte(0xB000), 0xCF);
    EXPECT_EQ(image.byte(0xB003), 0);
}

}  // namespace
}  // namespace kt3
