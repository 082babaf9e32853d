/*
 * Checks what classifySequences() derives from a Settings: a common tone standard and duration, a
 * layout number for the call and decode trains, and a flag for a preset held in trains 3, 4 and 9.
 * The tests start from uniformSettings(), where the sequences agree and the trains are empty,
 * change a few fields and run classified() on the result. Train results depend on the sequences
 * being uniform, so the tests aimed at trains leave the sequences alone.
 */
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "model/image_codec.h"

namespace kt3 {
namespace {

using test::makeTrain;

// The first F ends the code: "12345" gives a digitCount of 5, "99FFF" gives 2 and "FFFFF" gives 0,
// an empty sequence. All duration slots are filled, even those past the last tone, so a deviating
// duration has to be written after this call.
void setSequence(ToneSequence& sequence, const char* code, std::uint8_t standard,
                 std::uint8_t duration) {
    sequence.code = code;
    sequence.digitCount = static_cast<std::uint8_t>(sequence.code.find('F') == std::string::npos
                                                        ? sequence.code.size()
                                                        : sequence.code.find('F'));
    sequence.standard = standard;
    sequence.toneDurations.items.fill(duration);
}

// Identity and call defined in CCIR at 100 ms, everything else empty, the
// trains empty.
Settings uniformSettings() {
    Settings s;
    // Blank everything first; run after the two definitions below, these loops would erase them.
    for (auto& sequence : s.sequences) setSequence(sequence, "FFFFF", kStandardCcir, 10);
    for (auto& sequence : s.specialSequences) setSequence(sequence, "FFFFF", kStandardCcir, 10);
    setSequence(s.sequences[kSeqIdentity], "12345", kStandardCcir, 10);
    setSequence(s.sequences[kSeqCall], "12000", kStandardCcir, 10);
    for (auto& train : s.trains) train = makeTrain({});
    return s;
}

// Takes its argument by value, so the caller's Settings stays unclassified and can be changed and
// classified again.
Settings classified(Settings s) {
    classifySequences(s);
    return s;
}

TEST(ClassifySequences, CommonStandardAndDuration) {
    Settings s = classified(uniformSettings());
    EXPECT_EQ(s.simplifiedStandard, kStandardCcir);
    EXPECT_EQ(s.simplifiedToneDuration, 10);

    // Each sequence is compared over its own tones with the one before it,
    // so durations past the last sequence's last tone do not count...
    Settings shorter = uniformSettings();
    setSequence(shorter.sequences[kSeqTransfer], "99FFF", kStandardCcir, 10);
    shorter.sequences[kSeqTransfer].toneDurations[3] = 50;
    EXPECT_EQ(classified(shorter).simplifiedToneDuration, 10);

    // ...and D is the last general sequence's first duration.
    Settings zvei = uniformSettings();
    for (auto& sequence : zvei.sequences) sequence.standard = kStandardZvei2;
    for (std::size_t i = 1; i <= 8; ++i) zvei.sequences[i].toneDurations.items.fill(7);
    // The other special sequences stay empty in CCIR at 10, so the results below also show that
    // empty ones have no say.
    setSequence(zvei.specialSequences[3], "ABFFF", kStandardZvei2, 7);
    s = classified(zvei);
    EXPECT_EQ(s.simplifiedStandard, kStandardZvei2);
    EXPECT_EQ(s.simplifiedToneDuration, 7);
}

TEST(ClassifySequences, AnyDifferenceMeansNoCommonStandard) {
    // Each row is a label and one change that must break uniformity. Durations are numbered from 1
    // by tone: index 5 counts for the five tones of "12000" and index 2 for "12FFF", whereas index
    // 3 of "99FFF" did not count above.
    const std::pair<const char*, void (*)(Settings&)> differences[] = {
        {"standard", [](Settings& s) { s.sequences[kSeqCall].standard = kStandardEea; }},
        {"duration of a tone", [](Settings& s) { s.sequences[kSeqCall].toneDurations[5] = 11; }},
        {"special standard",
         [](Settings& s) { setSequence(s.specialSequences[2], "1FFFF", kStandardZvei1, 10); }},
        {"special duration",
         [](Settings& s) {
             setSequence(s.specialSequences[4], "12FFF", kStandardCcir, 10);
             s.specialSequences[4].toneDurations[2] = 9;
         }},
        {"no general sequence at all",
         [](Settings& s) {
             for (auto& sequence : s.sequences) setSequence(sequence, "FFFFF", 0, 10);
         }},
    };
    for (const auto& [what, change] : differences) {
        Settings s = uniformSettings();
        // Trains that would be recognised if the sequences were uniform.
        s.trains[1] = makeTrain({{4, 0}});
        s.trains[2] = makeTrain({{1, 0}});
        s.trains[3] = makeTrain({{5, 0}, {6, 1}, {1, 0}});
        s.trains[4] = makeTrain({{3, 2}, {5, 0}, {5, 0}, {9, 2}, {5, 0}, {6, 0}});
        s.trains[9] = makeTrain({{5, 0}, {5, 0}, {9, 1}, {5, 0}, {10, 0}});
        // Proves that the trains are recognised before the change; otherwise the zero layout and
        // false preset expected below could pass for an unrelated reason.
        ASSERT_EQ(classified(s).standardCallLayout, 1);
        ASSERT_TRUE(classified(s).telephoneInterfacePreset);
        change(s);
        s = classified(s);
        SCOPED_TRACE(what);
        EXPECT_EQ(s.simplifiedStandard, kNoSimplifiedStandard);
        EXPECT_EQ(s.simplifiedToneDuration, 0);
        EXPECT_EQ(s.standardCallLayout, 0);
        EXPECT_FALSE(s.telephoneInterfacePreset);
    }
}

// The lists do not own their pairs. The backing arrays live as long as the local table in the
// test, so a copy of a case must not outlive it.
struct LayoutCase {
    const char* what;
    std::initializer_list<std::pair<int, int>> call;    // train 1
    std::initializer_list<std::pair<int, int>> decode;  // train 2
    int layout;
};

TEST(ClassifySequences, StandardCallLayouts) {
    // Pairs are sequence number and pause: 4 is the call, 1 the signature, 3 the relay. Decode
    // must mirror call with 4 and 1 swapped and the pauses equal, so {4, 3}, {1, 0} pairs with {1,
    // 3}, {4, 0} to give 2. A matching relay slot in front adds 10; 0 means no form.
    const LayoutCase cases[] = {
        {"without signature", {{4, 0}}, {{1, 0}}, 1},
        {"call then signature", {{4, 3}, {1, 0}}, {{1, 3}, {4, 0}}, 2},
        {"signature then call", {{1, 2}, {4, 0}}, {{4, 2}, {1, 0}}, 3},
        {"relay, without signature", {{3, 2}, {4, 0}}, {{3, 2}, {1, 0}}, 11},
        {"relay, call then signature", {{3, 1}, {4, 0}, {1, 0}}, {{3, 1}, {1, 0}, {4, 0}}, 12},
        {"relay, signature then call", {{3, 5}, {1, 4}, {4, 0}}, {{3, 5}, {4, 4}, {1, 0}}, 13},
        {"relay pauses differ: no relay, and then no form", {{3, 2}, {4, 0}}, {{3, 1}, {1, 0}}, 0},
        {"pause after the last slot", {{4, 1}}, {{1, 0}}, 0},
        {"pauses between call and signature differ", {{4, 3}, {1, 0}}, {{1, 2}, {4, 0}}, 0},
        {"same order in both trains", {{4, 3}, {1, 0}}, {{4, 3}, {1, 0}}, 0},
        {"one slot too many", {{4, 0}, {1, 0}}, {{1, 0}}, 0},
        {"empty trains", {}, {}, 0},
    };
    for (const LayoutCase& c : cases) {
        Settings s = uniformSettings();
        s.trains[1] = makeTrain(c.call);
        s.trains[2] = makeTrain(c.decode);
        EXPECT_EQ(classified(s).standardCallLayout, c.layout) << c.what;
    }

    // The count decides, not where the empty slots are: an empty slot before
    // the call does not make a form.
    Settings gap = uniformSettings();
    gap.trains[1] = makeTrain({{15, 15}, {4, 0}});
    // The call sits in the second slot, so a count of 1 covers just the empty 15, 15 slot before
    // it.
    gap.trains[1].count = 1;
    gap.trains[2] = makeTrain({{1, 0}});
    EXPECT_EQ(classified(gap).standardCallLayout, 0);
}

TEST(ClassifySequences, TelephonePreset) {
    Settings s = uniformSettings();
    s.trains[3] = makeTrain({{5, 0}, {6, 1}, {1, 0}});
    s.trains[4] = makeTrain({{3, 2}, {5, 0}, {5, 0}, {9, 2}, {5, 0}, {6, 0}});
    s.trains[9] = makeTrain({{5, 0}, {5, 0}, {9, 1}, {5, 0}, {10, 0}});
    EXPECT_TRUE(classified(s).telephoneInterfacePreset);

    // The unary plus turns each lambda into a function pointer, giving the list the single element
    // type that its deduction needs.
    for (auto change : {+[](Settings& t) { t.trains[3].param[2] = 2; },
                        +[](Settings& t) { t.trains[4].seq[4] = 10; },
                        +[](Settings& t) { t.trains[9].count = 6; }}) {
        // A fresh copy each time leaves exactly one train deviating, which shows that each of the
        // three is required. Train 9, for instance, has five entries, so a count of 6 must fail
        // although its slots are untouched.
        Settings t = s;
        change(t);
        EXPECT_FALSE(classified(t).telephoneInterfacePreset);
    }
}

}  // namespace
}  // namespace kt3
