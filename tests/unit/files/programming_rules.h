/*
 * Judges a Settings value against 23 numbered rules without changing it. firstFailingRule tries
 * them in rising order and stops at the first that fails, so a later rule is reached only by
 * settings that passed the earlier ones. The helpers before it answer the questions several rules
 * share: whether a channel exists, how many tones are variable, whether a sequence or train is
 * filled, and whether two sequences can be told apart. Channels, sequences, trains, tones and
 * display cells are numbered from 1.
 */
#pragma once
// The rules a configuration must pass before the set is programmed, written
// out here only to check the shipped default configuration; the program's own
// checks live with the link.
#include <algorithm>
#include <cstdint>

#include "model/settings.h"

namespace kt3::programming_rules {

inline bool channelDefined(const Settings& s, std::size_t n) {
    // The range is tested before the array is read, so a channel number of 0 or one past the end
    // gives false.
    return n >= 1 && n <= kChannelCount && s.channels[n].defined;
}

inline std::size_t variableTones(const VariableToneSequence& sequence) {
    std::size_t count = 0;
    // Flags beyond the digits in use don't count: with digitCount 3, a flag set on tone 5 is
    // ignored. The limit of 5 keeps the index inside the sequence.
    for (std::size_t j = 1; j <= std::min<std::size_t>(sequence.digitCount, 5); ++j)
        count += sequence.variableDigit[j];
    return count;
}

inline bool sequenceEmpty(const Settings& s, std::size_t number) {
    if (number >= 1 && number <= 8) return s.sequences[number].digitCount == 0;
    // Numbers 9 to 12 mean special sequences 1 to 4, so 9 is looked up at 1 and 12 at 4.
    if (number >= 9 && number <= 12) return s.specialSequences[number - 8].digitCount == 0;
    return true;  // no sequence at all
}

inline bool trainValid(const Settings& s, std::size_t train) {
    const SequenceTrain& t = s.trains[train];
    // One empty sequence spoils the train, but a train with count 0 passes, as there is nothing to
    // check.
    for (std::size_t j = 1; j <= std::min<std::size_t>(t.count, 10); ++j)
        if (sequenceEmpty(s, t.seq[j])) return false;
    return true;
}

// True when a and b differ at some position compared: with firstOnly, every
// position where a's tone is fixed; otherwise where both are fixed.
inline bool sequencesDiffer(const Settings& s, std::size_t a, std::size_t b, bool firstOnly) {
    const auto& x = s.sequences[a];
    const auto& y = s.sequences[b];
    for (std::size_t i = 1; i <= 5; ++i) {
        // Status "12900" with tones 4 and 5 variable differs from identity "12001" at tone 3, 9
        // against 0. If no position can be compared, the sequences count as not differing.
        const bool compared =
            firstOnly ? !x.variableDigit[i] : !x.variableDigit[i] && !y.variableDigit[i];
        if (compared && x.code.at(i - 1) != y.code.at(i - 1)) return true;
    }
    return false;
}

inline bool onRaster(std::uint16_t fine) {
    // fine is in units of 100 Hz, so the test accepts multiples of 5 kHz or 6.25 kHz. 125, which
    // is 12.5 kHz, gives 1250 and passes as 2 * 625; 1 gives 10 and fails.
    const auto tenHz = static_cast<std::uint16_t>(10 * fine);
    return tenHz % 500 == 0 || tenHz % 625 == 0;
}

inline bool displayValid(const Settings& s) {
    const auto cells = [](const DisplayLine& line, std::uint8_t code) {
        return static_cast<std::size_t>(std::count(line.begin(), line.end(), code));
    };
    bool valid = true;
    // A symbol in use must fill exactly as many cells of the standard line as its width says.
    for (const std::uint8_t code : {kSymbolCallCode, kSymbolRelayCode})
        if (s.symbolTable[code].used && s.selectiveCallPresent &&
            cells(s.standardDisplay, code) != s.symbolTable[code].width)
            valid = false;
    if (s.decodeTelephoneMode || s.telephoneModeCall) {
        for (std::size_t cell = 1; cell <= kDisplayCells; ++cell) {
            const std::uint8_t tel = s.telephoneDisplay[cell];
            const std::uint8_t std = s.standardDisplay[cell];
            // The telephone line may depart from the standard one only here: a space, interface or
            // subscriber cell may stand where the standard line has a space or the call code.
            // Other cells must be equal.
            if (tel == kSymbolSpace || tel == kSymbolInterface || tel == kSymbolSubscriber) {
                if (std != kSymbolSpace && std != kSymbolCallCode) valid = false;
            } else if (tel != std) {
                valid = false;
            }
        }
        // The subscriber number needs one cell for each variable tone of its sequence.
        if (s.symbolTable[kSymbolSubscriber].used && s.selectiveCallPresent &&
            cells(s.telephoneDisplay, kSymbolSubscriber) !=
                variableTones(s.sequences[kSeqSubscriber]))
            valid = false;
    }
    if (s.symbolTable[kSymbolChannel].used && s.symbolTable[kSymbolChannel].width < s.channelDigits)
        valid = false;
    return valid;
}

// The number of the first rule that fails, 0 when all pass. Abbreviated
// numbers are judged as the editor shows them: in use when they have a
// channel or a code.
inline int firstFailingRule(const Settings& s) {
    if (s.channelDigits == 0) return 1;
    for (std::size_t n = 1; n <= 18; ++n) {
        const Channel& c = s.channels[n];
        if (!c.defined) continue;
        // The coarse part is in tenths of MHz, so 30.0 to 511.9 MHz is accepted. Undefined
        // channels were skipped above and may hold any value.
        if (c.txCoarse < 300 || c.txCoarse >= 5120 || c.rxCoarse < 300 || c.rxCoarse >= 5120 ||
            !onRaster(c.txFine) || !onRaster(c.rxFine))
            return 2;
    }
    if (s.preferredChannel != 0 && !channelDefined(s, s.preferredChannel)) return 3;
    std::size_t scanned = 0;
    for (std::size_t n = 1; n <= 18; ++n) scanned += s.channels[n].defined && s.channels[n].scanned;
    // The limit of 12 matters only while scanning is on.
    if (s.scanning && scanned > 12) return 4;
    if (!displayValid(s)) return 5;
    // The remaining rules concern selective calling, so without it the settings pass here.
    if (!s.selectiveCallPresent) return 0;

    if (s.transferAllowed && !channelDefined(s, s.transferChannel)) return 6;
    for (const ShortNumber& n : s.shortNumbers) {
        const bool inUse = n.channel != kNoChannel ||
                           (n.relayWidth != 0 && n.relayCode != "FFFFF") ||
                           (n.callWidth != 0 && n.callCode != "FFFFF");
        // An entry in use needs a defined channel and exactly as many digits as its widths.
        // "FF002" on channel 1 with three digits for width 3 passes; on an undefined channel 9 it
        // fails.
        if ((inUse || n.defined) && (n.relayDigits != n.relayWidth || n.callDigits != n.callWidth ||
                                     n.channel == kNoChannel || !channelDefined(s, n.channel)))
            return 7;
    }
    if (s.comByOc && s.endComBySequence) return 8;
    if (variableTones(s.sequences[kSeqStatus]) != 2 ||
        !sequencesDiffer(s, kSeqStatus, kSeqIdentity, true))
        return 9;
    if (variableTones(s.sequences[kSeqRelay]) > 3) return 10;
    const bool telephone = s.decodeTelephoneMode || s.telephoneModeCall;
    if (telephone && variableTones(s.sequences[kSeqInterface]) != 1) return 11;
    const std::size_t subscriber = variableTones(s.sequences[kSeqSubscriber]);
    if (telephone && (subscriber < 2 || subscriber > 4)) return 12;
    const auto& transfer = s.sequences[kSeqTransfer];
    // With transfer off, its sequence must be exactly "00000" with no variable tone.
    if (!s.transferAllowed && (variableTones(transfer) > 0 || transfer.code != "00000")) return 13;
    const bool fleetEmpty = s.sequences[kSeqFleet].digitCount == 0;
    const std::size_t callVariable = variableTones(s.sequences[kSeqCall]);
    // A fleet sequence needs the network option. With that option the call sequence needs two or
    // more variable tones and must agree with the fleet sequence wherever both are fixed, while
    // the status sequence must differ from it somewhere.
    if ((!fleetEmpty && !s.fleetInNetwork) || (s.fleetInNetwork && callVariable < 2) ||
        (s.fleetInNetwork && callVariable >= 2 &&
         (sequencesDiffer(s, kSeqCall, kSeqFleet, false) ||
          !sequencesDiffer(s, kSeqStatus, kSeqFleet, false))))
        return 14;
    // From here a train is checked only when the feature that sends or expects it is on, so an
    // unused train may be incomplete.
    if (s.decodeTelephoneMode && !trainValid(s, 3)) return 15;
    if (s.telephoneModeCall && !trainValid(s, 4)) return 16;
    if (s.callBack && !trainValid(s, 5)) return 17;
    if (s.callBack && !trainValid(s, 6)) return 18;
    if (s.transferAllowed && !trainValid(s, 7)) return 19;
    if ((s.pttSequenceOutsideCom || s.pttSequenceInCom) && !trainValid(s, 8)) return 20;
    if (s.decodeTelephoneMode && !trainValid(s, 9)) return 21;
    if (s.endComSequence != 0 && !trainValid(s, 10)) return 22;
    // A sequence number outside 1 to 12 counts as empty and fails too. The reception sequence
    // matters only when decoding is required.
    if (s.callBack && (sequenceEmpty(s, s.emissionSequence) ||
                       (s.decodingRequiredForCom && sequenceEmpty(s, s.receptionSequence))))
        return 23;
    return 0;
}

}  // namespace kt3::programming_rules
