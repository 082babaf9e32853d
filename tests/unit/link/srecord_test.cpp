// S1 records as the program sends them and received lines read field by field.
#include "link/srecord.h"

#include <gtest/gtest.h>

#include <array>

namespace kt3 {
namespace {

// The count covers two address bytes, the data and the checksum itself: 2 + 16 + 1 = 19 = 0x13.
// Zero data adds nothing to the sum, so 13 + AE + 00 = 0xC1, whose complement is 0x3E.
TEST(DataRecord, SixteenZeroBytesAtTheImageStart) {
    const std::array<std::uint8_t, 16> zeros{};
    EXPECT_EQ(dataRecord(0xAE00, zeros), "S113AE00" + std::string(32, '0') + "3E");
}

TEST(DataRecord, DigitsAndChecksum) {
    const std::array<std::uint8_t, 4> bytes{0xAB, 0x00, 0xFF, 0x3C};
    // 07 + B7 + F0 + AB + 00 + FF + 3C = 0x394 -> ~0x94 = 0x6B
    EXPECT_EQ(dataRecord(0xB7F0, bytes), "S107B7F0AB00FF3C6B");
    // No data still makes a record: count 3, and ~(03 + AE + 00) = 0x4E.
    EXPECT_EQ(dataRecord(0xAE00, {}), "S103AE004E");
    EXPECT_EQ(dataRecord(0xB7F0, std::array<std::uint8_t, 16>{}).size(), 42u);  // + CR = 43
    // The count is a single byte, and 253 data bytes would need 253 + 3 = 256.
    EXPECT_THROW(dataRecord(0, std::vector<std::uint8_t>(253)), std::invalid_argument);
}

TEST(ParseRecord, ReadsBackWhatIsBuilt) {
    std::array<std::uint8_t, 16> bytes{};
    // Multiples of 17 run 0x00, 0x11 up to 0xFF, which puts every hex digit in both the high and
    // the low place.
    for (int i = 0; i < 16; ++i) bytes[i] = static_cast<std::uint8_t>(i * 17);
    const auto r = parseRecord(dataRecord(0xB5A0, bytes) + "\r\n");
    EXPECT_EQ(r.type, "S1");
    EXPECT_EQ(r.count, 0x13);
    EXPECT_EQ(r.address, 0xB5A0);
    EXPECT_EQ(r.data, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_TRUE(r.complete);
    EXPECT_TRUE(r.checksumMatches());
}

TEST(ParseRecord, Cases) {
    struct Case {
        const char* line;
        std::uint8_t count;
        std::uint16_t address;
        std::size_t dataBytes;
        bool complete;
        bool checksumOk;
    };
    // Being complete only means that enough characters arrived for the count. With count 5, 4C
    // becomes data and CR LF is read as the checksum: 16 * 221 + 218 leaves 0xAA in eight bits,
    // while the sum 0x100 asks for 0xFF.
    const Case cases[] = {
        {"S103AE004E\r\n", 3, 0xAE00, 0, true, true},  // no data bytes
        {"S102AE004F\n", 2, 0xAE00, 0, true, true},    // count below 3: none either
        {"S104AE00014C\r\n", 4, 0xAE00, 1, true, true},
        {"S104AE00014D\r\n", 4, 0xAE00, 1, true, false},  // checksum off by one
        {"S104AE00014c\r\n", 4, 0xAE00, 1, true, false},  // lower case is no digit
        {"S105AE00014C\r\n", 5, 0xAE00, 2, true, false},  // line end read as a digit
        {"S113AE00", 0x13, 0xAE00, 0, false, false},      // cut short
        {"S9", 0, 0, 0, false, false},
        {"S", 0, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        const auto r = parseRecord(c.line);
        EXPECT_EQ(r.count, c.count) << c.line;
        EXPECT_EQ(r.address, c.address) << c.line;
        EXPECT_EQ(r.data.size(), c.dataBytes) << c.line;
        EXPECT_EQ(r.complete, c.complete) << c.line;
        EXPECT_EQ(r.checksumMatches(), c.checksumOk) << c.line;
    }
}

// Stricter than being complete in parseRecord: exactly 4 + 2 * count characters, so 10 for S103,
// then at most one LF or CR LF.
TEST(WellFormedRecord, ExactlyTheLengthOfItsCountInUpperCaseDigits) {
    struct Case {
        const char* line;
        bool wellFormed;
    };
    const Case cases[] = {
        {"S103AE004E", true},
        {"S103AE004E\n", true},
        {"S103AE004E\r\n", true},
        {"S104AE00014C\r\n", true},
        {"S103AE004E\r\r\n", false},  // a CR too many
        {"S103AE004E\n\n", false},
        {"S102AE004F", false},      // count below 3
        {"S105AE00014C", false},    // one byte short of its count
        {"S104AE00014C00", false},  // one byte over
        {"S104AE00014c", false},
        {"S104AE0 014C", false},
        {"S904AE00014C", false},
        {"S103AE4E", false},
        {"S1", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(wellFormedRecord(c.line), c.wellFormed) << c.line;
}

// Characters up to '9' lose 48 and letters lose 55, without a range check: 'a' gives 97 - 55 = 42.
// A wrong character therefore still yields a byte.
TEST(ParseRecord, DigitRuleKeepsLowEightBits) {
    EXPECT_EQ(recordDigitValue('0'), 0);
    EXPECT_EQ(recordDigitValue('9'), 9);
    EXPECT_EQ(recordDigitValue('A'), 10);
    EXPECT_EQ(recordDigitValue('F'), 15);
    EXPECT_EQ(recordDigitValue('a'), 42);
    EXPECT_EQ(recordDigitValue('\r'), static_cast<std::uint8_t>(13 - 48));
    EXPECT_EQ(recordByte('F', 'F'), 0xFF);
    EXPECT_EQ(recordByte('G', '0'), 0x00);  // 16 * 16 wraps to 0
    EXPECT_EQ(recordByte('0', '\n'), static_cast<std::uint8_t>(10 - 48));
}

}  // namespace
}  // namespace kt3
