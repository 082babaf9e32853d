// decodeImage followed by encodeImage over many random images: nothing changes
// outside the places the codec owns, the places it owns change only by the
// normalisations listed below, and a second round changes nothing more.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/image_codec.h"
#include "model/image_map.h"

namespace kt3 {
namespace {

namespace map = image_map;

// One bit per image bit.
class ImageMask {
  public:
    void bit(std::size_t address, unsigned b) { at(address) |= static_cast<std::uint8_t>(1U << b); }
    void byte(std::size_t address) { at(address) = 0xFF; }
    void bytes(std::size_t first, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) byte(first + k);
    }
    void nibble(std::size_t address, Half half) { at(address) |= half == Half::hi ? 0xF0 : 0x0F; }
    std::uint8_t operator[](std::size_t address) const {
        return bits_[address - kImageFirstAddress];
    }

  private:
    std::uint8_t& at(std::size_t address) { return bits_.at(address - kImageFirstAddress); }
    std::array<std::uint8_t, kImageSize> bits_{};
};

// The places encodeImage writes, gathered from the codec's own tables.
ImageMask placesTheCodecWrites() {
    ImageMask m;
    for (const std::size_t address : map::kZeroedBytes) m.byte(address);
    m.bytes(map::kAccessCode, map::kAccessCodeLength);
    m.bytes(map::kPowerOnCode, map::kPowerOnCodeBytes);
    for (const auto& symbol : map::kStandardSymbols)
        m.nibble(symbol.position.address, symbol.position.half);
    for (const auto& symbol : map::kTelephoneSymbols)
        m.nibble(symbol.position.address, symbol.position.half);
    for (const auto& symbol : map::kSymbolWidths) m.byte(symbol.address);
    for (const auto& flag : map::kFeatureBits) m.bit(flag.place.address, flag.place.bit);
    for (const auto& field : map::kThreeWayFields) {
        m.bit(field.first.address, field.first.bit);
        m.bit(field.second.address, field.second.bit);
    }
    for (const auto& fleet : map::kFleetBits) m.bit(fleet.place.address, fleet.place.bit);
    m.byte(map::kOcLossDelay.address);
    for (std::size_t i = 1; i <= kGeneralSequenceCount; ++i) {
        m.bytes(map::sequenceAddress(i), map::kVariableDigits);
        for (std::size_t j = 1; j <= 5; ++j)
            m.bit(map::sequenceAddress(i) + map::kVariableDigits, map::variableDigitBit(j));
    }
    for (std::size_t i = 1; i <= kSpecialSequenceCount; ++i)
        m.bytes(map::specialSequenceAddress(i), map::kSpecialRecordSize);
    m.nibble(map::kEmissionSequence.address, map::kEmissionSequence.half);
    m.nibble(map::kReceptionSequence.address, map::kReceptionSequence.half);
    m.nibble(map::kGroupTone.address, map::kGroupTone.half);
    for (const auto& field : map::kCallDelayBytes) m.byte(field.address);
    m.bytes(map::kInterSequenceDelays, map::kStoredInterSequenceDelays);
    for (std::size_t k = 1; k <= kTrainCount; ++k) m.bytes(map::trainAddress(k), map::kTrainSlots);
    for (const auto& field : map::kChannelAndRingBytes) m.byte(field.address);
    for (const auto& field : map::kTimerBytes) m.byte(field.address);
    for (std::size_t i = 1; i <= kShortNumberCount; ++i)
        m.bytes(map::shortNumberAddress(i), map::kShortNumberRecordSize);
    m.byte(map::kRingLoud);
    m.byte(map::kRingOn);
    for (const auto& flag : map::kScanningBits) m.bit(flag.place.address, flag.place.bit);
    m.byte(map::kMdcScanThreshold.address);
    m.byte(map::kHighestChannel);
    for (std::size_t i = 1; i <= kChannelCount; ++i) {
        const std::size_t record = map::channelAddress(i);
        m.bytes(record, map::kChannelFlags);
        m.nibble(record + map::kPowerNibble.address, map::kPowerNibble.half);
        for (const auto& flag : map::kChannelFlagBits) m.bit(record + map::kChannelFlags, flag.bit);
    }
    return m;
}

// The places that belong to no setting, listed by hand from the image map and
// independent of the codec's tables.
ImageMask placesNoSettingCovers() {
    ImageMask m;
    m.bytes(0xB5E8, 23);
    m.bytes(0xB600, 8);
    m.byte(0xB614);  // beside the power-on code
    for (unsigned b : {7U}) m.bit(0xB620, b);
    for (unsigned b = 3; b <= 7; ++b) m.bit(0xB621, b);
    m.nibble(0xB687, Half::hi);
    m.bit(0xB716, 2);
    for (std::size_t i = 0; i < 8; ++i)  // the variable-digit bytes' bits 5-7
        for (unsigned b = 5; b <= 7; ++b) m.bit(0xB625 + 9 * i + 8, b);
    for (std::size_t i = 0; i < 199; ++i) {  // bit 4 of each channel's flags
        const std::size_t record = i < 15 ? 0xB71A + 11 * i : 0xAE00 + 11 * (i - 15);
        m.bit(record + 10, 4);
    }
    m.bytes(0xB7F6, 10);
    return m;
}

TEST(CodecPlaces, EveryBitIsEitherWrittenOrNobodys) {
    const ImageMask written = placesTheCodecWrites();
    const ImageMask nobodys = placesNoSettingCovers();
    for (std::size_t a = kImageFirstAddress; a <= kImageLastAddress; ++a) {
        EXPECT_EQ(written[a] & nobodys[a], 0) << std::hex << a << ": written but nobody's";
        EXPECT_EQ(written[a] | nobodys[a], 0xFF) << std::hex << a << ": neither";
    }
}

// Random bytes, with the values the codec treats specially (0xFF, nibbles
// 14 and 15, zeros) far more often than chance would give them.
EepromImage randomImage(std::mt19937& rng) {
    static constexpr std::uint8_t kSpecial[] = {0xFF, 0xFF, 0xFF, 0x00, 0xFE, 0xEF,
                                                0xEE, 0xF0, 0x0F, 0xE0, 0x0E};
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kSpecial) - 1);
    EepromImage image;
    for (auto& b : image.bytes())
        b = byte(rng) < 100 ? kSpecial[pick(rng)] : static_cast<std::uint8_t>(byte(rng));
    return image;
}

