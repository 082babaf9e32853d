/*
 * Judges a configuration against a fixed table of rules, each pairing a scope and a test with the
 * two lines of its message. Small predicates over the channels, display lines, short numbers and
 * sequences do the testing, and the table refers to them directly or through short lambdas. Both
 * entry points walk the table in order and ask a rule only when its scope applies; one stops at
 * the first failure, the other gathers them all. Derived values such as the defined flags and
 * channelDigits are read as they stand, never recomputed here, so they must be up to date before
 * the rules run.
 */
#include "model/consistency_rules.h"

#include <algorithm>
#include <array>

#include "model/short_number_codes.h"
#include "model/tone_sequences.h"

namespace kt3 {

namespace {

// The band, raster and scan-list rules look at channels 1 to 18 only: a
// higher channel passes them whatever it holds.
constexpr std::size_t kCheckedChannels = 18;
constexpr std::size_t kMostScannedChannels = 12;

// A channel number outside 1..199 (a loaded or read image may hold one,
// 0xFF being "no channel") names no defined channel.
bool channelDefined(const Settings& s, std::size_t number) {
    // The range test comes first so that the index is taken only for a number the table holds.
    return s.channels.contains(number) && s.channels[number].defined;
}

// The upper limit is excluded: with a maximum of 470 MHz, 4699 tenths passes and 4700 does not.
bool inBand(const Settings& s, std::uint16_t tenths) {
    return tenths >= s.minFrequencyMHz * 10u && tenths < s.maxFrequencyMHz * 10u;
}

// The fine part in 10 Hz, worked out on 16 bits as the set's own check
// does: a product beyond 65535 wraps.
bool onRaster(const Settings& s, std::uint16_t fine) {
    // A fine part up to 999 gives at most 9990 and cannot wrap. A larger one can: 7000 gives
    // 70000, which is kept as 4464, and the raster is tested on that.
    const auto tenHz = static_cast<std::uint16_t>(10u * fine);
    const auto onStep = [tenHz](std::uint16_t raster) {
        // A raster of 0 accepts nothing, and testing it first avoids a division by zero. With
        // raster 1250, fine part 125 gives 1250 and passes, while 130 gives 1300 and fails.
        return raster != 0 && tenHz % raster == 0;
    };
    return onStep(s.rasterA) || onStep(s.rasterB);
}

bool frequenciesOutsideSet(const Settings& s) {
    for (std::size_t n = 1; n <= kCheckedChannels; ++n) {
        const Channel& c = s.channels[n];
        if (!c.defined) continue;
        // Decoding marks a channel defined when only one frequency is set. The other side then
        // holds kNoFrequency, 65535 tenths, which fails the band test for any maximum up to 6553
        // MHz.
        if (!inBand(s, c.txCoarse) || !inBand(s, c.rxCoarse) || !onRaster(s, c.txFine) ||
            !onRaster(s, c.rxFine))
            return true;
    }
    return false;
}

bool tooManyScanned(const Settings& s) {
    std::size_t scanned = 0;
    for (std::size_t n = 1; n <= kCheckedChannels; ++n)
        if (s.channels[n].defined && s.channels[n].scanned) ++scanned;
    // The count matters only while scanning is on; 12 scanned channels pass and 13 fail.
    return s.scanning && scanned > kMostScannedChannels;
}

std::size_t cellsHolding(const DisplayLine& line, std::uint8_t code) {
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), code));
}

// The call and relay codes take as many cells of the standard display as
// their sequences have variable tones.
bool codesFillTheirWidth(const Settings& s) {
    for (const std::uint8_t code : {kSymbolCallCode, kSymbolRelayCode}) {
        // The expected number of cells is the width held in the symbol table, not a fresh count of
        // the tones. A code of width 3 found in only two cells fails; an unused symbol is not
        // judged.
        const DisplaySymbol& symbol = s.symbolTable[code];
        if (symbol.used && s.selectiveCallPresent &&
            cellsHolding(s.standardDisplay, code) != symbol.width)
            return false;
    }
    return true;
}

