// The terminal on the Win32 console. The class keeps the name it has on the
// POSIX side, where curses draws, so that the program above the platform
// layer is the same on both; here the console is driven directly:
//
// - the screen goes to a console screen buffer of its own, made active for
//   the run and given back at the end (the user's window comes back as it
//   was), written with WriteConsoleOutputW row by row, only the cells that
//   changed;
// - a PC attribute is a console attribute already (blue, green, red,
//   intensity; the same for the background); the blink bit, which the
//   console cannot show, is left out so the background stays dark, as on a
//   PC with blinking on;
// - keys come from ReadConsoleInputW: the virtual key gives the DOS scan
//   code of the extended keys, the character the ordinary ones;
// - the console's size changes arrive as input events; a window smaller
//   than 80 x 25 shows the French notice instead of the screen;
// - Ctrl-C and Ctrl-Break reach the console control handler (see
//   TerminalGuard), whose request ends a wait with ProgramExit(128 + code).
#include "platform/curses_terminal.h"

#include <io.h>
#include <windows.h>
// timeapi.h after windows.h, which it needs.
#include <timeapi.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/emergency_restore.h"
#include "platform/key_decoder.h"
#include "platform/program_exit.h"
#include "platform/signal_wakeup.h"
#include "platform/terminal_size.h"
#include "platform/win32/console_restore.h"
#include "platform/win32/console_wait.h"
#include "platform/win32/signal_event.h"

namespace kt3 {

namespace {

constexpr int kHangUp = 128 + SIGHUP;
// The PC's attribute without its blink bit, which would be the console's
// bright background.
constexpr WORD kAttributeMask = 0x7F;

std::uint64_t nowMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The extended keys the program knows, by virtual key, with the scan codes
// the PC's keyboard gave them (the same whether they come from the grey
// keys or from the keypad without Num Lock).
struct ExtendedKey {
    WORD virtualKey;
    int scanCode;
};
constexpr std::array<ExtendedKey, 12> kExtendedKeys{{{VK_F1, scan::F1},
                                                     {VK_F10, scan::F10},
                                                     {VK_HOME, scan::Home},
                                                     {VK_UP, scan::Up},
                                                     {VK_PRIOR, scan::PgUp},
                                                     {VK_LEFT, scan::Left},
                                                     {VK_RIGHT, scan::Right},
                                                     {VK_END, scan::End},
                                                     {VK_DOWN, scan::Down},
                                                     {VK_NEXT, scan::PgDn},
                                                     {VK_INSERT, scan::Ins},
                                                     {VK_DELETE, scan::Del}}};

// Control characters read as the POSIX side's key decoder reads them, so a
// key means the same on both: LF is Enter, DEL is Backspace, and Ctrl-F and
// Ctrl-X stand for F1 and F10.
struct ControlKey {
    int character;
    int key;
};
constexpr std::array<ControlKey, 4> kControlKeys{
    {{0x0A, 13},
     {0x7F, 8},
     {KeyDecoder::kF1Alternative, kExtendedKey + scan::F1},
     {KeyDecoder::kF10Alternative, kExtendedKey + scan::F10}}};

// Keys that are characters on the PC whether or not the console gives
// their character with them (wine's console gives none for Esc).
struct CharacterKey {
    WORD virtualKey;
    int key;
};
constexpr std::array<CharacterKey, 4> kCharacterKeys{
    {{VK_ESCAPE, 27}, {VK_RETURN, 13}, {VK_BACK, 8}, {VK_TAB, 9}}};

std::optional<int> characterKey(wchar_t c) {
    const int b = unicodeToCp437(static_cast<char32_t>(c));
    if (b <= 0) return std::nullopt;  // no CP437 form (a surrogate half included)
    for (const ControlKey& k : kControlKeys)
        if (k.character == b) return k.key;
    return b;
}

// The key a console key event stands for, if any.
std::optional<int> keyOf(const KEY_EVENT_RECORD& event) {
    const wchar_t c = event.uChar.UnicodeChar;
    if (!event.bKeyDown) {
        // Alt and digits on the keypad give their character when Alt goes up.
        if (event.wVirtualKeyCode == VK_MENU && c != 0) return characterKey(c);
        return std::nullopt;
    }
    for (const ExtendedKey& k : kExtendedKeys)
        if (k.virtualKey == event.wVirtualKeyCode) return kExtendedKey + k.scanCode;
    if (c != 0) return characterKey(c);
    for (const CharacterKey& k : kCharacterKeys)
        if (k.virtualKey == event.wVirtualKeyCode) return k.key;
    return std::nullopt;  // Shift, Ctrl, Alt alone, keys the program has no use for
}

// Cursor shapes of the video BIOS (see curses_terminal.h): the console's
// cursor size is the part of the cell it fills, in percent.
DWORD cursorPercent(std::uint16_t shape) {
    const int first = (shape >> 8) & 0x1F;
    const int last = shape & 0x1F;
    if (first > last) return 100;
    return static_cast<DWORD>(std::clamp((last - first + 1) * 100 / (last + 1), 1, 100));
}

bool cursorShown(std::uint16_t shape, int column, int row) {
    return (shape & kCursorHidden) == 0 && column >= 1 && column <= kScreenColumns && row >= 1 &&
           row <= kScreenRows;
}

// The console terminal up (there is one console per process), and its wait
// on the keyboard and an object, for waitKeyOrObject.
struct ActiveConsole {
    const Terminal* owner = nullptr;
    std::function<Wake(HANDLE, int)> wait;
};
ActiveConsole active;

CHAR_INFO charInfo(Cell cell) {
    CHAR_INFO info{};
    info.Char.UnicodeChar = static_cast<WCHAR>(kCp437Glyphs[cell.ch]);
    info.Attributes = static_cast<WORD>(cell.attr & kAttributeMask);
    return info;
}

}  // namespace

struct CursesTerminal::State {
    HANDLE input = nullptr;
    HANDLE original = nullptr;  // the screen buffer that was active (CONOUT$)
    HANDLE buffer = nullptr;    // the program's own
    DWORD savedInputMode = 0;
    bool modeSaved = false;
    bool timerRaised = false;

