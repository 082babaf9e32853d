#pragma once
// Bits, nibbles, hexadecimal and decimal text. Bits are numbered 0 (least
// significant) to 7; the high nibble is bits 4-7; hexadecimal digits are
// "0".."9" and upper-case "A".."F".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kt3 {

// 1 when bit n of b is set, else 0.
std::uint8_t testBit(std::uint8_t b, int n);
void setBit(int n, bool on, std::uint8_t& b);
// v clamped to 15 into the high or low nibble of b; the other nibble kept.
void setNibble(bool high, std::uint8_t v, std::uint8_t& b);
std::uint8_t highNibble(std::uint8_t b);
std::uint8_t lowNibble(std::uint8_t b);
std::uint8_t lowByte(std::uint16_t w);
std::uint8_t highByte(std::uint16_t w);

// c - 48 for digits, c - 55 otherwise ("A".."F" give 10..15); no check.
std::uint8_t hexDigitValue(char c);
// "0".."9", "A".."F" for 0..15.
char hexDigitChar(std::uint8_t v);
// The digits read as hexadecimal modulo 256: only the last two count.
std::uint8_t hexToByte(std::string_view s);
// Exactly two digits, high nibble first.
std::string byteToHex(std::uint8_t b);
// Decimal without leading zeros ("0" for 0) and its length 1..3.
void byteToDecimal(std::uint8_t b, std::string& s, std::uint8_t& digits);
// The first n characters of s read as decimal digits, modulo 65536; no check
// (callers allow only digits). n beyond the text counts its characters.
std::uint16_t decimalToNumber(std::string_view s, int n);
// Decimal with blanks before it up to `columns` characters, as the windows
// line numbers up; a longer number stands whole.
std::string rightAligned(int value, int columns);

// Checked readings, for texts that come from outside: nothing when s is
// empty, holds anything but digits, or is too large for the result.
// Hexadecimal digits may be in either case ("ff" is 255).
std::optional<std::uint8_t> parseHexByte(std::string_view s);
std::optional<std::uint16_t> parseDecimal(std::string_view s);
// The same, and nothing outside [min, max] either.
std::optional<std::uint16_t> parseDecimalInRange(std::string_view s, std::uint16_t min,
                                                 std::uint16_t max);

}  // namespace kt3
