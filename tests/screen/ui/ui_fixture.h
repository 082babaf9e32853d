#pragma once
// A toolkit on the headless terminal and a virtual clock, and ways to look
// at the screen model.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/headless_terminal.h"
#include "platform/program_exit.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace kt3::test {

// The exit code a call ends the program with, or -1 when it returns.
inline int exitCodeOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const ProgramExit& e) {
        return e.code;
    }
    return -1;
}

inline std::uint8_t attr(int background, int foreground) {
    return static_cast<std::uint8_t>(background << 4 | foreground);
}

class UiTest : public ::testing::Test {
  protected:
    VirtualClock clock;
    HeadlessTerminal term{clock};
    Ui ui{term, clock};

    // Row y of the screen model as UTF-8, columns from..to.
    std::string row(int y, int from = 1, int to = kScreenColumns) const {
        std::string bytes;
        for (int x = from; x <= to; ++x) bytes.push_back(static_cast<char>(cellAt(ui, x, y).ch));
        return cp437ToUtf8(bytes);
    }
    std::uint8_t attrAt(int x, int y) const { return cellAt(ui, x, y).attr; }
    char32_t glyphAt(int x, int y) const { return kCp437Glyphs[cellAt(ui, x, y).ch]; }

    // Fills the screen with a pattern, so that what a window restores shows.
    void fillPattern() {
        for (int y = 1; y <= kScreenRows; ++y)
            for (int x = 1; x <= kScreenColumns; ++x)
                putCell(ui, x, y, static_cast<std::uint8_t>('a' + (x + y) % 26),
                        static_cast<std::uint8_t>((x * 7 + y) & 0x7F));
    }
};

}  // namespace kt3::test
