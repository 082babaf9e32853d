#pragma once
// Where each setting lives in the EEPROM image. These tables are the one
// description of the layout: decodeImage reads through them and encodeImage
// writes through them, so both directions always agree.
//
// Places that no table names are never written by the codec: whatever a
// loaded file or a read-back set held there is kept.
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/eeprom_image.h"
#include "model/settings.h"

namespace kt3::image_map {

struct NibblePlace {
    std::size_t address;  // an EEPROM address, or an offset inside a record
    Half half;
};

struct BitPlace {
    std::size_t address;
    unsigned bit;
};

// ---------------------------------------------------------------- identity

inline constexpr std::size_t kAccessCode = 0xB608;
inline constexpr std::size_t kAccessCodeLength = 8;

// The power-on code: up to eight digits, one per nibble, high nibble first,
// from 0xB610 to 0xB613; the nibble 15 is no digit. The digits are packed
// because eight characters would run into 0xB615 and the display map; 0xB614
// stays as it was.
inline constexpr std::size_t kPowerOnCode = 0xB610;
inline constexpr std::size_t kPowerOnCodeBytes = 4;
inline constexpr std::size_t kPowerOnCodeLength = 2 * kPowerOnCodeBytes;

// Written as 0 by every encoding and never decoded.
inline constexpr std::array<std::size_t, 2> kZeroedBytes = {0xB7F5, 0xB615};

inline constexpr std::size_t kHighestChannel = 0xB5FF;

// ----------------------------------------------------------------- display

// A symbol's start in the display map: the nibble holds its first cell
// minus 1. A symbol that can be wider than one cell takes its width from a
// byte; a one-cell symbol whose nibble equals the "M" nibble is absent.
struct SymbolPlace {
    NibblePlace position;
    std::uint8_t code;
    std::size_t widthByte;  // 0 = one cell
    bool absentAtIndications;
};

inline constexpr std::size_t kIndicationsWidth = 0xB61E;  // also the width of "a"
inline constexpr std::size_t kChannelWidth = 0xB61B;
inline constexpr std::size_t kCallCodeWidth = 0xB61C;
inline constexpr std::size_t kRelayCodeWidth = 0xB61D;

// Standard display, in decoding order: a later symbol overwrites an earlier
// one. The first entry ("M") is the reference of the absent one-cell symbols.
inline constexpr auto kStandardSymbols = std::to_array<SymbolPlace>({
    {{0xB616, Half::hi}, kSymbolIndications, kIndicationsWidth, false},
    {{0xB616, Half::lo}, kSymbolHorn, 0, true},
    {{0xB617, Half::hi}, kSymbolCallCode, kCallCodeWidth, false},
    {{0xB617, Half::lo}, kSymbolRelayCode, kRelayCodeWidth, false},
    {{0xB618, Half::hi}, kSymbolChannel, kChannelWidth, false},
    {{0xB618, Half::lo}, kSymbolLoudspeaker, 0, true},
    {{0xB619, Half::hi}, kSymbolFieldStrength, 0, true},
    {{0xB619, Half::lo}, kSymbolInCom, 0, true},
});

// Telephone display: the standard one with "A" blanked, then these on top.
inline constexpr auto kTelephoneSymbols = std::to_array<SymbolPlace>({
    {{0xB61A, Half::hi}, kSymbolInterface, 0, false},
    {{0xB61A, Half::lo}, kSymbolSubscriber, kIndicationsWidth, false},
});

// The symbols whose width the image holds.
struct SymbolWidth {
    std::uint8_t code;
    std::size_t address;
};
inline constexpr auto kSymbolWidths = std::to_array<SymbolWidth>({
    {kSymbolChannel, kChannelWidth},
    {kSymbolCallCode, kCallCodeWidth},
    {kSymbolRelayCode, kRelayCodeWidth},
    {kSymbolSubscriber, kIndicationsWidth},
});

// ---------------------------------------------------------------- features

// A boolean setting held in one bit; `inverted`: the setting is the bit's
// inverse.
struct FlagBit {
    BitPlace place;
    bool Settings::*field;
    bool inverted;
};

// The feature bit fields 0xB61F-0xB624 and the call-memory byte 0xB675.
inline constexpr auto kFeatureBits = std::to_array<FlagBit>({
    {{0xB61F, 2}, &Settings::ramBackup, true},
    {{0xB61F, 4}, &Settings::carrierOverride, false},
    {{0xB61F, 5}, &Settings::callBack, false},
    {{0xB61F, 6}, &Settings::decodeTelephoneMode, false},
    {{0xB61F, 7}, &Settings::decodeIdentityOnly, false},
    {{0xB620, 0}, &Settings::decodeDuringCom, false},
    {{0xB620, 1}, &Settings::groupCall, false},
    {{0xB620, 2}, &Settings::decodingRequiredForCom, false},
    {{0xB620, 3}, &Settings::answeringFunction, false},
    {{0xB620, 4}, &Settings::pttSequenceOutsideCom, false},
    {{0xB620, 5}, &Settings::pttSequenceInCom, false},
    {{0xB620, 6}, &Settings::generalCall, false},
    {{0xB621, 2}, &Settings::optionKeyInCom, false},
    {{0xB622, 0}, &Settings::comByOc, false},
    {{0xB622, 1}, &Settings::pttInStandby, true},
    {{0xB622, 2}, &Settings::endComByLoudspeakerKey, false},
    {{0xB622, 3}, &Settings::telephoneModeCall, false},
    {{0xB622, 4}, &Settings::openDialling, false},
    {{0xB622, 5}, &Settings::fleetCall, false},
    {{0xB624, 2}, &Settings::endComBySequence, false},
    {{0xB624, 4}, &Settings::comAfterRinging, false},
    {{0xB624, 5}, &Settings::comAfterIndividualCall, true},
    {{0xB624, 6}, &Settings::selectiveCallPresent, true},
    {{0xB624, 7}, &Settings::rogerBeep, true},
    {{0xB675, 0}, &Settings::memorizeGroupCalls, false},
    {{0xB675, 1}, &Settings::memorizeGeneralCall, false},
    {{0xB675, 2}, &Settings::memorizeFleetCalls, false},
    {{0xB675, 3}, &Settings::memorizeIndividualCalls, false},
    {{0xB675, 4}, &Settings::memorizeInForwarding, false},
    {{0xB675, 5}, &Settings::memorizeInStatusAndSpeech, false},
    {{0xB675, 6}, &Settings::memorizeCallChannel, false},
    {{0xB675, 7}, &Settings::memorizeCallRelay, false},
});

// A three-valued setting in two bits. When the first bit equals
// `decisiveBit` the setting is `decisiveValue` and the second bit means
// nothing (encoding then writes the first bit alone); otherwise the second
// bit chooses between `valueWhenClear` and `valueWhenSet`.
struct ThreeWayField {
    std::uint8_t Settings::*field;
    BitPlace first;
    bool decisiveBit;
    std::uint8_t decisiveValue;
    BitPlace second;
    std::uint8_t valueWhenClear;
    std::uint8_t valueWhenSet;
};

inline constexpr auto kThreeWayFields = std::to_array<ThreeWayField>({
    {&Settings::rearRemote, {0xB61F, 0}, false, 1, {0xB61F, 1}, 2, 3},
    {&Settings::powerSwitchMode, {0xB624, 3}, true, 1, {0xB61F, 3}, 3, 2},
    {&Settings::endComSequence, {0xB621, 0}, false, 0, {0xB621, 1}, 1, 2},
    {&Settings::afControl, {0xB624, 1}, true, 3, {0xB624, 0}, 1, 2},
});

// Fleet membership: fleets 0..7 are bits 7..0 of 0xB623, fleets 8 and 9
// bits 7 and 6 of 0xB622.
struct IndexedBit {
    BitPlace place;
    std::size_t index;
};
inline constexpr auto kFleetBits = std::to_array<IndexedBit>({
    {{0xB623, 7}, 0},
    {{0xB623, 6}, 1},
    {{0xB623, 5}, 2},
    {{0xB623, 4}, 3},
    {{0xB623, 3}, 4},
    {{0xB623, 2}, 5},
    {{0xB623, 1}, 6},
    {{0xB623, 0}, 7},
    {{0xB622, 7}, 8},
    {{0xB622, 6}, 9},
});

// Rings: one bit per kind in the volume byte and in the enable byte; the
// table gives, for bits 0..7, the ring kind (index of ringLoud / ringOn).
inline constexpr std::size_t kRingLoud = 0xB710;
inline constexpr std::size_t kRingOn = 0xB711;
inline constexpr std::array<std::size_t, 8> kRingKindOfBit = {
    kRingStatusReceived, kRingRouting, kRingIndividualCall, kRingGroupCall,
    kRingGeneralCall,    kRingWarning, kRingKeyPress,       kRingError,
};

// Scanning byte; bit 2 belongs to no setting.
inline constexpr auto kScanningBits = std::to_array<FlagBit>({
    {{0xB716, 0}, &Settings::dualWatchScan, false},
    {{0xB716, 1}, &Settings::dualWatchPause, false},
    {{0xB716, 3}, &Settings::scanBySelectiveCall, false},
    {{0xB716, 4}, &Settings::presenceAtPowerOn, false},
    {{0xB716, 5}, &Settings::stopScanByPtt, false},
    {{0xB716, 6}, &Settings::resumeScanAtEndOfCom, true},
    {{0xB716, 7}, &Settings::scanning, false},
});

// ------------------------------------------------------------ plain bytes

struct ByteField {
    std::size_t address;
    std::uint8_t Settings::*field;
};

inline constexpr ByteField kOcLossDelay = {0xB713, &Settings::ocLossDelay};
inline constexpr ByteField kMdcScanThreshold = {0xB717, &Settings::mdcScanThreshold};

// Delays around a call; 0xB691-0xB694 hold interSequenceDelays[1..4].
inline constexpr auto kCallDelayBytes = std::to_array<ByteField>({
    {0xB690, &Settings::callDelay},
    {0xB695, &Settings::callbackDelay},
});
inline constexpr std::size_t kInterSequenceDelays = 0xB691;
inline constexpr std::size_t kStoredInterSequenceDelays = 4;

inline constexpr auto kChannelAndRingBytes = std::to_array<ByteField>({
    {0xB718, &Settings::preferredChannel},
    {0xB70E, &Settings::individualRingDuration},
    {0xB70F, &Settings::groupRingDuration},
    {0xB712, &Settings::antiTalkDelay},
});

inline constexpr auto kTimerBytes = std::to_array<ByteField>({
    {0xB714, &Settings::statusToInterfaceDelay},
    {0xB715, &Settings::relayCheckDelay},
    {0xB719, &Settings::transferChannel},
});

// -------------------------------------------------------------- sequences

inline constexpr std::size_t kSequenceRecordSize = 9;
inline constexpr std::size_t kSpecialRecordSize = 8;  // the 9th byte of a slot is another field

constexpr std::size_t sequenceAddress(std::size_t number) {
    return 0xB625 + kSequenceRecordSize * (number - 1);
}
constexpr std::size_t specialSequenceAddress(std::size_t number) {
    return 0xB66D + kSequenceRecordSize * (number - 1);
}

// Offsets inside a sequence record.
inline constexpr NibblePlace kStandardNibble = {0, Half::hi};
inline constexpr std::array<NibblePlace, 5> kToneNibbles = {{
    {0, Half::lo},
    {1, Half::hi},
    {1, Half::lo},
    {2, Half::hi},
    {2, Half::lo},
}};
inline constexpr std::size_t kToneDurations = 3;
inline constexpr std::size_t kVariableDigits = 8;  // general sequences only
// Position j (1..5) is variable when bit 5 - j of the variable-digit byte is
// set; bits 5-7 belong to no setting.
constexpr unsigned variableDigitBit(std::size_t position) {
    return static_cast<unsigned>(5 - position);
}

inline constexpr std::size_t kFleetSequenceFirstByte = sequenceAddress(kSeqFleet);
inline constexpr std::size_t kTransferVariableDigits =
    sequenceAddress(kSeqTransfer) + kVariableDigits;

// Call-back sequence numbers: emission in the high nibble, reception in the
// low one, each stored as the number minus 1 (15 = none).
inline constexpr NibblePlace kEmissionSequence = {0xB67E, Half::hi};
inline constexpr NibblePlace kReceptionSequence = {0xB67E, Half::lo};
inline constexpr NibblePlace kGroupTone = {0xB687, Half::lo};

// ----------------------------------------------------------------- trains

inline constexpr std::size_t kTrainSlots = 10;
constexpr std::size_t trainAddress(std::size_t number) {
    return number <= 7 ? 0xB696 + kTrainSlots * (number - 1) : 0xB6DC + kTrainSlots * (number - 8);
}

// ----------------------------------------------------------- short numbers

inline constexpr std::size_t kShortNumberRecordSize = 6;
constexpr std::size_t shortNumberAddress(std::size_t number) {
    return 0xB7BF + kShortNumberRecordSize * (number - 1);
}
inline constexpr std::size_t kShortNumberChannel = 0;
inline constexpr std::array<NibblePlace, 5> kRelayCodeNibbles = {{
    {1, Half::hi},
    {1, Half::lo},
    {2, Half::hi},
    {2, Half::lo},
    {3, Half::hi},
}};
inline constexpr std::array<NibblePlace, 5> kCallCodeNibbles = {{
    {3, Half::lo},
    {4, Half::hi},
    {4, Half::lo},
    {5, Half::hi},
    {5, Half::lo},
}};

// --------------------------------------------------------------- channels

inline constexpr std::size_t kChannelRecordSize = 11;
// Channels 1..15 come after the settings, channels 16..199 fill the start.
constexpr std::size_t channelAddress(std::size_t number) {
    return number <= 15 ? 0xB71A + kChannelRecordSize * (number - 1)
                        : 0xAE00 + kChannelRecordSize * (number - 16);
}
// Offsets inside a channel record.
inline constexpr std::size_t kTxCoarse = 0;
inline constexpr std::size_t kTxFine = 2;  // units of 10 Hz
inline constexpr std::size_t kRxCoarse = 4;
inline constexpr std::size_t kRxFine = 6;
inline constexpr std::size_t kCtcssTx = 8;
inline constexpr std::size_t kCtcssRx = 9;
inline constexpr std::size_t kChannelFlags = 10;
inline constexpr NibblePlace kPowerNibble = {kChannelFlags, Half::lo};
struct ChannelFlag {
    unsigned bit;
    bool Channel::*field;
};
// Bit 4 of the flags belongs to no setting.
inline constexpr auto kChannelFlagBits = std::to_array<ChannelFlag>({
    {5, &Channel::dtmfDialling},
    {6, &Channel::scanned},
    {7, &Channel::shiftQuartz},
});
// An image fine part of 0xFFFF decodes to this and is written back as 0xFFFF.
inline constexpr std::uint16_t kAbsentFinePart = 0xFFFF / 10;

}  // namespace kt3::image_map
