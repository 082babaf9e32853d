#pragma once
// A train: the sequences the set sends or decodes one after the other, with
// an optional pause after each.
#include <cstdint>

#include "model/numbered_array.h"

namespace kt3 {

struct SequenceTrain {
    // Sequence number 1..12 of each slot; 15 (kNoSequence) = empty slot.
    NumberedArray<std::uint8_t, 10> seq{};
    // Inter-sequence after the slot: 0 = none, 1..5 = interSequenceDelays[n].
    NumberedArray<std::uint8_t, 10> param{};
    std::uint8_t count = 0;  // non-empty slots

    friend bool operator==(const SequenceTrain&, const SequenceTrain&) = default;
};

}  // namespace kt3
