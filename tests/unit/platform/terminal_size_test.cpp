/*
 * Checks the notice for a window that is too small, both its wording and its wrapping, then the
 * size limits themselves. Text is compared in code page 437, one byte a character, so a line's
 * size() is also its width in columns.
 */
#include "platform/terminal_size.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

using namespace kt3;

namespace {

// Joining with single spaces makes the wording testable wherever the lines break.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += (all.empty() ? "" : " ") + l;
    return all;
}

TEST(TerminalSize, NoticeNamesTheSizeNeededAndTheCurrentOne) {
    const auto lines = tooSmallNotice({70, 20});
    EXPECT_EQ(joined(lines),
              std::string("Fenêtre trop petite : 80 colonnes sur 25 lignes "
                          "nécessaires Taille actuelle : 70 colonnes sur 20 lignes"_cp));
}

// At width 40 the first line fills all 40 columns, so "lignes" has to wrap.
TEST(TerminalSize, NoticeFitsEveryWidth) {
    for (int width : {79, 40, 21, 12, 5, 1}) {
        const auto lines = tooSmallNotice({width, 10});
        ASSERT_FALSE(lines.empty());
        for (const auto& l : lines)
            EXPECT_LE(static_cast<int>(l.size()), width) << width << ": " << l;
        if (width >= 12) {
            EXPECT_EQ(lines.front().substr(0, 7), "Fen\x88tre") << width;
        }
    }
    // whole words where they fit
    EXPECT_EQ(tooSmallNotice({40, 10})[0],
              std::string("Fenêtre trop petite : 80 colonnes sur 25"_cp));
}

// Each refusal is one short in a single dimension, 79 columns or 24 rows, so ample room in the
// other cannot make up for it.
TEST(TerminalSize, ScreenNeedsEightyByTwentyFive) {
    EXPECT_TRUE(holdsScreen({80, 25}));
    EXPECT_TRUE(holdsScreen({200, 60}));
    EXPECT_FALSE(holdsScreen({79, 60}));
    EXPECT_FALSE(holdsScreen({200, 24}));
    EXPECT_FALSE(terminalSize(-1).has_value());
}

}  // namespace
