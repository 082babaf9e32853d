// Taking the set's lines out of the receive ring: answers, records, the end
// of a reading, and the line flag when lines come close together.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <vector>

#include "link/link_io.h"
#include "link/srecord.h"
#include "unit/link/link_fixture.h"

namespace kt3::test {
namespace {

using Lines = std::vector<std::string>;

class Receive : public LinkFixture {
  protected:
    Receive() { openPort(state.serialPort); }
};

TEST_F(Receive, AnswerIsPositiveOnItsThirdCharacterAndTakesOneLineOnly) {
    struct Case {
        const char* bytes;
        bool positive;
        const char* left;
    };
    const Case cases[] = {
        {"S0OK\r\n", true, ""},
        {"S0NOOK\r\n", false, ""},
        {"xxO\n", true, ""},
        {"S0OK", true, ""},               // no line end: the ring runs empty
        {"S0", false, ""},                // empty at the third take
        {"S0\nS0OK\n", false, "S0OK\n"},  // a short line never takes the next one
        {"S\n", false, ""},
        {"S0OK\r\nS1...\r\n", true, "S1...\r\n"},
    };
    for (const Case& c : cases) {
        resetReceiveRing(state.serialPort);
        received(c.bytes);
        EXPECT_EQ(checkAnswer(state.serialPort), c.positive) << c.bytes;
        EXPECT_EQ(ringText(), c.left) << c.bytes;
    }
}

TEST_F(Receive, LineFlagStaysSetWhileAWholeLineWaits) {
    SerialPort& port = state.serialPort;
    received("S0OK\r\nS103AE004E\r\nS1");
    EXPECT_TRUE(port.lineReceived);
    checkAnswer(port);
    lineTaken(port);
    EXPECT_TRUE(port.lineReceived);  // the record is there, announced
    receiveRecord(link, image);
    lineTaken(port);
    EXPECT_FALSE(port.lineReceived);  // only a line's beginning is left
    received("9\r\n");
    EXPECT_TRUE(port.lineReceived);
}

TEST_F(Receive, GoodRecordsAreStoredAndAcknowledged) {
    const std::array<std::uint8_t, 16> bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    received(dataRecord(0xB7F0, bytes) + "\r\n");
    received(dataRecord(0xAE00, {}) + "\n");  // count 3: nothing to store
    receiveRecord(link, image);
    receiveRecord(link, image);
    EXPECT_EQ(set->texts(), (Lines{"S0OK", "S0OK"}));
    EXPECT_FALSE(state.linkAborted);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(image.byte(0xB7F0 + i), i + 1);
    EXPECT_EQ(image, [&] {
        EepromImage expected;
        for (int i = 0; i < 16; ++i) expected.setByte(0xB7F0 + i, static_cast<std::uint8_t>(i + 1));
        return expected;
    }());
    EXPECT_EQ(state.progressCount, 2);
}

TEST_F(Receive, RefusedLinesAreAnsweredNookAndStoreNothing) {
    const std::vector<std::uint8_t> seventeen(17, 0x55);
    const std::vector<std::uint8_t> four(4, 0x55);
    const std::string cases[] = {
        "S113AE00" + std::string(32, '0') + "3F\r\n",  // checksum off by one
        dataRecord(0xAE00, seventeen) + "\r\n",        // more than a set sends
        dataRecord(0xB7FE, four) + "\r\n",             // runs past the image
        dataRecord(0xADFF, four) + "\r\n",             // starts before it
        "S0OK\r\n",                                    // no data line
        "S113AE00\r\n",                                // cut short
    };
    for (const std::string& line : cases) {
        set->lines.clear();
        state.linkAborted = false;
        resetReceiveRing(state.serialPort);
        received(line);
        receiveRecord(link, image);
        EXPECT_EQ(set->texts(), (Lines{"S0NOOK"})) << line;
        EXPECT_TRUE(state.linkAborted) << line;
        EXPECT_EQ(image, EepromImage{}) << line;
    }
}

// A character lost on the line (a break or framing error arrives as 00h or
// FFh, which the ring drops) leaves a line that still reads as a record,
// and the 8-bit checksum alone lets about one in 300 through: data stored
// half a byte off. A record has exactly the length its count gives, in
// upper-case digits, or it is refused.
std::vector<std::string> damagedRecords() {
    std::vector<std::uint8_t> bytes(16);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    const std::string good = dataRecord(0xAE00, bytes);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string one = good;
        one.erase(i, 1);
        lines.push_back(one);
        for (std::size_t j = i; j + 1 < good.size(); ++j) {
            std::string two = one;
            two.erase(j, 1);
            lines.push_back(two);
        }
    }
    for (std::size_t i = 2; i <= good.size(); ++i)
        for (char stray : {' ', 'G', '\r', '0'})
            lines.push_back(std::string(good).insert(i, 1, stray));
    for (std::size_t i = 2; i < good.size(); ++i)
        for (char other : {':', 'G', 'a'})
            lines.push_back(std::string(good).replace(i, 1, 1, other));
    std::string lower = good;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    lines.push_back("S1" + lower.substr(2));
    // Lower-case digits read as wrong values, and this checksum is right for
    // them: 0xCB would be stored for "ab".
    lines.push_back("S104AE00ab82");
    return lines;
}

TEST_F(Receive, DamagedRecordsAreRefused) {
    const std::vector<std::string> lines = damagedRecords();
    ASSERT_GT(lines.size(), 1000u);
    for (const std::string& line : lines) {
        set->lines.clear();
        state.linkAborted = false;
        resetReceiveRing(state.serialPort);
        received(line + "\r\n");
        receiveRecord(link, image);
        ASSERT_EQ(set->texts(), (Lines{"S0NOOK"})) << line;
        ASSERT_TRUE(state.linkAborted) << line;
        ASSERT_EQ(image, EepromImage{}) << line;
    }
}

TEST_F(Receive, S9EndsTheReadingAndEmptiesTheRing) {
    received("S9030000FC\r\nS0OK\r\n");
    receiveRecord(link, image);
    EXPECT_TRUE(state.readingFinished);
    EXPECT_TRUE(set->texts().empty());
    EXPECT_EQ(ringText(), "");
    EXPECT_FALSE(state.serialPort.lineReceived);
}

TEST_F(Receive, RecordEndingInLineFeedAloneLeavesTheNextLineWhole) {
    const std::array<std::uint8_t, 1> one{0x42};
    received(dataRecord(0xAE00, one) + "\n" + "S9\n");
    receiveRecord(link, image);
    EXPECT_EQ(ringText(), "S9\n");
    receiveRecord(link, image);
    EXPECT_TRUE(state.readingFinished);
    EXPECT_EQ(image.byte(0xAE00), 0x42);
}

// Whole readings through the fake set.
class Reading : public LinkFixture {};

EepromImage patterned() {
    EepromImage image;
    for (std::size_t i = 0; i < kImageSize; ++i)
        image.bytes()[i] = static_cast<std::uint8_t>((i * 7 + 3) % 251 + 1);
    return image;
}

TEST_F(Reading, AscendingAndDescendingOrdersFillTheSameImage) {
    for (bool descending : {false, true}) {
        EepromImage destination;
        set->memory = patterned();
        set->descending = descending;
        set->lines.clear();
        state.linkAborted = false;
        EXPECT_EQ(readSet(link, destination), ReadOutcome::completed);
        EXPECT_EQ(destination, patterned()) << descending;
        ASSERT_EQ(set->lines.size(), 161u);  // "S0LECTURE" and one "S0OK" a record
        EXPECT_EQ(set->lines.front().text, "S0LECTURE");
        EXPECT_EQ(set->lines.back().text, "S0OK");
    }
}

TEST_F(Reading, FirstRecordRightBehindTheAnswerIsNotLost) {
    // Without the flag kept for the second line, this reading would wait
    // for ever (here: the key script runs dry).
    set->memory = patterned();
    set->recordWithAnswer = true;
    EepromImage destination;
    EXPECT_EQ(readSet(link, destination), ReadOutcome::completed);
    EXPECT_EQ(destination, patterned());
}

TEST_F(Reading, BadChecksumEndsTheReadingWithTheEarlierRecordsKept) {
    set->memory = patterned();
    std::vector<std::string> records = set->readRecords();
    records[5].back() = records[5].back() == '0' ? '1' : '0';
    set->readLines = records;
    EepromImage destination;
    EXPECT_EQ(readSet(link, destination), ReadOutcome::failed);
    EXPECT_EQ(set->lines.back().text, "S0NOOK");
    const EepromImage full = patterned();
    for (std::size_t a = 0xAE00; a < 0xAE50; ++a) EXPECT_EQ(destination.byte(a), full.byte(a));
    EXPECT_EQ(destination.byte(0xAE50), 0);
}

TEST_F(Reading, CompleteOnlyWhenEveryAddressHasCome) {
    // However the set cuts its memory into records, "S9" ends a complete
    // reading only once each of the 2560 bytes has come.
    const EepromImage full = patterned();
    const auto record = [&](std::size_t address, std::size_t size) {
        return dataRecord(static_cast<std::uint16_t>(address),
                          full.bytes().subspan(address - kImageFirstAddress, size));
    };
    const auto inEights = [&](std::size_t leaveOut) {
        std::vector<std::string> lines;
        for (std::size_t a = kImageFirstAddress; a <= kImageLastAddress; a += 8)
            if (a != leaveOut) lines.push_back(record(a, 8));
        return lines;
    };
    set->memory = full;
    std::vector<std::string> lastByteShort = set->readRecords();
    lastByteShort.back() = record(0xB7F0, 15);
    std::vector<std::string> firstMissing = set->readRecords();
    firstMissing.erase(firstMissing.begin());
    std::vector<std::string> lastMissing = set->readRecords();
    lastMissing.pop_back();
    std::vector<std::string> overlapping = inEights(0xAE08);
    overlapping.push_back(record(0xAE00, 16));  // covers the eight left out

    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool complete;
    };
    const Case cases[] = {
        {"records of eight bytes", inEights(0), true},
        {"a gap filled by a longer record", overlapping, true},
        {"one record of eight left out", inEights(0xB000), false},
        {"the first record left out", firstMissing, false},
        {"the last record left out", lastMissing, false},
        {"the last byte left out", lastByteShort, false},
        {"nothing but S9", {"S9"}, false},
    };
    for (const Case& c : cases) {
        set->readLines = c.lines;
        set->lines.clear();
        state.linkAborted = false;
        EepromImage destination;
        const ReadOutcome outcome = readSet(link, destination);
        EXPECT_EQ(outcome == ReadOutcome::completed, c.complete) << c.what;
        EXPECT_TRUE(state.readingFinished) << c.what;  // "S9" did end it
        if (c.complete) {
            EXPECT_EQ(destination, full) << c.what;
        }
    }
}

}  // namespace
}  // namespace kt3::test
