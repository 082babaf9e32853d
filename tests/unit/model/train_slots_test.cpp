/*
 * Checks how the twenty slots of a train are shared out and how a train is closed at a chosen
 * position. A sequence takes one slot per tone and a pause takes one more. addSequence answers
 * whether a position fits and whether another may follow, and the caller stops on full or over.
 * endTrain works on a SequenceTrain directly and empties what lies after the last position.
 */
#include "model/train_slots.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace kt3 {
namespace {

// A train built as the editor builds it: each position's tones, then its
// pause if there is room; the positions kept and the slots they take.
struct Position {
    int tones;
    bool pause;
};
struct Built {
    int positions = 0;
    int slots = 0;
};
Built build(const std::vector<Position>& positions) {
    TrainSlots slots;
    Built built;
    for (const Position& p : positions) {
        const SlotFit fit = slots.addSequence(p.tones);
        // A position that would pass the limit is not kept and its tones are not added. With a
        // pause after the first of four fives the total runs 6, 11, 16, and the fourth would need
        // 21.
        if (fit == SlotFit::over) break;
        ++built.positions;
        // This position lands exactly on the limit, so it is kept but nothing may follow. After 5,
        // 5, 5, 4 and a pause the total is 20: an empty sequence still fits and answers full.
        if (fit == SlotFit::full) break;
        if (p.pause && slots.roomForPause()) slots.addPause();
    }
    built.slots = slots.used();
    return built;
}

TEST(TrainSlots, TwentySlotsHoldTheTonesAndThePauses) {
    struct Case {
        const char* name;
        std::vector<Position> positions;
        int kept, slots;
    };
    const Case cases[] = {
        {"four five-tone sequences fill the train",
         {{5, false}, {5, false}, {5, false}, {5, false}, {5, false}},
         4,
         20},
        {"a pause after the first drops the fourth",
         {{5, true}, {5, false}, {5, false}, {5, false}},
         3,
         16},
        {"a pause bringing 20 lets only an empty sequence follow",
         {{5, false}, {5, false}, {5, false}, {4, true}, {0, false}, {1, false}},
         5,
         20},
        {"a sequence that passes the limit is dropped, a shorter one is not tried",
         {{5, true}, {5, true}, {5, true}, {3, false}, {1, false}},
         3,
         18},
        {"undefined sequences take no slot", {{0, true}, {0, false}, {5, false}}, 3, 6},
        {"one tone short of the limit leaves room for a pause",
         {{5, false}, {5, false}, {5, false}, {4, true}},
         4,
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Built built = build(c.positions);
        EXPECT_EQ(built.positions, c.kept);
        EXPECT_EQ(built.slots, c.slots);
    }
}

TEST(TrainSlots, FitTellsWhetherThePositionIsTheLast) {
    TrainSlots slots;
    EXPECT_EQ(slots.addSequence(5), SlotFit::room);
    EXPECT_EQ(slots.addSequence(5), SlotFit::room);
    EXPECT_EQ(slots.addSequence(5), SlotFit::room);
    EXPECT_EQ(slots.addSequence(5), SlotFit::full);
    EXPECT_FALSE(slots.roomForPause());
    // A pause added without room must leave the total at the limit; build() asks roomForPause
    // first and so does not get here.
    slots.addPause();
    EXPECT_EQ(slots.used(), kTrainSlotLimit);
    EXPECT_EQ(slots.addSequence(1), SlotFit::over);
    EXPECT_EQ(slots.used(), kTrainSlotLimit);
}

SequenceTrain fullTrain() {
    SequenceTrain train;
    for (std::size_t j = 1; j <= 10; ++j) {
        train.seq[j] = static_cast<std::uint8_t>(j);
        // The pauses run 1 to 5, then 0, then 1 to 4, so a cleared pause shows at each possible
        // last position except the sixth.
        train.param[j] = static_cast<std::uint8_t>(j % 6);
    }
    train.count = 10;
    return train;
}

TEST(EndTrain, LastPositionLosesItsPauseAndTheRestIsEmpty) {
    // A count of 0 has no last position, so all ten slots must end up empty; a count of 10 empties
    // none and clears the last pause alone.
    for (std::uint8_t count = 0; count <= 10; ++count) {
        SCOPED_TRACE(int{count});
        const SequenceTrain before = fullTrain();
        SequenceTrain train = before;
        endTrain(train, count);
        EXPECT_EQ(train.count, count);
        for (std::size_t j = 1; j <= 10; ++j) {
            if (j < count) {
                EXPECT_EQ(train.seq[j], before.seq[j]);
                EXPECT_EQ(train.param[j], before.param[j]);
            } else if (j == count) {
                EXPECT_EQ(train.seq[j], before.seq[j]);
                EXPECT_EQ(train.param[j], 0);
            } else {
                // An empty slot holds 15 in both fields, unlike the last position, whose pause is
                // 0.
                EXPECT_EQ(train.seq[j], 15);
                EXPECT_EQ(train.param[j], 15);
            }
        }
    }
    SequenceTrain train = fullTrain();
    // A train has ten positions, so ending it at an eleventh is refused with an exception.
    EXPECT_THROW(endTrain(train, 11), std::out_of_range);
}

}  // namespace
}  // namespace kt3