// In telephone mode the set keeps the standard symbols: only the blanks and
// the call code's cells may show a blank, the interface or the subscriber.
bool telephoneLineFitsStandard(const Settings& s) {
    // With both telephone modes off the telephone line is not looked at, whatever it holds.
    if (!s.decodeTelephoneMode && !s.telephoneModeCall) return true;
    for (std::size_t cell = 1; cell <= kDisplayCells; ++cell) {
        const std::uint8_t telephone = s.telephoneDisplay[cell];
        const std::uint8_t standard = s.standardDisplay[cell];
        const bool overCallCode = telephone == kSymbolSpace || telephone == kSymbolInterface ||
                                  telephone == kSymbolSubscriber;
        // The condition splits in two: a blank, interface or subscriber cell needs a blank or the
        // call code beneath it, and any other symbol must equal the standard one in the same cell.
        // A subscriber symbol over a channel number cell therefore fails.
        if (overCallCode ? standard != kSymbolSpace && standard != kSymbolCallCode
                         : standard != telephone)
            return false;
    }
    const DisplaySymbol& subscriber = s.symbolTable[kSymbolSubscriber];
    // Here the cells are compared with the variable tones of the subscriber sequence itself, so
    // editing that sequence without laying out the display again can break this rule.
    return !(subscriber.used && s.selectiveCallPresent) ||
           cellsHolding(s.telephoneDisplay, kSymbolSubscriber) ==
               countVariableTones(s.sequences[kSeqSubscriber]);
}

bool channelNumberWideEnough(const Settings& s) {
    const DisplaySymbol& channel = s.symbolTable[kSymbolChannel];
    // A plan reaching channel 100 has three digits, so a width of 2 fails. A number left off the
    // display passes.
    return !channel.used || channel.width >= s.channelDigits;
}

bool displayInvalid(const Settings& s) {
    const bool codes = codesFillTheirWidth(s);
    const bool telephone = telephoneLineFitsStandard(s);
    const bool channel = channelNumberWideEnough(s);
    return !(codes && telephone && channel);
}

// Judged as the listing shows the numbers, whether or not it has been
// shown since the configuration was loaded: the flag the decoding leaves
// misses a number whose relay code is empty, which is most of them.
bool shortNumbersBroken(const Settings& s) {
    // One bad entry is enough. An entry in use must have its relay and call digits both filling
    // their widths exactly, and must name a defined channel.
    return std::any_of(s.shortNumbers.begin(), s.shortNumbers.end(), [&s](const ShortNumber& n) {
        return isShortNumberInUse(n) &&
               (n.relayDigits != n.relayWidth || n.callDigits != n.callWidth ||
                !channelDefined(s, n.channel));
    });
}

std::uint8_t variableTones(const Settings& s, std::size_t sequence) {
    return countVariableTones(s.sequences[sequence]);
}

bool telephoneModes(const Settings& s) {
    return s.decodeTelephoneMode || s.telephoneModeCall;
}

bool transferSequenceBroken(const Settings& s) {
    // A transfer that is not allowed must leave its sequence at five "0" tones, none of them
    // variable. When it is allowed this test passes, and rules 6 and 19 judge the channel and the
    // train instead.
    return !s.transferAllowed && (variableTones(s, kSeqTransfer) > 0 ||
                                  sequenceTones(s.sequences[kSeqTransfer]) != "00000");
}

bool fleetBroken(const Settings& s) {
    // Outside a network the fleet sequence must be undefined. Inside one, the call sequence needs
    // at least two variable tones, the fleet sequence must not differ from the call sequence, and
    // it must differ from the status sequence.
    if (!s.fleetInNetwork) return isSequenceDefined(s, kSeqFleet);
    if (variableTones(s, kSeqCall) < 2) return true;
    return sequencesDiffer(s, kSeqCall, kSeqFleet, false) ||
           !sequencesDiffer(s, kSeqStatus, kSeqFleet, false);
}