EepromImage roundTrip(const EepromImage& image) {
    Settings settings;
    decodeImage(image, settings);
    EepromImage result = image;
    encodeImage(settings, result);
    return result;
}

bool inDisplayMap(std::size_t address) {
    return address >= 0xB616 && address <= 0xB61A;
}

// What a first round does to the places the codec owns, display map aside:
// - 0xB7F5 and 0xB615 become 0;
// - the power-on code's digits close up over the empty nibbles;
// - without fleets (fleet code "FFFFF") the fleet record starts with 0xFF,
//   losing the standard nibble;
// - a sequence-number nibble of 14 (in 0xB67E and in the train slots) comes
//   back as 15: both read as no sequence.
// A channel's fine parts are not among them: kept in units of 100 Hz in the
// settings, they keep their 10 Hz digit in the image while nobody edits
// their frequency.
EepromImage normalised(EepromImage image) {
    for (const std::size_t address : map::kZeroedBytes) image.setByte(address, 0);

    std::vector<unsigned> digits;
    for (std::size_t k = 0; k < 8; ++k) {
        const unsigned d = image.nibble(0xB610 + k / 2, k % 2 ? Half::lo : Half::hi);
        if (d != 15) digits.push_back(d);
    }
    for (std::size_t k = 0; k < 8; ++k)
        image.setNibble(0xB610 + k / 2, k % 2 ? Half::lo : Half::hi,
                        k < digits.size() ? digits[k] : 15);

    if (image.nibble(0xB664, Half::lo) == 15 && image.byte(0xB665) == 0xFF &&
        image.byte(0xB666) == 0xFF)
        image.setByte(0xB664, 0xFF);

    const auto noSequence = [&](std::size_t address, Half half) {
        if (image.nibble(address, half) == 14) image.setNibble(address, half, 15);
    };
    noSequence(0xB67E, Half::hi);
    noSequence(0xB67E, Half::lo);
    for (std::size_t a = 0xB696; a <= 0xB70D; ++a) noSequence(a, Half::hi);
    return image;
}

