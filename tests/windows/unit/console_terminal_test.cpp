// The terminal on the Win32 console (win32/curses_terminal.cpp), driven
// through the console itself: key events written into its input, cells read
// back from the screen buffer it shows. It needs a console: run.sh starts
// this program in a tmux pane, where wine's console is the terminal.
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/curses_terminal.h"

using namespace kt3;

namespace {

// Added to a scan code to form the value expected for a key that has no character, such as F1 or
// Up.
constexpr int X = kExtendedKey;

// Opening "CONOUT$" by name gives the screen buffer that is active at that moment, which the
// standard output handle would not do once the terminal shows a buffer of its own. Each call opens
// a new handle, and the caller has to close it.
HANDLE console(const wchar_t* name) {
    return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
}

// The defaults describe one press of a key, so most cases give only the virtual key and the
// character.
struct KeyEvent {
    WORD virtualKey;
    wchar_t character;
    bool down = true;
    WORD repeat = 1;
};

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        input = ::GetStdHandle(STD_INPUT_HANDLE);
        // This call fails when standard input is not a console, and the fatal assertion then keeps
        // the test body from running. The mode saved here is what the restore test compares with
        // at its end.
        ASSERT_TRUE(::GetConsoleMode(input, &inputModeBefore)) << "no console: run it in one";
        ::FlushConsoleInputBuffer(input);
    }

    // All events go in with a single write, so they are queued in the order given before the
    // terminal reads the first one.
    void send(std::initializer_list<KeyEvent> events) {
        std::vector<INPUT_RECORD> records;
        for (const KeyEvent& e : events) {
            // The record starts zeroed, so the scan code and the Ctrl, Alt and Shift state stay 0:
            // the terminal has only the virtual key, the character and the up or down state to go
            // by.
            INPUT_RECORD r{};
            r.EventType = KEY_EVENT;
            r.Event.KeyEvent.bKeyDown = e.down ? TRUE : FALSE;
            r.Event.KeyEvent.wRepeatCount = e.repeat;
            r.Event.KeyEvent.wVirtualKeyCode = e.virtualKey;
            r.Event.KeyEvent.uChar.UnicodeChar = e.character;
            records.push_back(r);
        }
        DWORD written = 0;
        ASSERT_TRUE(::WriteConsoleInputW(input, records.data(), static_cast<DWORD>(records.size()),
                                         &written));
    }

    void sizeChanged() {
        // The size in this record stays 0 by 0. The 60 by 20 that the notice has to show therefore
        // cannot come from it.
        INPUT_RECORD r{};
        r.EventType = WINDOW_BUFFER_SIZE_EVENT;
        DWORD written = 0;
        ::WriteConsoleInputW(input, &r, 1, &written);
    }

    // The screen buffer the console shows now.
    static CHAR_INFO shownCell(int column, int row) {
        // Opened again for each cell, because constructing or restoring a CursesTerminal changes
        // which buffer is shown.
        const HANDLE shown = console(L"CONOUT$");
        CHAR_INFO cell{};
        // Columns and rows count from 1 here and from 0 in the console. The rectangle includes
        // both corners, so the same corner twice is one cell.
        SMALL_RECT at{static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1),
                      static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1)};
        ::ReadConsoleOutputW(shown, &cell, COORD{1, 1}, COORD{0, 0}, &at);
        ::CloseHandle(shown);
        return cell;
    }

    static std::wstring shownRow(int row, int columns = kScreenColumns) {
        std::wstring text;
        for (int x = 1; x <= columns; ++x) text += shownCell(x, row).Char.UnicodeChar;
        return text;
    }

    static void resizeShown(SHORT columns, SHORT rows) {
        const HANDLE shown = console(L"CONOUT$");
        CONSOLE_SCREEN_BUFFER_INFO info{};
        ::GetConsoleScreenBufferInfo(shown, &info);
        // The right and bottom edges are inclusive: 60 columns end at 59.
        const SMALL_RECT window{0, 0, static_cast<SHORT>(columns - 1),
                                static_cast<SHORT>(rows - 1)};
        // The window may not be larger than its buffer at any step. Shrinking therefore reduces
        // the window first, and growing enlarges the buffer first; in the other order the console
        // refuses the first call.
        if (columns < info.dwSize.X || rows < info.dwSize.Y) {
            ::SetConsoleWindowInfo(shown, TRUE, &window);
            ::SetConsoleScreenBufferSize(shown, COORD{columns, rows});
        } else {
            ::SetConsoleScreenBufferSize(shown, COORD{columns, rows});
            ::SetConsoleWindowInfo(shown, TRUE, &window);
        }
        ::CloseHandle(shown);
    }

    HANDLE input = nullptr;
    DWORD inputModeBefore = 0;
};

