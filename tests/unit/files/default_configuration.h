#pragma once
// The default configuration shipped as data/PROGDEF.KT3, described as the
// editors would leave it. data/README.md tells a technician what it holds; the
// test beside this file checks that the shipped file is exactly this.
#include <string>

#include "model/image_codec.h"
#include "model/image_map.h"

namespace kt3::default_configuration {

struct Frequencies {
    std::uint16_t txCoarse, txFine, rxCoarse, rxFine;  // tenths of MHz, 100 Hz
};

// Channels 1-4 work through a repeater (transmit 450, receive 460 MHz, 12.5
// kHz apart), channels 5-6 are direct channels on the repeater outputs.
inline constexpr Frequencies kChannels[] = {
    {4501, 0, 4601, 0},      // 450,1000 / 460,1000
    {4501, 125, 4601, 125},  // 450,1125 / 460,1125
    {4501, 250, 4601, 250},  // 450,1250 / 460,1250
    {4501, 375, 4601, 375},  // 450,1375 / 460,1375
    {4601, 0, 4601, 0},      // 460,1000 simplex
    {4601, 125, 4601, 125},  // 460,1125 simplex
};

inline void setSequence(ToneSequence& sequence, const std::string& tones) {
    sequence.code = tones + std::string(5 - tones.size(), 'F');
    sequence.digitCount = static_cast<std::uint8_t>(tones.size());
}

inline void setTrain(SequenceTrain& train, std::initializer_list<std::pair<int, int>> slots) {
    std::size_t j = 1;
    for (const auto& [seq, param] : slots) {
        train.seq[j] = static_cast<std::uint8_t>(seq);
        train.param[j++] = static_cast<std::uint8_t>(param);
    }
    train.count = static_cast<std::uint8_t>(slots.size());
    for (; j <= 10; ++j) train.seq[j] = train.param[j] = kNoSequence;
}

// What the bytes no setting covers hold: zeros, and channel records that are
// empty but ready (no CTCSS, 10 W) for the day a channel is added there.
inline EepromImage baseImage() {
    EepromImage image;
    for (std::size_t i = 1; i <= kChannelCount; ++i) {
        const std::size_t record = image_map::channelAddress(i);
        image.setWord(record + image_map::kTxCoarse, kNoFrequency);
        image.setWord(record + image_map::kRxCoarse, kNoFrequency);
        image.setByte(record + image_map::kCtcssTx, kNoCtcss);
        image.setByte(record + image_map::kCtcssRx, kNoCtcss);
        image.setByte(record + image_map::kChannelFlags, 3);
    }
    return image;
}

inline Settings settings() {
    Settings s;
    decodeImage(baseImage(), s);

    s.accessCode = "00000000";
    s.powerOnCode = "";

    for (std::size_t i = 1; i <= std::size(kChannels); ++i) {
        Channel& c = s.channels[i];
        c.defined = true;
        c.txCoarse = kChannels[i - 1].txCoarse;
        c.txFine = kChannels[i - 1].txFine;
        c.rxCoarse = kChannels[i - 1].rxCoarse;
        c.rxFine = kChannels[i - 1].rxFine;
        c.ctcssTx = c.ctcssRx = kNoCtcss;
        c.ctcssTxOn = c.ctcssRxOn = false;
        c.power = 3;  // 10 W
        c.scanned = i <= 4;
    }
    s.highestChannel = static_cast<std::uint8_t>(std::size(kChannels));
    s.channelDigits = 1;
    s.preferredChannel = 1;

    // Features.
    s.scanning = false;
    s.antiTalkDelay = 60;
    s.rearRemote = 1;
    s.ramBackup = true;
    s.powerSwitchMode = 3;
    s.carrierOverride = false;
    s.comByOc = false;
    s.ocLossDelay = 10;
    s.endComByLoudspeakerKey = true;
    s.openDialling = false;
    s.comAfterRinging = false;
    s.rogerBeep = false;
    s.optionKeyInCom = false;
    s.dualWatchScan = s.dualWatchPause = false;
    s.presenceAtPowerOn = false;
    s.resumeScanAtEndOfCom = true;
    s.stopScanByPtt = true;
    s.mdcScanThreshold = 0;
    s.scanBySelectiveCall = false;
    s.pttInStandby = true;
    s.afControl = 2;
    s.endComBySequence = false;
    s.comAfterIndividualCall = true;
    s.callBack = false;
    s.decodingRequiredForCom = false;

    // Rings: calls and received status loud, the rest soft; all on.
    s.individualRingDuration = 15;
    s.groupRingDuration = 10;
    s.ringOn.fill(true);
    s.ringLoud.fill(false);
    for (const std::size_t loud :
         {kRingIndividualCall, kRingGroupCall, kRingGeneralCall, kRingStatusReceived})
        s.ringLoud[loud] = true;

    // Selective calling, CCIR, 100 ms per tone.
    s.selectiveCallPresent = true;
    s.decodeTelephoneMode = s.telephoneModeCall = false;
    s.decodeIdentityOnly = s.decodeDuringCom = false;
    s.groupCall = true;
    s.generalCall = false;
    s.endComSequence = 0;
    s.pttSequenceOutsideCom = s.pttSequenceInCom = false;
    s.fleetInNetwork = false;
    s.fleetCall = false;
    s.fleetMember.fill(false);
    s.transferAllowed = false;
    s.transferChannel = 1;
    s.callDelay = 30;
    s.groupTone = 'A';
    s.answeringFunction = false;
    s.memorizeGroupCalls = s.memorizeIndividualCalls = true;
    s.memorizeGeneralCall = s.memorizeFleetCalls = s.memorizeInForwarding = false;
    s.memorizeInStatusAndSpeech = s.memorizeCallChannel = s.memorizeCallRelay = false;

    for (auto& sequence : s.sequences) {
        sequence.standard = kStandardCcir;
        sequence.toneDurations.items.fill(10);
        sequence.variableDigit.items.fill(false);
        setSequence(sequence, "");
    }
    for (auto& sequence : s.specialSequences) {
        sequence.standard = kStandardCcir;
        sequence.toneDurations.items.fill(10);
        setSequence(sequence, "");
    }
    setSequence(s.sequences[kSeqIdentity], "12001");
    setSequence(s.sequences[kSeqStatus], "12900");
    s.sequences[kSeqStatus].variableDigit[4] = s.sequences[kSeqStatus].variableDigit[5] = true;
    setSequence(s.sequences[kSeqRelay], "900");
    setSequence(s.sequences[kSeqCall], "12000");
    for (std::size_t j = 3; j <= 5; ++j) s.sequences[kSeqCall].variableDigit[j] = true;
    setSequence(s.sequences[kSeqTransfer], "00000");

    for (auto& train : s.trains) setTrain(train, {});
    setTrain(s.trains[1], {{kSeqCall, 0}});                    // Appel standard
    setTrain(s.trains[2], {{kSeqIdentity, 0}});                // Décodage standard
    setTrain(s.trains[5], {{kSeqStatus, 0}});                  // RA avec code d'état
    setTrain(s.trains[6], {{kSeqRelay, 2}, {kSeqStatus, 0}});  // Emission état
    setTrain(s.trains[8], {{kSeqIdentity, 0}});                // Emission lors d'appui alt.
    setTrain(s.trains[10], {{kSeqIdentity, 0}});               // Emission en fin COM
    s.interSequenceDelays.items = {20, 50, 100, 200, 50};
    s.callbackDelay = 50;
    s.statusToInterfaceDelay = 5;
    s.relayCheckDelay = 0;
    s.emissionSequence = kSeqIdentity;
    s.receptionSequence = kSeqStatus;

    // Abbreviated numbers: the call code's three variable digits.
    const std::pair<std::uint8_t, const char*> numbers[] = {
        {1, "FF002"}, {1, "FF003"}, {2, "FF100"}};
    for (std::size_t i = 1; i <= kShortNumberCount; ++i) {
        ShortNumber& n = s.shortNumbers[i];
        n.channel = i <= std::size(numbers) ? numbers[i - 1].first : kNoChannel;
        n.callCode = i <= std::size(numbers) ? numbers[i - 1].second : "FFFFF";
        n.relayCode = "FFFFF";
        n.callWidth = 3;
        n.relayWidth = 0;
        n.callDigits = i <= std::size(numbers) ? 3 : 0;
        n.relayDigits = 0;
    }

    // Display: channel number (2 cells), call code, indications, field
    // strength, in COM, horn, loudspeaker. The telephone line puts the
    // interface and subscriber numbers in place of the call code.
    s.symbolTable[kSymbolChannel].width = 2;
    s.symbolTable[kSymbolCallCode].width = 3;
    s.symbolTable[kSymbolRelayCode].width = 0;
    s.symbolTable[kSymbolSubscriber].width = 3;
    const std::uint8_t standard[16] = {3, 3, 1, 5, 5, 5, 1, 7, 7, 7, 1, 2, 8, 9, 4, 1};
    const std::uint8_t telephone[16] = {3, 3, 1, 10, 11, 11, 11, 7, 7, 7, 1, 2, 8, 9, 4, 1};
    for (std::size_t cell = 1; cell <= kDisplayCells; ++cell) {
        s.standardDisplay[cell] = standard[cell - 1];
        s.telephoneDisplay[cell] = telephone[cell - 1];
    }
    return s;
}

inline EepromImage image() {
    EepromImage image = baseImage();
    encodeImage(settings(), image);
    return image;
}

// The .KT3 text: one decimal number per line, CR LF.
inline std::string kt3Text(const EepromImage& image) {
    std::string text;
    for (const std::uint8_t b : image.bytes()) text += std::to_string(b) + "\r\n";
    return text;
}

}  // namespace kt3::default_configuration