    CellGrid wanted{};
    CellGrid shown{};
    bool shownValid = false;
    bool presented = false;
    int cursorColumn = 1;
    int cursorRow = 1;
    std::uint16_t cursorShape = kCursorHidden;
    // The cursor as the console has it.
    bool cursorValid = false;
    bool cursorVisible = false;
    DWORD cursorSize = 0;
    int placedColumn = 0;
    int placedRow = 0;

    TerminalSize size{};
    bool small = false;
    std::deque<int> keys;
    bool restored = false;

    ~State() { restore(); }

    void open();
    void checkSize();
    void clearBuffer();
    void draw();
    void showNotice();
    void writeRow(int y, int first, int last, const CHAR_INFO* cells);
    void placeCursor();
    void readInput();
    void serviceSignals();
    Wake wait(HANDLE extra, int timeoutMs);
    void restore();
};

void CursesTerminal::State::open() {
    signal_wakeup::install();
    input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE ||
        !::GetConsoleMode(input, &savedInputMode))
        throw ProgramExit(1, "kt3prog : l'entrée standard n'est pas une console");
    modeSaved = true;
    // The buffer the console shows now, whatever the standard output is
    // (a file, a pipe): the screen is the console's. Its own handle, not
    // the standard output's: wine makes that one active again in name only.
    original =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (original == INVALID_HANDLE_VALUE || !::GetConsoleScreenBufferInfo(original, &info)) {
        if (original != INVALID_HANDLE_VALUE) ::CloseHandle(original);
        original = nullptr;
        throw ProgramExit(1, "kt3prog : pas de console pour l'écran");
    }

