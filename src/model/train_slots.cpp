#include "model/train_slots.h"

#include <stdexcept>

namespace kt3 {

namespace {

// Both halves of an empty slot, sequence and pause, as the image has them.
constexpr std::uint8_t kEmptySlot = 15;

}  // namespace

SlotFit TrainSlots::addSequence(int tones) {
    if (used_ + tones > kTrainSlotLimit) return SlotFit::over;
    used_ += tones;
    return used_ == kTrainSlotLimit ? SlotFit::full : SlotFit::room;
}

void TrainSlots::addPause() {
    if (roomForPause()) ++used_;
}

void endTrain(SequenceTrain& train, std::uint8_t count) {
    if (count > train.seq.size()) throw std::out_of_range("train positions");
    train.count = count;
    if (count > 0) train.param[count] = 0;
    for (std::size_t j = count + 1u; j <= train.seq.size(); ++j) {
        train.seq[j] = kEmptySlot;
        train.param[j] = kEmptySlot;
    }
}

}  // namespace kt3
