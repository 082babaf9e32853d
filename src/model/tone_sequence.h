#pragma once
// The selective-call tone sequences: the set's identity, status, relay and
// call codes and the rest, each up to five tones of one standard.
#include <cstdint>
#include <string>

#include "model/numbered_array.h"

namespace kt3 {

// Tone standards (ToneStandard).
inline constexpr std::uint8_t kStandardCcir = 0;
inline constexpr std::uint8_t kStandardZvei1 = 1;
inline constexpr std::uint8_t kStandardZvei2 = 2;
inline constexpr std::uint8_t kStandardZvei3 = 3;
inline constexpr std::uint8_t kStandardEea = 4;

// Sequence numbers (SequenceNumber) as trains and call-back choices use them:
// 1..8 the general sequences, 9..12 the special sequences 1..4.
inline constexpr std::uint8_t kSeqIdentity = 1;
inline constexpr std::uint8_t kSeqStatus = 2;
inline constexpr std::uint8_t kSeqRelay = 3;
inline constexpr std::uint8_t kSeqCall = 4;
inline constexpr std::uint8_t kSeqInterface = 5;
inline constexpr std::uint8_t kSeqSubscriber = 6;
inline constexpr std::uint8_t kSeqTransfer = 7;
inline constexpr std::uint8_t kSeqFleet = 8;
inline constexpr std::uint8_t kSeqSpecial1 = 9;
inline constexpr std::uint8_t kSeqSpecial2 = 10;
inline constexpr std::uint8_t kNoSequence = 15;

// The tone character that marks an empty position.
inline constexpr char kNoTone = 'F';

struct ToneSequence {
    std::uint8_t number = 0;  // 1..8 for the general sequences, 0 for the special ones
    std::string name;         // display name, CP437, at most 20 characters
    // Tone characters "0".."9", "A".."E" of positions 1..5; "F" = no tone.
    // Five characters once an image has been decoded; empty before.
    std::string code;
    std::uint8_t standard = 0;                       // ToneStandard
    NumberedArray<std::uint8_t, 5> toneDurations{};  // per position, units of 10 ms
    std::uint8_t digitCount = 0;                     // tones other than "F"; 0 = not defined

    friend bool operator==(const ToneSequence&, const ToneSequence&) = default;
};

// A general sequence: its tones may be variable (supplied at call time, for
// instance from an abbreviated number; shown at power-up for the identity).
struct VariableToneSequence : ToneSequence {
    NumberedArray<bool, 5> variableDigit{};

    friend bool operator==(const VariableToneSequence&, const VariableToneSequence&) = default;
};

}  // namespace kt3
