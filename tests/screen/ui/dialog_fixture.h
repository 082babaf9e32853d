#pragma once
// What the dialog tests share: a terminal that keeps what the user saw at
// every key the program waited for (the dialogs have closed by the time
// they return), the status row read back with its highlighted words in
// brackets, and the error tunes played.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/headless_terminal.h"
#include "screen/ui/key_watching_terminal.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace kt3::test {

inline std::uint8_t colours(int background, int foreground) {
    return static_cast<std::uint8_t>((background & 7) << 4 | foreground);
}

// The screen, cursor and cursor shape as presented when a key was taken.
struct Sight {
    CellGrid cells{};
    int column = 0;
    int row = 0;
    std::uint16_t shape = 0;

    Cell cell(int x, int y) const { return cells[static_cast<std::size_t>((y - 1) * 80 + x - 1)]; }
    // Columns from..to of row y, as UTF-8.
    std::string text(int y, int from = 1, int to = kScreenColumns) const {
        std::string bytes;
        for (int x = from; x <= to; ++x) bytes.push_back(static_cast<char>(cell(x, y).ch));
        return cp437ToUtf8(bytes);
    }
    std::string screen() const {
        std::string all;
        for (int y = 1; y <= kScreenRows; ++y) all += text(y) + "\n";
        return all;
    }
};

class WatchingTerminal final : public KeyWatchingTerminal {
  public:
    using KeyWatchingTerminal::KeyWatchingTerminal;

    std::vector<Sight> sights;

  private:
    void keyTaken(HeadlessTerminal& screen) override {
        sights.push_back(
            {screen.screen(), screen.cursorColumn(), screen.cursorRow(), screen.cursorShape()});
    }
};

class DialogTest : public ::testing::Test {
  protected:
    VirtualClock clock;
    HeadlessTerminal term{clock};
    WatchingTerminal watcher{term};
    Ui ui{watcher, clock};

    const Sight& sight(std::size_t i) const { return watcher.sights.at(i); }

    // Each error tune starts five times on its high note.
    int errorTunes() const {
        const auto& sounds = term.sounds();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                              [](const SoundEvent& e) { return e.hz == 782; })) /
               5;
    }

    // The status row of a sight as "[Esc] : menu ...": the highlighted runs
    // in brackets, the centring blanks left out. Fails unless the text is
    // centred and every other cell of the row is in the normal colours.
    std::string statusShown(const Sight& s) const {
        const std::uint8_t normal = colours(1, 14);
        const std::uint8_t highlighted = colours(1, 11);
        int first = 1;
        int last = kScreenColumns;
        while (first <= last && s.cell(first, 25).ch == ' ' && s.cell(first, 25).attr == normal)
            ++first;
        while (last >= first && s.cell(last, 25).ch == ' ' && s.cell(last, 25).attr == normal)
            --last;
        EXPECT_EQ(first - 1, (kScreenColumns - (last - first + 1)) / 2) << s.text(25);
        std::string bytes;
        bool lit = false;
        for (int x = 1; x <= kScreenColumns; ++x) {
            const Cell c = s.cell(x, 25);
            EXPECT_TRUE(c.attr == normal || c.attr == highlighted) << "column " << x;
            if (x < first || x > last) continue;
            if ((c.attr == highlighted) != lit) {
                lit = !lit;
                bytes.push_back(lit ? '[' : ']');
            }
            bytes.push_back(static_cast<char>(c.ch));
        }
        if (lit) bytes.push_back(']');
        return cp437ToUtf8(bytes);
    }

    // Fills the screen with a pattern, so that what a dialog leaves shows.
    void fillPattern() {
        for (int y = 1; y <= kScreenRows; ++y)
            for (int x = 1; x <= kScreenColumns; ++x)
                putCell(ui, x, y, static_cast<std::uint8_t>('a' + (x + y) % 26),
                        static_cast<std::uint8_t>((x * 7 + y) & 0x7F));
    }
};

// A text padded with blanks to a width.
inline std::string padded(std::string utf8, int width) {
    const int shown = static_cast<int>(utf8ToCp437(utf8).size());
    utf8.append(static_cast<std::size_t>(std::max(width - shown, 0)), ' ');
    return utf8;
}

}  // namespace kt3::test
