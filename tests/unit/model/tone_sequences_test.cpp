/*
 * Exercises the helpers that write, compare and judge the tone sequences held in Settings. A
 * five-character code, its tone count and its variable flags belong together: setSequenceTones
 * keeps them in step for typed input, while putSequence writes them directly, so that a test can
 * create flags beyond the last tone. The tests go from single sequences to pairs, then to trains
 * that refer to sequences by number, and end with the widths and mandatory flags that variable
 * tones impose on abbreviated numbers and symbols. Positions count from 1, and F stands for no
 * tone.
 */
#include "model/tone_sequences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kt3 {
namespace {

// Variable flags written as a five-character pattern, "v" for variable.
TonePositions flags(const std::string& pattern) {
    TonePositions f{};
    // Positions run from 1 to 5 while the string counts from 0; at() throws on a pattern that is
    // too short instead of leaving flags unset.
    for (std::size_t i = 1; i <= 5; ++i) f[i] = pattern.at(i - 1) == 'v';
    return f;
}

// The inverse of flags(), so that expected and actual flags compare, and print on failure, as
// text.
std::string pattern(const TonePositions& f) {
    std::string s;
    for (bool v : f) s += v ? 'v' : '-';
    return s;
}

// General sequence n with a five-character code and its variable pattern;
// the tone count is what decoding would give.
void putSequence(Settings& s, std::size_t n, const std::string& code, const std::string& vars) {
    s.sequences[n].code = code;
    // Each F takes one away from five wherever it stands, so "12FFF" counts 2.
    s.sequences[n].digitCount =
        static_cast<std::uint8_t>(5 - std::count(code.begin(), code.end(), 'F'));
    // The flags are stored as given, even past the tone count; the cases about ignored flags
    // depend on that.
    s.sequences[n].variableDigit = flags(vars);
}

TEST(SetSequenceTones, StoresUpperCaseTonesPaddedWithNoTone) {
    struct Case {
        const char* typed;
        const char* code;
        int count;
        const char* flagsAfter;  // from "vvvvv"
    };
    const Case cases[] = {
        {"abc", "ABCFF", 3, "vvv--"},   {"1A5", "1A5FF", 3, "vvv--"},
        {"01234", "01234", 5, "vvvvv"}, {"e", "EFFFF", 1, "v----"},
        {"", "FFFFF", 0, "-----"},      {"1234567", "12345", 5, "vvvvv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        VariableToneSequence general;
        // All flags start set, so those cleared past the new length show: "abc" must leave vvv--
        // and an empty entry must clear all five.
        general.variableDigit = flags("vvvvv");
        general.toneDurations = {{1, 2, 3, 4, 5}};
        setSequenceTones(general, c.typed);
        EXPECT_EQ(general.code, c.code);
        EXPECT_EQ(sequenceLength(general), c.count);
        EXPECT_EQ(pattern(general.variableDigit), c.flagsAfter);
        // Durations do not follow the tones: shortening a sequence keeps the values of the
        // positions it no longer uses.
        EXPECT_EQ(general.toneDurations, (TonePositionDurations{{1, 2, 3, 4, 5}}));

        ToneSequence special;
        setSequenceTones(special, c.typed);
        EXPECT_EQ(sequenceTones(special), c.code);
        EXPECT_EQ(special.digitCount, c.count);
    }
}

TEST(SequenceTones, AlwaysFiveCharactersEvenBeforeAnyConfiguration) {
    const Settings s;
    // A new sequence has an empty code, so the five F are supplied on reading and are not stored.
    EXPECT_EQ(sequenceTones(s.sequences[1]), "FFFFF");
    ToneSequence shortCode;
    shortCode.code = "12";
    EXPECT_EQ(sequenceTones(shortCode), "12FFF");
}

TEST(SetToneDurations, OnlyMaskedPositionsChange) {
    ToneSequence s;
    s.toneDurations = {{10, 10, 10, 10, 10}};
    // Positions 1, 3 and 5 take the new values while 2 and 4 keep their 10. The empty mask that
    // follows must leave this result as it is.
    setToneDurations(s, flags("v-v-v"), {{1, 2, 3, 4, 200}});
    EXPECT_EQ(s.toneDurations, (TonePositionDurations{{1, 10, 3, 10, 200}}));
    setToneDurations(s, flags("-----"), {{7, 7, 7, 7, 7}});
    EXPECT_EQ(s.toneDurations, (TonePositionDurations{{1, 10, 3, 10, 200}}));
}

TEST(CountVariableTones, CountsOnlyPositionsWithinTheToneCount) {
    struct Case {
        const char* code;
        const char* vars;
        int expected;
    };
    const Case cases[] = {
        {"12345", "-----", 0},
        {"12345", "vv---", 2},
        {"12345", "vvvvv", 5},
        // Flags beyond the tones (a read image may hold them) do not count.
        {"12FFF", "vvvvv", 2},
        {"FFFFF", "vvvvv", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.vars);
        Settings s;
        // putSequence is needed here: setSequenceTones would clear the flags beyond the tones and
        // hide the rule being tested.
        putSequence(s, kSeqStatus, c.code, c.vars);
        EXPECT_EQ(countVariableTones(s.sequences[kSeqStatus]), c.expected);
    }
    // A tone count beyond five, as no editor makes it, counts five positions.
    VariableToneSequence odd;
    odd.digitCount = 9;
    odd.variableDigit = flags("vvvvv");
    // Five and not nine: there is no sixth position to read, so the count has to stop at the
    // smaller of the two.
    EXPECT_EQ(countVariableTones(odd), 5);
}

TEST(VariableTones, CopiedInAndOutWhole) {
    VariableToneSequence s;
    setVariableTones(s, flags("v-v-v"));
    EXPECT_EQ(pattern(getVariableTones(s)), "v-v-v");
}

// A position is skipped when its tone is variable in either sequence, or, with firstOnly, in the
// first one alone. The sequences differ if a remaining position holds different characters. For
// 12345 against 12395, position 4 compares 4 with 9, so a v there decides the outcome.
TEST(SequencesDiffer, ComparesTheFixedTonesOfAllFivePositions) {
    struct Case {
        const char* name;
        const char* a;
        const char* aVars;
        const char* b;
        const char* bVars;
        bool firstOnly;
        bool differ;
    };
    // clang-format off
    const Case cases[] = {
        {"same tones",                          "12345", "-----", "12345", "-----", false, false},
        {"one fixed tone differs",              "12345", "-----", "12395", "-----", false, true},
        {"difference at a's variable tone",     "12345", "---v-", "12395", "-----", false, false},
        {"difference at b's variable tone",     "12345", "-----", "12395", "---v-", false, false},
        {"b's variable tone, firstOnly",        "12345", "-----", "12395", "---v-", true, true},
        {"a's variable tone, firstOnly",        "12345", "---v-", "12395", "-----", true, false},
        // Positions beyond the shorter sequence count too.
        {"shorter b",                           "12345", "-----", "123FF", "-----", false, true},
        {"shorter b, a variable there",         "12345", "---vv", "123FF", "-----", true, false},
        {"both empty",                          "FFFFF", "-----", "FFFFF", "-----", false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        // The a side has to be the first sequence passed below, since firstOnly looks at its flags
        // and not at those of b.
        putSequence(s, kSeqStatus, c.a, c.aVars);
        putSequence(s, kSeqIdentity, c.b, c.bVars);
        EXPECT_EQ(sequencesDiffer(s, kSeqStatus, kSeqIdentity, c.firstOnly), c.differ);
    }
}

TEST(SequencesDiffer, ASequenceNeverFilledReadsAsEmpty) {
    Settings s;  // codes not decoded yet
    // Neither sequence has a code yet; both read as five F and therefore match.
    EXPECT_FALSE(sequencesDiffer(s, kSeqCall, kSeqFleet, false));
    putSequence(s, kSeqCall, "FFFFF", "-----");
    EXPECT_FALSE(sequencesDiffer(s, kSeqCall, kSeqFleet, true));
    putSequence(s, kSeqCall, "1FFFF", "-----");
    // One tone against none: position 1 compares 1 with F.
    EXPECT_TRUE(sequencesDiffer(s, kSeqCall, kSeqFleet, true));
}

TEST(IsSequenceDefined, TrueFromOneTone) {
    Settings s;
    putSequence(s, kSeqRelay, "7FFFF", "-----");
    EXPECT_TRUE(isSequenceDefined(s, kSeqRelay));
    EXPECT_FALSE(isSequenceDefined(s, kSeqCall));
    // Zero and nine are not numbers of general sequences; the answer must be false and not an
    // exception.
    EXPECT_FALSE(isSequenceDefined(s, 0));
    EXPECT_FALSE(isSequenceDefined(s, 9));
}

TEST(IsTrainValid, EveryPositionUpToTheCountNamesADefinedSequence) {
    Settings s;
    putSequence(s, kSeqRelay, "12FFF", "-----");
    putSequence(s, kSeqCall, "FFFFF", "-----");
    // In a train, special sequence k has the number 8 + k: this defines number 10, while 9 stays
    // undefined.
    setSequenceTones(s.specialSequences[2], "9");
    struct Case {
        const char* name;
        std::vector<std::uint8_t> seq;
        std::uint8_t count;
        bool valid;
    };
    const Case cases[] = {
        {"empty train", {}, 0, true},
        {"defined general", {kSeqRelay}, 1, true},
        {"defined special (10 = spéciale 2)", {kSeqRelay, 10}, 2, true},
        {"undefined general", {kSeqRelay, kSeqCall}, 2, false},
        {"undefined special (9)", {9, kSeqRelay}, 2, false},
        {"undefined after the count is not looked at", {kSeqRelay, kSeqCall}, 1, true},
        {"empty slot within the count", {kSeqRelay, kNoSequence, kSeqRelay}, 3, false},
        {"number 13 names no sequence", {13}, 1, false},
        {"number 14 names no sequence", {kSeqRelay, 14}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SequenceTrain& t = s.trains[4];
        // The cases share s, so the train is reset each time to keep a longer earlier case from
        // leaving numbers behind.
        t = SequenceTrain{};
        t.seq.items.fill(kNoSequence);
        // Slots count from 1, and those a case does not list keep kNoSequence.
        std::size_t j = 1;
        for (std::uint8_t n : c.seq) t.seq[j++] = n;
        // The count is set apart from the list: with relay followed by the empty call, a count of
        // 2 makes the train invalid, but a count of 1 leaves the second slot unread and the train
        // valid.
        t.count = c.count;
        EXPECT_EQ(isTrainValid(s, 4), c.valid);
    }
    // A count beyond ten, as no editor makes it, looks at the ten slots.
    s.trains[4].seq.items.fill(kSeqRelay);
    // All ten slots name the defined relay, so a valid result shows that 200 is neither refused
    // nor followed past the tenth slot.
    s.trains[4].count = 200;
    EXPECT_TRUE(isTrainValid(s, 4));
}

// --- updateVariableToneCounts -------------------------------------------

TEST(UpdateVariableToneCounts, RelayCallAndSubscriberSetWidthsAndMandatoryFlags) {
    // One change of flags and the widths expected after it. A column holding kStart says that this
    // width must not have been touched.
    struct Case {
        std::size_t sequence;
        const char* vars;
        std::size_t length;
        int relayWidth, callWidth;  // every abbreviated number
        int r, a, sub;              // widths of symbols "R", "A", "a"
    };
    // Nine is more than the five variable tones a sequence can have, so an untouched width cannot
    // be mistaken for a computed one.
    constexpr int kStart = 9;  // every width before the call
    // clang-format off
    const Case cases[] = {
        {kSeqRelay,      "vv---", 5, 2, kStart, 2, kStart, kStart},
        {kSeqRelay,      "vvvvv", 3, 3, kStart, 3, kStart, kStart},  // flags after the length ignored
        {kSeqRelay,      "-----", 5, 0, kStart, 0, kStart, kStart},
        {kSeqCall,       "--vvv", 5, kStart, 3, kStart, 3, kStart},
        {kSeqCall,       "vvvvv", 0, kStart, 0, kStart, 0, kStart},
        {kSeqSubscriber, "v-v-v", 5, kStart, kStart, kStart, kStart, 3},
        {kSeqSubscriber, "-----", 5, kStart, kStart, kStart, kStart, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "sequence " << c.sequence << " " << c.vars << " / " << c.length);
        Settings s;
        for (auto& n : s.shortNumbers) n.relayWidth = n.callWidth = kStart;
        for (auto code : {kSymbolRelayCode, kSymbolCallCode, kSymbolSubscriber}) {
            s.symbolTable[code].width = kStart;
            // Starting from both states covers both directions: the relay and call symbols have to
            // gain the flag, and the subscriber symbol has to lose it when its width becomes 0.
            s.symbolTable[code].mandatory = code == kSymbolSubscriber;  // as at start-up
        }
        const Settings before = s;

        // The flags and length come from the arguments; the sequence stored in s stays empty. For
        // the relay with vvvvv and length 3 the result is 3, written to the relay width of each
        // abbreviated number and to the symbol "R".
        updateVariableToneCounts(s, c.sequence, flags(c.vars), c.length);

        for (const auto& n : s.shortNumbers) {
            EXPECT_EQ(n.relayWidth, c.relayWidth);
            EXPECT_EQ(n.callWidth, c.callWidth);
        }
        EXPECT_EQ(s.symbolTable[kSymbolRelayCode].width, c.r);
        EXPECT_EQ(s.symbolTable[kSymbolCallCode].width, c.a);
        EXPECT_EQ(s.symbolTable[kSymbolSubscriber].width, c.sub);
        // The symbol of the sequence changed is mandatory exactly when it
        // has a width; the others keep their flag.
        const std::uint8_t own = c.sequence == kSeqRelay  ? kSymbolRelayCode
                                 : c.sequence == kSeqCall ? kSymbolCallCode
                                                          : kSymbolSubscriber;
        for (auto code : {kSymbolRelayCode, kSymbolCallCode, kSymbolSubscriber}) {
            const bool expected =
                code == own ? s.symbolTable[code].width > 0 : before.symbolTable[code].mandatory;
            EXPECT_EQ(s.symbolTable[code].mandatory, expected) << "symbol " << int{code};
        }
        // Nothing else moves: the rest of the symbols, the numbers' codes.
        Settings rest = s;
        // The two tables the call may write are put back whole, so this comparison covers what
        // lies outside them; the loop below then checks the symbols that have no part in the
        // change.
        rest.symbolTable = before.symbolTable;
        rest.shortNumbers = before.shortNumbers;
        EXPECT_TRUE(rest == before);
        for (std::size_t k = 1; k <= kSymbolCount; ++k) {
            if (k != kSymbolRelayCode && k != kSymbolCallCode && k != kSymbolSubscriber) {
                EXPECT_EQ(s.symbolTable[k], before.symbolTable[k]);
            }
        }
    }
}

TEST(UpdateVariableToneCounts, OtherSequencesChangeNothing) {
    for (std::size_t n : {kSeqIdentity, kSeqStatus, kSeqInterface, kSeqTransfer, kSeqFleet}) {
        SCOPED_TRACE(n);
        Settings s;
        const Settings before = s;
        // With all five tones variable, a sequence wrongly taken for relay, call or subscriber
        // would leave a width of 5 and fail the comparison.
        updateVariableToneCounts(s, n, flags("vvvvv"), 5);
        EXPECT_TRUE(s == before);
    }
}

}  // namespace
}  // namespace kt3
