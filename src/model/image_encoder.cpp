// encodeImage: the steps run in a fixed order and a later step wins where two
// write the same place (the call and relay widths are written with the
// symbols, then again with every abbreviated number).
#include "model/code_digits.h"
#include "model/display_map.h"
#include "model/image_codec.h"
#include "model/image_map.h"

namespace kt3 {

namespace {

namespace map = image_map;
using code_digits::digitValue;
using code_digits::writeCode;

void encodeFlags(const Settings& settings, EepromImage& image,
                 std::span<const map::FlagBit> flags) {
    for (const auto& flag : flags)
        image.setBit(flag.place.address, flag.place.bit, settings.*flag.field != flag.inverted);
}

void encodeBytes(const Settings& settings, EepromImage& image,
                 std::span<const map::ByteField> fields) {
    for (const auto& field : fields) image.setByte(field.address, settings.*field.field);
}

void encodeBytes(const Settings& settings, EepromImage& image, const map::ByteField& field) {
    encodeBytes(settings, image, std::span(&field, 1));
}

// The decisive value writes its bit alone, so the other bit keeps whatever
// the set had there. A value outside the three (never decoded, never offered
// by the editors) writes nothing.
void encodeThreeWay(const Settings& settings, EepromImage& image, const map::ThreeWayField& field) {
    const std::uint8_t value = settings.*field.field;
    if (value == field.decisiveValue) {
        image.setBit(field.first.address, field.first.bit, field.decisiveBit);
    } else if (value == field.valueWhenClear || value == field.valueWhenSet) {
        image.setBit(field.first.address, field.first.bit, !field.decisiveBit);
        image.setBit(field.second.address, field.second.bit, value == field.valueWhenSet);
    }
}

// The number minus 1; 15 (none) stays 15, and anything that would not fit,
// 0 included, is stored as none.
unsigned sequenceNibble(std::uint8_t number) {
    return number == 15 || number == 0 ? 15U : number - 1U;
}

void setNibble(EepromImage& image, const map::NibblePlace& place, unsigned value) {
    image.setNibble(place.address, place.half, value);
}

void encodeTones(const ToneSequence& sequence, std::size_t record, EepromImage& image) {
    image.setNibble(record + map::kStandardNibble.address, map::kStandardNibble.half,
                    sequence.standard);
    writeCode(image, record, map::kToneNibbles, sequence.code);
    for (std::size_t j = 1; j <= 5; ++j)
        image.setByte(record + map::kToneDurations + j - 1, sequence.toneDurations[j]);
}

void encodeTrain(const SequenceTrain& train, std::size_t address, EepromImage& image) {
    for (std::size_t j = 1; j <= map::kTrainSlots; ++j) {
        image.setNibble(address + j - 1, Half::hi, sequenceNibble(train.seq[j]));
        image.setNibble(address + j - 1, Half::lo, train.param[j]);
    }
}

std::uint16_t imageFinePart(std::uint16_t fine) {
    return fine == map::kAbsentFinePart ? 0xFFFF : static_cast<std::uint16_t>(fine * 10);
}

// The settings hold a fine part in 100 Hz, the image in 10 Hz. A frequency
// still as decoding gives it from the image keeps its stored fine part
// whole: a channel read from a set programmed elsewhere (446,00625 MHz on
// the 6,25 kHz raster) must not lose its last digit to a load, a save or a
// programming when nobody edited it. An edited one is written from the
// settings.
void encodeFrequency(EepromImage& image, std::size_t coarseAddress, std::size_t fineAddress,
                     std::uint16_t coarse, std::uint16_t fine) {
    const bool asDecoded =
        image.word(coarseAddress) == coarse && image.word(fineAddress) / 10 == fine;
    image.setWord(coarseAddress, coarse);
    if (!asDecoded) image.setWord(fineAddress, imageFinePart(fine));
}

void encodeChannel(const Channel& channel, std::size_t record, EepromImage& image) {
    if (!channel.defined) {
        // Only the coarse parts say "no channel"; the rest stays for the day
        // the channel is defined again.
        image.setWord(record + map::kTxCoarse, kNoFrequency);
        image.setWord(record + map::kRxCoarse, kNoFrequency);
        return;
    }
    encodeFrequency(image, record + map::kTxCoarse, record + map::kTxFine, channel.txCoarse,
                    channel.txFine);
    encodeFrequency(image, record + map::kRxCoarse, record + map::kRxFine, channel.rxCoarse,
                    channel.rxFine);
    image.setByte(record + map::kCtcssTx, channel.ctcssTx);
    image.setByte(record + map::kCtcssRx, channel.ctcssRx);
    image.setNibble(record + map::kPowerNibble.address, map::kPowerNibble.half, channel.power);
    for (const auto& flag : map::kChannelFlagBits)
        image.setBit(record + map::kChannelFlags, flag.bit, channel.*flag.field);
}

}  // namespace

void encodeImage(const Settings& settings, EepromImage& image) {
    // 1.
    for (const std::size_t address : map::kZeroedBytes) image.setByte(address, 0);

    // 2. Access code; a code shorter than eight characters (only before the
    // first decoding) leaves the rest of the field as it was.
    for (std::size_t k = 0; k < map::kAccessCodeLength && k < settings.accessCode.size(); ++k)
        image.setByte(map::kAccessCode + k, static_cast<std::uint8_t>(settings.accessCode[k]));

    // 3. Power-on code, one digit per nibble.
    for (std::size_t k = 0; k < map::kPowerOnCodeLength; ++k) {
        const unsigned digit =
            k < settings.powerOnCode.size() ? digitValue(settings.powerOnCode[k]) : 15;
        image.setNibble(map::kPowerOnCode + k / 2, k % 2 == 0 ? Half::hi : Half::lo, digit);
    }

    // 4-5. Display map and symbol widths.
    encodeDisplayPositions(settings, image);
    for (const auto& symbol : map::kSymbolWidths)
        image.setByte(symbol.address, settings.symbolTable[symbol.code].width);

    // 6. Features.
    encodeFlags(settings, image, map::kFeatureBits);
    for (const auto& field : map::kThreeWayFields) encodeThreeWay(settings, image, field);
    for (const auto& fleet : map::kFleetBits)
        image.setBit(fleet.place.address, fleet.place.bit, settings.fleetMember[fleet.index]);
    encodeBytes(settings, image, map::kOcLossDelay);

    // 7-9. Sequences. Without fleets in the network the fleet record's first
    // byte is 0xFF, whatever the fleet sequence holds.
    for (std::size_t i = 1; i <= kGeneralSequenceCount; ++i) {
        const std::size_t record = map::sequenceAddress(i);
        const auto& sequence = settings.sequences[i];
        encodeTones(sequence, record, image);
        for (std::size_t j = 1; j <= 5; ++j)
            image.setBit(record + map::kVariableDigits, map::variableDigitBit(j),
                         sequence.variableDigit[j]);
    }
    if (!settings.fleetInNetwork) image.setByte(map::kFleetSequenceFirstByte, 0xFF);
    for (std::size_t i = 1; i <= kSpecialSequenceCount; ++i)
        encodeTones(settings.specialSequences[i], map::specialSequenceAddress(i), image);

    // 10-12. Call-back sequences, group tone, delays.
    setNibble(image, map::kEmissionSequence, sequenceNibble(settings.emissionSequence));
    setNibble(image, map::kReceptionSequence, sequenceNibble(settings.receptionSequence));
    setNibble(image, map::kGroupTone, digitValue(settings.groupTone));
    encodeBytes(settings, image, map::kCallDelayBytes);
    for (std::size_t k = 1; k <= map::kStoredInterSequenceDelays; ++k)
        image.setByte(map::kInterSequenceDelays + k - 1, settings.interSequenceDelays[k]);

    // 13-16. Trains 1-7, channel choices and ring durations, trains 8-12,
    // timers.
    for (std::size_t k = 1; k <= 7; ++k)
        encodeTrain(settings.trains[k], map::trainAddress(k), image);
    encodeBytes(settings, image, map::kChannelAndRingBytes);
    for (std::size_t k = 8; k <= kTrainCount; ++k)
        encodeTrain(settings.trains[k], map::trainAddress(k), image);
    encodeBytes(settings, image, map::kTimerBytes);

    // 17. Abbreviated numbers. Each writes its widths over the call and relay
    // symbols' widths, so number 9's are the ones that stay.
    for (std::size_t i = 1; i <= kShortNumberCount; ++i) {
        const std::size_t record = map::shortNumberAddress(i);
        const auto& number = settings.shortNumbers[i];
        image.setByte(record + map::kShortNumberChannel, number.channel);
        writeCode(image, record, map::kRelayCodeNibbles, number.relayCode);
        writeCode(image, record, map::kCallCodeNibbles, number.callCode);
        image.setByte(map::kRelayCodeWidth, number.relayWidth);
        image.setByte(map::kCallCodeWidth, number.callWidth);
    }

    // 18. Rings and scanning.
    for (unsigned bit = 0; bit < 8; ++bit) {
        image.setBit(map::kRingLoud, bit, settings.ringLoud[map::kRingKindOfBit[bit]]);
        image.setBit(map::kRingOn, bit, settings.ringOn[map::kRingKindOfBit[bit]]);
    }
    encodeFlags(settings, image, map::kScanningBits);
    encodeBytes(settings, image, map::kMdcScanThreshold);

    // 19-20. Channel plan.
    image.setByte(map::kHighestChannel, settings.highestChannel);
    for (std::size_t i = 1; i <= kChannelCount; ++i)
        encodeChannel(settings.channels[i], map::channelAddress(i), image);
}

}  // namespace kt3
