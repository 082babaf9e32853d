/*
 * Decodes hand-made images, a few bytes over a zero or 0xFF fill, and compares the settings with
 * values worked out from the layout. Most tests go through decoded(), which starts from fresh
 * settings. The two that call decodeImage themselves first put a value into the settings, to see
 * what decoding keeps and what it replaces. The display lines are compared as text, one character
 * per cell.
 */
#include <gtest/gtest.h>

#include <vector>

#include "codec_test_support.h"
#include "model/image_codec.h"
#include "model/image_map.h"

namespace kt3 {
namespace {

using test::displayText;
using test::filledImage;

Settings decoded(const EepromImage& image) {
    Settings settings;
    decodeImage(image, settings);
    return settings;
}

TEST(DecodeImage, ErasedImageHoldsNothing) {
    // With 0xFF everywhere each code digit is 15, written F and not counted as a tone. Codes
    // therefore keep their five characters while the digit counts are 0.
    const Settings s = decoded(filledImage(0xFF));
    for (const auto& channel : s.channels) EXPECT_FALSE(channel.defined);
    EXPECT_EQ(s.channelDigits, 0);
    EXPECT_EQ(s.highestChannel, 0xFF);  // taken as stored
    EXPECT_EQ(s.powerOnCode, "");
    EXPECT_EQ(s.accessCode, std::string(8, '\xFF'));
    for (const auto& sequence : s.sequences) {
        EXPECT_EQ(sequence.code, "FFFFF");
        EXPECT_EQ(sequence.digitCount, 0);
    }
    for (const auto& sequence : s.specialSequences) EXPECT_EQ(sequence.code, "FFFFF");
    for (const auto& train : s.trains) {
        EXPECT_EQ(train.count, 0);
        EXPECT_EQ(train.seq[1], kNoSequence);
    }
    // Numbers are stored minus one, so nibble 15 would read as 16; it is held at 15, which means
    // none.
    EXPECT_EQ(s.emissionSequence, 15);
    EXPECT_EQ(s.receptionSequence, 15);
    // Derived, not stored: the fleet code is "FFFFF", so there is no fleet in the network.
    EXPECT_FALSE(s.fleetInNetwork);
    EXPECT_TRUE(s.transferAllowed);  // 0xB663 = 0xFF is not 0
    for (const auto& number : s.shortNumbers) {
        EXPECT_FALSE(number.defined);
        EXPECT_EQ(number.callCode, "FFFFF");
        EXPECT_EQ(number.callDigits, 0);
    }
    // The sequences agree on one standard nibble here, 15, yet that does not count as simplified
    // programming.
    EXPECT_EQ(s.simplifiedStandard, kNoSimplifiedStandard);
    EXPECT_EQ(s.groupTone, 'F');
}

struct DisplayCase {
    const char* what;
    std::array<std::uint8_t, 9> map;  // 0xB616..0xB61E
    const char* standard;
    const char* telephone;
};

class DecodeDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(DecodeDisplay, RebuildsBothLines) {
    SCOPED_TRACE(GetParam().what);
    EepromImage image;
    for (std::size_t k = 0; k < 9; ++k) image.setByte(0xB616 + k, GetParam().map[k]);
    const Settings s = decoded(image);
    EXPECT_EQ(displayText(s.standardDisplay), GetParam().standard);
    EXPECT_EQ(displayText(s.telephoneDisplay), GetParam().telephone);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeDisplay,
    testing::Values(DisplayCase{"one-cell symbols at the M nibble are absent",
                                {0x55, 0x55, 0x55, 0x55, 0x0A, 0, 0, 0, 3},
                                ".....MMM........",
                                "I....MMM..aaa..."},
                    DisplayCase{"the subscriber cells overwrite the interface cell",
                                {0x55, 0x55, 0x55, 0x55, 0x33, 0, 0, 0, 3},
                                ".....MMM........",
                                "...aaaMM........"},
                    DisplayCase{"every symbol, call code blanked on the telephone line",
                                {0x7D, 0x3F, 0x0E, 0xBC, 0x34, 2, 3, 0, 3},
                                "CC.AAA.MMM.^vKH.",
                                "CC.IaaaMMM.^vKH."},
                    DisplayCase{"later symbols overwrite earlier ones, cut at cell 16",
                                {0x00, 0x1F, 0xEF, 0x00, 0xFF, 3, 5, 9, 4},
                                "MAAAAA........CH",
                                "M.............Ca"},
                    DisplayCase{"no M cells: one-cell symbols away from the M nibble still show",
                                {0x3F, 0x00, 0x00, 0x53, 0xFF, 0, 0, 0, 0},
                                "H....^.........K",
                                "H....^.........I"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DecodeImage, SymbolWidthsComeFromTheImageAndMarkTheSymbolsUsed) {
    EepromImage image;
    // Four different widths, so that two swapped bytes would show.
    image.setByte(0xB61B, 2);
    image.setByte(0xB61C, 3);
    image.setByte(0xB61D, 1);
    image.setByte(0xB61E, 4);
    Settings s;
    s.symbolTable[kSymbolCallCode].mandatory = true;  // stays: the image gives it 3 cells
    decodeImage(image, s);
    EXPECT_EQ(s.symbolTable[kSymbolChannel].width, 2);
    EXPECT_EQ(s.symbolTable[kSymbolCallCode].width, 3);
    EXPECT_EQ(s.symbolTable[kSymbolRelayCode].width, 1);
    EXPECT_EQ(s.symbolTable[kSymbolSubscriber].width, 4);
    EXPECT_EQ(s.symbolTable[kSymbolIndications].width, 3);
    EXPECT_TRUE(s.symbolTable[kSymbolCallCode].mandatory);
    // Symbol codes count from 1; entry 0 of the table is not looked at.
    for (std::size_t code = 1; code <= kSymbolCount; ++code) {
        // The symbols whose width the image gives. All four widths above are greater than 0, so
        // all four count as used.
        const bool variable = code == 3 || code == 5 || code == 6 || code == 11;
        EXPECT_EQ(s.symbolTable[code].used, variable) << code;
        EXPECT_EQ(s.symbolTable[code].glyph, kStartupSymbolTable[code].glyph);
    }
    // The call and relay widths also go into every abbreviated number, and encoding reads them
    // back from there.
    for (const auto& number : s.shortNumbers) {
        EXPECT_EQ(number.callWidth, 3);
        EXPECT_EQ(number.relayWidth, 1);
    }
}

TEST(DecodeImage, InvertedFeatureBitsReadTrueFromZeroBytes) {
    EepromImage zeros;
    // The first six flags are stored inverted, so a 0 bit means true. The three after them are
    // stored plainly and read false from the same image.
    const Settings s = decoded(zeros);
    EXPECT_TRUE(s.ramBackup);
    EXPECT_TRUE(s.pttInStandby);
    EXPECT_TRUE(s.comAfterIndividualCall);
    EXPECT_TRUE(s.selectiveCallPresent);
    EXPECT_TRUE(s.rogerBeep);
    EXPECT_TRUE(s.resumeScanAtEndOfCom);
    EXPECT_FALSE(s.carrierOverride);
    EXPECT_FALSE(s.scanning);
    EXPECT_FALSE(s.memorizeCallRelay);

    // The opposite image is needed as well: zeros alone cannot tell an inverted bit from a flag
    // that is true whatever the image holds.
    const Settings ones = decoded(filledImage(0xFF));
    EXPECT_FALSE(ones.ramBackup);
    EXPECT_FALSE(ones.rogerBeep);
    EXPECT_FALSE(ones.resumeScanAtEndOfCom);
    EXPECT_TRUE(ones.carrierOverride);
    EXPECT_TRUE(ones.scanning);
    EXPECT_TRUE(ones.memorizeCallRelay);
    EXPECT_TRUE(ones.generalCall);
}

TEST(DecodeImage, FleetAndRingBitsMapToTheirIndices) {
    EepromImage image;
    // Fleets 0 to 7 run from bit 7 down to bit 0 of 0xB623; fleets 8 and 9 are bits 7 and 6 of
    // 0xB622.
    image.setByte(0xB623, 0x81);  // fleets 0 and 7
    image.setByte(0xB622, 0x40);  // fleet 9
    image.setByte(0xB710, 0x01);  // bit 0: status received loud
    image.setByte(0xB711, 0x84);  // bit 7: error on, bit 2: individual call on
    const Settings s = decoded(image);
    EXPECT_EQ(s.fleetMember, (std::array<bool, 10>{1, 0, 0, 0, 0, 0, 0, 1, 0, 1}));
    // Ring indices do not follow the bit order: bit 0 is index 7, bit 2 index 0 and bit 7 index 4.
    // The volume byte and the enable byte use the same order.
    EXPECT_EQ(s.ringLoud, (std::array<bool, 8>{0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(s.ringOn, (std::array<bool, 8>{1, 0, 0, 0, 1, 0, 0, 0}));
}

// Three raw bytes and the four settings read from them. For each setting one state of one bit
// decides alone, and another bit counts only in the other state.
struct ThreeWayCase {
    std::uint8_t b61f, b621, b624;
    std::uint8_t rearRemote, powerSwitchMode, endComSequence, afControl;
};

TEST(DecodeImage, ThreeValuedFieldsReadTheirTwoBits) {
    // rearRemote is 1 when bit 0 of 0xB61F is clear, otherwise 2 or 3 by bit 1; endComSequence
    // reads 0, 1 or 2 from 0xB621 in the same way. afControl is 3 when bit 1 of 0xB624 is set,
    // otherwise 1 or 2 by bit 0. powerSwitchMode is 1 when bit 3 of 0xB624 is set, otherwise 2 or
    // 3 as bit 3 of 0xB61F is set or clear.
    const ThreeWayCase cases[] = {
        {0x00, 0x00, 0x00, 1, 3, 0, 1},  // first bits decide alone where they may
        {0x02, 0x02, 0x01, 1, 3, 0, 2},  // second bit without the first
        {0x01, 0x01, 0x00, 2, 3, 1, 1},
        {0x03, 0x03, 0x02, 3, 3, 2, 3},
        {0x08, 0x00, 0x00, 1, 2, 0, 1},
        {0x08, 0x00, 0x08, 1, 1, 0, 1},  // 0xB624 bit 3 wins over 0xB61F bit 3
        {0x00, 0x00, 0x03, 1, 3, 0, 3},
    };
    for (const auto& c : cases) {
        EepromImage image;
        image.setByte(0xB61F, c.b61f);
        image.setByte(0xB621, c.b621);
        image.setByte(0xB624, c.b624);
        const Settings s = decoded(image);
        // The casts make the stream print numbers; a uint8_t would come out as a character.
        SCOPED_TRACE(testing::Message()
                     << std::hex << int(c.b61f) << ' ' << int(c.b621) << ' ' << int(c.b624));
        EXPECT_EQ(s.rearRemote, c.rearRemote);
        EXPECT_EQ(s.powerSwitchMode, c.powerSwitchMode);
        EXPECT_EQ(s.endComSequence, c.endComSequence);
        EXPECT_EQ(s.afControl, c.afControl);
    }
}

TEST(DecodeImage, SequenceRecords) {
    EepromImage image = filledImage(0xFF);
    const std::size_t s3 = image_map::sequenceAddress(3);  // 0xB637
    // Byte 0 holds the standard and the first digit, bytes 1 and 2 the other four digits, bytes 3
    // to 7 the durations and byte 8 the variable-digit bits.
    const std::uint8_t record[9] = {0x21, 0xF3, 0xFF, 7, 8, 9, 10, 11, 0xEA};
    for (std::size_t k = 0; k < 9; ++k) image.setByte(s3 + k, record[k]);
    // 0xB663 is byte 8 of sequence 7, the transfer sequence; 0xB666 is byte 2 of sequence 8, the
    // fleet sequence.
    image.setByte(0xB663, 0x20);  // transfer: only bits no flag uses
    image.setByte(0xB666, 0xF1);  // fleet code "FFFF1"
    const std::size_t special2 = image_map::specialSequenceAddress(2);  // 0xB676
    image.setByte(special2, 0x4A);
    image.setByte(special2 + 3, 4);
    const Settings s = decoded(image);

    const auto& relay = s.sequences[3];
    EXPECT_EQ(relay.standard, 2);
    EXPECT_EQ(relay.code, "1F3FF");
    EXPECT_EQ(relay.digitCount, 2);  // the F in the middle is not a tone
    // The items array counts from 0, while indexing the list itself counts from 1, as
    // toneDurations[1] below does.
    EXPECT_EQ(relay.toneDurations.items, (std::array<std::uint8_t, 5>{7, 8, 9, 10, 11}));
    // The low five bits of 0xEA are 01010. Bit 4 is digit 1 and bit 0 is digit 5, so digits 2 and
    // 4 are variable.
    EXPECT_EQ(relay.variableDigit.items, (std::array<bool, 5>{0, 1, 0, 1, 0}));
    // Bits 5-7 belong to no position: no variable transfer tone, so no
    // transfer, as the set's sequence says.
    EXPECT_FALSE(s.transferAllowed);
    EXPECT_TRUE(s.fleetInNetwork);
    EXPECT_EQ(s.specialSequences[2].standard, 4);
    EXPECT_EQ(s.specialSequences[2].code, "AFFFF");
    EXPECT_EQ(s.specialSequences[2].toneDurations[1], 4);

    // One position bit is enough to allow the transfer, and a fleet code without digits is enough
    // to drop the fleet.
    image.setByte(0xB663, 0x21);
    image.setByte(0xB666, 0xFF);
    const Settings t = decoded(image);
    EXPECT_TRUE(t.transferAllowed);
    EXPECT_FALSE(t.fleetInNetwork);
}

TEST(DecodeImage, CallBackSequenceNumbersAreStoredMinusOne) {
    EepromImage image;
    // The high nibble is emission and the low one reception: 15 reads as none, 0 as sequence 1.
    image.setByte(0xB67E, 0xF0);
    Settings s = decoded(image);
    EXPECT_EQ(s.emissionSequence, 15);
    EXPECT_EQ(s.receptionSequence, 1);
    image.setByte(0xB67E, 0xE8);
    s = decoded(image);
    EXPECT_EQ(s.emissionSequence, 15);  // 14 + 1: also none
    EXPECT_EQ(s.receptionSequence, 9);
}

TEST(DecodeImage, TrainSlotsMayBeEmptyAnywhere) {
    EepromImage image = filledImage(0xFF);
    // The high nibble is the sequence minus one and the low nibble the parameter: 0x10 is sequence
    // 2, 0x20 sequence 3. The empty slot between them does not end the train, so the count is 2
    // and slot 3 is still read.
    const std::uint8_t train1[] = {0x10, 0xFF, 0x20};
    for (std::size_t j = 0; j < 3; ++j) image.setByte(0xB696 + j, train1[j]);
    image.setByte(0xB696 + 10 + 4, 0xF3);  // train 2, slot 5
    image.setByte(0xB6DC + 40 + 9, 0xB1);  // train 12, slot 10
    const Settings s = decoded(image);
    EXPECT_EQ(s.trains[1].count, 2);
    EXPECT_EQ(s.trains[1].seq[1], 2);
    EXPECT_EQ(s.trains[1].seq[2], kNoSequence);
    EXPECT_EQ(s.trains[1].seq[3], 3);
    EXPECT_EQ(s.trains[1].param[1], 0);
    EXPECT_EQ(s.trains[2].count, 0);
    EXPECT_EQ(s.trains[2].seq[5], kNoSequence);
    EXPECT_EQ(s.trains[2].param[5], 3);  // an empty slot keeps its parameter
    EXPECT_EQ(s.trains[12].count, 1);
    EXPECT_EQ(s.trains[12].seq[10], 12);
    EXPECT_EQ(s.trains[12].param[10], 1);
}

TEST(DecodeImage, ShortNumbers) {
    const std::size_t n2 = image_map::shortNumberAddress(2);
    ASSERT_EQ(n2, 0xB7C5u);
    EepromImage image = filledImage(0xFF);
    // Byte 3 is shared: 0x78 ends the relay code with 7 and starts the call code with 8.
    const std::uint8_t record[6] = {5, 0xFF, 0xFF, 0x78, 0xF1, 0x23};
    for (std::size_t k = 0; k < 6; ++k) image.setByte(n2 + k, record[k]);
    const Settings s = decoded(image);
    const auto& number = s.shortNumbers[2];
    EXPECT_EQ(number.channel, 5);
    EXPECT_EQ(number.relayCode, "FFFF7");
    EXPECT_EQ(number.callCode, "8F123");
    EXPECT_TRUE(number.defined);
    EXPECT_EQ(number.relayDigits, 1);
    EXPECT_EQ(number.callDigits, 4);
    // Its channel byte is 0xFF, which is not 0; here the missing codes keep it out of use.
    EXPECT_FALSE(s.shortNumbers[3].defined);

    // In use only with a channel number other than 0 and both codes.
    using Change = std::vector<std::pair<std::size_t, std::uint8_t>>;
    // Each entry breaks one condition and leaves the other two met. Because byte 3 is shared, 0xF8
    // removes the relay code's last digit but keeps the call code's 8, and 0x7F does the reverse.
    const Change withoutEach[] = {
        {{n2, 0}},                                         // channel 0
        {{n2 + 3, 0xF8}},                                  // relay "FFFFF"
        {{n2 + 3, 0x7F}, {n2 + 4, 0xFF}, {n2 + 5, 0xFF}},  // call "FFFFF"
    };
    for (const Change& change : withoutEach) {
        EepromImage changed = image;
        for (const auto& [address, value] : change) changed.setByte(address, value);
        EXPECT_FALSE(decoded(changed).shortNumbers[2].defined) << change.front().first;
    }
}

TEST(DecodeImage, ChannelRecords) {
    EepromImage image = filledImage(0xFF);
    const std::size_t c1 = image_map::channelAddress(1);
    ASSERT_EQ(c1, 0xB71Au);
    image.setWord(c1, 4512);
    image.setWord(c1 + 2, 0x04E7);  // 1255 x 10 Hz: kept in 100 Hz, rounded down
    image.setWord(c1 + 4, 4612);
    image.setByte(c1 + 8, 12);
    // Power 3 in the low nibble; bits 5, 6 and 7 are DTMF dialling, scanned and quartz shift.
    image.setByte(c1 + 10, 0xE3);
    const std::size_t c15 = image_map::channelAddress(15);
    image.setWord(c15 + 4, 4500);  // receive only
    image.setByte(c15 + 10, 0x12);
    // Channels 1 to 15 lie near the end of the image; from 16 on they start at its first address.
    ASSERT_EQ(image_map::channelAddress(16), 0xAE00u);
    image.setWord(0xAE00, 4400);
    image.setByte(0xB5FF, 42);
    Settings s = decoded(image);

    const Channel& one = s.channels[1];
    EXPECT_TRUE(one.defined);
    EXPECT_EQ(one.txCoarse, 4512);
    EXPECT_EQ(one.txFine, 125);
    // Decoding does not single out an absent fine part: 65535 / 10 rounds down to 6553.
    EXPECT_EQ(one.rxFine, 6553);  // 0xFFFF
    EXPECT_EQ(one.ctcssTx, 12);
    EXPECT_TRUE(one.ctcssTxOn);
    EXPECT_FALSE(one.ctcssRxOn);
    EXPECT_EQ(one.power, 3);
    EXPECT_TRUE(one.dtmfDialling && one.scanned && one.shiftQuartz);
    EXPECT_TRUE(s.channels[15].defined);  // transmit not set, receive set
    EXPECT_EQ(s.channels[15].power, 2);
    EXPECT_FALSE(s.channels[15].dtmfDialling);  // bit 4 is no flag
    EXPECT_TRUE(s.channels[16].defined);
    EXPECT_FALSE(s.channels[17].defined);
    EXPECT_EQ(s.channelDigits, 2);
    EXPECT_EQ(s.highestChannel, 42);

    const std::size_t c199 = image_map::channelAddress(199);
    ASSERT_EQ(c199 + 10, 0xB5E7u);
    // Defining channel 199 widens the channel number to three digits, although the stored highest
    // channel is still 42.
    image.setWord(c199, 4400);
    EXPECT_EQ(decoded(image).channelDigits, 3);
    EXPECT_EQ(decoded(filledImage(0)).channelDigits, 3);  // coarse 0 is a frequency
}

TEST(DecodeImage, PowerOnCodeIsOneDigitPerNibble) {
    // A nibble of 15 is passed over and does not end the code: 0x1F 0x2F gives "12".
    const std::pair<std::array<std::uint8_t, 5>, const char*> cases[] = {
        {{0x12, 0x34, 0x5F, 0xFF, 0x77}, "12345"},
        {{0x12, 0x34, 0x56, 0x78, 0x90}, "12345678"},  // 0xB614 is not part of it
        {{0x1F, 0x2F, 0xFF, 0xFF, 0x00}, "12"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x00}, ""},
    };
    for (const auto& [bytes, code] : cases) {
        EepromImage image;
        for (std::size_t k = 0; k < bytes.size(); ++k) image.setByte(0xB610 + k, bytes[k]);
        EXPECT_EQ(decoded(image).powerOnCode, code);
    }
}

TEST(DecodeImage, ConstantsAndPlainBytes) {
    EepromImage image;
    image.setByte(0xB690, 30);
    image.setByte(0xB691, 18);
    image.setByte(0xB694, 21);
    image.setByte(0xB695, 50);
    // Only the low nibble, A, is the group tone.
    image.setByte(0xB687, 0x7A);
    image.setByte(0xB714, 5);
    image.setByte(0xB719, 9);
    image.setByte(0xB713, 15);
    const std::string code = "98765432";
    for (std::size_t k = 0; k < 8; ++k)
        image.setByte(0xB608 + k, static_cast<std::uint8_t>(code[k]));
    Settings s;
    // Not read from the image: decoding must replace this 0 with the constant 500.
    s.rasterA = 0;
    decodeImage(image, s);
    EXPECT_EQ(s.accessCode, code);
    EXPECT_EQ(s.callDelay, 30);
    // The fifth delay, at 0xB695, is also the callback delay checked next.
    EXPECT_EQ(s.interSequenceDelays.items, (std::array<std::uint8_t, 5>{18, 0, 0, 21, 50}));
    EXPECT_EQ(s.callbackDelay, 50);
    EXPECT_EQ(s.groupTone, 'A');
    EXPECT_EQ(s.statusToInterfaceDelay, 5);
    EXPECT_EQ(s.transferChannel, 9);
    EXPECT_EQ(s.ocLossDelay, 15);
    EXPECT_EQ(s.rasterA, 500);
    EXPECT_EQ(s.maxFrequencyText, "512");
}

}  // namespace
}  // namespace kt3