    buffer = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer == INVALID_HANDLE_VALUE) {
        buffer = nullptr;
        throw ProgramExit(1, "kt3prog : console inaccessible");
    }
    // Keys one by one without echo; Ctrl-C stays the control handler's;
    // size changes come as events; no selection with the mouse, which
    // would hold the screen still while it lasts.
    ::SetConsoleMode(input, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
    ::SetConsoleActiveScreenBuffer(buffer);
    emergency::consoleShown(input, savedInputMode, original);
    // Waits of a few milliseconds (the link's) take what they ask for,
    // not the default tick of about 16 ms.
    timerRaised = ::timeBeginPeriod(1) == TIMERR_NOERROR;
    signal_wakeup::honourExitRequests(true);
    // The console's size changes come as input, read in the terminal's own
    // waits: the attendant has nothing to do, but while it is set the other
    // waits (the clock's, the link's) end on Ctrl-C too.
    signal_wakeup::setAttendant([] {});
    checkSize();
}

// The buffer as large as its window: no scroll bars, and the window's size
// is the buffer's, which the console reports when it changes.
void CursesTerminal::State::checkSize() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(buffer, &info)) return;
    const SHORT columns = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    const SHORT rows = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
    if (info.dwSize.X != columns || info.dwSize.Y != rows) {
        const SMALL_RECT window{0, 0, static_cast<SHORT>(columns - 1),
                                static_cast<SHORT>(rows - 1)};
        ::SetConsoleWindowInfo(buffer, TRUE, &window);
        ::SetConsoleScreenBufferSize(buffer, COORD{columns, rows});
    }
    const TerminalSize now{columns, rows};
    const bool changed = !(now == size);
    size = now;
    if (!holdsScreen(now)) {
        if (changed || !small) showNotice();
        small = true;
        shownValid = false;
        keys.clear();
        return;
    }
    if (small || changed) {
        small = false;
        shownValid = false;
        if (presented) draw();
    }
}

void CursesTerminal::State::clearBuffer() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(buffer, &info)) return;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD written = 0;
    ::FillConsoleOutputCharacterW(buffer, L' ', cells, COORD{0, 0}, &written);
    ::FillConsoleOutputAttribute(buffer, 0x07, cells, COORD{0, 0}, &written);
}

void CursesTerminal::State::writeRow(int y, int first, int last, const CHAR_INFO* cells) {
    SMALL_RECT area{static_cast<SHORT>(first), static_cast<SHORT>(y), static_cast<SHORT>(last),
                    static_cast<SHORT>(y)};
    ::WriteConsoleOutputW(buffer, cells, COORD{static_cast<SHORT>(last - first + 1), 1},
                          COORD{0, 0}, &area);
}

// Only what changed: each call is one to the console host.
void CursesTerminal::State::placeCursor() {
    const bool visible = cursorShown(cursorShape, cursorColumn, cursorRow);
    const DWORD percent = cursorPercent(cursorShape);
    if (visible &&
        (!cursorValid || cursorColumn != placedColumn || cursorRow != placedRow || !cursorVisible))
        ::SetConsoleCursorPosition(
            buffer, COORD{static_cast<SHORT>(cursorColumn - 1), static_cast<SHORT>(cursorRow - 1)});
    if (!cursorValid || visible != cursorVisible || percent != cursorSize) {
        CONSOLE_CURSOR_INFO cursor{percent, visible ? TRUE : FALSE};
        ::SetConsoleCursorInfo(buffer, &cursor);
    }
    cursorValid = true;
    cursorVisible = visible;
    cursorSize = percent;
    placedColumn = cursorColumn;
    placedRow = cursorRow;
}