class CodecRoundTrip : public testing::Test {
  protected:
    static constexpr int kImages = 3000;
    std::mt19937 rng{20240611};
};

TEST_F(CodecRoundTrip, ChangesNothingOutsideTheCodecsPlaces) {
    const ImageMask written = placesTheCodecWrites();
    for (int n = 0; n < kImages; ++n) {
        const EepromImage before = randomImage(rng);
        const EepromImage after = roundTrip(before);
        for (std::size_t a = kImageFirstAddress; a <= kImageLastAddress; ++a)
            ASSERT_EQ((before.byte(a) ^ after.byte(a)) & ~written[a], 0)
                << "image " << n << " address " << std::hex << a;
    }
}

TEST_F(CodecRoundTrip, FirstRoundOnlyNormalises) {
    for (int n = 0; n < kImages; ++n) {
        const EepromImage before = randomImage(rng);
        const EepromImage after = roundTrip(before);
        const EepromImage expected = normalised(before);
        for (std::size_t a = kImageFirstAddress; a <= kImageLastAddress; ++a)
            if (!inDisplayMap(a)) {
                ASSERT_EQ(after.byte(a), expected.byte(a))
                    << "image " << n << " address " << std::hex << a;
            }
    }
}

// The display map is rebuilt from the display lines, so the first round may
// rewrite it: a symbol that another one covers entirely becomes absent, a
// one-cell symbol in cell 16 disappears when no "M" cell is placed (its
// nibble 15 then equals the "M" nibble). The display editor never overlaps
// symbols, but a loaded image may; where a symbol covers the first cells of a
// wider one, that one's first cell moves, and moving it can uncover another
// overlap. Those settle within a few rounds; everything else settles at once.
TEST_F(CodecRoundTrip, SecondRoundChangesNothingAndTheDisplaySettles) {
    int displayKeptMoving = 0;
    for (int n = 0; n < kImages; ++n) {
        const EepromImage once = roundTrip(randomImage(rng));
        EepromImage again = roundTrip(once);
        for (std::size_t a = kImageFirstAddress; a <= kImageLastAddress; ++a) {
            if (!inDisplayMap(a)) {
                ASSERT_EQ(again.byte(a), once.byte(a))
                    << "image " << n << " address " << std::hex << a;
            }
        }
        if (again == once) continue;
        ++displayKeptMoving;
        int extraRounds = 0;
        for (EepromImage next = roundTrip(again); next != again && extraRounds < 5;
             next = roundTrip(again)) {
            again = next;
            ++extraRounds;
        }
        EXPECT_LE(extraRounds, 3) << "image " << n << ": the display map does not settle";
    }
    EXPECT_LT(displayKeptMoving, kImages / 50) << "overlaps should be rare in random images";
}

