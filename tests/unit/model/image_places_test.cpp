// Every place of the image layout, one at a time, against a hand-made image.
// The rows below are written from the layout itself (addresses, bits and
// nibbles typed out here), not from the codec's tables, which the decoder
// and the encoder share: two settings swapped in those tables decode and
// encode consistently wrong, and only an outside description catches it.
//
// A row sets one place of the base image to a value. Decoding the result
// must give the base settings with exactly the row's change; the base
// settings with that change, encoded over the base image, must give the
// base image with exactly that place set.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "codec_test_support.h"
#include "model/image_codec.h"

namespace kt3 {
namespace {

using test::displayFromText;

// ------------------------------------------------------------ the layout

// Record addresses as the layout gives them.
std::size_t channelRecord(std::size_t n) {
    // Records of 11 bytes, numbered from 1, in two blocks. Channel 15 ends at 0xB7BE, just before
    // the abbreviated numbers; channel 16 starts the image and channel 199 ends at 0xB5E7.
    return n <= 15 ? 0xB71A + 11 * (n - 1) : 0xAE00 + 11 * (n - 16);
}
std::size_t sequenceRecord(std::size_t n) {
    // Records of 9 bytes for sequences 1 to 8. Sequence 7 is the transfer sequence, with its
    // variable-digit bits at 0xB663; sequence 8, the fleet sequence, starts at 0xB664.
    return 0xB625 + 9 * (n - 1);
}
std::size_t specialRecord(std::size_t n) {
    // The records lie 9 bytes apart but use only 8. The byte after each one belongs to other
    // settings: 0xB675 (memorize flags), 0xB67E (call-back sequences), 0xB687 (group tone) and
    // 0xB690 (call delay).
    return 0xB66D + 9 * (n - 1);
}
std::size_t trainRecord(std::size_t k) {
    // Ten bytes per train, one per slot. The two formulas meet: 0xB696 + 70 is 0xB6DC, so train 8
    // follows train 7 directly and train 12 ends at 0xB70D.
    return k <= 7 ? 0xB696 + 10 * (k - 1) : 0xB6DC + 10 * (k - 8);
}
std::size_t shortNumberRecord(std::size_t n) {
    // Six bytes per number: the channel, then ten digits packed two to a byte. Number 9 ends at
    // 0xB7F4, next to the byte at 0xB7F5 that encoding sets to zero.
    return 0xB7BF + 6 * (n - 1);
}

// What a row writes: one bit, one nibble, a byte or a big-endian word.
enum class Part { bit0, bit1, bit2, bit3, bit4, bit5, bit6, bit7, hi, lo, byte, word };

// Names a part for the trace of a failing row. Bits are named by their enumerator value, so bit0
// to bit7 must stay the first enumerators of Part, in order.
std::string partName(Part part) {
    switch (part) {
        case Part::hi:
            return "hi";
        case Part::lo:
            return "lo";
        case Part::byte:
            return "byte";
        case Part::word:
            return "word";
        default:
            return "bit " + std::to_string(static_cast<int>(part));
    }
}

// Written through whole bytes only, so that not even the image's own bit
// and nibble accessors stand between the layout and the codec.
void put(EepromImage& image, std::size_t address, Part part, unsigned value) {
    // Widened to unsigned so that the masks and shifts below work on plain unsigned values; the
    // casts cut the results back to one byte.
    const auto b = static_cast<unsigned>(image.byte(address));
    switch (part) {
        case Part::hi:
            // Putting 2 into the high nibble of 0x03 gives 0x23. Bits of the value above the
            // nibble are lost in the cast.
            image.setByte(address, static_cast<std::uint8_t>((b & 0x0F) | (value << 4)));
            return;
        case Part::lo:
            // The value is not masked here: it must be at most 15, or it would spill into the high
            // nibble.
            image.setByte(address, static_cast<std::uint8_t>((b & 0xF0) | value));
            return;
        case Part::byte:
            image.setByte(address, static_cast<std::uint8_t>(value));
            return;
        case Part::word:
            // The high byte goes first, and the word also takes address + 1: 0x1234 puts 0x12 at
            // the address and 0x34 after it.
            image.setByte(address, static_cast<std::uint8_t>(value >> 8));
            image.setByte(address + 1, static_cast<std::uint8_t>(value & 0xFF));
            return;
        default: {
            // The enumerator's value is the bit number, so bit3 gives the mask 0x08. A value other
            // than 0 sets the bit, 0 clears it.
            const unsigned mask = 1U << static_cast<unsigned>(part);
            image.setByte(address, static_cast<std::uint8_t>(value ? b | mask : b & ~mask));
            return;
        }
    }
}

// ------------------------------------------------------------ base image

// Every place holds a value that a row can move away from: booleans of both
// kinds, the three-valued fields in a state where either bit matters, no
// two general sequences of the same standard (so that no row makes the
// sequences uniform and wakes the simplified programming), every channel
// defined, every abbreviated number defined, and the display line
//   standard  M M M K A A R R C C C H ^ v . .
//   telephone M M M K I . R R C C C H ^ v a a
// with no symbol over another, so that encoding finds every start again.
EepromImage baseImage() {
    EepromImage image;
    // Comes first, because the writes after it cover only part of the image. A byte that still
    // holds 0x5A at the end is one the encoder must leave as it is.
    image.fill(0x5A);  // what no setting covers
    // Writes consecutive bytes. The address is a copy that the lambda advances, so callers pass
    // the start of a run and the list gives its length.
    const auto bytes = [&](std::size_t address, std::initializer_list<unsigned> values) {
        for (const unsigned v : values) image.setByte(address++, static_cast<std::uint8_t>(v));
    };
    // The coarse parts differ from channel to channel (4001 and 4101 for channel 1, 4002 and 4102
    // for channel 2), so a record read at another channel's address would show.
    for (std::size_t n = 1; n <= 199; ++n) {
        const std::size_t r = channelRecord(n);
        const unsigned tx = 4000 + n, rx = 4100 + n;
        // 125,0 kHz and 50,0 kHz fine parts (10 Hz), CTCSS 3 on transmit and
        // none on receive, scanned, power 2, bit 4 set.
        bytes(r, {tx >> 8, tx & 0xFF, 0x04, 0xE2, rx >> 8, rx & 0xFF, 0x01, 0xF4, 3, 0xFF, 0x52});
    }
    bytes(0xB5FF, {199});
    bytes(0xB608, {'1', '2', '3', '4', '5', '6', '7', '8'});
    bytes(0xB610, {0x12, 0x34, 0xFF, 0xFF});  // power-on code "1234"
    bytes(0xB615, {0x00});
    // Start cells from 0: M 0 and K 3, A 4 and R 6, C 8 and H 11, ^ 12 and v 13, I 4 and a 14. The
    // widths of C, A, R and a follow. The symbol a is 3 cells wide but starts at cell 14, so only
    // two of its cells fit on the line.
    bytes(0xB616, {0x03, 0x46, 0x8B, 0xCD, 0x4E, 3, 2, 2, 3});
    // Feature bytes 0xB61F to 0xB624. The three-valued fields start as rearRemote 3,
    // powerSwitchMode 2, endComSequence 2 and afControl 2, so changing either bit of a pair gives
    // a new value.
    bytes(0xB61F, {0xAB, 0x55, 0xA3, 0x55, 0x5A, 0xA5});
    // Mixed standards, and still mixed when a row sets one of them to 7, so the simplified
    // standard stays at none throughout.
    const unsigned standards[] = {0, 1, 2, 3, 4, 0, 1, 2};
    // The standard goes into the high nibble beside the first digit: sequence 3, with standard 2,
    // starts with 0x21. The last byte is 0, so the transfer is not allowed in the base.
    for (std::size_t n = 1; n <= 8; ++n)  // code "12345", durations 7..11, nothing variable
        bytes(sequenceRecord(n), {standards[n - 1] << 4 | 1, 0x23, 0x45, 7, 8, 9, 10, 11, 0x00});
    const unsigned specialStandards[] = {3, 2, 1, 0};
    // Eight values for each record: the ninth byte is left alone because it belongs to other
    // settings, which are written on their own below.
    for (std::size_t n = 1; n <= 4; ++n)  // code "6789A", durations 12..16
        bytes(specialRecord(n), {specialStandards[n - 1] << 4 | 6, 0x78, 0x9A, 12, 13, 14, 15, 16});
    bytes(0xB675, {0x96});
    bytes(0xB67E, {0x21});  // emission sequence 3, reception sequence 2
    bytes(0xB687, {0x5C});  // group tone "C"
    // The call delay, then the five inter-sequence delays; the last of them, 15, is the callback
    // delay as well.
    bytes(0xB690, {40, 11, 12, 13, 14, 15});
    // The high nibble stays within 0 to 10 and the low one within 0 to 4. Sequence 12, an empty
    // slot and parameter 9 therefore do not occur in the base, and the train rows can use them.
    // Slot 1 of train 1 holds 0x21: sequence 3, parameter 1.
    for (std::size_t k = 1; k <= 12; ++k)  // sequences 1..11, inter-sequences 0..4
        for (std::size_t j = 1; j <= 10; ++j)
            bytes(trainRecord(k) + j - 1, {static_cast<unsigned>((k + j) % 11 << 4 | j % 5)});
    // Twelve bytes, 0xB70E to 0xB719. The ring volume byte is 0x00 and the ring enable byte 0xFF,
    // so a ring row sets a volume bit or clears an enable bit.
    bytes(0xB70E, {20, 30, 0x00, 0xFF, 5, 25, 3, 50, 0x55, 7, 9, 11});
    // The two codes share no digit, so a relay digit taken for a call digit would show. Byte 3,
    // 0x56, ends the relay code and starts the call code.
    for (std::size_t n = 1; n <= 9; ++n)  // relay "12345", call "6789A"
        bytes(shortNumberRecord(n), {static_cast<unsigned>(10 + n), 0x12, 0x34, 0x56, 0x78, 0x9A});
    bytes(0xB7F5, {0x00});
    return image;
}

Settings decoded(const EepromImage& image) {
    Settings settings;
    decodeImage(image, settings);
    return settings;
}

// ------------------------------------------------------------------ rows

using Change = std::function<void(Settings&)>;

// One place, the value to put there, and the same change expressed in settings. The value must
// differ from what the base image holds; checkRows stops at a row that changes nothing.
struct Row {
    std::string setting;
    std::size_t address;
    Part part;
    unsigned value;
    Change change;  // what the place means; empty: nothing (no setting covers it)
};

std::string describe(const Row& row) {
    std::ostringstream out;
    // The hex flag stays on in the stream, so the value at the end comes out in hexadecimal too.
    out << row.setting << " at 0x" << std::hex << std::uppercase << row.address << " "
        << partName(row.part) << " := 0x" << row.value;
    return out.str();
}

// The places where two images differ, for a failure message.
std::string differences(const EepromImage& a, const EepromImage& b) {
    std::ostringstream out;
    out << std::hex << std::uppercase;
    // Covers the whole image, both ends included. The unary plus turns each byte into an int,
    // which prints as a number instead of a character.
    for (std::size_t address = kImageFirstAddress; address <= kImageLastAddress; ++address)
        if (a.byte(address) != b.byte(address))
            out << " 0x" << address << ": " << +a.byte(address) << " not " << +b.byte(address);
    return out.str();
}

// Holds the base image, its decoded settings and the check shared by the tests below. gtest builds
// a new fixture for each test, and the members are const, so no row or test can alter what the
// others compare against.
class ImagePlaces : public testing::Test {
  protected:
    // Both directions for every row.
    void checkRows(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(describe(row));
            // Each row starts again from the base, so changes do not add up and a failure points
            // to one place.
            EepromImage changed = base;
            put(changed, row.address, row.part, row.value);
            // Without this a row whose value is already in the base would pass and test nothing. A
            // failed ASSERT returns from checkRows, so the rows after it are not run.
            ASSERT_TRUE(changed != base) << "the row changes nothing in the base image";
            Settings expected = baseSettings;
            // Calling an empty std::function would throw. For a place of no setting the expected
            // settings are simply those of the base.
            if (row.change) row.change(expected);

            const Settings got = decoded(changed);
            if (!(got == expected)) {
                // The failure is shown as addresses: both sets of settings are encoded over the
                // base and the images compared. The list is empty if the settings differ only in
                // something that encodes alike.
                EepromImage gotEncoded = base, expectedEncoded = base;
                encodeImage(got, gotEncoded);
                encodeImage(expected, expectedEncoded);
                ADD_FAILURE() << "decoding changes other settings than the row's; encoded, they "
                                 "differ at:"
                              << differences(gotEncoded, expectedEncoded);
            }

            // A place of no setting keeps what it holds; any other is
            // written from its setting.
            EepromImage encoded = row.change ? base : changed;
            // Starting from the base, the encoder has to write the row's value itself and leave
            // everything else alone. For a place of no setting it starts from the changed image
            // and has to keep the foreign value.
            encodeImage(expected, encoded);
            EXPECT_TRUE(encoded == changed)
                << "encoding the row's setting writes:" << differences(encoded, changed);
        }
    }

