// OPTIONS.3KT as the options menu saves it and the start-up reads it.
#include "files/options_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace kt3 {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDefaultLines =
    "1\r\n14\r\n5\r\n14\r\n1\r\n11\r\n2\r\n14\r\n5\r\n14\r\n2\r\n11\r\n"
    "1\r\n14\r\n1\r\n11\r\n15\r\n0\r\n5\r\n14\r\n12\r\n15\r\n0\r\n0\r\n";

// Every field different from the defaults and from each other.
Options customOptions() {
    return Options{{{3, 4}, {6, 1}, {3, 12}},
                   {{4, 2}, {7, 0}, {4, 13}},
                   {{0, 9}, {0, 10}},
                   {{7, 1}, {2, 15}},
                   {6, 14},
                   1};
}

TEST(OptionsText, DefaultsGiveTheTwentyFourLinesOfAFreshProgram) {
    EXPECT_EQ(optionsFileText(Options{}), kDefaultLines);
}

TEST(OptionsText, WhatIsWrittenReadsBackAndLine24IsAlwaysZero) {
    const std::string text = optionsFileText(customOptions());
    // The last two lines take three characters each, a digit with CR LF, hence the 6.
    EXPECT_EQ(text.substr(text.size() - 6), "1\r\n0\r\n");  // COM2, then the handshake
    Options read;
    readOptionsText(text, read);
    EXPECT_EQ(read, customOptions());
}

struct ReadCase {
    const char* what;
    std::string text;
    Options expected;
};

// GoogleTest finds this function through the namespace of ReadCase and uses it to show the
// parameter by its description instead of as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.what;
}

class OptionsReading : public testing::TestWithParam<ReadCase> {};

TEST_P(OptionsReading, OverTheProgramsOptions) {
    // Starting from the custom options tells the outcomes apart: a field that was kept has its
    // custom value, one the file didn't reach has become zero.
    Options options = customOptions();
    readOptionsText(GetParam().text, options);
    EXPECT_EQ(options, GetParam().expected) << GetParam().what;
}

std::string zeroLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "0\n";
    return text;
}

Options allZero() {
    const ColourPair black{0, 0};
    return Options{
        {black, black, black}, {black, black, black}, {black, black}, {black, black}, black, 0};
}

Options firstMenuSetThenZero() {
    // Models a file that ends early without a bad line: its six numbers fill the three menu pairs
    // and the rest reads as zero.
    Options o = allZero();
    o.menuColours = customOptions().menuColours;
    return o;
}

Options firstTwoLinesThenCustom() {
    Options o = customOptions();
    o.menuColours.normal = {2, 9};
    return o;
}

// In the last case 268 leaves 12, as 268 - 256 = 12. Its six numbers and 17 zeros make 23, blank
// lines not counted, so the word after them stands where the 24th number would and must not cause
// a refusal.
INSTANTIATE_TEST_SUITE_P(
    Files, OptionsReading,
    testing::Values(ReadCase{"six lines: the first menu set, black elsewhere and COM1",
                             "3\r\n4\r\n6\r\n1\r\n3\r\n12\r\n", firstMenuSetThenZero()},
                    ReadCase{"an empty file", "", allZero()},
                    ReadCase{"a line without a number keeps everything from it on",
                             "2\r\n9\r\nrouge\r\n4\r\n", firstTwoLinesThenCustom()},
                    ReadCase{"a bad first line changes nothing", "x\r\n1\r\n", customOptions()},
                    ReadCase{"LF alone, blank lines, low 8 bits, line 24 never read",
                             "\n3\n4\n\n6\n1\n3\n268\n" + zeroLines(17) + "non\n",
                             firstMenuSetThenZero()}));

class OptionsFile : public testing::Test {
  protected:
    void SetUp() override {
        // A random suffix gives each test its own folder, even when several test programs run at
        // once.
        folder_ =
            fs::temp_directory_path() / ("kt3-options-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string read() const {
        // Binary mode keeps CR LF visible to the comparison. A file that can't be opened yields an
        // empty string.
        std::ifstream in(folder_ / kOptionsFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder_;
};

TEST_F(OptionsFile, SavedFileIsReadBackAtTheNextStart) {
    ASSERT_TRUE(saveOptionsFile(folder_, customOptions()));
    EXPECT_EQ(read(), optionsFileText(customOptions()));
    Options loaded;
    loadOptionsFile(folder_, loaded);
    EXPECT_EQ(loaded, customOptions());
}

TEST_F(OptionsFile, MissingFileOrFolderKeepsTheDefaultsAndCannotBeSavedInAFolderThatIsGone) {
    Options options;
    loadOptionsFile(folder_, options);
    EXPECT_EQ(options, Options{});
    // Now the name exists but is a folder, and loading must still leave the defaults untouched.
    fs::create_directory(folder_ / kOptionsFileName);  // not a file
    loadOptionsFile(folder_, options);
    EXPECT_EQ(options, Options{});
    // Saving does not create the missing folder; it reports failure.
    EXPECT_FALSE(saveOptionsFile(folder_ / "gone", customOptions()));
}

}  // namespace
}  // namespace kt3
