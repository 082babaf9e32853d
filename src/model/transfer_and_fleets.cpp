/*
 * Keeps the transfer and fleet options consistent with their sequences in both directions:
 * switching an option off rewrites its sequence, and editing a sequence sets its option again.
 */
#include "model/transfer_and_fleets.h"

#include "model/tone_sequences.h"

namespace kt3 {

namespace {

constexpr std::string_view kNoTransferTones = "00000";

void withoutVariableTones(Settings& settings, std::size_t number) {
    VariableToneSequence& sequence = settings.sequences[number];
    setVariableTones(sequence, TonePositions{});
    updateVariableToneCounts(settings, number, TonePositions{}, sequenceLength(sequence));
}

}  // namespace

void forbidTransfer(Settings& settings) {
    settings.transferAllowed = false;
    VariableToneSequence& transfer = settings.sequences[kSeqTransfer];
    // Must come before the tones are set, because afterwards the length is 5 and the sequence no
    // longer counts as empty.
    if (sequenceLength(transfer) == 0) takeCommonStandard(settings, transfer);
    setSequenceTones(transfer, kNoTransferTones);
    withoutVariableTones(settings, kSeqTransfer);
}

void removeFleets(Settings& settings) {
    settings.fleetInNetwork = false;
    setSequenceTones(settings.sequences[kSeqFleet], "");
    withoutVariableTones(settings, kSeqFleet);
}

void followSequenceOptions(Settings& settings, std::size_t number) {
    // Fleets depend on any stored tone, transfer on at least one variable tone within the length.
    if (number == kSeqFleet)
        settings.fleetInNetwork = settings.sequences[kSeqFleet].code != "FFFFF";
    if (number == kSeqTransfer)
        settings.transferAllowed = countVariableTones(settings.sequences[kSeqTransfer]) > 0;
}

}  // namespace kt3