    // Must stay declared before baseSettings: members are initialized in declaration order, and
    // decoding needs the finished image.
    const EepromImage base = baseImage();
    const Settings baseSettings = decoded(base);
};

// A place inside a record: its offset, and what it means for record n.
struct RecordField {
    std::string setting;
    std::size_t offset;
    Part part;
    unsigned value;
    std::function<void(Settings&, std::size_t n)> change;  // empty: nothing
};

// The fields' rows for every record of one kind.
std::vector<Row> recordRows(std::size_t count, std::size_t (*record)(std::size_t),
                            const std::string& what, const std::vector<RecordField>& fields) {
    std::vector<Row> rows;
    // Numbers start at 1, as in the address functions and in the settings arrays.
    for (std::size_t n = 1; n <= count; ++n)
        for (const RecordField& f : fields) {
            Change change;
            // An empty change has to stay empty: wrapped in a lambda it would count as a setting
            // in checkRows and throw when called. The lambda holds its own copies of the number
            // and the change, so a row does not depend on the list of fields.
            if (f.change) change = [n, c = f.change](Settings& s) { c(s, n); };
            rows.push_back({what + " " + std::to_string(n) + " " + f.setting, record(n) + f.offset,
                            f.part, f.value, change});
        }
    return rows;
}

// ----------------------------------------------------------------- tests

TEST_F(ImagePlaces, TheBaseImageIsOneTheCodecGivesBackUnchanged) {
    // The other tests rest on this one. If encoding the base settings altered the base image, the
    // same difference would turn up in the encoding check of the rows.
    EepromImage encoded = base;
    encodeImage(baseSettings, encoded);
    EXPECT_TRUE(encoded == base) << differences(encoded, base);
    // Confirms that the mixed standards of the base keep simplified programming out of play.
    EXPECT_EQ(baseSettings.simplifiedStandard, kNoSimplifiedStandard);
    EXPECT_EQ(baseSettings.standardDisplay, displayFromText("MMMKAARRCCCH^v.."));
    EXPECT_EQ(baseSettings.telephoneDisplay, displayFromText("MMMKI.RRCCCH^vaa"));
}

TEST_F(ImagePlaces, FeatureBits) {
    using S = Settings&;
    // Each value is the opposite of the base's bit. 0xB61F holds 0xAB, so clearing bit 0 turns
    // rearRemote from 3 into 1 and clearing bit 1 turns it into 2. For inverted flags the setting
    // moves the other way: setting bit 2 makes ramBackup false. On encoding, a three-valued field
    // may touch only its deciding bits: afControl 3 sets bit 1 of 0xB624 and leaves bit 0 as the
    // base has it.
    checkRows({
        {"rearRemote 1", 0xB61F, Part::bit0, 0, [](S s) { s.rearRemote = 1; }},
        {"rearRemote 2", 0xB61F, Part::bit1, 0, [](S s) { s.rearRemote = 2; }},
        {"ramBackup", 0xB61F, Part::bit2, 1, [](S s) { s.ramBackup = false; }},
        {"powerSwitchMode 3", 0xB61F, Part::bit3, 0, [](S s) { s.powerSwitchMode = 3; }},
        {"carrierOverride", 0xB61F, Part::bit4, 1, [](S s) { s.carrierOverride = true; }},
        {"callBack", 0xB61F, Part::bit5, 0, [](S s) { s.callBack = false; }},
        {"decodeTelephoneMode", 0xB61F, Part::bit6, 1, [](S s) { s.decodeTelephoneMode = true; }},
        {"decodeIdentityOnly", 0xB61F, Part::bit7, 0, [](S s) { s.decodeIdentityOnly = false; }},
        {"decodeDuringCom", 0xB620, Part::bit0, 0, [](S s) { s.decodeDuringCom = false; }},
        {"groupCall", 0xB620, Part::bit1, 1, [](S s) { s.groupCall = true; }},
        {"decodingRequiredForCom", 0xB620, Part::bit2, 0,
         [](S s) { s.decodingRequiredForCom = false; }},
        {"answeringFunction", 0xB620, Part::bit3, 1, [](S s) { s.answeringFunction = true; }},
        {"pttSequenceOutsideCom", 0xB620, Part::bit4, 0,
         [](S s) { s.pttSequenceOutsideCom = false; }},
        {"pttSequenceInCom", 0xB620, Part::bit5, 1, [](S s) { s.pttSequenceInCom = true; }},
        {"generalCall", 0xB620, Part::bit6, 0, [](S s) { s.generalCall = false; }},
        {"nothing", 0xB620, Part::bit7, 1, {}},
        {"endComSequence 0", 0xB621, Part::bit0, 0, [](S s) { s.endComSequence = 0; }},
        {"endComSequence 1", 0xB621, Part::bit1, 0, [](S s) { s.endComSequence = 1; }},
        {"optionKeyInCom", 0xB621, Part::bit2, 1, [](S s) { s.optionKeyInCom = true; }},
        {"nothing", 0xB621, Part::bit3, 1, {}},
        {"nothing", 0xB621, Part::bit7, 0, {}},
        {"comByOc", 0xB622, Part::bit0, 0, [](S s) { s.comByOc = false; }},
        {"pttInStandby", 0xB622, Part::bit1, 1, [](S s) { s.pttInStandby = false; }},
        {"endComByLoudspeakerKey", 0xB622, Part::bit2, 0,
         [](S s) { s.endComByLoudspeakerKey = false; }},
        {"telephoneModeCall", 0xB622, Part::bit3, 1, [](S s) { s.telephoneModeCall = true; }},
        {"openDialling", 0xB622, Part::bit4, 0, [](S s) { s.openDialling = false; }},
        {"fleetCall", 0xB622, Part::bit5, 1, [](S s) { s.fleetCall = true; }},
        {"fleetMember[9]", 0xB622, Part::bit6, 0, [](S s) { s.fleetMember[9] = false; }},
        {"fleetMember[8]", 0xB622, Part::bit7, 1, [](S s) { s.fleetMember[8] = true; }},
        {"fleetMember[0]", 0xB623, Part::bit7, 1, [](S s) { s.fleetMember[0] = true; }},
        {"fleetMember[1]", 0xB623, Part::bit6, 0, [](S s) { s.fleetMember[1] = false; }},
        {"fleetMember[2]", 0xB623, Part::bit5, 1, [](S s) { s.fleetMember[2] = true; }},
        {"fleetMember[3]", 0xB623, Part::bit4, 0, [](S s) { s.fleetMember[3] = false; }},
        {"fleetMember[4]", 0xB623, Part::bit3, 0, [](S s) { s.fleetMember[4] = false; }},
        {"fleetMember[5]", 0xB623, Part::bit2, 1, [](S s) { s.fleetMember[5] = true; }},
        {"fleetMember[6]", 0xB623, Part::bit1, 0, [](S s) { s.fleetMember[6] = false; }},
        {"fleetMember[7]", 0xB623, Part::bit0, 1, [](S s) { s.fleetMember[7] = true; }},
        {"afControl 1", 0xB624, Part::bit0, 0, [](S s) { s.afControl = 1; }},
        {"afControl 3", 0xB624, Part::bit1, 1, [](S s) { s.afControl = 3; }},
        {"endComBySequence", 0xB624, Part::bit2, 0, [](S s) { s.endComBySequence = false; }},
        {"powerSwitchMode 1", 0xB624, Part::bit3, 1, [](S s) { s.powerSwitchMode = 1; }},
        {"comAfterRinging", 0xB624, Part::bit4, 1, [](S s) { s.comAfterRinging = true; }},
        {"comAfterIndividualCall", 0xB624, Part::bit5, 0,
         [](S s) { s.comAfterIndividualCall = true; }},
        {"selectiveCallPresent", 0xB624, Part::bit6, 1,
         [](S s) { s.selectiveCallPresent = false; }},
        {"rogerBeep", 0xB624, Part::bit7, 0, [](S s) { s.rogerBeep = true; }},
        {"memorizeGroupCalls", 0xB675, Part::bit0, 1, [](S s) { s.memorizeGroupCalls = true; }},
        {"memorizeGeneralCall", 0xB675, Part::bit1, 0, [](S s) { s.memorizeGeneralCall = false; }},
        {"memorizeFleetCalls", 0xB675, Part::bit2, 0, [](S s) { s.memorizeFleetCalls = false; }},
        {"memorizeIndividualCalls", 0xB675, Part::bit3, 1,
         [](S s) { s.memorizeIndividualCalls = true; }},
        {"memorizeInForwarding", 0xB675, Part::bit4, 0,
         [](S s) { s.memorizeInForwarding = false; }},
        {"memorizeInStatusAndSpeech", 0xB675, Part::bit5, 1,
         [](S s) { s.memorizeInStatusAndSpeech = true; }},
        {"memorizeCallChannel", 0xB675, Part::bit6, 1, [](S s) { s.memorizeCallChannel = true; }},
        {"memorizeCallRelay", 0xB675, Part::bit7, 0, [](S s) { s.memorizeCallRelay = false; }},
        {"dualWatchScan", 0xB716, Part::bit0, 0, [](S s) { s.dualWatchScan = false; }},
        {"dualWatchPause", 0xB716, Part::bit1, 1, [](S s) { s.dualWatchPause = true; }},
        {"nothing", 0xB716, Part::bit2, 0, {}},
        {"scanBySelectiveCall", 0xB716, Part::bit3, 1, [](S s) { s.scanBySelectiveCall = true; }},
        {"presenceAtPowerOn", 0xB716, Part::bit4, 0, [](S s) { s.presenceAtPowerOn = false; }},
        {"stopScanByPtt", 0xB716, Part::bit5, 1, [](S s) { s.stopScanByPtt = true; }},
        {"resumeScanAtEndOfCom", 0xB716, Part::bit6, 0, [](S s) { s.resumeScanAtEndOfCom = true; }},
        {"scanning", 0xB716, Part::bit7, 1, [](S s) { s.scanning = true; }},
    });
}

// Bit b of the volume byte and of the enable byte is the ring of kind
// kKind[b].
TEST_F(ImagePlaces, RingBits) {
    // A ring's name for the trace and its index in the two settings arrays. Its position in the
    // table below is its bit number in both bytes.
    struct Kind {
        const char* name;
        std::size_t index;
    };
    // The order of the entries is the data: individual call is third, so bit 2 belongs to index 0,
    // and error is last, so bit 7 belongs to index 4.
    const Kind kinds[8] = {{"status reception", 7}, {"routing", 3},      {"individual call", 0},
                           {"group call", 1},       {"general call", 2}, {"warning", 5},
                           {"key press", 6},        {"error", 4}};
    std::vector<Row> rows;
    // The cast below turns the bit number into a Part and relies on bit0 to bit7 having the values
    // 0 to 7.
    for (unsigned b = 0; b < 8; ++b) {
        // A copy for the lambdas to capture by value: they run later, in checkRows, when this loop
        // is over.
        const std::size_t index = kinds[b].index;
        rows.push_back({std::string("ringLoud, ") + kinds[b].name, 0xB710, static_cast<Part>(b), 1,
                        [index](Settings& s) { s.ringLoud[index] = true; }});
        rows.push_back({std::string("ringOn, ") + kinds[b].name, 0xB711, static_cast<Part>(b), 0,
                        [index](Settings& s) { s.ringOn[index] = false; }});
    }
    checkRows(rows);
}

TEST_F(ImagePlaces, BytesAndNibbles) {
    using S = Settings&;
    // Most rows tie one place to one setting. The byte at 0xB695 is the exception: it feeds both
    // callbackDelay and the fifth inter-sequence delay, so both are expected to change. The
    // nibbles of 0xB67E are stored minus one: 4 means sequence 5 and 0 sequence 1, while 15 means
    // none. The rows named "nothing" sit at the edges of uncovered stretches, such as 0xB5E8,
    // right after channel 199, and 0xB5FE, just before the highest channel.
    checkRows({
        {"nothing", 0xB5E8, Part::byte, 0, {}},
        {"nothing", 0xB5FE, Part::byte, 0, {}},
        {"highestChannel, as stored", 0xB5FF, Part::byte, 12, [](S s) { s.highestChannel = 12; }},
        {"nothing", 0xB600, Part::byte, 0, {}},
        {"nothing", 0xB607, Part::byte, 0, {}},
        {"accessCode[1]", 0xB608, Part::byte, 'A', [](S s) { s.accessCode[0] = 'A'; }},
        {"accessCode[8]", 0xB60F, Part::byte, 'Z', [](S s) { s.accessCode[7] = 'Z'; }},
        {"ocLossDelay", 0xB713, Part::byte, 99, [](S s) { s.ocLossDelay = 99; }},
        {"emissionSequence", 0xB67E, Part::hi, 4, [](S s) { s.emissionSequence = 5; }},
        {"emissionSequence none", 0xB67E, Part::hi, 15, [](S s) { s.emissionSequence = 15; }},
        {"receptionSequence", 0xB67E, Part::lo, 0, [](S s) { s.receptionSequence = 1; }},
        {"receptionSequence none", 0xB67E, Part::lo, 15, [](S s) { s.receptionSequence = 15; }},
        {"groupTone", 0xB687, Part::lo, 3, [](S s) { s.groupTone = '3'; }},
        {"nothing", 0xB687, Part::hi, 0, {}},
        {"callDelay", 0xB690, Part::byte, 99, [](S s) { s.callDelay = 99; }},
        {"interSequenceDelays[1]", 0xB691, Part::byte, 99,
         [](S s) { s.interSequenceDelays[1] = 99; }},
        {"interSequenceDelays[2]", 0xB692, Part::byte, 99,
         [](S s) { s.interSequenceDelays[2] = 99; }},
        {"interSequenceDelays[3]", 0xB693, Part::byte, 99,
         [](S s) { s.interSequenceDelays[3] = 99; }},
        {"interSequenceDelays[4]", 0xB694, Part::byte, 99,
         [](S s) { s.interSequenceDelays[4] = 99; }},
        {"callbackDelay and interSequenceDelays[5]", 0xB695, Part::byte, 99,
         [](S s) { s.callbackDelay = s.interSequenceDelays[5] = 99; }},
        {"individualRingDuration", 0xB70E, Part::byte, 99,
         [](S s) { s.individualRingDuration = 99; }},
        {"groupRingDuration", 0xB70F, Part::byte, 99, [](S s) { s.groupRingDuration = 99; }},
        {"antiTalkDelay", 0xB712, Part::byte, 99, [](S s) { s.antiTalkDelay = 99; }},
        {"statusToInterfaceDelay", 0xB714, Part::byte, 99,
         [](S s) { s.statusToInterfaceDelay = 99; }},
        {"relayCheckDelay", 0xB715, Part::byte, 99, [](S s) { s.relayCheckDelay = 99; }},
        {"mdcScanThreshold", 0xB717, Part::byte, 99, [](S s) { s.mdcScanThreshold = 99; }},
        {"preferredChannel", 0xB718, Part::byte, 99, [](S s) { s.preferredChannel = 99; }},
        {"transferChannel", 0xB719, Part::byte, 99, [](S s) { s.transferChannel = 99; }},
        {"nothing", 0xB7F6, Part::byte, 0, {}},
        {"nothing", 0xB7FF, Part::byte, 0, {}},
    });
}

// The layout leaves the power-on code's form to the program: its digits
// are packed one per nibble from 0xB610 on, high nibble first, 15 for none,
// so that eight digits fit before 0xB614, which stays nobody's.
TEST_F(ImagePlaces, PowerOnCode) {
    using S = Settings&;
    // The base holds 0x12 0x34 0xFF 0xFF, the code "1234". Writing 15 over the low nibble of
    // 0xB611 drops the 4, and a 5 in the high nibble of 0xB612 adds a fifth digit.
    checkRows({
        {"powerOnCode digit 1", 0xB610, Part::hi, 9, [](S s) { s.powerOnCode = "9234"; }},
        {"powerOnCode digit 4 gone", 0xB611, Part::lo, 15, [](S s) { s.powerOnCode = "123"; }},
        {"powerOnCode digit 5", 0xB612, Part::hi, 5, [](S s) { s.powerOnCode = "12345"; }},
        {"nothing", 0xB614, Part::byte, 0, {}},
    });
}

TEST_F(ImagePlaces, ZeroedBytesAreNeitherDecodedNorKept) {
    // These two bytes fit neither kind of row: no setting holds them, yet encoding does not keep
    // them either. That is why they are checked here and not through checkRows.
    for (const std::size_t address : {0xB615, 0xB7F5}) {
        SCOPED_TRACE(address);
        EepromImage changed = base;
        changed.setByte(address, 0x77);
        // The foreign 0x77 must not reach any setting.
        EXPECT_TRUE(decoded(changed) == baseSettings);
        // Encoded over the changed image on purpose: the result equals the base only if the
        // encoder writes the zero itself.
        encodeImage(baseSettings, changed);
        EXPECT_TRUE(changed == base) << differences(changed, base);
    }
}

TEST_F(ImagePlaces, DisplayMap) {
    // Keeps only the pointers, which is enough because the rows pass string literals, and those
    // last for the whole program.
    const auto lines = [](const char* standard, const char* telephone) {
        return [standard, telephone](Settings& s) {
            s.standardDisplay = displayFromText(standard);
            s.telephoneDisplay = displayFromText(telephone);
        };
    };
    // One width byte reaches several settings: the symbol table and every abbreviated number. The
    // expected settings must change in all of them, or the comparison after decoding would fail.
    const auto callWidth = [](std::uint8_t width) {
        return [width](Settings& s) {
            s.symbolTable[kSymbolCallCode].width = width;
            for (ShortNumber& number : s.shortNumbers) number.callWidth = width;
        };
    };
    // The same for the relay code: its width goes into the table and into every number.
    const auto relayWidth = [](std::uint8_t width) {
        return [width](Settings& s) {
            s.symbolTable[kSymbolRelayCode].width = width;
            for (ShortNumber& number : s.shortNumbers) number.relayWidth = width;
        };
    };
    // Joins two changes for a width byte, which alters the drawn lines as well as the stored
    // width. Both are captured by value, since the result outlives this call.
    const auto both = [](Change first, Change second) {
        return [first, second](Settings& s) {
            first(s);
            second(s);
        };
    };
    // Row names count cells from 1, nibbles from 0, so cell 15 is nibble 14. With M moved to
    // nibble 2 its cells are 2 to 4, but K at 3 and A at 4 are drawn over it and one M remains.
    // Nibble 0 equals M's start, which makes K, H, ^ or v absent. A and R moved to nibble 14 show
    // on the standard line, while on the telephone line a covers them. The last row takes away one
    // M cell but no a, because the line's end had already cut a to two cells.
    checkRows({
        {"M from cell 3", 0xB616, Part::hi, 2, lines("..MKAARRCCCH^v..", "..MKI.RRCCCH^vaa")},
        {"K in cell 15", 0xB616, Part::lo, 14, lines("MMM.AARRCCCH^vK.", "MMM.I.RRCCCH^vaa")},
        {"K absent (= M)", 0xB616, Part::lo, 0, lines("MMM.AARRCCCH^v..", "MMM.I.RRCCCH^vaa")},
        {"A from cell 15", 0xB617, Part::hi, 14, lines("MMMK..RRCCCH^vAA", "MMMKI.RRCCCH^vaa")},
        {"R from cell 15", 0xB617, Part::lo, 14, lines("MMMKAA..CCCH^vRR", "MMMKI...CCCH^vaa")},
        {"C from cell 15", 0xB618, Part::hi, 14, lines("MMMKAARR...H^vCC", "MMMKI.RR...H^vaa")},
        {"H in cell 15", 0xB618, Part::lo, 14, lines("MMMKAARRCCC.^vH.", "MMMKI.RRCCC.^vaa")},
        {"H absent (= M)", 0xB618, Part::lo, 0, lines("MMMKAARRCCC.^v..", "MMMKI.RRCCC.^vaa")},
        {"^ in cell 15", 0xB619, Part::hi, 14, lines("MMMKAARRCCCH.v^.", "MMMKI.RRCCCH.vaa")},
        {"^ absent (= M)", 0xB619, Part::hi, 0, lines("MMMKAARRCCCH.v..", "MMMKI.RRCCCH.vaa")},
        {"v in cell 15", 0xB619, Part::lo, 14, lines("MMMKAARRCCCH^.v.", "MMMKI.RRCCCH^.aa")},
        {"v absent (= M)", 0xB619, Part::lo, 0, lines("MMMKAARRCCCH^...", "MMMKI.RRCCCH^.aa")},
        {"I in cell 6", 0xB61A, Part::hi, 5, lines("MMMKAARRCCCH^v..", "MMMK.IRRCCCH^vaa")},
        {"a from cell 9", 0xB61A, Part::lo, 8, lines("MMMKAARRCCCH^v..", "MMMKI.RRaaaH^v..")},
        {"C 2 cells wide", 0xB61B, Part::byte, 2,
         both(lines("MMMKAARRCC.H^v..", "MMMKI.RRCC.H^vaa"),
              [](Settings& s) { s.symbolTable[kSymbolChannel].width = 2; })},
        {"A 1 cell wide, and every number's call width", 0xB61C, Part::byte, 1,
         both(lines("MMMKA.RRCCCH^v..", "MMMKI.RRCCCH^vaa"), callWidth(1))},
        {"R 1 cell wide, and every number's relay width", 0xB61D, Part::byte, 1,
         both(lines("MMMKAAR.CCCH^v..", "MMMKI.R.CCCH^vaa"), relayWidth(1))},
        {"a 2 cells wide, and 2 M cells", 0xB61E, Part::byte, 2,
         both(lines("MM.KAARRCCCH^v..", "MM.KI.RRCCCH^vaa"),
              [](Settings& s) { s.symbolTable[kSymbolSubscriber].width = 2; })},
    });
}

TEST_F(ImagePlaces, GeneralSequences) {
    using S = Settings&;
    // Positions in the code string count from 0, while the durations and variable-digit flags
    // below count from 1; hence code(0, ...) beside duration(1) for the first digit.
    const auto code = [](std::size_t position, char digit) {
        return [position, digit](S s, std::size_t n) { s.sequences[n].code[position] = digit; };
    };
    const auto duration = [](std::size_t position) {
        return [position](S s, std::size_t n) { s.sequences[n].toneDurations[position] = 99; };
    };
    // Only the five position bits make the transfer allowed: bits 5-7 of
    // the transfer sequence's byte belong to no setting.
    const auto variable = [](std::size_t position) {
        // Sequence 7 is the transfer sequence. Nothing is variable in the base, so any single
        // position bit there also turns transferAllowed on; in the other sequences it changes the
        // flag alone.
        return [position](S s, std::size_t n) {
            s.sequences[n].variableDigit[position] = true;
            if (n == 7) s.transferAllowed = true;
        };
    };
    // Digit p is variable by bit 5 - p of byte 8, so digit 1 is bit 4 and digit 5 is bit 0.
    // Removing digit 1 leaves four of five tones, and digitCount follows. For sequence 8 the
    // remaining digits also keep the fleet in the network, so no further setting changes.
    checkRows(recordRows(
        8, sequenceRecord, "sequence",
        {
            {"standard", 0, Part::hi, 7, [](S s, std::size_t n) { s.sequences[n].standard = 7; }},
            {"digit 1", 0, Part::lo, 0xA, code(0, 'A')},
            {"digit 1 none", 0, Part::lo, 0xF,
             [](S s, std::size_t n) {
                 s.sequences[n].code[0] = 'F';
                 s.sequences[n].digitCount = 4;
             }},
            {"digit 2", 1, Part::hi, 0xB, code(1, 'B')},
            {"digit 3", 1, Part::lo, 0xC, code(2, 'C')},
            {"digit 4", 2, Part::hi, 0xD, code(3, 'D')},
            {"digit 5", 2, Part::lo, 0xE, code(4, 'E')},
            {"duration 1", 3, Part::byte, 99, duration(1)},
            {"duration 2", 4, Part::byte, 99, duration(2)},
            {"duration 3", 5, Part::byte, 99, duration(3)},
            {"duration 4", 6, Part::byte, 99, duration(4)},
            {"duration 5", 7, Part::byte, 99, duration(5)},
            {"digit 1 variable", 8, Part::bit4, 1, variable(1)},
            {"digit 2 variable", 8, Part::bit3, 1, variable(2)},
            {"digit 3 variable", 8, Part::bit2, 1, variable(3)},
            {"digit 4 variable", 8, Part::bit1, 1, variable(4)},
            {"digit 5 variable", 8, Part::bit0, 1, variable(5)},
            {"nothing", 8, Part::bit5, 1, {}},
            {"nothing", 8, Part::bit6, 1, {}},
            {"nothing", 8, Part::bit7, 1, {}},
        }));
}

TEST_F(ImagePlaces, SpecialSequences) {
    using S = Settings&;
    // The position counts from 0 here as well, and from 1 in the durations below.
    const auto code = [](std::size_t position, char digit) {
        return
            [position, digit](S s, std::size_t n) { s.specialSequences[n].code[position] = digit; };
    };
    const auto duration = [](std::size_t position) {
        return
            [position](S s, std::size_t n) { s.specialSequences[n].toneDurations[position] = 99; };
    };
    // The rows stop at offset 7, the fifth duration. Offset 8 would already be another setting's
    // byte, 0xB675 for record 1. No new digit equals the one it replaces in the base code "6789A",
    // so each row changes the image.
    checkRows(recordRows(4, specialRecord, "special sequence",
                         {
                             {"standard", 0, Part::hi, 7,
                              [](S s, std::size_t n) { s.specialSequences[n].standard = 7; }},
                             {"digit 1", 0, Part::lo, 0xB, code(0, 'B')},
                             {"digit 1 none", 0, Part::lo, 0xF,
                              [](S s, std::size_t n) {
                                  // The count of digits is derived from the code when decoding, so
                                  // the expected settings must lower it from 5 to 4 by hand.
                                  s.specialSequences[n].code[0] = 'F';
                                  s.specialSequences[n].digitCount = 4;
                              }},
                             {"digit 2", 1, Part::hi, 0xB, code(1, 'B')},
                             {"digit 3", 1, Part::lo, 0xC, code(2, 'C')},
                             {"digit 4", 2, Part::hi, 0xD, code(3, 'D')},
                             {"digit 5", 2, Part::lo, 0xE, code(4, 'E')},
                             {"duration 1", 3, Part::byte, 99, duration(1)},
                             {"duration 2", 4, Part::byte, 99, duration(2)},
                             {"duration 3", 5, Part::byte, 99, duration(3)},
                             {"duration 4", 6, Part::byte, 99, duration(4)},
                             {"duration 5", 7, Part::byte, 99, duration(5)},
                         }));
}

TEST_F(ImagePlaces, TrainSlots) {
    using S = Settings&;
    std::vector<RecordField> fields;
    // Three rows for every slot. The lambdas capture j by value, since they run after the loop has
    // ended.
    for (std::size_t j = 1; j <= 10; ++j) {
        const std::string slot = "slot " + std::to_string(j);
        // Sequence 12 is stored as 11, a nibble that does not occur in the base trains.
        fields.push_back({slot + " sequence 12", j - 1, Part::hi, 11,
                          [j](S s, std::size_t k) { s.trains[k].seq[j] = 12; }});
        // All ten slots are filled in the base, so emptying one leaves a count of 9, wherever it
        // is. The slot's parameter is not touched and has to survive both directions.
        fields.push_back({slot + " empty", j - 1, Part::hi, 15, [j](S s, std::size_t k) {
                              s.trains[k].seq[j] = kNoSequence;
                              s.trains[k].count = 9;
                          }});
        // The parameter is stored as it is, without the minus one that applies to the sequence
        // number.
        fields.push_back({slot + " inter-sequence", j - 1, Part::lo, 9,
                          [j](S s, std::size_t k) { s.trains[k].param[j] = 9; }});
    }
    checkRows(recordRows(12, trainRecord, "train", fields));
}

TEST_F(ImagePlaces, ShortNumbers) {
    using S = Settings&;
    // B occurs in neither base code, so each of these rows changes its nibble. The position counts
    // from 0.
    const auto relay = [](std::size_t position) {
        return [position](S s, std::size_t n) { s.shortNumbers[n].relayCode[position] = 'B'; };
    };
    const auto call = [](std::size_t position) {
        return [position](S s, std::size_t n) { s.shortNumbers[n].callCode[position] = 'B'; };
    };
    // Channel 0 takes the number out of use, while 0xFF counts as a channel and leaves it defined.
    // The relay code fills bytes 1 and 2 and the high nibble of byte 3; the call code starts in
    // that byte's low nibble. A code that loses one digit of five still counts as present, so only
    // its digit count changes.
    checkRows(recordRows(9, shortNumberRecord, "short number",
                         {
                             {"no channel", 0, Part::byte, 0,
                              [](S s, std::size_t n) {
                                  s.shortNumbers[n].channel = 0;
                                  s.shortNumbers[n].defined = false;
                              }},
                             {"channel none", 0, Part::byte, 0xFF,
                              [](S s, std::size_t n) { s.shortNumbers[n].channel = 0xFF; }},
                             {"relay digit 1", 1, Part::hi, 0xB, relay(0)},
                             {"relay digit 1 none", 1, Part::hi, 0xF,
                              [](S s, std::size_t n) {
                                  // Both the character and the derived count change; the code
                                  // keeps its five characters, with F for the missing digit.
                                  s.shortNumbers[n].relayCode[0] = 'F';
                                  s.shortNumbers[n].relayDigits = 4;
                              }},
                             {"relay digit 2", 1, Part::lo, 0xB, relay(1)},
                             {"relay digit 3", 2, Part::hi, 0xB, relay(2)},
                             {"relay digit 4", 2, Part::lo, 0xB, relay(3)},
                             {"relay digit 5", 3, Part::hi, 0xB, relay(4)},
                             {"call digit 1", 3, Part::lo, 0xB, call(0)},
                             {"call digit 1 none", 3, Part::lo, 0xF,
                              [](S s, std::size_t n) {
                                  s.shortNumbers[n].callCode[0] = 'F';
                                  s.shortNumbers[n].callDigits = 4;
                              }},
                             {"call digit 2", 4, Part::hi, 0xB, call(1)},
                             {"call digit 3", 4, Part::lo, 0xB, call(2)},
                             {"call digit 4", 5, Part::hi, 0xB, call(3)},
                             {"call digit 5", 5, Part::lo, 0xB, call(4)},
                         }));
}

TEST_F(ImagePlaces, Channels) {
    using S = Settings&;
    // Taking away one coarse part leaves the channel defined, because the other one is still set.
    // Fine parts are kept in tenths of the stored number, so the rows use multiples of ten: 4000
    // decodes to 400 and encodes back unchanged. The absent value is the exception: 0xFFFF decodes
    // to 6553 and must encode to 0xFFFF again, not to 65530. Power is the low nibble of byte 10,
    // whose bit 4 no setting covers.
    checkRows(recordRows(
        199, channelRecord, "channel",
        {
            {"transmit coarse", 0, Part::word, 0x1234,
             [](S s, std::size_t n) { s.channels[n].txCoarse = 0x1234; }},
            {"no transmit frequency", 0, Part::word, 0xFFFF,
             [](S s, std::size_t n) { s.channels[n].txCoarse = kNoFrequency; }},
            {"transmit fine", 2, Part::word, 4000,
             [](S s, std::size_t n) { s.channels[n].txFine = 400; }},
            {"transmit fine absent", 2, Part::word, 0xFFFF,
             [](S s, std::size_t n) { s.channels[n].txFine = 6553; }},
            {"receive coarse", 4, Part::word, 0x2345,
             [](S s, std::size_t n) { s.channels[n].rxCoarse = 0x2345; }},
            {"no receive frequency", 4, Part::word, 0xFFFF,
             [](S s, std::size_t n) { s.channels[n].rxCoarse = kNoFrequency; }},
            {"receive fine", 6, Part::word, 9990,
             [](S s, std::size_t n) { s.channels[n].rxFine = 999; }},
            {"no transmit CTCSS", 8, Part::byte, 0xFF,
             [](S s, std::size_t n) {
                 // The tone and its on flag both come from this one byte: 0xFF means no tone and
                 // clears the flag.
                 s.channels[n].ctcssTx = kNoCtcss;
                 s.channels[n].ctcssTxOn = false;
             }},
            {"transmit CTCSS", 8, Part::byte, 37,
             [](S s, std::size_t n) { s.channels[n].ctcssTx = 37; }},
            {"receive CTCSS", 9, Part::byte, 12,
             [](S s, std::size_t n) {
                 // The base has no receive tone, so any tone number other than 0xFF also switches
                 // the flag on.
                 s.channels[n].ctcssRx = 12;
                 s.channels[n].ctcssRxOn = true;
             }},
            {"power", 10, Part::lo, 4, [](S s, std::size_t n) { s.channels[n].power = 4; }},
            {"nothing", 10, Part::bit4, 0, {}},
            {"DTMF dialling", 10, Part::bit5, 1,
             [](S s, std::size_t n) { s.channels[n].dtmfDialling = true; }},
            {"not scanned", 10, Part::bit6, 0,
             [](S s, std::size_t n) { s.channels[n].scanned = false; }},
            {"quartz shift", 10, Part::bit7, 1,
             [](S s, std::size_t n) { s.channels[n].shiftQuartz = true; }},
        }));
}

}  // namespace
}  // namespace kt3
