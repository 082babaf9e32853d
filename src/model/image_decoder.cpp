// decodeImage. The steps are numbered in the comments in the order they run.
#include <algorithm>
#include <array>

#include "model/channel_plan.h"
#include "model/code_digits.h"
#include "model/display_map.h"
#include "model/image_codec.h"
#include "model/image_map.h"

namespace kt3 {

namespace {

constexpr std::uint8_t kVariableDigitBits = 0x1F;  // positions 1..5

namespace map = image_map;
using code_digits::countDigits;
using code_digits::digitCharacter;
using code_digits::readCode;

void decodeFlags(const EepromImage& image, Settings& settings,
                 std::span<const map::FlagBit> flags) {
    for (const auto& flag : flags)
        settings.*flag.field = image.bit(flag.place.address, flag.place.bit) != flag.inverted;
}

void decodeBytes(const EepromImage& image, Settings& settings,
                 std::span<const map::ByteField> fields) {
    for (const auto& field : fields) settings.*field.field = image.byte(field.address);
}

void decodeBytes(const EepromImage& image, Settings& settings, const map::ByteField& field) {
    decodeBytes(image, settings, std::span(&field, 1));
}

std::uint8_t threeWayValue(const EepromImage& image, const map::ThreeWayField& field) {
    if (image.bit(field.first.address, field.first.bit) == field.decisiveBit)
        return field.decisiveValue;
    return image.bit(field.second.address, field.second.bit) ? field.valueWhenSet
                                                             : field.valueWhenClear;
}

// A sequence number stored as the number minus 1, 15 meaning none.
std::uint8_t sequenceNumber(unsigned nibble) {
    return static_cast<std::uint8_t>(nibble == 15 ? 15 : nibble + 1);
}

void decodeTones(const EepromImage& image, std::size_t record, ToneSequence& sequence) {
    sequence.standard =
        image.nibble(record + map::kStandardNibble.address, map::kStandardNibble.half);
    sequence.code = readCode(image, record, map::kToneNibbles);
    sequence.digitCount = countDigits(sequence.code);
    for (std::size_t j = 1; j <= 5; ++j)
        sequence.toneDurations[j] = image.byte(record + map::kToneDurations + j - 1);
}

void decodeTrain(const EepromImage& image, std::size_t address, SequenceTrain& train) {
    train.count = 0;
    for (std::size_t j = 1; j <= map::kTrainSlots; ++j) {
        const std::size_t slot = address + j - 1;
        train.seq[j] = sequenceNumber(image.nibble(slot, Half::hi));
        if (image.nibble(slot, Half::hi) != 15) ++train.count;
        train.param[j] = image.nibble(slot, Half::lo);
    }
}

// The symbols whose width is the number of variable tones of a sequence.
constexpr std::array kCodeSymbols{kSymbolCallCode, kSymbolRelayCode, kSymbolSubscriber};

// Fine parts are kept in units of 100 Hz; the image has them in 10 Hz.
std::uint16_t finePart(const EepromImage& image, std::size_t address) {
    return static_cast<std::uint16_t>(image.word(address) / 10);
}

void decodeChannel(const EepromImage& image, std::size_t record, Channel& channel) {
    channel.txCoarse = image.word(record + map::kTxCoarse);
    channel.txFine = finePart(image, record + map::kTxFine);
    channel.rxCoarse = image.word(record + map::kRxCoarse);
    channel.rxFine = finePart(image, record + map::kRxFine);
    channel.ctcssTx = image.byte(record + map::kCtcssTx);
    channel.ctcssRx = image.byte(record + map::kCtcssRx);
    channel.power = image.nibble(record + map::kPowerNibble.address, map::kPowerNibble.half);
    for (const auto& flag : map::kChannelFlagBits)
        channel.*flag.field = image.bit(record + map::kChannelFlags, flag.bit);
    channel.ctcssRxOn = channel.ctcssRx != kNoCtcss;
    channel.ctcssTxOn = channel.ctcssTx != kNoCtcss;
    channel.defined = !(channel.txCoarse == kNoFrequency && channel.rxCoarse == kNoFrequency);
}

}  // namespace

void decodeImage(const EepromImage& image, Settings& settings) {
    // 1-2. Codes.
    settings.accessCode.clear();
    for (std::size_t k = 0; k < map::kAccessCodeLength; ++k)
        settings.accessCode += static_cast<char>(image.byte(map::kAccessCode + k));
    settings.powerOnCode.clear();
    for (std::size_t k = 0; k < map::kPowerOnCodeLength; ++k) {
        const unsigned digit =
            image.nibble(map::kPowerOnCode + k / 2, k % 2 == 0 ? Half::hi : Half::lo);
        if (digit != 15) settings.powerOnCode += digitCharacter(digit);
    }

    // 3-5. Display lines; 6. widths of the variable symbols.
    decodeDisplays(image, settings);
    for (const auto& symbol : map::kSymbolWidths) {
        settings.symbolTable[symbol.code].width = image.byte(symbol.address);
        settings.symbolTable[symbol.code].used = true;
    }
    // A code with cells to show cannot be left off a layout: the display
    // editor's check must hold for the configuration just read, not for the
    // one edited before it.
    for (const std::uint8_t code : kCodeSymbols) {
        DisplaySymbol& symbol = settings.symbolTable[code];
        symbol.mandatory = symbol.width > 0;
    }

    // 7. Features.
    decodeFlags(image, settings, map::kFeatureBits);
    for (const auto& field : map::kThreeWayFields)
        settings.*field.field = threeWayValue(image, field);
    for (const auto& fleet : map::kFleetBits)
        settings.fleetMember[fleet.index] = image.bit(fleet.place.address, fleet.place.bit);
    decodeBytes(image, settings, map::kOcLossDelay);

    // 8-11. Sequences.
    for (std::size_t i = 1; i <= kGeneralSequenceCount; ++i) {
        const std::size_t record = map::sequenceAddress(i);
        auto& sequence = settings.sequences[i];
        decodeTones(image, record, sequence);
        for (std::size_t j = 1; j <= 5; ++j)
            sequence.variableDigit[j] =
                image.bit(record + map::kVariableDigits, map::variableDigitBit(j));
    }
    // Only the bits of the five positions count: bits 5-7 belong to no
    // setting and are never written, so an erased set's 0xFF there would
    // bring "Transfert autorisé" back after every "NON".
    settings.transferAllowed = (image.byte(map::kTransferVariableDigits) & kVariableDigitBits) != 0;
    for (std::size_t i = 1; i <= kSpecialSequenceCount; ++i)
        decodeTones(image, map::specialSequenceAddress(i), settings.specialSequences[i]);
    settings.fleetInNetwork = settings.sequences[kSeqFleet].code != "FFFFF";

    // 12-14. Call-back sequences, group tone, delays.
    settings.emissionSequence =
        sequenceNumber(image.nibble(map::kEmissionSequence.address, map::kEmissionSequence.half));
    settings.receptionSequence =
        sequenceNumber(image.nibble(map::kReceptionSequence.address, map::kReceptionSequence.half));
    settings.groupTone =
        digitCharacter(image.nibble(map::kGroupTone.address, map::kGroupTone.half));
    decodeBytes(image, settings, map::kCallDelayBytes);
    for (std::size_t k = 1; k <= map::kStoredInterSequenceDelays; ++k)
        settings.interSequenceDelays[k] = image.byte(map::kInterSequenceDelays + k - 1);
    settings.interSequenceDelays[5] = settings.callbackDelay;

    // 15. Trains.
    for (std::size_t k = 1; k <= kTrainCount; ++k)
        decodeTrain(image, map::trainAddress(k), settings.trains[k]);

    // 16. Channel choices, ring durations, timers.
    decodeBytes(image, settings, map::kChannelAndRingBytes);
    decodeBytes(image, settings, map::kTimerBytes);

    // 17. Abbreviated numbers; their widths are the call and relay symbols'.
    for (std::size_t i = 1; i <= kShortNumberCount; ++i) {
        const std::size_t record = map::shortNumberAddress(i);
        auto& number = settings.shortNumbers[i];
        number.channel = image.byte(record + map::kShortNumberChannel);
        number.relayCode = readCode(image, record, map::kRelayCodeNibbles);
        number.callCode = readCode(image, record, map::kCallCodeNibbles);
        number.defined =
            number.relayCode != "FFFFF" && number.callCode != "FFFFF" && number.channel != 0;
        number.relayDigits = countDigits(number.relayCode);
        number.callDigits = countDigits(number.callCode);
        number.relayWidth = image.byte(map::kRelayCodeWidth);
        number.callWidth = image.byte(map::kCallCodeWidth);
    }

    // 18. Rings and scanning.
    for (unsigned bit = 0; bit < 8; ++bit) {
        settings.ringLoud[map::kRingKindOfBit[bit]] = image.bit(map::kRingLoud, bit);
        settings.ringOn[map::kRingKindOfBit[bit]] = image.bit(map::kRingOn, bit);
    }
    decodeFlags(image, settings, map::kScanningBits);
    decodeBytes(image, settings, map::kMdcScanThreshold);

    // 19. Band and raster, the same for every set.
    settings.minFrequencyMHz = kMinFrequencyMHz;
    settings.maxFrequencyMHz = kMaxFrequencyMHz;
    settings.minFrequencyText = kMinFrequencyText;
    settings.maxFrequencyText = kMaxFrequencyText;
    settings.rasterA = kRasterA;
    settings.rasterB = kRasterB;

    // 20-22. Channel plan. The stored highest channel is taken as it is; the
    // digit count follows the channels actually defined.
    settings.channelDigits = 0;
    settings.highestChannel = image.byte(map::kHighestChannel);
    std::size_t lastDefined = 0;
    for (std::size_t i = 1; i <= kChannelCount; ++i) {
        decodeChannel(image, map::channelAddress(i), settings.channels[i]);
        if (settings.channels[i].defined) lastDefined = i;
    }
    // The channel number is mandatory on the display as soon as a channel
    // is defined, as the channel editor makes it.
    setChannelDigits(settings, static_cast<std::uint8_t>(lastDefined));

    // 23.
    classifySequences(settings);
}

}  // namespace kt3
