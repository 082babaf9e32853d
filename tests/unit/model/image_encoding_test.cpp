/*
 * Encodes settings over a base image and checks the bytes written, or decodes them again and
 * compares. The usual path is erasedSettings(), a few changes, then encoded(), so that a changed
 * byte stands out against 0xFF. Other bases show which bits the encoder leaves alone. The tests
 * also fix what happens to values out of range, to absent symbols and to settings that contradict
 * each other.
 */
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "model/image_codec.h"
#include "model/image_map.h"

namespace kt3 {
namespace {

using test::displayFromText;
using test::filledImage;
using test::makeTrain;

// Settings as decoded from an erased set: the usual starting point of an
// encoding test, so that only what a test changes differs from 0xFF.
Settings erasedSettings() {
    Settings s;
    decodeImage(filledImage(0xFF), s);
    return s;
}

// The image is taken by value, so a caller's base stays as it was and can be compared or encoded
// over again.
EepromImage encoded(const Settings& s, EepromImage image = filledImage(0xFF)) {
    encodeImage(s, image);
    return image;
}

// The widths that go with the layouts below: C 2 cells, A 3, R none, and 3
// for "a" (also the number of M cells).
Settings withWidths(Settings s) {
    s.symbolTable[kSymbolChannel].width = 2;
    s.symbolTable[kSymbolCallCode].width = 3;
    s.symbolTable[kSymbolRelayCode].width = 0;
    s.symbolTable[kSymbolSubscriber].width = 3;
    // The numbers need the widths too: encoding takes the call and relay widths from number 9, not
    // from the symbol table.
    for (auto& number : s.shortNumbers) {
        number.callWidth = 3;
        number.relayWidth = 0;
    }
    return s;
}

TEST(EncodeImage, DisplayPositionsAreFirstCellsAndAbsentSymbolsTakeTheMNibble) {
    Settings s = withWidths(erasedSettings());
    s.standardDisplay = displayFromText("CC.AAA.MMM......");
    s.telephoneDisplay = displayFromText("CC.IaaaMMM......");
    const EepromImage image = encoded(s);
    // For a one-cell symbol 15 would be a real cell, the last one, so absence is written as M's
    // own nibble, 7 here.
    EXPECT_EQ(image.byte(0xB616), 0x77);  // M at cell 8, K absent
    EXPECT_EQ(image.byte(0xB617), 0x3F);  // A at cell 4, R absent (a wide symbol: 15)
    EXPECT_EQ(image.byte(0xB618), 0x07);  // C at cell 1, H absent
    EXPECT_EQ(image.byte(0xB619), 0x77);  // up and down arrows absent
    EXPECT_EQ(image.byte(0xB61A), 0x34);

    Settings back;
    decodeImage(image, back);
    EXPECT_EQ(back.standardDisplay, s.standardDisplay);
    EXPECT_EQ(back.telephoneDisplay, s.telephoneDisplay);

    // Without M its nibble is 15, and the absent one-cell symbols take that value too: every map
    // byte becomes 0xFF.
    s.standardDisplay = displayFromText("................");
    s.telephoneDisplay = s.standardDisplay;
    const EepromImage empty = encoded(s);
    for (std::size_t address = 0xB616; address <= 0xB61A; ++address)
        EXPECT_EQ(empty.byte(address), 0xFF) << std::hex << address;
}

TEST(EncodeImage, DisplayMapRoundTripsAnEditorLayout) {
    Settings s = withWidths(erasedSettings());
    // R takes one cell in this layout. The table still says 0, but the width in number 9 counts.
    for (auto& number : s.shortNumbers) number.relayWidth = 1;
    s.standardDisplay = displayFromText("CC.AAARMMM.^vKH.");
    // On this line a covers R's cell, so R's start can be found on the standard line only.
    s.telephoneDisplay = displayFromText("CC.IaaaMMM.^vKH.");
    Settings back;
    decodeImage(encoded(s), back);
    EXPECT_EQ(back.standardDisplay, s.standardDisplay);
    EXPECT_EQ(back.telephoneDisplay, s.telephoneDisplay);
}

TEST(EncodeImage, CallBackSequencesAndTrainSlots) {
    Settings s = erasedSettings();
    // Stored minus one, so 1 becomes nibble 0; 15 means none and stays 15 rather than becoming 14.
    s.emissionSequence = 1;
    s.receptionSequence = 15;
    s.trains[3] = makeTrain({{3, 2}, {4, 0}});
    // An empty slot still writes its parameter, and 0 gives the 0xF0 expected below.
    for (std::size_t j = 3; j <= 10; ++j) s.trains[3].param[j] = 0;
    s.trains[8] = makeTrain({{12, 20}, {0, 1}});  // out of range: stored as 15
    const EepromImage image = encoded(s);
    EXPECT_EQ(image.byte(0xB67E), 0x0F);
    const std::size_t t3 = image_map::trainAddress(3);
    EXPECT_EQ(image.byte(t3), 0x22);
    EXPECT_EQ(image.byte(t3 + 1), 0x30);
    for (std::size_t j = 2; j < 10; ++j) EXPECT_EQ(image.byte(t3 + j), 0xF0);
    // Sequence 12 is stored as 11, parameter 20 becomes 15; in the next slot sequence 0 becomes 15
    // and parameter 1 stays.
    EXPECT_EQ(image.byte(0xB6DC), 0xBF);
    EXPECT_EQ(image.byte(0xB6DD), 0xF1);
}

TEST(EncodeImage, ChannelRecords) {
    Settings s = erasedSettings();
    Channel& one = s.channels[1];
    one = Channel{};
    one.defined = true;
    one.txCoarse = 4512;
    one.txFine = 125;
    one.rxCoarse = 4612;
    // Comes out as 0xFFFF. A real fine part is stored times ten: 125 becomes 1250, which is
    // 0x04E2.
    one.rxFine = image_map::kAbsentFinePart;
    one.ctcssTx = 7;
    one.ctcssRx = kNoCtcss;
    one.power = 4;
    one.scanned = true;
    EepromImage base = filledImage(0xFF);
    base.setByte(image_map::channelAddress(1) + 10, 0x10);  // bit 4 is nobody's
    const EepromImage image = encoded(s, base);
    const std::size_t c1 = image_map::channelAddress(1);
    // The last byte joins power 4, the scanned bit 6 and the base's bit 4: 0x04 + 0x40 + 0x10.
    const std::uint8_t expected[11] = {0x11, 0xA0, 0x04, 0xE2, 0x12, 0x04,
                                       0xFF, 0xFF, 7,    0xFF, 0x54};
    for (std::size_t k = 0; k < 11; ++k) EXPECT_EQ(image.byte(c1 + k), expected[k]) << k;

    // A channel that is not defined only loses its coarse parts.
    EepromImage kept = image;
    s.channels[1].defined = false;
    // Must not reach the image: the coarse parts become 0xFFFF because the channel is not defined.
    s.channels[1].txCoarse = 1234;
    encodeImage(s, kept);
    for (std::size_t k = 0; k < 11; ++k) {
        const bool coarse = k == 0 || k == 1 || k == 4 || k == 5;
        EXPECT_EQ(kept.byte(c1 + k), coarse ? 0xFF : expected[k]) << k;
    }
}

TEST(EncodeImage, WithoutFleetsTheFleetRecordStartsWith0xFF) {
    Settings s = erasedSettings();
    // Sequence 8 is the fleet sequence and its record starts at 0xB664. Standard 2 with no first
    // digit would give 0x2F there, so 0xFF shows that the flag decides.
    s.sequences[8].standard = 2;
    s.sequences[8].code = "FFFFF";
    s.fleetInNetwork = false;
    EXPECT_EQ(encoded(s).byte(0xB664), 0xFF);
    s.sequences[8].code = "12FFF";
    EXPECT_EQ(encoded(s).byte(0xB664), 0xFF) << "whatever the fleet sequence holds";
    s.fleetInNetwork = true;
    EXPECT_EQ(encoded(s).byte(0xB664), 0x21);
}

TEST(EncodeImage, SequenceRecordKeepsTheUnusedVariableDigitBits) {
    Settings s = erasedSettings();
    auto& call = s.sequences[4];
    call.standard = 1;
    call.code = "12";  // shorter than five: the rest is no tone
    call.toneDurations.items = {7, 7, 7, 8, 9};
    // Digits 2 and 5 are bits 3 and 0, which is 0x09; the base's bits 7 and 5 stay, giving 0xA9.
    call.variableDigit.items = {false, true, false, false, true};
    EepromImage base = filledImage(0xFF);
    const std::size_t record = image_map::sequenceAddress(4);
    base.setByte(record + 8, 0xA0);
    const EepromImage image = encoded(s, base);
    const std::uint8_t expected[9] = {0x11, 0x2F, 0xFF, 7, 7, 7, 8, 9, 0xA9};
    for (std::size_t k = 0; k < 9; ++k) EXPECT_EQ(image.byte(record + k), expected[k]) << k;
}

TEST(EncodeImage, AbbreviatedNumberNineLeavesTheCallAndRelayWidths) {
    Settings s = erasedSettings();
    s.symbolTable[kSymbolCallCode].width = 3;
    s.symbolTable[kSymbolRelayCode].width = 3;
    for (std::size_t i = 1; i <= 8; ++i) {
        s.shortNumbers[i].callWidth = 3;
        s.shortNumbers[i].relayWidth = 3;
    }
    // Number 9 contradicts the table and the numbers before it, so the two zeros below show whose
    // widths are written.
    s.shortNumbers[9].callWidth = 0;
    s.shortNumbers[9].relayWidth = 0;
    s.shortNumbers[2].channel = 5;
    s.shortNumbers[2].relayCode = "FFFF7";
    s.shortNumbers[2].callCode = "8F123";
    const EepromImage image = encoded(s);
    EXPECT_EQ(image.byte(0xB61C), 0);
    EXPECT_EQ(image.byte(0xB61D), 0);
    const std::size_t n2 = image_map::shortNumberAddress(2);
    const std::uint8_t expected[6] = {5, 0xFF, 0xFF, 0x78, 0xF1, 0x23};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(image.byte(n2 + k), expected[k]) << k;
}

TEST(EncodeImage, ThreeValuedFieldsWriteTheirDecisiveBitAlone) {
    struct Case {
        std::uint8_t rearRemote, powerSwitchMode, endComSequence, afControl;
        std::uint8_t fromZeros[3];  // 0xB61F, 0xB621, 0xB624 over a zero image
        std::uint8_t fromOnes[3];   // the same over 0xFF
    };
    // In the first row powerSwitchMode 1 sets bit 3 of 0xB624 and afControl 3 sets bit 1, giving
    // 0x0A over zeros. Over 0xFF bit 0 of that byte stays set, since afControl 3 does not depend
    // on it. In the second row afControl 1 clears bits 0 and 1 and mode 2 clears bit 3, so 0xFF
    // becomes 0xF4.
    const Case cases[] = {
        {1, 1, 0, 3, {0x00, 0x00, 0x0A}, {0xFE, 0xFE, 0xFF}},
        {2, 2, 1, 1, {0x09, 0x01, 0x00}, {0xFD, 0xFD, 0xF4}},
        {3, 3, 2, 2, {0x03, 0x03, 0x01}, {0xF7, 0xFF, 0xF5}},
        {0, 4, 3, 0, {0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}},  // out of range: nothing
    };
    for (const Case& c : cases) {
        Settings s;
        decodeImage(EepromImage{}, s);
        // Leave every other bit of the three bytes at the base's value.
        s.ramBackup = true;
        s.comAfterIndividualCall = s.selectiveCallPresent = s.rogerBeep = true;
        s.rearRemote = c.rearRemote;
        s.powerSwitchMode = c.powerSwitchMode;
        s.endComSequence = c.endComSequence;
        s.afControl = c.afControl;
        const EepromImage zeros = encoded(s, EepromImage{});
        // Decoding replaces the four fields as well, so they are set again after it.
        Settings t = s;
        decodeImage(filledImage(0xFF), t);
        t.rearRemote = c.rearRemote;
        t.powerSwitchMode = c.powerSwitchMode;
        t.endComSequence = c.endComSequence;
        t.afControl = c.afControl;
        const EepromImage ones = encoded(t, filledImage(0xFF));
        const std::size_t bytes[3] = {0xB61F, 0xB621, 0xB624};
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(zeros.byte(bytes[k]), c.fromZeros[k]) << int(c.rearRemote) << ' ' << k;
            EXPECT_EQ(ones.byte(bytes[k]), c.fromOnes[k]) << int(c.rearRemote) << ' ' << k;
        }
    }
}

TEST(EncodeImage, PowerOnCodeSurvivesEveryEntryTheDialogAccepts) {
    // A base full of digits: a nibble the encoder failed to clear would lengthen a short code.
    EepromImage base = filledImage(0x5A);
    Settings s;
    decodeImage(base, s);
    // Odd lengths matter because the last digit then shares its byte with a 15; leading zeros
    // matter because they must not be dropped.
    for (const char* code : {"", "0", "7", "123", "00000000", "12345678", "9081726"}) {
        s.powerOnCode = code;
        EepromImage image = base;
        encodeImage(s, image);
        Settings back;
        decodeImage(image, back);
        EXPECT_EQ(back.powerOnCode, code);
        EXPECT_EQ(image.byte(0xB614), 0x5A) << "0xB614 is not part of the field";
        EXPECT_EQ(image.byte(0xB615), 0);
    }
    s.powerOnCode = "1234";
    const EepromImage image = encoded(s, base);
    EXPECT_EQ(image.byte(0xB610), 0x12);
    EXPECT_EQ(image.byte(0xB611), 0x34);
    EXPECT_EQ(image.byte(0xB612), 0xFF);
    EXPECT_EQ(image.byte(0xB613), 0xFF);
}

TEST(EncodeImage, WritesZerosAndTheAccessCode) {
    Settings s = erasedSettings();
    s.accessCode = "12345678";
    const EepromImage image = encoded(s);
    EXPECT_EQ(image.byte(0xB7F5), 0);
    EXPECT_EQ(image.byte(0xB615), 0);
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(image.byte(0xB608 + k), '1' + k);

    // Before any decoding the code is empty: the field keeps what it held.
    EXPECT_EQ(encoded(Settings{}).byte(0xB608), 0xFF);
}

TEST(EncodeImage, EncodingTwiceGivesTheSameImage) {
    // The settings below include contradictions, such as two call widths, which must be settled
    // the same way in both passes.
    Settings s = erasedSettings();
    s.standardDisplay = displayFromText("K..MMM..........");  // K before M
    s.channels[3].defined = true;
    s.channels[3].txCoarse = 4501;
    s.powerOnCode = "42";
    s.shortNumbers[9].callWidth = 2;
    s.symbolTable[kSymbolCallCode].width = 5;
    const EepromImage once = encoded(s);
    // The second pass starts from the first one's output instead of 0xFF, so a written value that
    // depended on the old contents would differ.
    EepromImage twice = once;
    encodeImage(s, twice);
    EXPECT_EQ(once, twice);
}

}  // namespace
}  // namespace kt3