struct KeyCase {
    const char* what;
    KeyEvent event;
    int key;  // kNoKey: the event gives none
};

TEST_F(ConsoleTest, KeyEventsGiveThePcKeyCodes) {
    // Ctrl with a letter arrives as the letter's place in the alphabet: 6 for F and 0x18, or 24,
    // for X.
    const KeyCase cases[] = {
        {"F1 by its virtual key", {VK_F1, 0}, X + scan::F1},
        {"F10", {VK_F10, 0}, X + scan::F10},
        {"Up", {VK_UP, 0}, X + scan::Up},
        {"Down", {VK_DOWN, 0}, X + scan::Down},
        {"Left", {VK_LEFT, 0}, X + scan::Left},
        {"Right", {VK_RIGHT, 0}, X + scan::Right},
        {"Home", {VK_HOME, 0}, X + scan::Home},
        {"End", {VK_END, 0}, X + scan::End},
        {"PgUp", {VK_PRIOR, 0}, X + scan::PgUp},
        {"PgDn", {VK_NEXT, 0}, X + scan::PgDn},
        {"Ins", {VK_INSERT, 0}, X + scan::Ins},
        {"Del", {VK_DELETE, 0}, X + scan::Del},
        {"Esc with its character, as Windows gives it", {VK_ESCAPE, 27}, 27},
        {"Esc without, as wine's console gives it", {VK_ESCAPE, 0}, 27},
        {"Enter", {VK_RETURN, 13}, 13},
        {"Backspace", {VK_BACK, 8}, 8},
        {"a letter", {'A', L'a'}, 'a'},
        {"an accented letter, as its CP437 byte", {'E', L'\u00E9'}, 0x82},
        {"Ctrl-F stands for F1", {'F', 6}, X + scan::F1},
        {"Ctrl-X stands for F10", {'X', 0x18}, X + scan::F10},
        {"Alt and keypad digits give their character as Alt goes up",
         {VK_MENU, L'\u00E7', false},
         0x87},
        {"a character the code page lacks", {'E', L'\u20AC'}, kNoKey},
        {"Shift alone", {VK_SHIFT, 0}, kNoKey},
        {"a key going up", {'A', L'a', false}, kNoKey},
        {"F5, which the program has no use for", {VK_F5, 0}, kNoKey},
    };
    CursesTerminal t;
    for (const KeyCase& c : cases) {
        // The 'z' behind each event is a marker. For an event that gives no key, the first key
        // read has to be that 'z'; for the others it shows that exactly one key came before it.
        send({c.event, {'Z', L'z'}});
        if (c.key != kNoKey) {
            EXPECT_EQ(t.takeKey(), c.key) << c.what;
        }
        EXPECT_EQ(t.takeKey(), 'z') << c.what;
    }
    // A single record with a repeat count of 3 has to give three keys and leave nothing waiting.
    send({{'A', L'a', true, 3}});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.takeKey(), 'a') << "a key held: its repeats";
    EXPECT_FALSE(t.keyReady(0));
}

TEST_F(ConsoleTest, ShowsTheCellsInTheirColoursThenOnlyWhatChanged) {
    CursesTerminal t;
    EXPECT_FALSE(t.monochrome());
    CellGrid g;
    g.fill(Cell{'A', 0x1E});
    // The grid runs row by row with 80 cells each, so column 2 of row 2 is 1 * 80 + 1 = 81.
    g[81] = Cell{0xC9, 0x4F};  // ╔ white on red at (2, 2)
    // Bit 7 of 0x9F asks for blinking, but the Win32 console takes that bit as a bright
    // background. It has to be dropped, which leaves 0x1F.
    g[82] = Cell{0x82, 0x9F};  // é, blinking white on blue
    t.present(g, 10, 5, kCursorUnderline);
    EXPECT_EQ(shownCell(1, 1).Char.UnicodeChar, L'A');
    EXPECT_EQ(shownCell(1, 1).Attributes, 0x1E);
    EXPECT_EQ(shownCell(2, 2).Char.UnicodeChar, L'\u2554');
    EXPECT_EQ(shownCell(2, 2).Attributes, 0x4F);
    EXPECT_EQ(shownCell(3, 2).Char.UnicodeChar, L'\u00E9');
    EXPECT_EQ(shownCell(3, 2).Attributes, 0x1F) << "blinking: the background stays dark";

    const HANDLE shown = console(L"CONOUT$");
    CONSOLE_CURSOR_INFO cursor{};
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ::GetConsoleCursorInfo(shown, &cursor);
    ::GetConsoleScreenBufferInfo(shown, &info);
    EXPECT_TRUE(cursor.bVisible);
    // The console gives the cursor's height as a percentage of the cell, so the underline fills
    // its lowest quarter.
    EXPECT_EQ(cursor.dwSize, 25u);
    // present() was given column 10 and row 5 counted from 1; the console counts from 0.
    EXPECT_EQ(info.dwCursorPosition.X, 9);
    EXPECT_EQ(info.dwCursorPosition.Y, 4);

    // A cell changed behind the program's back stays as it is: only the
    // cells that changed are written.
    CHAR_INFO mark{};
    mark.Char.UnicodeChar = L'Q';
    mark.Attributes = 0x07;
    SMALL_RECT at{0, 0, 0, 0};
    ::WriteConsoleOutputW(shown, &mark, COORD{1, 1}, COORD{0, 0}, &at);
    // Index 405 is column 6 of row 6 when counted from 1.
    g[5 * 80 + 5] = Cell{'B', 0x1E};
    t.present(g, 1, 1, kCursorHidden);
    EXPECT_EQ(shownCell(1, 1).Char.UnicodeChar, L'Q');
    EXPECT_EQ(shownCell(6, 6).Char.UnicodeChar, L'B');
    ::GetConsoleCursorInfo(shown, &cursor);
    EXPECT_FALSE(cursor.bVisible);
    ::CloseHandle(shown);
}

