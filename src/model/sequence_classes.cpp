// classifySequences: which of the simplified programming forms the decoded
// sequences and trains are in. Simplified programming imposes one standard and
// one tone duration on every sequence and builds the standard call trains and
// the telephone-interface trains in fixed shapes (simplified_trains.h); these
// are recognised here.
#include <algorithm>

#include "model/image_codec.h"
#include "model/simplified_trains.h"

namespace kt3 {

namespace {

// Tones actually held, never more than the five positions.
std::size_t toneCount(const ToneSequence& sequence) {
    return std::min<std::size_t>(sequence.digitCount, 5);
}

struct Uniformity {
    bool uniform = false;
    std::uint8_t standard = 0;  // S
    std::uint8_t duration = 0;  // D
};

// The general sequences in use must share one standard and, position by
// position, their durations; the special ones in use must have that standard
// and every tone of the last general sequence's first duration. Without any
// general sequence in use there is nothing to compare with, and nothing
// simplified to recognise: the configuration counts as not uniform.
Uniformity uniformity(const Settings& settings) {
    Uniformity result;
    bool uniform = true;
    const VariableToneSequence* previous = nullptr;
    for (const auto& sequence : settings.sequences) {
        if (sequence.digitCount == 0) continue;
        const ToneSequence& reference = previous != nullptr ? *previous : sequence;
        if (sequence.standard != reference.standard) uniform = false;
        for (std::size_t j = 1; j <= toneCount(sequence); ++j)
            if (sequence.toneDurations[j] != reference.toneDurations[j]) uniform = false;
        previous = &sequence;
    }
    if (previous == nullptr) return result;

    result.standard = previous->standard;
    result.duration = previous->toneDurations[1];
    for (const auto& special : settings.specialSequences) {
        if (special.digitCount == 0) continue;
        if (special.standard != result.standard) uniform = false;
        for (std::size_t j = 1; j <= toneCount(special); ++j)
            if (special.toneDurations[j] != result.duration) uniform = false;
    }
    result.uniform = uniform;
    return result;
}

}  // namespace

void classifySequences(Settings& settings) {
    const Uniformity common = uniformity(settings);
    settings.simplifiedStandard = common.uniform ? common.standard : kNoSimplifiedStandard;
    settings.simplifiedToneDuration = common.uniform ? common.duration : 0;
    settings.standardCallLayout = common.uniform ? recognisedStandardCallLayout(settings) : 0;
    settings.telephoneInterfacePreset = common.uniform && hasTelephoneInterfaceTrains(settings);
}

}  // namespace kt3
