// Bits, nibbles, hexadecimal and decimal text.
#include "ui/conversions.h"

#include <gtest/gtest.h>

namespace kt3 {
namespace {

TEST(Conversions, BitsAndNibbles) {
    EXPECT_EQ(testBit(0x80, 7), 1);
    EXPECT_EQ(testBit(0x80, 0), 0);
    EXPECT_EQ(testBit(0x05, 2), 1);
    std::uint8_t b = 0x10;
    // Step by step: 0x10 gains bit 0 and is 0x11, loses bit 4 and is 0x01, then gains bit 7 and is
    // 0x81.
    setBit(0, true, b);
    setBit(4, false, b);
    setBit(7, true, b);
    EXPECT_EQ(b, 0x81);
    b = 0x3C;
    // true selects the high nibble. 20 does not fit in four bits and is held at 15, giving F;
    // keeping only its low bits would give 4 and the byte 0x4C.
    setNibble(true, 20, b);
    EXPECT_EQ(b, 0xFC);
    b = 0x3C;
    setNibble(false, 5, b);
    EXPECT_EQ(b, 0x35);
    EXPECT_EQ(highNibble(0xA7), 0x0A);
    EXPECT_EQ(lowNibble(0xA7), 0x07);
    EXPECT_EQ(lowByte(0xB7F0), 0xF0);
    EXPECT_EQ(highByte(0xB7F0), 0xB7);
}

TEST(Conversions, Hexadecimal) {
    EXPECT_EQ(hexDigitValue('0'), 0);
    EXPECT_EQ(hexDigitValue('9'), 9);
    EXPECT_EQ(hexDigitValue('A'), 10);
    EXPECT_EQ(hexDigitValue('F'), 15);
    EXPECT_EQ(hexDigitChar(9), '9');
    EXPECT_EQ(hexDigitChar(14), 'E');
    EXPECT_EQ(hexToByte("1A"), 26);
    // 0x1FF is 511, and 511 modulo 256 is 255. Clipping to a byte would give the same, so the "ff"
    // case further down is the one that shows the wrapping.
    EXPECT_EQ(hexToByte("1FF"), 255);
    EXPECT_EQ(hexToByte(""), 0);
    // Lower case is no digit: "a" reads as 97 - 55 = 42, so "1a" is 16 + 42.
    EXPECT_EQ(hexDigitValue('a'), 42);
    EXPECT_EQ(hexToByte("1a"), 58);
    EXPECT_EQ(byteToHex(255), "FF");
    EXPECT_EQ(byteToHex(0x0A), "0A");
    EXPECT_EQ(byteToHex(0), "00");
}

TEST(Conversions, Decimal) {
    struct Case {
        std::uint8_t value;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"}, Case{7, "7"}, Case{42, "42"}, Case{200, "200"}}) {
        // The old content has to be replaced, not added to, and the digit count has to match the
        // new length with no leading zeros.
        std::string s = "old";
        std::uint8_t digits = 0;
        byteToDecimal(c.value, s, digits);
        EXPECT_EQ(s, c.text);
        EXPECT_EQ(digits, s.size());
    }
    EXPECT_EQ(decimalToNumber("007", 3), 7);
    // The second argument limits how many characters are read: none of "12" gives 0, and two of
    // "123" give 12.
    EXPECT_EQ(decimalToNumber("12", 0), 0);
    EXPECT_EQ(decimalToNumber("123", 2), 12);
    EXPECT_EQ(decimalToNumber("200", 3), 200);
    EXPECT_EQ(decimalToNumber("65536", 5), 0);  // kept modulo 65536
    EXPECT_EQ(decimalToNumber("9", 4), 9);      // no reading past the text
}

// The unchecked readings wrap or misread what they are not made for; the
// checked ones say so instead.
TEST(Conversions, CheckedReadingsRefuseWhatIsNoNumber) {
    // Each 'f' counts as 102 - 55 = 47, so the sum is 47 * 16 + 47 = 799, and 799 modulo 256 is
    // 31, or 0x1F.
    EXPECT_EQ(hexToByte("ff"), 0x1F);  // what the unchecked reading gives
    EXPECT_EQ(parseHexByte("ff"), 0xFF);
    EXPECT_EQ(parseHexByte("1A"), 0x1A);
    EXPECT_EQ(parseHexByte("0"), 0);
    // One or two digits make the whole text: a third digit, a space, a sign or a prefix is
    // refused, and so is an empty text.
    for (std::string_view bad : {"", "1FF", "G", "1 ", "-1", "0x1"})
        EXPECT_FALSE(parseHexByte(bad).has_value()) << bad;

    EXPECT_EQ(decimalToNumber("70000", 5), 70000 % 65536);  // wraps
    EXPECT_EQ(parseDecimal("007"), 7);
    EXPECT_EQ(parseDecimal("65535"), 65535);
    for (std::string_view bad : {"", "65536", "70000", "12a", " 1", "+1"})
        EXPECT_FALSE(parseDecimal(bad).has_value()) << bad;

    // The upper bound itself is accepted; 0 and 201 are the nearest values outside the range.
    EXPECT_EQ(parseDecimalInRange("200", 1, 200), 200);
    EXPECT_FALSE(parseDecimalInRange("0", 1, 200).has_value());
    EXPECT_FALSE(parseDecimalInRange("201", 1, 200).has_value());
}

}  // namespace
}  // namespace kt3
