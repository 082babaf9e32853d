#pragma once
// What the picker and file-menu tests share: a scratch folder on the disk,
// and a terminal that keeps the screen the user saw at every key the
// program waited for, so that a test can look inside a run that has
// closed its windows by the time it returns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/headless_terminal.h"
#include "screen/ui/key_watching_terminal.h"
#include "ui/ui.h"

namespace kt3::test {

class RecordingTerminal final : public KeyWatchingTerminal {
  public:
    using KeyWatchingTerminal::KeyWatchingTerminal;

    // The screens shown when each key was taken, in order.
    std::vector<CellGrid> shots;

  private:
    void keyTaken(HeadlessTerminal& screen) override { shots.push_back(screen.screen()); }
};

// Columns from..to of a row of a screen, as UTF-8.
inline std::string shotText(const CellGrid& shot, int row, int from = 1, int to = kScreenColumns) {
    std::string bytes;
    for (int x = from; x <= to; ++x)
        bytes.push_back(
            static_cast<char>(shot[static_cast<std::size_t>((row - 1) * 80 + x - 1)].ch));
    return cp437ToUtf8(bytes);
}
inline std::uint8_t shotAttr(const CellGrid& shot, int column, int row) {
    return shot[static_cast<std::size_t>((row - 1) * 80 + column - 1)].attr;
}
inline std::string shotScreen(const CellGrid& shot) {
    std::string all;
    for (int row = 1; row <= kScreenRows; ++row) all += shotText(shot, row) + "\n";
    return all;
}

// A folder of its own in the system's temporary folder, removed with
// everything in it.
class ScratchFolder {
  public:
    ScratchFolder() {
        namespace fs = std::filesystem;
        std::random_device random;
        fs::path path;
        do {
            path = fs::temp_directory_path() / ("kt3_pickers_" + std::to_string(random()));
        } while (!fs::create_directory(path));
        path_ = path.generic_string();  // with the separator the program shows
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    void file(const std::string& name, const std::string& text = "0\r\n") const {
        std::ofstream(*this / name, std::ios::binary) << text;
    }
    void folder(const std::string& name) const { std::filesystem::create_directory(*this / name); }
    std::string read(const std::string& name) const {
        std::ifstream in(*this / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::string path_;
};

// A toolkit whose terminal records its screens.
class RecordingUiTest : public ::testing::Test {
  protected:
    VirtualClock clock;
    HeadlessTerminal term{clock};
    RecordingTerminal recorder{term};
    Ui ui{recorder, clock};

    const CellGrid& shot(std::size_t i) const { return recorder.shots.at(i); }
    const CellGrid& lastShot() const { return recorder.shots.back(); }
};

}  // namespace kt3::test
