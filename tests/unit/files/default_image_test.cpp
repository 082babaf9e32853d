/*
 * Runs loadDefaultImage on a temporary folder that holds a good default file, a bad one, none at
 * all, or something else under its name. The tests compare the returned status with what became of
 * the image and the settings: a load fills the first and decodes it into the second, while the
 * failures checked here leave them as they were. The last test makes each load in a child process
 * and gets the status back as the exit code.
 */
#include "files/default_image.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>

namespace kt3 {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class DefaultImageFolder : public testing::Test {
  protected:
    void SetUp() override {
        // The random suffix keeps test programs running at the same time out of each other's
        // folders.
        folder_ =
            fs::temp_directory_path() / ("kt3-default-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void writeDefaultFile(const std::string& text) {
        // Binary mode writes the line ends exactly as given. The temporary stream closes at the
        // end of the statement, so the text is on disk before the load starts.
        std::ofstream(folder_ / kDefaultConfigurationName, std::ios::binary) << text;
    }

    fs::path folder_;
};

TEST_F(DefaultImageFolder, MissingFileLeavesEverythingAsItWas) {
    EepromImage image;
    image.fill(0x12);
    Settings settings;
    const DefaultImageResult result = loadDefaultImage(folder_, image, settings);
    EXPECT_EQ(result.status, DefaultImageStatus::fileMissing);
    EXPECT_EQ(result.path, folder_ / "PROGDEF.KT3");
    EXPECT_EQ(image.byte(0xAE00), 0x12);
    EXPECT_EQ(settings, Settings{});
}

TEST_F(DefaultImageFolder, ShortFileReadsAsZerosAndIsDecoded) {
    writeDefaultFile("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n");
    EepromImage image;
    // Starting from 0xFF shows that the bytes after the tenth number are really set to zero and
    // not just left alone.
    image.fill(0xFF);
    Settings settings;
    const DefaultImageResult result = loadDefaultImage(folder_, image, settings);
    ASSERT_EQ(result.status, DefaultImageStatus::loaded);
    EXPECT_EQ(image.byte(0xAE09), 10);
    EXPECT_EQ(image.byte(0xAE0A), 0);
    EXPECT_EQ(image.byte(0xB7FF), 0);
    EXPECT_EQ(settings.channels[16].txCoarse, 0x0102);  // decoded: channel 16 is at 0xAE00
    // Zero bytes decode to eight NUL characters, which is not the same as an empty code.
    EXPECT_EQ(settings.accessCode, std::string(8, '\0'));
}

TEST_F(DefaultImageFolder, BadLineIsReportedAndNothingChanges) {
    writeDefaultFile("1\r\n2\r\n\r\nnombre\r\n");
    EepromImage image;
    image.fill(0x12);
    Settings settings;
    const DefaultImageResult result = loadDefaultImage(folder_, image, settings);
    EXPECT_EQ(result.status, DefaultImageStatus::badLine);
    EXPECT_EQ(result.badLine, 4u);
    EXPECT_EQ(image.byte(0xAE00), 0x12);
    EXPECT_EQ(settings, Settings{});
}

TEST_F(DefaultImageFolder, UnreadableFileIsAReadError) {
    // A folder under the file's name exists but can't be read as text, so the status must differ
    // from fileMissing.
    fs::create_directory(folder_ / kDefaultConfigurationName);
    EepromImage image;
    Settings settings;
    EXPECT_EQ(loadDefaultImage(folder_, image, settings).status, DefaultImageStatus::readError);
    EXPECT_EQ(settings, Settings{});
}

// The default file is read like every other file: a pipe or a device
// never holds the start-up up, and a file far too large for a
// configuration is refused before it is read.
TEST_F(DefaultImageFolder, OnlyARegularFileOfAConfigurationsSizeIsRead) {
    const fs::path file = folder_ / kDefaultConfigurationName;
    struct Case {
        const char* what;
        std::function<void()> make;
        DefaultImageStatus status;
    };
    const Case cases[] = {
        {"a pipe", [&] { ::mkfifo(file.c_str(), 0644); }, DefaultImageStatus::readError},
        {"a link to a device", [&] { fs::create_symlink("/dev/zero", file); },
         DefaultImageStatus::readError},
        {"a file of 300 MB",
         [&] {
             // The braces matter: with parentheses this would declare a new variable called file
             // instead of creating the file.
             std::ofstream{file};
             fs::resize_file(file, 300u << 20);
         },
         DefaultImageStatus::unreadable},
    };
    for (const Case& c : cases) {
        // Clears what the previous case made. For the link this removes the link itself, not the
        // device behind it.
        fs::remove(file);
        c.make();
        // In a child, so that a reading that hangs ends the case, not the test.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // If the load hangs, the alarm signal kills the child after 5 seconds and WIFEXITED is
        // false in the parent. Leaving through _exit keeps the child from running the test
        // program's exit handlers or flushing output buffers copied from the parent.
        if (child == 0) {
            ::alarm(5);
            EepromImage image;
            Settings settings;
            ::_exit(static_cast<int>(loadDefaultImage(folder_, image, settings).status));
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child) << c.what;
        ASSERT_TRUE(WIFEXITED(status)) << c.what << ": the reading hung or crashed";
        EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(c.status)) << c.what;
    }
}

}  // namespace
}  // namespace kt3
