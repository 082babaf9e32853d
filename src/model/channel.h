#pragma once
// One entry of the channel plan, fields in the order the channel editor and
// the report know them.
#include <cstdint>

namespace kt3 {

// Coarse part of a frequency that is not set.
inline constexpr std::uint16_t kNoFrequency = 0xFFFF;
// CTCSS number that is not chosen.
inline constexpr std::uint8_t kNoCtcss = 0xFF;

struct Channel {
    // Set by decoding when either frequency is set; the channel editor
    // recomputes it (both frequencies set). Never edited directly.
    bool defined = false;
    // The channel editor's answer to its deletion question (1 = OUI).
    std::uint8_t deleteAnswer = 0;
    std::uint8_t ctcssTx = 0;  // tone number 0..37, kNoCtcss = none chosen
    std::uint8_t ctcssRx = 0;
    bool ctcssTxOn = false;
    bool ctcssRxOn = false;
    std::uint8_t power = 0;  // 1 = 2,5 W, 2 = 5 W, 3 = 10 W, 4 = 25 W
    bool shiftQuartz = false;
    std::uint16_t txCoarse = 0;  // tenths of MHz (4501 = 450,1 MHz), kNoFrequency = not set
    std::uint16_t txFine = 0;    // rest below the tenth of MHz, units of 100 Hz, 0..999
    std::uint16_t rxCoarse = 0;
    std::uint16_t rxFine = 0;
    bool dtmfDialling = false;  // open dialling by DTMF (true) or CCIR (false)
    bool scanned = false;       // belongs to the scan list

    friend bool operator==(const Channel&, const Channel&) = default;
};

}  // namespace kt3
