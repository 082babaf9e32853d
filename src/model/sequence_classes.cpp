// classifySequences: which of the simplified programming forms the decoded
// sequences and trains are in. Simplified programming imposes one standard and
// one tone duration on every sequence and builds the standard call trains and
// the telephone-interface trains in fixed shapes; these are recognised here.
#include <algorithm>
#include <array>
#include <span>

#include "model/image_codec.h"

namespace kt3 {

namespace {

// One slot of a train shape: sequence number and inter-sequence.
struct Slot {
    std::uint8_t seq;
    std::uint8_t param;
};

// The "NX4 VORLA" telephone-interface trains 3, 4 and 9.
constexpr auto kTelephoneDecoding =
    std::to_array<Slot>({{kSeqInterface, 0}, {kSeqSubscriber, 1}, {kSeqIdentity, 0}});
constexpr auto kTelephoneCall = std::to_array<Slot>({{kSeqRelay, 2},
                                                     {kSeqInterface, 0},
                                                     {kSeqInterface, 0},
                                                     {kSeqSpecial1, 2},
                                                     {kSeqInterface, 0},
                                                     {kSeqSubscriber, 0}});
constexpr auto kTelephoneAck = std::to_array<Slot>({{kSeqInterface, 0},
                                                    {kSeqInterface, 0},
                                                    {kSeqSpecial1, 1},
                                                    {kSeqInterface, 0},
                                                    {kSeqSpecial2, 0}});

struct TrainShape {
    std::size_t train;
    std::span<const Slot> slots;
};
constexpr auto kTelephoneShapes = std::to_array<TrainShape>({
    {3, kTelephoneDecoding},
    {4, kTelephoneCall},
    {9, kTelephoneAck},
});

bool hasShape(const SequenceTrain& train, std::span<const Slot> slots) {
    if (train.count != slots.size()) return false;
    for (std::size_t j = 1; j <= slots.size(); ++j)
        if (train.seq[j] != slots[j - 1].seq || train.param[j] != slots[j - 1].param) return false;
    return true;
}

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

// Trains 1 ("Appel standard") and 2 ("Décodage standard") as simplified
// programming builds them: an optional relay slot, then the call and the
// signature (identity) in one of three arrangements.
std::uint8_t standardCallLayout(const Settings& settings) {
    const SequenceTrain& t1 = settings.trains[1];
    const SequenceTrain& t2 = settings.trains[2];
    const bool withRelay =
        t1.seq[1] == kSeqRelay && t2.seq[1] == kSeqRelay && t2.param[1] == t1.param[1];
    const std::size_t p = withRelay ? 2 : 1;
    const std::uint8_t tens = withRelay ? 10 : 0;

    if (t1.count == p && t1.param[p] == 0 && t1.seq[p] == kSeqCall && t2.count == p &&
        t2.param[p] == 0 && t2.seq[p] == kSeqIdentity)
        return tens + 1;

    // Forms 2 and 3: call and signature in either order, one inter-sequence
    // between them, the same in both trains.
    const bool twoSlots = t1.count == p + 1 && t1.param[p + 1] == 0 && t2.count == p + 1 &&
                          t2.param[p] == t1.param[p] && t2.param[p + 1] == 0;
    if (!twoSlots) return 0;
    const auto order = [&](std::uint8_t first, std::uint8_t second) {
        return t1.seq[p] == first && t1.seq[p + 1] == second && t2.seq[p] == second &&
               t2.seq[p + 1] == first;
    };
    if (order(kSeqCall, kSeqIdentity)) return tens + 2;
    if (order(kSeqIdentity, kSeqCall)) return tens + 3;
    return 0;
}

}  // namespace

void classifySequences(Settings& settings) {
    const Uniformity common = uniformity(settings);
    settings.simplifiedStandard = common.uniform ? common.standard : kNoSimplifiedStandard;
    settings.simplifiedToneDuration = common.uniform ? common.duration : 0;
    settings.standardCallLayout = common.uniform ? standardCallLayout(settings) : 0;
    settings.telephoneInterfacePreset =
        common.uniform &&
        std::all_of(kTelephoneShapes.begin(), kTelephoneShapes.end(), [&](const TrainShape& shape) {
            return hasShape(settings.trains[shape.train], shape.slots);
        });
}

}  // namespace kt3