void CursesTerminal::State::draw() {
    if (!shownValid) clearBuffer();  // the whole buffer, beyond 80 x 25 too
    std::array<CHAR_INFO, kScreenColumns> row{};
    for (int y = 0; y < kScreenRows; ++y) {
        const auto base = static_cast<std::size_t>(y * kScreenColumns);
        int first = 0;
        int last = kScreenColumns - 1;
        if (shownValid) {
            while (first <= last && wanted[base + first] == shown[base + first]) ++first;
            while (last >= first && wanted[base + last] == shown[base + last]) --last;
            if (first > last) continue;
        }
        for (int x = first; x <= last; ++x)
            row[static_cast<std::size_t>(x - first)] = charInfo(wanted[base + x]);
        writeRow(y, first, last, row.data());
    }
    shown = wanted;
    shownValid = true;
    placeCursor();
}

void CursesTerminal::State::showNotice() {
    clearBuffer();
    const std::vector<std::string> lines = tooSmallNotice(size);
    const int top = std::max(0, (size.rows - static_cast<int>(lines.size())) / 2);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int y = top + static_cast<int>(k);
        if (y >= size.rows) break;
        const std::string& line = lines[k];
        const int width = std::min(static_cast<int>(line.size()), size.columns);
        if (width <= 0) continue;
        const int x = std::max(0, (size.columns - width) / 2);
        std::vector<CHAR_INFO> cells;
        for (int j = 0; j < width; ++j)
            cells.push_back(charInfo(Cell{static_cast<std::uint8_t>(line[j]), 0x07}));
        writeRow(y, x, x + width - 1, cells.data());
    }
    CONSOLE_CURSOR_INFO hidden{25, FALSE};
    ::SetConsoleCursorInfo(buffer, &hidden);
    cursorValid = false;
}

// Takes every event waiting in the console's input, without waiting.
void CursesTerminal::State::readInput() {
    bool resized = false;
    for (;;) {
        DWORD waiting = 0;
        if (!::GetNumberOfConsoleInputEvents(input, &waiting)) throw ProgramExit(kHangUp);
        if (waiting == 0) break;
        std::array<INPUT_RECORD, 64> events{};
        DWORD read = 0;
        if (!::ReadConsoleInputW(input, events.data(), static_cast<DWORD>(events.size()), &read))
            throw ProgramExit(kHangUp);  // the console is gone
        for (DWORD i = 0; i < read; ++i) {
            const INPUT_RECORD& event = events[i];
            if (event.EventType == WINDOW_BUFFER_SIZE_EVENT) resized = true;
            if (event.EventType != KEY_EVENT) continue;
            if (const std::optional<int> key = keyOf(event.Event.KeyEvent))
                keys.insert(keys.end(), std::max<WORD>(event.Event.KeyEvent.wRepeatCount, 1), *key);
        }
    }
    if (resized) checkSize();
    if (small) keys.clear();  // keys typed at the notice go nowhere
}

void CursesTerminal::State::serviceSignals() {
    if (const int signal = signal_wakeup::pendingExit(); signal != 0)
        throw ProgramExit(128 + signal);
}

// One wait on the console's input, the wake-up event and `extra` together;
// the input comes first among them, so a key typed wins over a device that
// is ready too. The input is only read once it is signalled: each look at
// it is a call to the console host.
Wake CursesTerminal::State::wait(HANDLE extra, int timeoutMs) {
    const std::uint64_t start = nowMs();
    std::array<HANDLE, 3> objects{input};
    DWORD count = 1;
    const HANDLE wake = signal_wakeup::wakeEvent();
    const DWORD wakeIndex = wake != nullptr ? count : MAXDWORD;
    if (wake != nullptr) objects[count++] = wake;
    const DWORD extraIndex = extra != nullptr ? count : MAXDWORD;
    if (extra != nullptr) objects[count++] = extra;
    for (;;) {
        serviceSignals();
        if (!keys.empty()) return Wake::key;
        DWORD wait = INFINITE;
        if (timeoutMs >= 0) {
            const std::uint64_t spent = nowMs() - start;
            wait = spent >= static_cast<std::uint64_t>(timeoutMs)
                       ? 0
                       : static_cast<DWORD>(static_cast<std::uint64_t>(timeoutMs) - spent);
        }
        const DWORD woke = ::WaitForMultipleObjects(count, objects.data(), FALSE, wait);
        if (woke == WAIT_TIMEOUT) return Wake::timeout;
        if (woke == WAIT_FAILED) throw ProgramExit(kHangUp);
        const DWORD index = woke - WAIT_OBJECT_0;
        if (index == 0) {
            readInput();
        } else if (index == wakeIndex) {
            signal_wakeup::drain();
        } else if (index == extraIndex) {
            return Wake::input;
        }
    }
}

