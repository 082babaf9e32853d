#include "platform/curses_terminal.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/program_exit.h"
#include "pseudo_terminal.h"

using namespace kt3;
using kt3::testutil::PseudoTerminal;

namespace {

constexpr int X = kExtendedKey;

CellGrid filled(std::uint8_t ch, std::uint8_t attr) {
    CellGrid g;
    g.fill(Cell{ch, attr});
    return g;
}

bool contains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

class CursesTerminalTest : public ::testing::Test {
  protected:
    PseudoTerminal pty;
};

TEST_F(CursesTerminalTest, DrawsGlyphsAndColoursThenOnlyWhatChanged) {
    CursesTerminal t(pty.slave(), pty.slave(), "xterm-256color");
    EXPECT_FALSE(t.monochrome());
    CellGrid g = filled('A', 0x1E);  // yellow on blue
    g[81] = Cell{0xC9, 0x4F};        // ╔ white on red at (2, 2)
    t.present(g, 1, 1, kCursorHidden);
    const std::string first = pty.drain();
    EXPECT_TRUE(contains(first, "\x1b[93m\x1b[44mAAAA")) << first;
    EXPECT_TRUE(contains(first, "\x1b[97m\x1b[41m╔")) << first;

    t.present(g, 1, 1, kCursorHidden);
    EXPECT_EQ(pty.drain(), "");

    g[500].ch = 'B';
    t.present(g, 1, 1, kCursorHidden);
    const std::string change = pty.drain();
    EXPECT_TRUE(contains(change, "B")) << change;
    EXPECT_FALSE(contains(change, "A")) << change;  // no unchanged cell sent again
    EXPECT_LT(change.size(), 60u) << change;

    t.bell();
    EXPECT_EQ(pty.drain(), "\a");
    t.sound(440);  // no speaker on a pseudo-terminal: nothing, and no failure
    t.sound(0);
    EXPECT_EQ(pty.drain(), "");
}

TEST_F(CursesTerminalTest, EightColourTerminalsShowBrightAsBoldAndGreyOnBlackExplicitly) {
    CursesTerminal t(pty.slave(), pty.slave(), "xterm");
    CellGrid g = filled(' ', 0x07);
    g[0] = Cell{'y', 0x1E};
    g[1] = Cell{'g', 0x07};
    t.present(g, 1, 1, kCursorHidden);
    const std::string out = pty.drain();
    EXPECT_TRUE(contains(out, "1m\x1b[33m\x1b[44my")) << out;
    // the terminal's default colours may be dark on light: grey on black is sent
    EXPECT_TRUE(contains(out, "\x1b[37m\x1b[40mg")) << out;
}

TEST_F(CursesTerminalTest, TerminalsWithoutColoursAreMonochrome) {
    CursesTerminal t(pty.slave(), pty.slave(), "vt100");
    EXPECT_TRUE(t.monochrome());
}

TEST_F(CursesTerminalTest, CursorShapes) {
    CursesTerminal t(pty.slave(), pty.slave(), "xterm-256color");
    const CellGrid g = filled(' ', 0x07);
    t.present(g, 1, 1, kCursorHidden);
    pty.drain();
    t.present(g, 10, 5, kCursorUnderline);
    std::string out = pty.drain();
    EXPECT_TRUE(contains(out, "\x1b[5;10H") || contains(out, "\x1b[5d")) << out;
    EXPECT_TRUE(contains(out, "\x1b[?12l\x1b[?25h")) << out;  // cnorm
    t.present(g, 10, 5, 0x0007);                              // a full block
    out = pty.drain();
    EXPECT_TRUE(contains(out, "\x1b[?12;25h")) << out;  // cvvis
    t.present(g, 10, 5, kCursorHidden);
    EXPECT_TRUE(contains(pty.drain(), "\x1b[?25l"));
}

TEST_F(CursesTerminalTest, RestoreGivesTheTerminalBackOnce) {
    const termios before = pty.modes();
    CursesTerminal t(pty.slave(), pty.slave(), "xterm-256color");
    const termios during = pty.modes();
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(during.c_iflag & IXON, 0u);
    EXPECT_NE(during.c_lflag & ISIG, 0u);  // Ctrl-C still interrupts
    t.present(filled('A', 0x1E), 1, 1, kCursorHidden);
    pty.drain();

    t.restore();
    EXPECT_TRUE(testutil::sameModes(pty.modes(), before));
    const std::string out = pty.drain();
    EXPECT_TRUE(contains(out, "\x1b[?1049l")) << out;  // the normal screen
    EXPECT_TRUE(contains(out, "\x1b[?25h")) << out;    // the cursor

    t.restore();
    t.present(filled('B', 0x07), 1, 1, kCursorHidden);
    t.bell();
    EXPECT_EQ(pty.drain(), "");
    EXPECT_FALSE(t.keyReady(0));
    EXPECT_THROW(t.takeKey(), ProgramExit);  // a key loop after the end stops, never spins
}

TEST_F(CursesTerminalTest, KeysFromTheTerminal) {
    CursesTerminal t(pty.slave(), pty.slave(), "xterm-256color");
    EXPECT_FALSE(t.keyReady(0));
    pty.type("\x1b[Ax\x1bOP\xc3\xa9");
    EXPECT_TRUE(t.keyReady(1000));
    EXPECT_EQ(t.takeKey(), X + scan::Up);
    EXPECT_EQ(t.takeKey(), 'x');
    EXPECT_EQ(t.takeKey(), X + scan::F1);
    EXPECT_EQ(t.takeKey(), 0x82);
    EXPECT_FALSE(t.keyReady(0));

    pty.type("\x1b");  // Esc alone comes out once its 50 ms have passed
    EXPECT_EQ(t.takeKey(), 27);
}

// The next key within half a second, kNoKey when none comes.
int keyWithin(CursesTerminal& t) {
    return t.keyReady(500) ? t.takeKey() : kNoKey;
}

TEST_F(CursesTerminalTest, NoKeyTypedAfterEscIsLost) {
    CursesTerminal t(pty.slave(), pty.slave(), "xterm-256color");
    pty.type("\033F");  // tmux: Esc and the key typed soon after it, in one burst
    EXPECT_EQ(keyWithin(t), 27);
    EXPECT_EQ(keyWithin(t), 'F');

    // An Esc read by a quick look at the keyboard, then the program busy for
    // longer than the Esc's 50 ms: what came meanwhile is the rest of its
    // sequence.
    pty.type("\x1b");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(t.keyReady(0));
    pty.type("[A");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(keyWithin(t), X + scan::Up);
    EXPECT_FALSE(t.keyReady(0));
}

TEST_F(CursesTerminalTest, SmallWindowShowsANoticeAndDropsKeys) {
    pty.resize(60, 20);
    CursesTerminal t(pty.slave(), pty.slave(), "xterm-256color");
    EXPECT_TRUE(t.tooSmall());
    std::string out = pty.drain();
    EXPECT_TRUE(contains(out, "Fenêtre trop petite")) << out;
    EXPECT_TRUE(contains(out, "60 colonnes sur 20 lignes")) << out;

    t.present(filled('Q', 0x1E), 1, 1, kCursorHidden);
    EXPECT_FALSE(contains(pty.drain(), "Q"));  // kept for later, not drawn
    pty.type("abc");
    EXPECT_FALSE(t.keyReady(100));

    pty.resize(100, 30);
    ::raise(SIGWINCH);
    EXPECT_FALSE(t.keyReady(50));
    EXPECT_FALSE(t.tooSmall());
    out = pty.drain();
    EXPECT_TRUE(contains(out, std::string(80, 'Q'))) << out;  // the whole screen again
    pty.type("d");
    EXPECT_EQ(t.takeKey(), 'd');

    pty.resize(80, 24);  // a change without SIGWINCH is seen at the next present
    t.present(filled('Q', 0x1E), 1, 1, kCursorHidden);
    EXPECT_TRUE(t.tooSmall());
    EXPECT_TRUE(contains(pty.drain(), "80 colonnes sur 24 lignes"));
}

TEST_F(CursesTerminalTest, HangUpEndsTheWait) {
    CursesTerminal t(pty.slave(), pty.slave(), "xterm-256color");
    pty.closeMaster();
    try {
        t.keyReady(-1);
        FAIL() << "no exit";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 128 + SIGHUP);
    }
}

TEST_F(CursesTerminalTest, UnusableTerminalsAreRefusedInFrench) {
    const struct {
        const char* type;
        const char* message;
    } cases[] = {
        {"no-such-terminal", "type de terminal inconnu : no-such-terminal"},
        {"dumb", "ne permet pas l'affichage plein écran"},
    };
    for (const auto& c : cases) {
        const termios before = pty.modes();
        try {
            CursesTerminal t(pty.slave(), pty.slave(), c.type);
            ADD_FAILURE() << c.type << " accepted";
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.code, 1);
            EXPECT_TRUE(contains(e.message, c.message)) << e.message;
        }
        EXPECT_TRUE(testutil::sameModes(pty.modes(), before)) << c.type;
    }
    try {
        CursesTerminal t(-1, -1, "xterm");
        ADD_FAILURE() << "no terminal accepted";
    } catch (const ProgramExit& e) {
        EXPECT_TRUE(contains(e.message, "n'est pas un terminal")) << e.message;
    }
}

}  // namespace
