#pragma once
// An abbreviated number: a channel, a relay code and a call code.
#include <cstdint>
#include <string>

namespace kt3 {

inline constexpr std::uint8_t kNoChannel = 0xFF;

struct ShortNumber {
    bool defined = false;
    std::uint8_t channel = 0;  // kNoChannel = none
    std::string relayCode;     // five characters, a digit at each variable relay position, "F" else
    std::string callCode;      // likewise for the call sequence
    std::uint8_t relayWidth = 0;   // variable tones of the relay sequence (width of symbol "R")
    std::uint8_t callWidth = 0;    // variable tones of the call sequence (width of symbol "A")
    std::uint8_t relayDigits = 0;  // characters of relayCode other than "F"
    std::uint8_t callDigits = 0;

    friend bool operator==(const ShortNumber&, const ShortNumber&) = default;
};

}  // namespace kt3
