// The trains simplified programming builds, and what a configuration made
// of them is taken for once it has been saved and loaded again.
#include "model/simplified_trains.h"

#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "model/image_codec.h"

namespace kt3 {
namespace {

using test::makeTrain;
using Positions = std::initializer_list<std::pair<int, int>>;

// Every sequence in one standard and duration, as simplified programming
// leaves them; identity, relay and call defined, the telephone ones too.
Settings simplifiedSettings() {
    Settings s;
    const auto fill = [](ToneSequence& sequence, const char* code) {
        sequence.code = code;
        // The position of the first F equals the number of tones: "56FFF" gives 2 and "FFFFF"
        // gives 0. A code with no F would make find return npos, which the cast cuts down to 255,
        // so a five-tone code cannot go through this helper.
        sequence.digitCount = static_cast<std::uint8_t>(std::string(code).find('F'));
        sequence.standard = kStandardZvei1;
        sequence.toneDurations.items.fill(7);
    };
    // The sequences are all emptied first and the defined ones then written over them, so these
    // loops have to come before the single fills.
    for (auto& sequence : s.sequences) fill(sequence, "FFFFF");
    for (auto& sequence : s.specialSequences) fill(sequence, "FFFFF");
    fill(s.sequences[kSeqIdentity], "1234F");
    fill(s.sequences[kSeqRelay], "9FFFF");
    fill(s.sequences[kSeqCall], "56FFF");
    fill(s.sequences[kSeqInterface], "77FFF");
    fill(s.sequences[kSeqSubscriber], "8888F");
    fill(s.specialSequences[1], "AFFFF");
    fill(s.specialSequences[2], "BFFFF");
    // Long trains everywhere, so that what a shorter one leaves shows.
    for (std::size_t k = 1; k <= kTrainCount; ++k)
        s.trains[k] = makeTrain(
            {{6, 1}, {5, 2}, {4, 3}, {3, 4}, {2, 5}, {1, 1}, {9, 2}, {10, 3}, {11, 4}, {12, 0}});
    return s;
}

// The configuration as a .KT3 file holds it, read back.
Settings savedAndLoaded(const Settings& s) {
    EepromImage image = test::filledImage(0xFF);
    encodeImage(s, image);
    // Decoding goes into a fresh object, so nothing of s reaches the result except through the
    // image.
    Settings loaded;
    decodeImage(image, loaded);
    return loaded;
}

// A call form with the trains it must give. The form holds whether there is a relay, the pause
// after it, the place of the signature, and the pause between signature and call. A pause with no
// neighbour is ignored: in {true, 0, kNone, 4} the 4 appears in neither train.
struct FormCase {
    const char* what;
    StandardCallForm form;
    // Pairs of sequence number and pause. The decoding train is the call train with 1 and 4
    // exchanged and the pauses left in place: {3,1} {4,4} {1,0} becomes {3,1} {1,4} {4,0}.
    Positions call, decoding;
    // 1, 2 and 3 mean no signature, signature after the call and signature before it; a relay adds
    // 10.
    int layout;
};
constexpr auto kNone = SignaturePlace::none;
constexpr auto kAfter = SignaturePlace::afterCall;
constexpr auto kBefore = SignaturePlace::beforeCall;

// clang-format off
const FormCase kForms[] = {
    {"call alone",                    {false, 0, kNone, 0},   {{4, 0}},                 {{1, 0}},                 1},
    {"call, signature",               {false, 0, kAfter, 3},  {{4, 3}, {1, 0}},         {{1, 3}, {4, 0}},         2},
    {"signature, call",               {false, 0, kBefore, 5}, {{1, 5}, {4, 0}},         {{4, 5}, {1, 0}},         3},
    {"signature, call without pause", {false, 0, kBefore, 0}, {{1, 0}, {4, 0}},         {{4, 0}, {1, 0}},         3},
    {"relay, call",                   {true, 2, kNone, 0},    {{3, 2}, {4, 0}},         {{3, 2}, {1, 0}},         11},
    {"relay without pause, call",     {true, 0, kNone, 4},    {{3, 0}, {4, 0}},         {{3, 0}, {1, 0}},         11},
    {"relay, call, signature",        {true, 1, kAfter, 4},   {{3, 1}, {4, 4}, {1, 0}}, {{3, 1}, {1, 4}, {4, 0}}, 12},
    {"relay, signature, call",        {true, 5, kBefore, 1},  {{3, 5}, {1, 1}, {4, 0}}, {{3, 5}, {4, 1}, {1, 0}}, 13},
};
// clang-format on

TEST(SimplifiedTrains, EachFormBuildsTrainsOneAndTwoOnly) {
    for (const FormCase& c : kForms) {
        SCOPED_TRACE(c.what);
        Settings s = simplifiedSettings();
        const Settings before = s;
        buildStandardCallTrains(s, c.form);
        EXPECT_EQ(s.trains[1], makeTrain(c.call));
        EXPECT_EQ(s.trains[2], makeTrain(c.decoding));
        EXPECT_EQ(standardCallLayout(c.form), c.layout);
        // With the two trains put back to their old values, comparing the whole object catches a
        // change made anywhere else, such as in train 3.
        Settings rest = s;
        rest.trains[1] = before.trains[1];
        rest.trains[2] = before.trains[2];
        EXPECT_TRUE(rest == before);
    }
}

TEST(SimplifiedTrains, EachFormIsRecognisedAfterSavingAndLoading) {
    for (const FormCase& c : kForms) {
        SCOPED_TRACE(c.what);
        Settings s = simplifiedSettings();
        buildStandardCallTrains(s, c.form);
        const Settings loaded = savedAndLoaded(s);
        EXPECT_EQ(loaded.trains[1], s.trains[1]);
        EXPECT_EQ(loaded.trains[2], s.trains[2]);
        EXPECT_EQ(loaded.simplifiedStandard, kStandardZvei1);
        EXPECT_EQ(loaded.simplifiedToneDuration, 7);
        EXPECT_EQ(loaded.standardCallLayout, c.layout);
        // Building the trains does not store a layout in s, so this answer has to come from the
        // trains themselves, without a trip through the image.
        EXPECT_EQ(recognisedStandardCallLayout(s), c.layout);
    }
}

TEST(SimplifiedTrains, TelephoneInterfacePresetSurvivesSavingAndLoading) {
    Settings s = simplifiedSettings();
    const Settings before = s;
    // The trains built here use sequences 5 and 6 and the special sequences 1 and 2, numbered 9
    // and 10 in a train, all of which the fixture defines.
    presetTelephoneInterfaceTrains(s);

    EXPECT_EQ(s.trains[3], makeTrain({{5, 0}, {6, 1}, {1, 0}}));
    EXPECT_EQ(s.trains[4], makeTrain({{3, 2}, {5, 0}, {5, 0}, {9, 2}, {5, 0}, {6, 0}}));
    EXPECT_EQ(s.trains[9], makeTrain({{5, 0}, {5, 0}, {9, 1}, {5, 0}, {10, 0}}));
    Settings rest = s;
    for (std::size_t k : {3, 4, 9}) rest.trains[k] = before.trains[k];
    EXPECT_TRUE(rest == before);

    EXPECT_TRUE(hasTelephoneInterfaceTrains(s));
    const Settings loaded = savedAndLoaded(s);
    // A new Settings has this flag false, so true means that decodeImage recognised the preset
    // from the stored trains.
    EXPECT_TRUE(loaded.telephoneInterfacePreset);
    EXPECT_EQ(loaded.standardCallLayout, 0);  // the long trains 1 and 2 are no form
}

}  // namespace
}  // namespace kt3
