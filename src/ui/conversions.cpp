/*
 * Takes bytes and words apart and turns them into hexadecimal or decimal text and back, with plain
 * functions that share no state. Reading text comes in two kinds: hexToByte and decimalToNumber
 * accept whatever characters they get and wrap on overflow, while parseHexByte, parseDecimal and
 * parseDecimalInRange go through parseUnsigned and return nullopt for a text they cannot
 * represent.
 */
#include "ui/conversions.h"

#include <algorithm>
#include <array>

namespace kt3 {

namespace {
constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
}

std::uint8_t testBit(std::uint8_t b, int n) {
    return static_cast<std::uint8_t>((b >> n) & 1);
}

void setBit(int n, bool on, std::uint8_t& b) {
    // For n from 8 to 31 the cast leaves a mask of 0, so b keeps its value.
    const auto mask = static_cast<std::uint8_t>(1u << n);
    b = on ? static_cast<std::uint8_t>(b | mask) : static_cast<std::uint8_t>(b & ~mask);
}

void setNibble(bool high, std::uint8_t v, std::uint8_t& b) {
    // Without the clamp a low v of 18 (0x12) would spill into the high nibble.
    v = std::min<std::uint8_t>(v, 15);
    b = high ? static_cast<std::uint8_t>((b & 0x0F) | (v << 4))
             : static_cast<std::uint8_t>((b & 0xF0) | v);
}

std::uint8_t highNibble(std::uint8_t b) {
    return static_cast<std::uint8_t>((b >> 4) & 15);
}
std::uint8_t lowNibble(std::uint8_t b) {
    return static_cast<std::uint8_t>(b & 15);
}
std::uint8_t lowByte(std::uint16_t w) {
    return static_cast<std::uint8_t>(w & 0xFF);
}
std::uint8_t highByte(std::uint16_t w) {
    return static_cast<std::uint8_t>(w >> 8);
}

std::uint8_t hexDigitValue(char c) {
    const auto u = static_cast<std::uint8_t>(c);
    // ':' is the character after '9'. 'F' gives 70 - 55 = 15, but a lower-case 'a' gives 97 - 55 =
    // 42, so upper case is a precondition.
    return static_cast<std::uint8_t>(u < ':' ? u - 48 : u - 55);
}

char hexDigitChar(std::uint8_t v) {
    return kHexDigits[v & 15];
}

std::uint8_t hexToByte(std::string_view s) {
    std::uint8_t value = 0;
    // The cast drops the older digits: "1A2" goes through 1 and 26 to 418, which is cut to 162
    // (0xA2).
    for (char c : s) value = static_cast<std::uint8_t>(value * 16 + hexDigitValue(c));
    return value;
}

std::string byteToHex(std::uint8_t b) {
    return {hexDigitChar(highNibble(b)), hexDigitChar(lowNibble(b))};
}

void byteToDecimal(std::uint8_t b, std::string& s, std::uint8_t& digits) {
    s = std::to_string(b);
    digits = static_cast<std::uint8_t>(s.size());
}

std::uint16_t decimalToNumber(std::string_view s, int n) {
    // A negative n becomes 0 before the conversion; as a size_t it would be huge and count the
    // whole text.
    const std::size_t count = std::min(s.size(), static_cast<std::size_t>(std::max(n, 0)));
    std::uint16_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = static_cast<std::uint16_t>(value * 10 + (static_cast<std::uint8_t>(s[i]) - 48));
    return value;
}

namespace {
std::optional<unsigned> digitValue(char c, unsigned base) {
    unsigned v = 0;
    if (c >= '0' && c <= '9')
        v = static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'F')
        v = static_cast<unsigned>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
        v = static_cast<unsigned>(c - 'a' + 10);
    else
        return std::nullopt;
    // Turns away 'A' to 'F' when the base is 10.
    if (v >= base) return std::nullopt;
    return v;
}

std::optional<unsigned> parseUnsigned(std::string_view s, unsigned base, unsigned largest) {
    if (s.empty()) return std::nullopt;
    unsigned value = 0;
    for (char c : s) {
        const auto d = digitValue(c, base);
        // The limit is tested before multiplying, so value cannot overflow. With largest 255 in
        // base 16, "FF" passes (15 is not above 240 / 16 = 15) and "100" stops at its last digit
        // (16 is above 15). largest must be no smaller than a digit, or the subtraction would
        // wrap.
        if (!d || value > (largest - *d) / base) return std::nullopt;
        value = value * base + *d;
    }
    return value;
}
}  // namespace

std::optional<std::uint8_t> parseHexByte(std::string_view s) {
    const auto v = parseUnsigned(s, 16, 0xFF);
    if (!v) return std::nullopt;
    return static_cast<std::uint8_t>(*v);
}

std::optional<std::uint16_t> parseDecimal(std::string_view s) {
    const auto v = parseUnsigned(s, 10, 0xFFFF);
    if (!v) return std::nullopt;
    return static_cast<std::uint16_t>(*v);
}

std::optional<std::uint16_t> parseDecimalInRange(std::string_view s, std::uint16_t min,
                                                 std::uint16_t max) {
    const auto v = parseDecimal(s);
    if (!v || *v < min || *v > max) return std::nullopt;
    return v;
}

std::string rightAligned(int value, int columns) {
    std::string text = std::to_string(value);
    // Compared as int, so a negative columns adds no blanks; 42 in 5 columns gets three.
    if (static_cast<int>(text.size()) < columns)
        text.insert(0, static_cast<std::size_t>(columns) - text.size(), ' ');
    return text;
}

}  // namespace kt3
