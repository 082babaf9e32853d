// The set's EEPROM file: erased when missing, written whole or not at all,
// read again when someone else has replaced it.
#include "kt3sim/image_store.h"

#include "files/config_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kt3::sim {
namespace {

namespace fs = std::filesystem;

// Checks a store that keeps a set's EEPROM image in a text file, one decimal number per line. The
// fixture gives each test an empty directory, and the tests write good, short, broken or missing
// files there before calling load, save or reloadIfChanged. In load and save a false result means
// no error, so EXPECT_FALSE marks success. The path through a test is file, store, image, and a
// failed read must leave the image as it was.
class ImageStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's
        // directory. The removal that follows clears what a crashed run with the same id may have
        // left.
        dir_ = fs::temp_directory_path() / ("kt3sim-store-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void write(const fs::path& p, const std::string& text) {
        // Binary mode keeps the "\r\n" in the test strings exactly as given, and the temporary
        // stream closes the file before the function returns.
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

TEST_F(ImageStoreTest, MissingFileIsAnErasedEeprom) {
    ImageStore store(dir_ / "poste.KT3");
    EepromImage image;
    EXPECT_FALSE(store.load(image));
    EXPECT_TRUE(std::all_of(image.bytes().begin(), image.bytes().end(),
                            [](std::uint8_t b) { return b == 0xFF; }));
}

TEST_F(ImageStoreTest, SavesDosLinesAndReadsThemBack) {
    ImageStore store(dir_ / "poste.KT3");
    EepromImage image;
    for (std::size_t i = 0; i < kImageSize; ++i) image.bytes()[i] = static_cast<std::uint8_t>(i);
    ASSERT_FALSE(store.save(image));
    const std::string text = read(store.path());
    // One line per byte: the image spans 0xAE00 to 0xB7FF, which is 2560 bytes.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2560);
    EXPECT_TRUE(text.starts_with("0\r\n1\r\n2\r\n"));
    // 2560 is ten times 256, so the repeating pattern ends on 255 exactly.
    EXPECT_TRUE(text.ends_with("254\r\n255\r\n"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1)
        << "no temporary file left beside it";
    EepromImage back;
    // A second store on the same path has no state from the save, so the bytes must come from the
    // file.
    EXPECT_FALSE(ImageStore(store.path()).load(back));
    EXPECT_EQ(back, image);
}

TEST_F(ImageStoreTest, ShortFileLeavesTheRestErasedAndABadLineChangesNothing) {
    write(dir_ / "court.KT3", "1\r\n2\r\n");
    EepromImage image;
    ASSERT_FALSE(ImageStore(dir_ / "court.KT3").load(image));
    EXPECT_EQ(image.byte(0xAE01), 2);
    EXPECT_EQ(image.byte(0xAE02), 0xFF);

    write(dir_ / "mauvais.KT3", "1\r\nxyz\r\n");
    const EepromImage before = image;
    const auto error = ImageStore(dir_ / "mauvais.KT3").load(image);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("ligne 2"), std::string::npos) << *error;
    // The first line, "1", was valid, yet nothing of it may show: the whole file is parsed before
    // the image changes.
    EXPECT_EQ(image, before);
}

TEST_F(ImageStoreTest, ReloadsOnlyWhatSomeoneElseWrote) {
    ImageStore store(dir_ / "poste.KT3");
    EepromImage image;
    image.fill(7);
    ASSERT_FALSE(store.save(image));
    EepromImage held = image;
    EXPECT_FALSE(store.reloadIfChanged(held).replaced) << "its own save is no change";

    // Another program replaces the file, as an editor or a test does.
    EepromImage other = image;
    other.setByte(0xAE05, 9);
    write(dir_ / "autre.KT3", configFileText(other));
    // The rename puts a finished file in place in one step, so the store cannot meet a
    // half-written one.
    fs::rename(dir_ / "autre.KT3", store.path());
    EXPECT_TRUE(store.reloadIfChanged(held).replaced);
    EXPECT_EQ(held, other);
    EXPECT_FALSE(store.reloadIfChanged(held).replaced);

    // A broken or vanished file: the set keeps what it holds.
    write(dir_ / "autre.KT3", "12\r\nzz\r\n");
    fs::rename(dir_ / "autre.KT3", store.path());
    const ImageStore::Reload broken = store.reloadIfChanged(held);
    EXPECT_FALSE(broken.replaced);
    EXPECT_TRUE(broken.error);
    fs::remove(store.path());
    EXPECT_FALSE(store.reloadIfChanged(held).replaced);
    // Still the image from the last good reload, after both the broken file and the missing one.
    EXPECT_EQ(held, other);
}

}  // namespace
}  // namespace kt3::sim
