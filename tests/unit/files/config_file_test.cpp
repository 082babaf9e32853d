// .KT3 files as the "Fichier" menu writes and reads them, and the drives.
#include "files/config_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "files/drives.h"
#include "model/image_codec.h"

namespace kt3 {
namespace {

namespace fs = std::filesystem;

// Checks how .KT3 files are saved and loaded, then which drives are offered for the folders given.
// Each file test gets a folder of its own, made before it and removed with its content afterwards.
// write() and read() work in binary, so the tests see the line ends exactly as they lie on the
// disk. loadConfigFile() fills an image and settings that the caller passes in, so the tests hand
// it images with known content and look at what it changed and what it left.
class ConfigFileTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("kt3-config-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary: it closes at the end of the statement, so the file is
        // complete before a test loads it.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static EepromImage randomImage(unsigned seed) {
        // The generator gives the same sequence for the same seed, so a failing image comes back
        // at the next run.
        std::mt19937 random(seed);
        EepromImage image;
        for (std::uint8_t& b : image.bytes()) b = static_cast<std::uint8_t>(random());
        return image;
    }

    fs::path folder_;
};

TEST_F(ConfigFileTest, SavedFileHoldsOneDecimalNumberPerLineWithCrLf) {
    EepromImage image;
    image.setByte(0xAE00, 7);
    image.setByte(0xAE01, 255);
    image.setByte(0xAE02, 10);
    // First and last address of the image: 0xB7FF - 0xAE00 + 1 = 2560, the number of lines
    // expected below.
    image.setByte(0xB7FF, 100);
    ASSERT_TRUE(saveConfigFile(path("TEST.KT3"), image));
    const std::string text = read("TEST.KT3");
    EXPECT_EQ(text.substr(0, 12), "7\r\n255\r\n10\r\n");
    EXPECT_EQ(text.substr(text.size() - 8), "0\r\n100\r\n");
    std::size_t lines = 0;
    // Written as i + 1 < size so that text[i + 1] exists and an empty text doesn't wrap around.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\r') {
            EXPECT_EQ(text[i + 1], '\n');
            ++lines;
        }
    EXPECT_EQ(lines, 2560u);
    // With a LF after each CR counted above, equal totals leave no room for a LF on its own.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2560);
}

TEST_F(ConfigFileTest, LoadingASavedFileAndSavingAgainGivesTheSameFile) {
    const EepromImage original = randomImage(1);
    ASSERT_TRUE(saveConfigFile(path("A.KT3"), original));
    EepromImage image;
    Settings settings;
    ASSERT_TRUE(loadConfigFile(path("A.KT3"), image, settings).ok());
    EXPECT_EQ(image, original);
    Settings decoded;
    // Decoded separately from the original, to show that loading fills the settings from the image
    // it has read.
    decodeImage(original, decoded);
    EXPECT_EQ(settings, decoded);
    ASSERT_TRUE(saveConfigFile(path("B.KT3"), image));
    EXPECT_EQ(read("B.KT3"), read("A.KT3"));
}

TEST_F(ConfigFileTest, AShortFileChangesOnlyItsOwnBytes) {
    std::string hundred;
    // Line i holds the number i, so byte k must read k and a shift by one empty line would show at
    // once.
    for (int i = 0; i < 100; ++i) hundred += std::to_string(i) + "\r\n";
    write("SHORT.KT3", "\r\n" + hundred + "\r\n\r\n");  // empty lines take no address
    EepromImage image = randomImage(2);
    const EepromImage before = image;
    Settings settings;
    ASSERT_TRUE(loadConfigFile(path("SHORT.KT3"), image, settings).ok());
    for (std::size_t k = 0; k < kImageSize; ++k)
        EXPECT_EQ(image.bytes()[k], k < 100 ? k : before.bytes()[k]) << "byte " << k;
}

