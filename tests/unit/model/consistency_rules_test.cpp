// The rules a configuration must pass before programming: a configuration
// that passes them all with every option on, the same broken in one place
// for each rule, and the limits of the channel, scan, transfer and
// call-back rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "codec_test_support.h"
#include "model/channel_plan.h"
#include "model/consistency_rules.h"
#include "model/short_number_codes.h"
#include "model/tone_sequences.h"

namespace kt3 {
namespace {

using test::displayFromText;
using test::makeTrain;

// Names a sequence that exists but has no tones, so a train or call-back side using it fails. The
// number 13, used further down, names no sequence at all.
constexpr std::uint8_t kSpecial3 = 11;  // left empty below

// The number of the first rule broken, 0 when none is.
int brokenRule(const Settings& s) {
    // Reports only the first failure. A case that breaks several rules shows the earliest one, so
    // each case below must leave the rules ahead of its own intact.
    const ConsistencyRule* rule = firstFailingRule(s);
    return rule == nullptr ? 0 : rule->number;
}

// Tones and variable tones ("v" marks one) of general sequence n, with the
// widths that follow them, as the sequence editor leaves them.
void setSequence(Settings& s, std::size_t n, std::string_view tones, std::string_view variable) {
    // The tones go in before the variable flags, and the counts come last because they take both
    // the flags and the number of tones. `variable` must have at least five characters, as `at`
    // throws on a shorter one, even when `tones` is shorter or empty.
    setSequenceTones(s.sequences[n], tones);
    TonePositions flags{};
    for (std::size_t i = 1; i <= 5; ++i) flags[i] = variable.at(i - 1) == 'v';
    setVariableTones(s.sequences[n], flags);
    updateVariableToneCounts(s, n, flags, tones.size());
}

// Defined whatever its frequencies, as a loaded image may leave it.
void setChannel(Settings& s, std::size_t n, Frequency tx, Frequency rx, bool scanned = false) {
    // The defined flag is set by hand instead of through updateDefined, so that a defined channel
    // can hold kNoFrequency or a value outside the band. The highest channel is refreshed once the
    // fields are in place.
    Channel& c = s.channels[n];
    c.defined = true;
    c.txCoarse = tx.tenths;
    c.txFine = tx.fine;
    c.rxCoarse = rx.tenths;
    c.rxFine = rx.fine;
    c.scanned = scanned;
    updateHighestChannel(s);
}

void setDisplays(Settings& s, const std::string& standard, const std::string& telephone) {
    s.standardDisplay = displayFromText(standard);
    s.telephoneDisplay = displayFromText(telephone);
    // The flags are cleared first and then rebuilt from both lines together, so a symbol dropped
    // from both no longer counts as used. Symbol widths are not touched: a caller that wants
    // another width sets it separately.
    for (DisplaySymbol& symbol : s.symbolTable) symbol.used = false;
    for (const DisplayLine* line : {&s.standardDisplay, &s.telephoneDisplay})
        for (const std::uint8_t code : *line) s.symbolTable[code].used = true;
}

// Every rule in force and passed: twelve scanned channels, selective calls
// with the telephone modes, call-back, transfer, fleets, end-of-COM and PTT
// sequences.
Settings everythingOn() {
    Settings s;
    // The fine parts run through the multiples of 125 from 0 to 875. Ten times any of these
    // divides by 625 (875 gives 8750, which is 14 x 625), so all twelve channels lie on the 6,25
    // kHz raster.
    for (std::size_t n = 1; n <= 12; ++n)
        setChannel(s, n, {4501, static_cast<std::uint16_t>(125 * (n % 8))}, {4601, 0}, true);
    s.preferredChannel = 1;
    s.scanning = true;
    s.endComBySequence = true;
    s.callBack = true;
    s.decodingRequiredForCom = true;

    s.selectiveCallPresent = true;
    s.decodeTelephoneMode = s.telephoneModeCall = true;
    s.endComSequence = 1;
    s.pttSequenceOutsideCom = s.pttSequenceInCom = true;
    s.fleetInNetwork = true;
    s.transferAllowed = true;
    s.transferChannel = 2;

    // The fixed tones matter as much as the variable ones. Status keeps 129 and identity starts
    // with 120, so the two differ; fleet keeps 125, which agrees with the call's fixed 12 and
    // differs from the status. The cases for rules 9 and 14 upset exactly these relations.
    setSequence(s, kSeqIdentity, "12001", "-----");
    setSequence(s, kSeqStatus, "12900", "---vv");
    setSequence(s, kSeqRelay, "900", "-----");
    setSequence(s, kSeqCall, "12000", "--vvv");
    setSequence(s, kSeqInterface, "75", "-v---");
    setSequence(s, kSeqSubscriber, "0000", "vvv--");
    setSequence(s, kSeqTransfer, "00000", "---vv");
    setSequence(s, kSeqFleet, "12500", "---vv");
    setSequenceTones(s.specialSequences[1], "5");
    setSequenceTones(s.specialSequences[2], "6");
    setSequenceTones(s.specialSequences[3], "");

    // Emptying every train first leaves no slot undefined. Trains 3 to 10 are judged by rules 15
    // to 22 in the same order, so the rule number is the train number plus 12.
    for (SequenceTrain& train : s.trains) train = makeTrain({});
    s.trains[1] = makeTrain({{kSeqCall, 0}});
    s.trains[2] = makeTrain({{kSeqIdentity, 0}});
    s.trains[3] = makeTrain({{kSeqInterface, 0}});
    s.trains[4] = makeTrain({{kSeqInterface, 1}, {kSeqSubscriber, 0}});
    s.trains[5] = makeTrain({{kSeqStatus, 0}});
    s.trains[6] = makeTrain({{kSeqRelay, 2}, {kSeqStatus, 0}});
    s.trains[7] = makeTrain({{kSeqTransfer, 0}});
    s.trains[8] = makeTrain({{kSeqIdentity, 0}, {kSeqSpecial1, 0}});
    s.trains[9] = makeTrain({{kSeqSpecial2, 0}});
    s.trains[10] = makeTrain({{kSeqIdentity, 0}});
    s.emissionSequence = kSeqIdentity;
    s.receptionSequence = kSeqSpecial1;

    // Call codes are written after the call sequence is set up, because setCallCode takes that
    // sequence. It has three variable tones, hence codes of three digits, and channels 1 and 12
    // are both defined.
    for (ShortNumber& number : s.shortNumbers) clearShortNumber(number);
    s.shortNumbers[1].channel = 1;
    setCallCode(s.shortNumbers[1], s.sequences[kSeqCall], "002");
    s.shortNumbers[2].channel = 12;
    setCallCode(s.shortNumbers[2], s.sequences[kSeqCall], "003");

    // Channel numbers reach 12, so two cells are needed. The lines below match the sequences too:
    // three "A" for the call's variable tones and three "a" for the subscriber's.
    s.symbolTable[kSymbolChannel].width = 2;
    setDisplays(s, "CC.AAA.MMM.^vKH.", "CC.IaaaMMM.^vKH.");
    return s;
}

// The baseline for the other tests: if this configuration broke a rule by itself, a failure seen
// after a change would prove nothing about that change.
TEST(ConsistencyRules, EverythingOnPasses) {
    EXPECT_EQ(brokenRule(everythingOn()), 0);
}

// One way to spoil the passing configuration. `breakIt` may also adjust other settings, so that no
// rule before `rule` fails along with it.
struct BrokenCase {
    int rule;
    const char* how;
    std::function<void(Settings&)> breakIt;
};

const BrokenCase kBrokenCases[] = {
    {1, "every channel deleted, which breaks later rules too",
     [](Settings& s) {
         // updateDefined follows each deletion so that the defined flag agrees with the emptied
         // channel. Preferred channel 1, transfer channel 2 and the abbreviated numbers then point
         // at channels that are gone, yet rule 1 must be the one reported.
         for (Channel& c : s.channels) {
             deleteChannel(c);
             updateDefined(c);
         }
         updateHighestChannel(s);
     }},
    {2, "a receive fine part on neither raster", [](Settings& s) { s.channels[5].rxFine = 1; }},
    {2, "a transmit frequency below the band", [](Settings& s) { s.channels[7].txCoarse = 299; }},
    {3, "the preferred channel not defined", [](Settings& s) { s.preferredChannel = 13; }},
    {3, "the preferred channel beyond 199", [](Settings& s) { s.preferredChannel = 200; }},
    {4, "a thirteenth scanned channel",
     [](Settings& s) {
         // Twelve channels are scanned already and channel 13 is still within the first eighteen,
         // so this makes thirteen.
         setChannel(s, 13, {4501, 0}, {4601, 0}, true);
     }},
    {5, "the call code short of its width",
     [](Settings& s) { setDisplays(s, "CC.AA..MMM.^vKH.", "CC.IaaaMMM.^vKH."); }},
    {5, "the telephone line over a standard symbol",
     [](Settings& s) { setDisplays(s, "CC.AAA.MMM.^vKH.", "CC.IaaaMM.M^vKH."); }},
    {5, "subscriber cells other than its variable tones",
     [](Settings& s) { setDisplays(s, "CC.AAA.MMM.^vKH.", "CC.Iaa.MMM.^vKH."); }},
    {5, "the channel number narrower than the channels' digits",
     [](Settings& s) { s.symbolTable[kSymbolChannel].width = 1; }},
    {6, "the transfer channel not defined", [](Settings& s) { s.transferChannel = 14; }},
    {6, "no transfer channel", [](Settings& s) { s.transferChannel = 0; }},
    {7, "an abbreviated number on a channel not defined",
     [](Settings& s) { s.shortNumbers[2].channel = 15; }},
    {7, "an abbreviated number with codes and no channel",
     [](Settings& s) { s.shortNumbers[2].channel = kNoChannel; }},
    {7, "an abbreviated number with a channel and no code",
     [](Settings& s) { s.shortNumbers[3].channel = 3; }},
    {7, "a call code shorter than the call sequence's variable tones",
     [](Settings& s) { setCallCode(s.shortNumbers[1], s.sequences[kSeqCall], "02"); }},
    {8, "COM by OC and end of COM by a sequence", [](Settings& s) { s.comByOc = true; }},
    {9, "a status with one variable tone",
     [](Settings& s) { setSequence(s, kSeqStatus, "12900", "----v"); }},
    {9, "a status whose fixed tones are the identity's",
     [](Settings& s) { setSequence(s, kSeqIdentity, "12901", "-----"); }},
    {10, "a relay with four variable tones",
     [](Settings& s) {
         // Four variable tones call for four-digit relay codes. Without them the abbreviated
         // numbers would no longer fit the relay sequence and rule 7 could be reported before rule
         // 10.
         setSequence(s, kSeqRelay, "9000", "vvvv-");
         setRelayCode(s.shortNumbers[1], s.sequences[kSeqRelay], "1234");
         setRelayCode(s.shortNumbers[2], s.sequences[kSeqRelay], "1234");
     }},
    {11, "an interface without a variable tone",
     [](Settings& s) { setSequence(s, kSeqInterface, "75", "-----"); }},
    {12, "a subscriber with one variable tone",
     [](Settings& s) {
         // The telephone line is redrawn with a single "a" to match the one variable tone. Left
         // with three, it would break rule 5 first.
         setSequence(s, kSeqSubscriber, "0000", "v----");
         setDisplays(s, "CC.AAA.MMM.^vKH.", "CC.Ia..MMM.^vKH.");
     }},
    {12, "a subscriber with five variable tones",
     [](Settings& s) {
         // Five variable tones need five "a" cells, which take cells 3 to 7: the blank, the three
         // call-code cells and the next blank of the standard line. No standard symbol is covered,
         // so rule 5 still passes.
         setSequence(s, kSeqSubscriber, "00000", "vvvvv");
         setDisplays(s, "CC.AAA.MMM.^vKH.", "CCaaaaaMMM.^vKH.");
     }},
    {13, "a variable transfer tone while transfer is not allowed",
     [](Settings& s) { s.transferAllowed = false; }},
    {14, "a fleet while fleets are not in the network",
     [](Settings& s) { s.fleetInNetwork = false; }},
    {14, "fleets with a call of one variable tone",
     [](Settings& s) {
         // The call codes and the "A" cells shrink to one along with the call sequence. That keeps
         // rules 5 and 7 satisfied and leaves the two-tone fleet against the one-tone call as the
         // fault found.
         setSequence(s, kSeqCall, "12000", "----v");
         setCallCode(s.shortNumbers[1], s.sequences[kSeqCall], "2");
         setCallCode(s.shortNumbers[2], s.sequences[kSeqCall], "3");
         setDisplays(s, "CC.A...MMM.^vKH.", "CC.IaaaMMM.^vKH.");
     }},
    {14, "a fleet differing from the call in a fixed tone",
     [](Settings& s) { setSequence(s, kSeqFleet, "13500", "---vv"); }},
    {14, "a fleet whose fixed tones are the status's",
     [](Settings& s) { setSequence(s, kSeqFleet, "12900", "---vv"); }},
    {15, "telephone decoding train",
     [](Settings& s) {
         // The train rules fail in several ways across these cases: a sequence without tones, a
         // number naming no sequence, a count larger than the slots filled, and an empty slot
         // inside the count.
         s.trains[3] = makeTrain({{kSpecial3, 0}});
     }},
    {16, "telephone call train",
     [](Settings& s) {
         // Only the second slot is bad here, which shows that the slots after the first are
         // checked as well.
         s.trains[4] = makeTrain({{kSeqInterface, 0}, {kSpecial3, 0}});
     }},
    {17, "call-back with status train", [](Settings& s) { s.trains[5].count = 2; }},
    {18, "status sending train", [](Settings& s) { s.trains[6].seq[2] = kNoSequence; }},
    {19, "transfer train",
     [](Settings& s) {
         s.trains[7] = makeTrain({{13, 0}});
     }},
    {20, "PTT train",
     [](Settings& s) {
         s.trains[8] = makeTrain({{kSpecial3, 0}});
     }},
    {21, "interface acknowledgement train",
     [](Settings& s) { setSequenceTones(s.specialSequences[2], ""); }},
    {22, "end-of-COM acknowledgement train",
     [](Settings& s) {
         s.trains[10] = makeTrain({{kSpecial3, 0}});
     }},
    {23, "nothing to send on call-back", [](Settings& s) { s.emissionSequence = kNoSequence; }},
};

// Each case starts from a fresh configuration, so nothing carries over from one to the next. The
// number must match exactly; failing some other rule is not enough.
TEST(ConsistencyRules, EachBrokenRuleIsTheOneReported) {
    for (const BrokenCase& c : kBrokenCases) {
        SCOPED_TRACE(c.how);
        Settings s = everythingOn();
        c.breakIt(s);
        EXPECT_EQ(brokenRule(s), c.rule);
    }
}

TEST(ConsistencyRules, WithoutSelectiveCallsOnlyTheFirstFiveCount) {
    Settings s = everythingOn();
    // Four later rules are broken at once, each noted by its number, and a single switch has to
    // silence them all.
    s.comByOc = true;                             // 8
    setSequence(s, kSeqRelay, "90000", "vvvvv");  // 10
    s.trains[3] = makeTrain({{kSpecial3, 0}});    // 15
    s.emissionSequence = kNoSequence;             // 23
    s.selectiveCallPresent = false;
    EXPECT_EQ(brokenRule(s), 0);
    // The display's call and relay codes count only with selective calls.
    setDisplays(s, "CC.AA..MMM.^vKH.", "CC.IaaaMMM.^vKH.");
    // Two "A" cells against a call code of three is the very fault reported as rule 5 when
    // selective calls are present.
    EXPECT_EQ(brokenRule(s), 0);
}

// Channel 18 is the last the band and raster rule looks at.
struct FrequencyCase {
    // `passes` speaks of rule 2 alone. The same frequency is tried once as transmit and once as
    // receive.
    std::size_t channel;
    Frequency frequency;
    bool passes;
    const char* what;
};

// The coarse part counts tenths of a MHz and must lie from 300 to 5119. Ten times the fine part,
// kept to 16 bits, must divide by 625 or by 500. For 6600 that is 66000 - 65536 = 464, which fails
// although 66000 would divide by 500; for 32768 it is 0, which passes although 327680 divides by
// neither.
const FrequencyCase kFrequencyCases[] = {
    {18, {1450, 125}, true, "145,0125 MHz: 1250 on the 6,25 kHz raster"},
    {18, {1450, 50}, true, "145,005 MHz: 500 on the 5 kHz raster"},
    {18, {1450, 10}, false, "145,001 MHz: on neither raster"},
    {18, {300, 0}, true, "30 MHz"},
    {18, {299, 0}, false, "29,9 MHz"},
    {18, {5119, 0}, true, "511,9 MHz"},
    {18, {5120, 0}, false, "512 MHz"},
    {18, {1450, 6600}, false, "10 x 6600 worked on 16 bits is 464"},
    {18, {1450, 32768}, true, "10 x 32768 worked on 16 bits is 0"},
    {18, {kNoFrequency, 0}, false, "no frequency on a defined channel"},
    {19, {200, 10}, true, "channel 19 is not looked at"},
    {19, {5120, 10}, true, "channel 19 is not looked at"},
};

TEST(ConsistencyRules, BandAndRastersOnChannelsUpToEighteen) {
    for (const FrequencyCase& c : kFrequencyCases) {
        for (const bool transmit : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (transmit ? ", transmit" : ", receive"));
            // The other side gets a good frequency, so a failure can come only from the side under
            // test. The channel is not scanned, which keeps the scan count at twelve.
            Settings s = everythingOn();
            const Frequency good{4601, 0};
            setChannel(s, c.channel, transmit ? c.frequency : good, transmit ? good : c.frequency);
            EXPECT_EQ(brokenRule(s), c.passes ? 0 : 2);
        }
    }
}

// The receive fine part is the same fault that breaks rule 2 on a defined channel. Channel 5 is
// neither preferred, nor the transfer channel, nor used by an abbreviated number, so deleting it
// upsets nothing else.
TEST(ConsistencyRules, ChannelsNotDefinedAreNotLookedAt) {
    Settings s = everythingOn();
    s.channels[5].rxFine = 1;
    deleteChannel(s.channels[5]);
    updateDefined(s.channels[5]);
    EXPECT_EQ(brokenRule(s), 0);
}

TEST(ConsistencyRules, AtMostTwelveScannedAmongTheFirstEighteen) {
    Settings s = everythingOn();  // 12 scanned
    // Channels 19 to 30 bring the scanned total to 24 without breaking the rule. Their numbers
    // still have two digits, so the channel width stays sufficient.
    for (std::size_t n = 19; n <= 30; ++n) setChannel(s, n, {4501, 0}, {4601, 0}, true);
    setChannel(s, 14, {4501, 0}, {4601, 0}, false);
    EXPECT_EQ(brokenRule(s), 0) << "12 scanned, the ones above 18 not counted";
    s.channels[14].scanned = true;
    EXPECT_EQ(brokenRule(s), 4) << "13 scanned";
    // Clearing the flag alone keeps the channel marked as scanned, which shows that both flags are
    // needed for it to count.
    s.channels[14].defined = false;
    EXPECT_EQ(brokenRule(s), 0) << "a scanned channel not defined";
    s.channels[14].defined = true;
    s.scanning = false;
    EXPECT_EQ(brokenRule(s), 0) << "13 scanned, scanning off";
}

TEST(ConsistencyRules, NoPreferredChannelIsNeverWrong) {
    Settings s = everythingOn();
    // Zero stands for no preferred channel and must not be looked up as if it were one.
    s.preferredChannel = 0;
    EXPECT_EQ(brokenRule(s), 0);
}

TEST(ConsistencyRules, TransferNotAllowedNeedsAllZeroTones) {
    // Exactly five zeros are wanted: one other tone breaks the rule, and so do four zeros. No tone
    // is variable here, so the outcome depends on the fixed tones alone.
    const std::pair<const char*, int> cases[] = {{"00000", 0}, {"00001", 13}, {"0000", 13}};
    for (const auto& [tones, rule] : cases) {
        SCOPED_TRACE(tones);
        Settings s = everythingOn();
        s.transferAllowed = false;
        setSequence(s, kSeqTransfer, tones, "-----");
        EXPECT_EQ(brokenRule(s), rule);
    }
}

TEST(ConsistencyRules, AbbreviatedNumbersNotInUseAreNotLookedAt) {
    Settings s = everythingOn();
    // The flag the decoding leaves does not matter: what counts is what
    // the listing shows.
    s.shortNumbers[1].defined = false;
    // Channel 20 is not defined. The entry is still reported with its flag off, because it has a
    // channel and a code.
    s.shortNumbers[1].channel = 20;
    EXPECT_EQ(brokenRule(s), 7);
    // The opposite case: entry 4 is flagged as defined but holds neither channel nor code, and it
    // is passed over.
    s.shortNumbers[4].defined = true;
    s.shortNumbers[1].channel = 1;
    EXPECT_EQ(brokenRule(s), 0);
}

// `rule` is the outcome with call-back on. `receptionRequired` goes into decodingRequiredForCom,
// which decides whether the reception side is judged at all.
struct CallBackCase {
    std::uint8_t emission;
    std::uint8_t reception;
    bool receptionRequired;
    int rule;
    const char* what;
};

// The sending side must always name a sequence with tones. The receiving side must do so only when
// decoding is required, so the same missing reception gives 23 in one row and 0 in the next.
const CallBackCase kCallBackCases[] = {
    {kSeqSpecial1, kSeqStatus, true, 0, "a special sequence with a tone"},
    {kSpecial3, kSeqStatus, true, 23, "an empty special sequence"},
    {kNoSequence, kSeqStatus, true, 23, "no sequence to send"},
    {kSeqIdentity, kNoSequence, true, 23, "no sequence to receive"},
    {kSeqIdentity, kNoSequence, false, 0, "nothing to receive when not required"},
    {kSeqIdentity, kSpecial3, false, 0, "an empty reception when not required"},
    {kSeqIdentity, 13, true, 23, "a number naming no sequence"},
};

TEST(ConsistencyRules, CallBackSidesJudgedByTheirOwnTones) {
    for (const CallBackCase& c : kCallBackCases) {
        SCOPED_TRACE(c.what);
        // A fresh configuration per row, since the end of the loop switches call-back off.
        Settings s = everythingOn();
        s.emissionSequence = c.emission;
        s.receptionSequence = c.reception;
        s.decodingRequiredForCom = c.receptionRequired;
        EXPECT_EQ(brokenRule(s), c.rule);
        // Without call-back neither side is looked at (nor trains 5, 6).
        s.callBack = false;
        EXPECT_EQ(brokenRule(s), 0);
    }
}

TEST(ConsistencyRules, TelephoneModesOffLeaveTheirSequencesAndLineAlone) {
    Settings s = everythingOn();
    // With both modes off, the empty interface and subscriber sequences, the three trains without
    // tones and a telephone line written over every standard symbol must all go unnoticed. With
    // the modes on, such trains break rules 15, 16 and 21.
    s.decodeTelephoneMode = s.telephoneModeCall = false;
    setSequence(s, kSeqInterface, "", "-----");
    setSequence(s, kSeqSubscriber, "", "-----");
    s.trains[3] = s.trains[4] = s.trains[9] = makeTrain({{kSpecial3, 0}});
    setDisplays(s, "CC.AAA.MMM.^vKH.", "IIIIIIIIIIIIIIII");
    EXPECT_EQ(brokenRule(s), 0);
}

}  // namespace
}  // namespace kt3