// The other way round: settings decoded from a settled image, encoded over an
// image whose owned places hold garbage, give the settled image back. A
// setting the encoder forgot, or wrote to the wrong place, shows here. Two
// kinds of places are written only sometimes and keep the settled value: the
// second bit of a three-valued field whose first bit decides alone, and the
// fine parts, CTCSS and flags of a channel that is not defined. The fine
// part of a defined channel is written from its setting, in 100 Hz, unless
// the garbage left its frequency as decoding gives it: its 10 Hz digit
// then stays.
TEST_F(CodecRoundTrip, EncodingRewritesEveryPlaceItOwns) {
    const ImageMask written = placesTheCodecWrites();
    for (int n = 0; n < kImages / 3; ++n) {
        EepromImage settled = randomImage(rng);
        for (int round = 0; round < 6; ++round) settled = roundTrip(settled);
        Settings settings;
        decodeImage(settled, settings);

        ImageMask sometimes;
        for (const auto& field : map::kThreeWayFields)
            if (settings.*field.field == field.decisiveValue)
                sometimes.bit(field.second.address, field.second.bit);
        for (std::size_t i = 1; i <= kChannelCount; ++i)
            if (!settings.channels[i].defined) {
                const std::size_t record = map::channelAddress(i);
                sometimes.bytes(record + 2, 2);
                sometimes.bytes(record + 6, 5);
            }

        EepromImage scrambled = settled;
        const EepromImage garbage = randomImage(rng);
        for (std::size_t a = kImageFirstAddress; a <= kImageLastAddress; ++a) {
            const auto mask = static_cast<std::uint8_t>(written[a] & ~sometimes[a]);
            scrambled.setByte(
                a, static_cast<std::uint8_t>((settled.byte(a) & ~mask) | (garbage.byte(a) & mask)));
        }
        EepromImage expected = settled;
        for (std::size_t i = 1; i <= kChannelCount; ++i) {
            if (!settings.channels[i].defined) continue;
            const std::size_t record = map::channelAddress(i);
            for (const std::size_t coarse : {record, record + 4}) {
                const std::uint16_t fine = settled.word(coarse + 2) / 10;
                const std::uint16_t left = scrambled.word(coarse + 2);
                const bool asDecoded =
                    scrambled.word(coarse) == settled.word(coarse) && left / 10 == fine;
                expected.setWord(coarse + 2, asDecoded ? left
                                             : fine == 6553
                                                 ? 0xFFFF
                                                 : static_cast<std::uint16_t>(fine * 10));
            }
        }
        encodeImage(settings, scrambled);
        for (std::size_t a = kImageFirstAddress; a <= kImageLastAddress; ++a)
            ASSERT_EQ(scrambled.byte(a), expected.byte(a))
                << "image " << n << " address " << std::hex << a;
    }
}

// 446,00625 MHz, a channel of the 6,25 kHz raster read from a set
// programmed elsewhere, is 4460 tenths of MHz and 625 in the image's 10 Hz;
// the settings hold 62 (100 Hz). Unedited, the 625 stays through every
// encoding; edited, the frequency is written from the settings.
TEST(FineParts, AnUneditedFrequencyKeepsIts10HzDigit) {
    struct Case {
        const char* what;
        std::uint16_t storedCoarse;
        std::uint16_t storedFine;
        void (*edit)(Channel&);
        std::uint16_t written;
    };
    const auto none = [](Channel&) {};
    const Case cases[] = {
        {"unedited", 4460, 625, none, 625},
        {"unedited, no fine part", 4460, 0xFFFF, none, 0xFFFF},
        {"unedited, a fine part read as none", 4460, 65534, none, 65534},
        {"the fine part edited", 4460, 625, [](Channel& c) { c.txFine = 125; }, 1250},
        {"the fine part edited to none", 4460, 625, [](Channel& c) { c.txFine = 6553; }, 0xFFFF},
        {"the tenths edited", 4460, 625, [](Channel& c) { c.txCoarse = 4461; }, 620},
        {"the channel defined afresh", kNoFrequency, 625,
         [](Channel& c) {
             c.txCoarse = 4460;
             c.rxCoarse = 4460;
             c.txFine = 62;
             c.defined = true;
         },
         620},
    };
    for (const Case& c : cases) {
        const std::size_t record = map::channelAddress(1);
        EepromImage image;
        image.setWord(record + map::kTxCoarse, c.storedCoarse);
        image.setWord(record + map::kTxFine, c.storedFine);
        image.setWord(record + map::kRxCoarse, c.storedCoarse);
        image.setWord(record + map::kRxFine, 625);
        Settings settings;
        decodeImage(image, settings);
        c.edit(settings.channels[1]);
        for (int round = 0; round < 2; ++round) {
            encodeImage(settings, image);
            EXPECT_EQ(image.word(record + map::kTxFine), c.written)
                << c.what << ", round " << round;
            if (settings.channels[1].rxCoarse == c.storedCoarse)
                EXPECT_EQ(image.word(record + map::kRxFine), 625) << c.what << ", round " << round;
        }
    }
}

}  // namespace
}  // namespace kt3
