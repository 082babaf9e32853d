#pragma once
// The room in a train: the set keeps at most 20 tone slots per train, one
// for each tone of its sequences and one for each pause between them. The
// train editor counts them as the positions are chosen.
#include <cstdint>

#include "model/sequence_train.h"

namespace kt3 {

inline constexpr int kTrainSlotLimit = 20;

// What the sequence of the next position does to the train.
enum class SlotFit {
    room,  // it is kept and more may follow
    full,  // it is kept and fills the train: no pause, no position after it
    over,  // it would pass the limit: the position is dropped, the train ends before it
};

class TrainSlots {
  public:
    // The next position's sequence, of `tones` tones (0 for an undefined
    // one). A sequence that does not fit takes no slot.
    SlotFit addSequence(int tones);
    // A pause takes a slot only while the train is not full.
    bool roomForPause() const { return used_ < kTrainSlotLimit; }
    void addPause();
    int used() const { return used_; }

  private:
    int used_ = 0;
};

// Ends the train after `count` positions (0..10): the last one is followed
// by no pause, and the positions after it hold neither sequence nor pause,
// as the image stores an empty slot.
void endTrain(SequenceTrain& train, std::uint8_t count);

}  // namespace kt3
