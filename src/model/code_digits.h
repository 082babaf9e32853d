#pragma once
// Code digits as the codec converts them: a nibble in the image, an upper-case
// hexadecimal character in the settings ("F", the nibble 15, is no digit).
// Used by the codec only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/eeprom_image.h"
#include "model/image_map.h"

namespace kt3::code_digits {

constexpr char digitCharacter(unsigned nibble) {
    return "0123456789ABCDEF"[nibble & 0x0F];
}

// "0"-"9" give 0-9 and "A"-"F" give 10-15; any other character (a blank of
// a never-decoded code, a lower-case letter) is stored as no digit.
constexpr unsigned digitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return 15;
}

inline std::uint8_t countDigits(std::string_view code) {
    return static_cast<std::uint8_t>(
        std::count_if(code.begin(), code.end(), [](char c) { return c != kNoTone; }));
}

// The characters of the nibbles at `base` + each place's offset.
inline std::string readCode(const EepromImage& image, std::size_t base,
                            std::span<const image_map::NibblePlace> places) {
    std::string code;
    for (const auto& place : places)
        code += digitCharacter(image.nibble(base + place.address, place.half));
    return code;
}

// Writes character k of `code` to place k; a position the code does not
// reach is written as no digit.
inline void writeCode(EepromImage& image, std::size_t base,
                      std::span<const image_map::NibblePlace> places, std::string_view code) {
    for (std::size_t k = 0; k < places.size(); ++k) {
        const unsigned value = k < code.size() ? digitValue(code[k]) : 15;
        image.setNibble(base + places[k].address, places[k].half, value);
    }
}

}  // namespace kt3::code_digits
