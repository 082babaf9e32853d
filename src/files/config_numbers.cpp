/*
 * Parses configuration text into bytes in one forward pass. readNumbers skips blanks while
 * counting lines, converts the first word of a line with lowByteOf and jumps to the next line;
 * readConfigNumbers wraps it to make the change to the image all or nothing and to settle the
 * bytes a short text does not reach.
 */
#include "files/config_numbers.h"

#include <optional>

namespace kt3 {

namespace {

constexpr char kDosEndOfFile = '\x1A';

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t' || isLineEnd(c);
}
bool endsWord(char c) {
    return isBlank(c) || c == kDosEndOfFile;
}

// Past the line end at pos: CR LF, LF alone or CR alone.
std::size_t pastLineEnd(std::string_view text, std::size_t pos) {
    // CR LF is one line end; taken as two, it would double the line numbers reported. At the last
    // character substr simply returns one character.
    return text.substr(pos, 2) == "\r\n" ? pos + 2 : pos + 1;
}

int digitValue(char c, bool hexadecimal) {
    if (c >= '0' && c <= '9') return c - '0';
    if (!hexadecimal) return -1;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The low 8 bits of the integer a word spells, or nothing when it is no
// integer. Only the low 8 bits are kept, so a number of any length is read.
std::optional<std::uint8_t> lowByteOf(std::string_view word) {
    std::size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    const bool hexadecimal = i < word.size() && word[i] == '$';
    if (hexadecimal) ++i;
    // A sign, a "$" or both without a digit after them spell no number.
    if (i == word.size()) return std::nullopt;
    unsigned value = 0;
    for (; i < word.size(); ++i) {
        const int digit = digitValue(word[i], hexadecimal);
        if (digit < 0) return std::nullopt;
        // Masking at each step cannot change the result, as higher bits never flow down into the
        // low 8, and it keeps value from overflowing: "300" goes 3, 30, 300 & 255 = 44.
        value = (value * (hexadecimal ? 16U : 10U) + static_cast<unsigned>(digit)) & 0xFFU;
    }
    // Two's complement in 8 bits: "-1" gives 256 - 1 = 255. The mask matters for "-0", where 256
    // must become 0.
    return static_cast<std::uint8_t>(negative ? (0x100U - value) & 0xFFU : value);
}

}  // namespace

ConfigNumbersResult readNumbers(std::string_view text, std::span<std::uint8_t> into) {
    // Cut before parsing, so the mark also counts inside the ignored rest of a line.
    if (const std::size_t end = text.find(kDosEndOfFile); end != std::string_view::npos)
        text = text.substr(0, end);

    ConfigNumbersResult result;
    std::size_t line = 1;
    std::size_t pos = 0;
    // Tested before the next word is looked at, so a bad line after the last wanted number is not
    // reported.
    while (result.numbersRead < into.size()) {
        while (pos < text.size() && isBlank(text[pos])) {
            if (!isLineEnd(text[pos])) {
                ++pos;
                continue;
            }
            pos = pastLineEnd(text, pos);
            ++line;
        }
        if (pos == text.size()) break;

        std::size_t wordEnd = pos;
        while (wordEnd < text.size() && !endsWord(text[wordEnd])) ++wordEnd;
        const auto value = lowByteOf(text.substr(pos, wordEnd - pos));
        if (!value) {
            result.badLine = line;
            return result;
        }
        into[result.numbersRead++] = *value;

        // What follows the first word is skipped: "12 abc" stores 12. "12abc" is a single word and
        // was refused above.
        pos = text.find_first_of("\r\n", wordEnd);
        if (pos == std::string_view::npos) break;
        pos = pastLineEnd(text, pos);
        ++line;
    }
    return result;
}

ConfigNumbersResult readConfigNumbers(std::string_view text, EepromImage& image,
                                      MissingNumbers missing) {
    // Into a copy, so that a bad line changes nothing.
    EepromImage read = image;
    const ConfigNumbersResult result = readNumbers(text, read.bytes());
    if (!result.ok()) return result;
    if (missing == MissingNumbers::readAsZero)
        for (std::size_t k = result.numbersRead; k < kImageSize; ++k) read.bytes()[k] = 0;
    image = read;
    return result;
}

}  // namespace kt3