// A call-back side names a general or a special sequence, judged by its own
// tone count; a side naming none (15, or 13 and 14 from a read image) has
// nothing to send or to wait for, and is as empty as an empty sequence.
bool holdsTones(const Settings& s, std::size_t number) {
    if (s.sequences.contains(number)) return isSequenceDefined(s, number);
    // For a number below kGeneralSequenceCount this unsigned subtraction wraps to a huge value, so
    // the result is used only after the comparison in the next statement.
    const std::size_t special = number - kGeneralSequenceCount;
    return number > kGeneralSequenceCount && s.specialSequences.contains(special) &&
           sequenceLength(s.specialSequences[special]) > 0;
}

bool callBackSequencesEmpty(const Settings& s) {
    // The emission side must hold tones in every case, the reception side only when decoding is
    // required for COM.
    return !holdsTones(s, s.emissionSequence) ||
           (s.decodingRequiredForCom && !holdsTones(s, s.receptionSequence));
}

using enum RuleScope;

// The order of the rows decides which message firstFailingRule yields when several rules are
// broken. The array size must follow the number of rows: one set too large would leave an entry
// with scope "always" and a null test, which would then be called. The messages use octal escapes
// for CP437 (\202 is é, \205 is à); these end after three digits, so a following letter such as
// "f" is not swallowed as it would be in a hexadecimal escape.
constexpr std::array<ConsistencyRule, 23> kRules{{
    {1, always, [](const Settings& s) { return s.channelDigits == 0; }, " aucun canal",
     " n'est d\202fini"},
    {2, always, frequenciesOutsideSet, " fr\202quences des canaux  incompatibles",
     "   avec le type de poste"},
    {3, always,
     [](const Settings& s) {
         // Preferred channel 0 passes without a lookup; any other number must name a defined
         // channel.
         return s.preferredChannel != 0 && !channelDefined(s, s.preferredChannel);
     },
     " num\202ro de canal pr\202f\202rentiel", " associ\202 \205 un canal non d\202fini"},
    {4, always, tooManyScanned, " nombre de canaux \205 scanner", " sup\202rieur \205 12"},
    {5, always, displayInvalid, " affichage non valable", " pour les s\202quences choisies"},
    {6, selectiveCalls,
     [](const Settings& s) { return s.transferAllowed && !channelDefined(s, s.transferChannel); },
     " num\202ro de canal de transfert", " associ\202 \205 un canal non d\202fini"},
    {7, selectiveCalls, shortNumbersBroken,
     " num\202ros abr\202g\202s non conformes aux s\202quences", " ou au plan des canaux HF"},
    {8, selectiveCalls, [](const Settings& s) { return s.comByOc && s.endComBySequence; },
     " conflit entre la mise en COM par OC et", " la fin de COM par reception d'une s\202quence"},
    {9, selectiveCalls,
     [](const Settings& s) {
         // Exactly two variable tones are required; with one or three the comparison with the
         // identity sequence is not reached.
         return variableTones(s, kSeqStatus) != 2 ||
                !sequencesDiffer(s, kSeqStatus, kSeqIdentity, true);
     },
     " s\202quence \202tat incompatible avec la s\202quence identit\202 ",
     " ou nombre de tons variables incorrect"},
    {10, selectiveCalls, [](const Settings& s) { return variableTones(s, kSeqRelay) > 3; },
     " nombre de tons variables", "dans la s\202quence relais incorrect"},
    {11, selectiveCalls,
     [](const Settings& s) { return telephoneModes(s) && variableTones(s, kSeqInterface) != 1; },
     "nombre de tons variables", "dans la s\202quence interface t\202l\202phone incorrect"},
    {12, selectiveCalls,
     [](const Settings& s) {
         // From 2 to 4 variable tones are accepted, and only while a telephone mode is on.
         const std::uint8_t tones = variableTones(s, kSeqSubscriber);
         return telephoneModes(s) && (tones < 2 || tones > 4);
     },
     "nombre de tons variables", "dans la s\202quence abonn\202 t\202l\202phone incorrect"},
    {13, selectiveCalls, transferSequenceBroken, "nombre de tons variables dans la s\202quence",
     "transfert incompatible avec \"transfert autoris\202\""},
    {14, selectiveCalls, fleetBroken, "s\202quence flotte incompatible",
     "avec s\202quence appel, \202tat ou avec flotte dans le r\202seau"},
    {15, selectiveCalls,
     [](const Settings& s) { return s.decodeTelephoneMode && !isTrainValid(s, 3); },
     "train de s\202quences d\202codage t\202l\202phone constitu\202",
     "de s\202quences non valables"},
    {16, selectiveCalls,
     [](const Settings& s) { return s.telephoneModeCall && !isTrainValid(s, 4); },
     "train de s\202quences appel t\202l\202phone constitu\202", "de s\202quences non valables"},
    {17, selectiveCalls, [](const Settings& s) { return s.callBack && !isTrainValid(s, 5); },
     "train de s\202quences RA avec code d'\202tat constitu\202", "de s\202quences non valables"},
    {18, selectiveCalls, [](const Settings& s) { return s.callBack && !isTrainValid(s, 6); },
     "train de s\202quences \202mission \202tat constitu\202", "de s\202quences non valables"},
    {19, selectiveCalls, [](const Settings& s) { return s.transferAllowed && !isTrainValid(s, 7); },
     "train de s\202quences transfert constitu\202", "de s\202quences non valables"},
    {20, selectiveCalls,
     [](const Settings& s) {
         // Either use of the PTT sequence is enough to require a valid train 8.
         return (s.pttSequenceOutsideCom || s.pttSequenceInCom) && !isTrainValid(s, 8);
     },
     "train de s\202quences \202mission lors de l'appui sur",
     "alternat constitu\202 de s\202quences non valables"},
    {21, selectiveCalls,
     [](const Settings& s) { return s.decodeTelephoneMode && !isTrainValid(s, 9); },
     "train de s\202quences ack interface t\202l\202phone",
     " constitu\202 de s\202quences non valables"},
    {22, selectiveCalls,
     [](const Settings& s) { return s.endComSequence != 0 && !isTrainValid(s, 10); },
     "train de s\202quences ack fin de COM", "constitu\202 de s\202quences non valables"},
    {23, callBack, callBackSequencesEmpty, "s\202quence \205 l'\202mission ou \205 la reception",
     " non valable"},
}};

