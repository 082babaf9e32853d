// Turning call transfer or the fleets off changes the sequence they are
// read back from, so that a saved configuration reads back as it was left.
#include <gtest/gtest.h>

#include "model/image_codec.h"
#include "model/tone_sequences.h"
#include "model/transfer_and_fleets.h"
#include "unit/model/codec_test_support.h"

namespace kt3 {
namespace {

TonePositions allVariable() {
    TonePositions flags{};
    for (bool& f : flags) f = true;
    return flags;
}

// A configuration as read from a set: transfer allowed (its sequence has
// variable tones), fleets in the network, relay and call widths given.
Settings withTransferAndFleets() {
    Settings s;
    decodeImage(test::filledImage(0), s);
    auto& transfer = s.sequences[kSeqTransfer];
    setSequenceStandard(transfer, kStandardZvei2);
    setSequenceTones(transfer, "123");
    setVariableTones(transfer, allVariable());
    transfer.toneDurations = {{7, 8, 9, 10, 11}};
    s.transferAllowed = true;
    auto& fleet = s.sequences[kSeqFleet];
    setSequenceStandard(fleet, kStandardEea);
    setSequenceTones(fleet, "4567");
    setVariableTones(fleet, allVariable());
    s.fleetInNetwork = true;
    for (auto& n : s.shortNumbers) {
        n.relayWidth = 2;
        n.callWidth = 3;
    }
    return s;
}

Settings readBack(const Settings& s) {
    EepromImage image = test::filledImage(0);
    encodeImage(s, image);
    Settings back;
    decodeImage(image, back);
    return back;
}

TEST(TransferAndFleets, ForbiddenTransferReadsBackForbidden) {
    Settings s = withTransferAndFleets();
    const Settings before = s;
    forbidTransfer(s);

    const auto& transfer = s.sequences[kSeqTransfer];
    EXPECT_FALSE(s.transferAllowed);
    EXPECT_EQ(transfer.code, "00000");
    EXPECT_EQ(transfer.digitCount, 5);
    EXPECT_EQ(countVariableTones(transfer), 0);
    EXPECT_EQ(getVariableTones(transfer), TonePositions{});
    EXPECT_EQ(transfer.standard, kStandardZvei2);
    EXPECT_EQ(transfer.toneDurations, before.sequences[kSeqTransfer].toneDurations);

    // Nothing else moves: the fleets, the widths of the abbreviated numbers.
    Settings rest = s;
    rest.sequences[kSeqTransfer] = before.sequences[kSeqTransfer];
    rest.transferAllowed = true;
    EXPECT_TRUE(rest == before);

    const Settings back = readBack(s);
    EXPECT_FALSE(back.transferAllowed);
    EXPECT_EQ(back.sequences[kSeqTransfer].code, "00000");
    EXPECT_TRUE(back.fleetInNetwork);
}

TEST(TransferAndFleets, RemovedFleetsReadBackRemoved) {
    Settings s = withTransferAndFleets();
    const Settings before = s;
    removeFleets(s);

    const auto& fleet = s.sequences[kSeqFleet];
    EXPECT_FALSE(s.fleetInNetwork);
    EXPECT_EQ(fleet.code, "FFFFF");
    EXPECT_EQ(fleet.digitCount, 0);
    EXPECT_EQ(getVariableTones(fleet), TonePositions{});

    Settings rest = s;
    rest.sequences[kSeqFleet] = before.sequences[kSeqFleet];
    rest.fleetInNetwork = true;
    EXPECT_TRUE(rest == before);

    const Settings back = readBack(s);
    EXPECT_FALSE(back.fleetInNetwork);
    EXPECT_EQ(back.sequences[kSeqFleet].code, "FFFFF");
    EXPECT_TRUE(back.transferAllowed);
}

TEST(TransferAndFleets, ForbiddenTransferStaysForbiddenOnAnErasedSet) {
    // An erased set holds 0xFF in the bits of the variable-digit byte that
    // no position uses; the encoder leaves them, the reading must too.
    Settings s;
    decodeImage(test::filledImage(0xFF), s);
    EXPECT_TRUE(s.transferAllowed);
    forbidTransfer(s);
    EepromImage image = test::filledImage(0xFF);
    encodeImage(s, image);
    Settings back;
    decodeImage(image, back);
    EXPECT_FALSE(back.transferAllowed);
}

TEST(TransferAndFleets, ForbiddenTransferOnAnEmptyRecordTakesARealStandard) {
    // The empty record held an erased set's standard 15: "00000" must go
    // to the set in the configuration's common standard and duration.
    struct Case {
        const char* name;
        std::uint8_t common;
        std::uint8_t standard;
        std::uint8_t duration;
    };
    const Case cases[] = {
        {"simplified ZVEI 1", kStandardZvei1, kStandardZvei1, 7},
        {"no common standard: the first defined sequence's", kNoSimplifiedStandard, kStandardEea,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = withTransferAndFleets();
        s.sequences[kSeqIdentity].standard = kStandardEea;
        s.sequences[kSeqIdentity].toneDurations = {{4, 4, 4, 4, 4}};
        setSequenceTones(s.sequences[kSeqIdentity], "12");
        auto& transfer = s.sequences[kSeqTransfer];
        setSequenceTones(transfer, "");
        transfer.standard = 15;
        transfer.toneDurations = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
        s.simplifiedStandard = c.common;
        s.simplifiedToneDuration = c.common == kNoSimplifiedStandard ? 0 : c.duration;
        forbidTransfer(s);
        EXPECT_EQ(transfer.code, "00000");
        EXPECT_EQ(transfer.standard, c.standard);
        EXPECT_EQ(transfer.toneDurations[3], c.duration);
    }
}

TEST(TransferAndFleets, FleetTypedWhileFleetsWereOffIsSavedWhole) {
    Settings s = withTransferAndFleets();
    removeFleets(s);
    setSequenceTones(s.sequences[kSeqFleet], "12345");
    followSequenceOptions(s, kSeqFleet);
    EXPECT_TRUE(s.fleetInNetwork);

    const Settings back = readBack(s);
    EXPECT_EQ(back.sequences[kSeqFleet].code, "12345");
    EXPECT_EQ(back.sequences[kSeqFleet].standard, kStandardEea);
    EXPECT_TRUE(back.fleetInNetwork);
}

TEST(TransferAndFleets, TransferFollowsItsVariableTones) {
    Settings s = withTransferAndFleets();
    setVariableTones(s.sequences[kSeqTransfer], TonePositions{});
    followSequenceOptions(s, kSeqTransfer);
    EXPECT_FALSE(s.transferAllowed);
    EXPECT_FALSE(readBack(s).transferAllowed);
    followSequenceOptions(s, kSeqIdentity);  // another sequence: nothing moves
    EXPECT_FALSE(s.transferAllowed);
}

}  // namespace
}  // namespace kt3
