/*
 * Feeds literal texts to readConfigNumbers and checks both the result it returns and the bytes it
 * leaves in the image. The tests cover how a text is cut into lines, how one number is read, the
 * refusal at the first bad line, the two treatments of a short text and the limit of 2560 numbers.
 * The numbers land in order from address 0xAE00, so the 2560th goes to 0xB7FF, the last address
 * checked.
 */
#include "files/config_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kt3 {
namespace {

// The bytes are widened to int so that they compare with the expected lists and a failure prints
// numbers, not characters. n must not exceed the size of the image.
std::vector<int> firstBytes(const EepromImage& image, std::size_t n) {
    std::vector<int> bytes;
    for (std::size_t k = 0; k < n; ++k) bytes.push_back(image.bytes()[k]);
    return bytes;
}

struct ReadCase {
    const char* what;
    std::string text;
    std::vector<int> bytes;
};

TEST(ConfigNumbers, ReadsNumbersTheWayDosFilesHoldThem) {
    // Values outside 0 to 255 wrap: 1000 is 3 * 256 + 232 and leaves 232, and -$10 is -16 and
    // leaves 240.
    const ReadCase cases[] = {
        {"CR LF lines", "1\r\n22\r\n255\r\n", {1, 22, 255}},
        {"LF alone, last line without its end", "4\n5\n6", {4, 5, 6}},
        {"CR alone", "1\r2\r3\r", {1, 2, 3}},
        {"CR alone after a comment", "4 quatre\r5\r", {4, 5}},
        {"all three line ends mixed", "1\r\n2\r3\n\r4\r\r5", {1, 2, 3, 4, 5}},
        {"blanks, tabs and empty lines are skipped", "\r\n  7\r\n\r\n\t\t8 \r\n\n9\r\n", {7, 8, 9}},
        {"the low 8 bits are kept", "256\r\n-1\r\n+7\r\n1000\r\n-256\r\n", {0, 255, 7, 232, 0}},
        {"hexadecimal after $", "$FF\r\n$1ff\r\n$0a\r\n-$10\r\n", {255, 255, 10, 240}},
        {"the rest of a line is ignored", "12 trailing words\r\n13\tx\r\n", {12, 13}},
        {"a DOS end-of-file mark ends the text",
         "1\r\n2\r\n\x1A"
         "garbage\r\n",
         {1, 2}},
        {"a number ended by the end-of-file mark", "3\x1A", {3}},
    };
    for (const ReadCase& c : cases) {
        EepromImage image;
        const ConfigNumbersResult result =
            readConfigNumbers(c.text, image, MissingNumbers::keepPrevious);
        EXPECT_TRUE(result.ok()) << c.what;
        EXPECT_EQ(result.numbersRead, c.bytes.size()) << c.what;
        EXPECT_EQ(firstBytes(image, c.bytes.size()), c.bytes) << c.what;
    }
}

TEST(ConfigNumbers, ALineWithoutANumberStopsAndChangesNothing) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"1\r\n\r\nabc\r\n", 3},  // empty lines count as lines
        {"1\n2\n12x\n", 3},      {"$\r\n", 1},       {"-\r\n", 1},
        {"1\r2\r\rabc\r", 4},    {"1\r\n2\rx\n", 3}, {"1\n\r2\r\nx", 4},
        {"$G1\r\n", 1},          {"1.5\r\n", 1},     {"1\r\n2\r\n  \t\r\n\r\n - 3\r\n", 5},
    };
    for (const auto& [text, line] : cases) {
        EepromImage image;
        // A filler other than zero is needed here, or bytes wrongly zeroed under readAsZero would
        // go unnoticed.
        image.fill(0x33);
        const EepromImage before = image;
        for (const MissingNumbers missing :
             {MissingNumbers::keepPrevious, MissingNumbers::readAsZero}) {
            const ConfigNumbersResult result = readConfigNumbers(text, image, missing);
            EXPECT_FALSE(result.ok());
            EXPECT_EQ(result.badLine, line) << text;
            EXPECT_EQ(image, before) << text;
        }
    }
}

std::string lines(std::size_t count, int value) {
    std::string text;
    for (std::size_t k = 0; k < count; ++k) text += std::to_string(value) + "\r\n";
    return text;
}

TEST(ConfigNumbers, AShortFileKeepsOrZeroesTheRest) {
    EepromImage image;
    image.fill(0x44);
    const ConfigNumbersResult loaded =
        readConfigNumbers(lines(100, 7), image, MissingNumbers::keepPrevious);
    EXPECT_EQ(loaded.numbersRead, 100u);
    // 100 numbers fill 0xAE00 to 0xAE63, as 99 is 0x63, so 0xAE64 is the first byte the text
    // doesn't reach.
    EXPECT_EQ(image.byte(0xAE63), 7);
    EXPECT_EQ(image.byte(0xAE64), 0x44);
    EXPECT_EQ(image.byte(0xB7FF), 0x44);

    image.fill(0x44);
    readConfigNumbers(lines(10, 9), image, MissingNumbers::readAsZero);
    EXPECT_EQ(image.byte(0xAE09), 9);
    EXPECT_EQ(image.byte(0xAE0A), 0);
    EXPECT_EQ(image.byte(0xB7FF), 0);

    image.fill(0x44);
    readConfigNumbers("", image, MissingNumbers::readAsZero);
    EXPECT_EQ(image, EepromImage{});
}

TEST(ConfigNumbers, NothingAfterThe2560thNumberIsRead) {
    EepromImage image;
    // The 2561st line is a valid 2 and the next has no number. A successful result shows that the
    // bad line was not judged, and the final 1 that the 2 overwrote nothing.
    const ConfigNumbersResult result = readConfigNumbers(lines(2560, 1) + "2\r\nnot a number\r\n",
                                                         image, MissingNumbers::keepPrevious);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.numbersRead, 2560u);
    EXPECT_EQ(image.byte(0xB7FF), 1);
}

}  // namespace
}  // namespace kt3