// Lines ended by CR alone, as some editors leave them, are lines too: the
// whole image is read, not one number.
TEST_F(ConfigFileTest, AFileWithCrAloneLoadsWhole) {
    const EepromImage original = randomImage(4);
    std::string text = configFileText(original);
    std::erase(text, '\n');
    write("MAC.KT3", text);
    // Another seed than the file's, so a byte the load missed would differ.
    EepromImage image = randomImage(5);
    Settings settings;
    ASSERT_TRUE(loadConfigFile(path("MAC.KT3"), image, settings).ok());
    EXPECT_EQ(image, original);
}

TEST_F(ConfigFileTest, AFileThatCannotBeReadChangesNothing) {
    write("BAD.KT3", "1\r\n2\r\nabc\r\n4\r\n");
    // Not a single number: loaded, these would pass for a configuration
    // while the image stays the old one.
    write("EMPTY.KT3", "");
    write("EOF.KT3", "\x1A");
    // 0x1A ends the text, so the 12 after it doesn't count and the file holds no number.
    write("BLANK.KT3",
          "\r\n  \r\n\t\r\n\x1A"
          "12\r\n");
    // The length keeps the three NULs at the end. The literal is cut after \x7F because the E
    // would be read as one more hex digit.
    write("BINARY.KT3", std::string("\x7F"
                                    "ELF\x02\x01\x01\0\0\0",
                                    10));
    fs::create_directory(folder_ / "FOLDER.KT3");
    struct Case {
        const char* name;
        ConfigLoadStatus status;
        // Counts from 1; 0 when no particular line is at fault.
        std::size_t badLine;
    };
    const Case cases[] = {
        {"BAD.KT3", ConfigLoadStatus::badLine, 3},
        {"BINARY.KT3", ConfigLoadStatus::badLine, 1},
        {"FOLDER.KT3", ConfigLoadStatus::unreadable, 0},
        {"MISSING.KT3", ConfigLoadStatus::unreadable, 0},
        {"EMPTY.KT3", ConfigLoadStatus::unreadable, 0},
        {"EOF.KT3", ConfigLoadStatus::unreadable, 0},
        {"BLANK.KT3", ConfigLoadStatus::unreadable, 0},
    };
    for (const Case& c : cases) {
        EepromImage image = randomImage(3);
        const EepromImage before = image;
        Settings settings;
        // Set away from its default so that settings merely reset by a failed load would be
        // noticed.
        settings.preferredChannel = 42;
        const Settings settingsBefore = settings;
        const ConfigLoadResult result = loadConfigFile(path(c.name), image, settings);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.badLine, c.badLine) << c.name;
        EXPECT_EQ(image, before) << c.name;
        EXPECT_EQ(settings, settingsBefore) << c.name;
    }
}

TEST(Drives, TheDrivesGivenAreTheDrivesOffered) {
    struct Case {
        const char* a;
        const char* b;
        std::vector<std::string> offered;
    };
    // C: is offered in each case, even with no folder given for A: or B:.
    const Case cases[] = {
        {"", "", {"C:"}},
        {"/mnt/a", "", {"A:", "C:"}},
        {"/mnt/a", "/mnt/b", {"A:", "B:", "C:"}},
        {"", "/mnt/b", {"B:", "C:"}},
    };
    for (const Case& c : cases) {
        DriveState drives;
        drives.folderA = c.a;
        drives.folderB = c.b;
        drives.folderC = "/work/here";
        // Has to come before the questions below, which read the state it prepares.
        detectDrives(drives);
        EXPECT_EQ(presentDrives(drives), c.offered) << c.a << " " << c.b;
        EXPECT_EQ(drives.chosenDrive, "0");
        EXPECT_EQ(driveDirectory(drives, "C:"), "/work/here");
        EXPECT_EQ(driveDirectory(drives, "A:"), c.a);
    }

    DriveState relative;
    relative.folderA = "disquette/";
    detectDrives(relative);
    // A relative folder is made absolute from the current one and loses its trailing slash; an
    // empty folderC becomes the current folder itself.
    EXPECT_EQ(relative.folderA, (fs::current_path() / "disquette").string());
    EXPECT_EQ(relative.folderC, fs::current_path().string());
}

}  // namespace
}  // namespace kt3