TEST_F(ConsoleTest, ASmallWindowShowsTheNoticeAndDropsTheKeys) {
    CursesTerminal t;
    CellGrid g;
    g.fill(Cell{'A', 0x1E});
    // This is the only grid given in this test. The full screen expected at the end has to be
    // redrawn from what the terminal kept of it.
    t.present(g, 1, 1, kCursorHidden);

    resizeShown(60, 20);
    sizeChanged();
    // Sent after the size event, so the key is read when the window is already known to be too
    // small.
    send({{'A', L'a'}});
    // This call also makes the terminal work through the waiting events, so it has to come before
    // tooSmall() and before the screen is read.
    EXPECT_FALSE(t.keyReady(50)) << "keys typed at the notice go nowhere";
    EXPECT_TRUE(t.tooSmall());
    std::wstring all;
    // The rows are joined into one text, so the searches do not depend on which row or column the
    // notice starts at.
    for (int row = 1; row <= 20; ++row) all += shownRow(row, 60);
    EXPECT_NE(all.find(L"Fen\u00EAtre trop petite"), std::wstring::npos);
    EXPECT_NE(all.find(L"Taille actuelle : 60 colonnes sur 20 lignes"), std::wstring::npos);

    resizeShown(80, 25);
    sizeChanged();
    send({{'A', L'a'}});
    // Taking the key goes past the size event first, so the screen is already redrawn when row 1
    // is checked.
    EXPECT_EQ(t.takeKey(), 'a');
    EXPECT_FALSE(t.tooSmall());
    EXPECT_EQ(shownRow(1), std::wstring(80, L'A')) << "the screen back whole";
}

TEST_F(ConsoleTest, RestoreGivesTheConsoleBackAsItWas) {
    // Opened before the terminal exists, so this handle stays on the console's own buffer. The 'M'
    // written there tells the two buffers apart at the same cell, where the terminal shows 'A'.
    const HANDLE before = console(L"CONOUT$");
    CHAR_INFO mark{};
    mark.Char.UnicodeChar = L'M';
    mark.Attributes = 0x07;
    SMALL_RECT at{0, 0, 0, 0};
    ::WriteConsoleOutputW(before, &mark, COORD{1, 1}, COORD{0, 0}, &at);
    {
        // The inner block makes the destructor run on a terminal that restore() has already given
        // back, while the handle above is still open.
        CursesTerminal t;
        CellGrid g;
        g.fill(Cell{'A', 0x1E});
        t.present(g, 1, 1, kCursorHidden);
        EXPECT_EQ(shownCell(1, 1).Char.UnicodeChar, L'A') << "a screen buffer of its own";
        t.restore();
        EXPECT_EQ(shownCell(1, 1).Char.UnicodeChar, L'M') << "the console's own buffer again";
        DWORD mode = 0;
        ::GetConsoleMode(input, &mode);
        // The terminal may change the input mode while it runs, but after restore() it has to
        // equal the one read in SetUp.
        EXPECT_EQ(mode, inputModeBefore);
        t.present(g, 1, 1, kCursorHidden);  // given back: draws nothing more
        EXPECT_EQ(shownCell(1, 1).Char.UnicodeChar, L'M');
        EXPECT_FALSE(t.keyReady(0));
    }
    ::CloseHandle(before);
}

}  // namespace