bool inScope(RuleScope scope, const Settings& s) {
    switch (scope) {
        case always:
            return true;
        case selectiveCalls:
            return s.selectiveCallPresent;
        case callBack:
            // The call-back scope also needs selective calls, so a callBack flag left set in a
            // configuration without them does not bring rule 23 into play.
            return s.selectiveCallPresent && s.callBack;
    }
    // Reached only by a value that is none of the enumerators; such a rule is treated as not
    // applying.
    return false;
}

}  // namespace

std::span<const ConsistencyRule> consistencyRules() {
    // The span views the constant table, which lives as long as the program, so callers may keep
    // it.
    return kRules;
}

const ConsistencyRule* firstFailingRule(const Settings& settings) {
    const auto failing = std::find_if(kRules.begin(), kRules.end(), [&](const ConsistencyRule& r) {
        // The scope is tested first because a rule's test is meant to be asked only within it.
        return inScope(r.scope, settings) && r.fails(settings);
    });
    // The pointer leads into the constant table: it stays valid and must not be deleted.
    return failing == kRules.end() ? nullptr : &*failing;
}

std::vector<const ConsistencyRule*> failingRules(const Settings& settings) {
    std::vector<const ConsistencyRule*> failing;
    for (const ConsistencyRule& rule : kRules)
        if (inScope(rule.scope, settings) && rule.fails(settings)) failing.push_back(&rule);
    // Empty when nothing is broken; otherwise its first element is the rule firstFailingRule gives
    // for the same settings.
    return failing;
}

}  // namespace kt3