void CursesTerminal::State::restore() {
    if (restored) return;
    restored = true;
    emergency::screenReleased();
    signal_wakeup::honourExitRequests(false);
    signal_wakeup::setAttendant({});
    if (original != nullptr) ::SetConsoleActiveScreenBuffer(original);
    if (buffer != nullptr) ::CloseHandle(buffer);
    buffer = nullptr;
    // The emergency restore holds it no more: released above.
    if (original != nullptr) ::CloseHandle(original);
    original = nullptr;
    if (modeSaved) ::SetConsoleMode(input, savedInputMode);
    if (timerRaised) ::timeEndPeriod(1);
    timerRaised = false;
}

CursesTerminal::CursesTerminal() : state_(std::make_unique<State>()) {
    state_->open();
    active = {this, [s = state_.get(), this](HANDLE object, int timeoutMs) {
                  if (s->restored) return waitKeyOrObjectInSlices(*this, object, timeoutMs);
                  return s->wait(object, timeoutMs);
              }};
}

// The console is the process's whatever the descriptors: there is only one.
CursesTerminal::CursesTerminal(int, int, const std::string&) : CursesTerminal() {}

CursesTerminal::~CursesTerminal() {
    if (active.owner == this) active = {};
}

void CursesTerminal::present(const CellGrid& cells, int cursorColumn, int cursorRow,
                             std::uint16_t cursorShape) {
    State& s = *state_;
    if (s.restored) return;
    s.wanted = cells;
    s.cursorColumn = cursorColumn;
    s.cursorRow = cursorRow;
    s.cursorShape = cursorShape;
    s.presented = true;
    s.checkSize();
    if (!s.small) s.draw();
}

bool CursesTerminal::keyReady(int timeoutMs) {
    if (state_->restored) return false;
    return state_->wait(nullptr, timeoutMs) == Wake::key;
}

Wake CursesTerminal::waitKeyOrInput(int fd, int timeoutMs) {
    const intptr_t handle = ::_get_osfhandle(fd);
    return waitKeyOrObject(*this, handle == -1 ? nullptr : reinterpret_cast<HANDLE>(handle),
                           timeoutMs);
}

int CursesTerminal::takeKey() {
    // No key can come once the terminal is given back; a loop still asking
    // for one must end, not spin on a made-up key.
    if (state_->restored) throw ProgramExit(kHangUp);
    while (state_->wait(nullptr, -1) != Wake::key) {
    }
    const int key = state_->keys.front();
    state_->keys.pop_front();
    return key;
}

void CursesTerminal::bell() {
    if (state_->restored) return;
    ::MessageBeep(MB_OK);
}

// The console has no speaker to hold a tone (see console_speaker.cpp).
void CursesTerminal::sound(int) {}

// Every Windows console shows the sixteen colours.
bool CursesTerminal::monochrome() const {
    return false;
}

void CursesTerminal::restore() {
    state_->restore();
}

bool CursesTerminal::tooSmall() const {
    return state_->small;
}

Wake waitKeyOrObject(Terminal& keyboard, HANDLE object, int timeoutMs) {
    if (&keyboard == active.owner) return active.wait(object, timeoutMs);
    return waitKeyOrObjectInSlices(keyboard, object, timeoutMs);
}

}  // namespace kt3
