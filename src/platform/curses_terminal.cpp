#include "platform/curses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "platform/attribute_style.h"
#include "platform/console_speaker.h"
#include "platform/cp437.h"
#include "platform/emergency_restore.h"
#include "platform/key_decoder.h"
#include "platform/program_exit.h"
#include "platform/signal_wakeup.h"
#include "platform/terminal_size.h"
#include "platform/terminal_type.h"

// Last: curses defines short names (OK, ERR, TRUE) that must not reach the
// headers above.
#include <curses.h>

namespace kt3 {

namespace {

constexpr int kCells = kScreenColumns * kScreenRows;
constexpr int kHangUp = 128 + SIGHUP;
// How often a program in the background looks whether it is back in the
// foreground: a shell's fg of a job running in the background sends no
// signal.
constexpr int kBackgroundLookMs = 250;

std::uint64_t nowMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Curses draws the glyphs as wide characters, which needs a UTF-8 character
// type. Only LC_CTYPE is taken from the environment: numbers and messages
// keep the C conventions the rest of the program is written for.
void useUtf8Characters() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(::nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool hasCapability(const char* s) {
    return s != nullptr && s != reinterpret_cast<char*>(-1);
}

std::string capabilities(std::initializer_list<const char*> names) {
    std::string out;
    for (const char* name : names) {
        const char* s = ::tigetstr(name);
        if (hasCapability(s)) out += s;
    }
    return out;
}

// What the emergency path writes to leave the screen as curses' endwin
// would: plain attributes, the cursor shown, the normal screen back.
std::string resetSequence() {
    return capabilities({"sgr0", "cnorm", "rmcup"});
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The terminal may have gone to another process group since the look at
// the foreground (a stop and bg falling in between): SIGTTIN held, such a
// read fails with EIO instead of stopping the program.
ssize_t readKeyboard(int fd, char* buffer, std::size_t size) {
    sigset_t ttin;
    ::sigemptyset(&ttin);
    ::sigaddset(&ttin, SIGTTIN);
    sigset_t previous;
    ::pthread_sigmask(SIG_BLOCK, &ttin, &previous);
    const ssize_t n = ::read(fd, buffer, size);
    const int error = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return n;
}

// Cursor shapes of the video BIOS: hidden (bit 13), or scan lines from the
// high byte's first to the low byte's last. A cursor filling half the cell
// or more is shown as a block.
int cursorVisibility(std::uint16_t shape, int column, int row) {
    if ((shape & kCursorHidden) != 0) return 0;
    if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return 0;
    const int first = (shape >> 8) & 0x1F;
    const int last = shape & 0x1F;
    return first <= last && (last - first + 1) * 2 >= last + 1 ? 2 : 1;
}

std::string utf8Name(const std::string& termType) {
    if (!termType.empty()) return termType;
    const char* env = std::getenv("TERM");
    return env != nullptr && *env != '\0' ? env : "(aucun)";
}

}  // namespace

struct CursesTerminal::State {
    int inFd = -1;
    int outFd = -1;
    termios savedModes{};
    termios programModes{};
    bool modesSaved = false;
    std::string enterSequence;  // back to the full screen after a suspension
    std::FILE* outFile = nullptr;
    std::FILE* inFile = nullptr;
    SCREEN* screen = nullptr;
    ColourDepth depth = ColourDepth::Monochrome;
    std::array<wchar_t, 256> glyphs{};
    std::optional<ConsoleSpeaker> speaker;

    CellGrid wanted{};
    CellGrid shown{};
    bool shownValid = false;  // shown is what the terminal displays
    bool presented = false;
    int cursorColumn = 1;
    int cursorRow = 1;
    std::uint16_t cursorShape = kCursorHidden;
    int visibility = -1;  // as last given to curses

    TerminalSize size{};
    bool small = false;
    bool background = false;  // the terminal's foreground is another process group
    KeyDecoder decoder;
    bool restored = false;

    ~State() { restore(); }

    void open(int in, int out, const std::string& termType);
    void setUpColours();
    void setUpGlyphs();
    void checkSize();
    void draw();
    void showNotice();
    void putCell(int y, int x, Cell cell);
    void setVisibility(int v);
    void serviceSignals();
    void followJobControl();
    void resume();
    bool pump(int waitMs, int extraFd);
    Wake wait(int extraFd, int timeoutMs);
    void restore();
};

void CursesTerminal::State::open(int in, int out, const std::string& termType) {
    inFd = in;
    outFd = out;
    useUtf8Characters();
    // Before curses starts: it takes SIGWINCH for itself when nobody has.
    signal_wakeup::install();

    if (::tcgetattr(inFd, &savedModes) != 0)
        throw ProgramExit(1, "kt3prog : l'entrée standard n'est pas un terminal");
    modesSaved = true;

    outFile = ::fdopen(::fcntl(outFd, F_DUPFD_CLOEXEC, 0), "w");
    inFile = ::fdopen(::fcntl(inFd, F_DUPFD_CLOEXEC, 0), "r");
    if (outFile == nullptr || inFile == nullptr)
        throw ProgramExit(1, "kt3prog : terminal inaccessible");
    const char* const type = termType.empty() ? nullptr : termType.c_str();
    switch (checkTerminalType(type, outFd)) {
        case TerminalType::Unknown:
            throw ProgramExit(1, "kt3prog : type de terminal inconnu : " + utf8Name(termType));
        case TerminalType::LineOnly:
            throw ProgramExit(1, "kt3prog : le terminal " + utf8Name(termType) +
                                     " ne permet pas l'affichage plein écran");
        case TerminalType::FullScreen:
            break;
    }
    // Curses takes Ctrl-Z for itself when nobody has, and may put back what
    // it found at an earlier start: a handler already in place (the
    // TerminalGuard's) stays.
    struct sigaction suspend {};
    ::sigaction(SIGTSTP, nullptr, &suspend);
    screen = ::newterm(type, outFile, inFile);
    if (suspend.sa_handler != SIG_DFL) ::sigaction(SIGTSTP, &suspend, nullptr);
    if (screen == nullptr)
        throw ProgramExit(1, "kt3prog : type de terminal inconnu : " + utf8Name(termType));
    ::set_term(screen);

    // Keys are read here, byte by byte, not by curses; Ctrl-C and Ctrl-Z keep
    // their signals, flow control (Ctrl-S) and Ctrl-\ do not get in the way.
    termios modes{};
    ::tcgetattr(inFd, &modes);
    modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
    modes.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP));
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
    ::tcsetattr(inFd, TCSANOW, &modes);
    programModes = modes;
    ::def_prog_mode();
    enterSequence = capabilities({"smcup"});

    ::typeahead(-1);  // a key waiting must not cut a screen update short
    ::nonl();
    ::leaveok(stdscr, TRUE);
    setUpColours();
    setUpGlyphs();
    setVisibility(0);

    speaker.emplace(outFd);
    emergency::screenShown(inFd, savedModes, outFd, resetSequence(), speaker->fd());
    signal_wakeup::honourExitRequests(true);
    // The clock's pauses wake on signals too: a resize or a return from a
    // stop is drawn at once, not when the pause is over.
    signal_wakeup::setAttendant([this] { serviceSignals(); });
    checkSize();
}

void CursesTerminal::State::setUpColours() {
    depth = ColourDepth::Monochrome;
    if (!::has_colors() || ::start_color() != OK) return;
    if (COLORS >= 16 && COLOR_PAIRS > pairCount(ColourDepth::Sixteen)) {
        depth = ColourDepth::Sixteen;
    } else if (COLORS >= 8 && COLOR_PAIRS > pairCount(ColourDepth::Eight)) {
        depth = ColourDepth::Eight;
        // Pair 0 becomes light grey on black, sent as such rather than as
        // the terminal's own default colours.
        ::assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    } else {
        return;
    }
    for (int pair = 1; pair <= pairCount(depth); ++pair) {
        const PairColours colours = pairColours(pair, depth);
        ::init_pair(static_cast<short>(pair), colours.foreground, colours.background);
    }
}

void CursesTerminal::State::setUpGlyphs() {
    for (std::size_t b = 0; b < glyphs.size(); ++b) {
        const auto glyph = static_cast<wchar_t>(kCp437Glyphs[b]);
        // A glyph the locale does not know as one cell wide would shift the
        // rest of its row.
        glyphs[b] = ::wcwidth(glyph) == 1 ? glyph : L'?';
    }
}

void CursesTerminal::State::checkSize() {
    const TerminalSize now = terminalSize(outFd).value_or(TerminalSize{COLS, LINES});
    const bool changed = !(now == size);
    if (changed) {
        size = now;
        ::resize_term(now.rows, now.columns);
    }
    if (!holdsScreen(now)) {
        if (changed || !small) showNotice();
        small = true;
        shownValid = false;
        decoder.clear();
        return;
    }
    if (small || changed) {
        small = false;
        shownValid = false;
        if (presented) draw();
    }
}

void CursesTerminal::State::putCell(int y, int x, Cell cell) {
    const CellStyle style = cellStyle(cell.attr, depth);
    attr_t attributes = A_NORMAL;
    if (style.bold) attributes |= A_BOLD;
    if (style.blink) attributes |= A_BLINK;
    if (style.reverse) attributes |= A_REVERSE;
    const wchar_t text[2] = {glyphs[cell.ch], L'\0'};
    cchar_t c{};
    ::setcchar(&c, text, attributes, style.pair, nullptr);
    ::wmove(stdscr, y, x);
    ::wadd_wchnstr(stdscr, &c, 1);
}

void CursesTerminal::State::draw() {
    const int visible = cursorVisibility(cursorShape, cursorColumn, cursorRow);
    if (visible == 0) setVisibility(0);  // before the update, so it does not flicker over it
    if (!shownValid) ::wclear(stdscr);   // the whole window, beyond 80 x 25 too
    for (int i = 0; i < kCells; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (shownValid && wanted[at] == shown[at]) continue;
        putCell(i / kScreenColumns, i % kScreenColumns, wanted[at]);
    }
    shown = wanted;
    shownValid = true;
    if (visible == 0) {
        ::leaveok(stdscr, TRUE);
    } else {
        ::leaveok(stdscr, FALSE);
        ::wmove(stdscr, cursorRow - 1, cursorColumn - 1);
    }
    ::wnoutrefresh(stdscr);
    ::doupdate();
    if (visible != 0) setVisibility(visible);
}

void CursesTerminal::State::showNotice() {
    ::wclear(stdscr);
    const std::vector<std::string> lines = tooSmallNotice(size);
    const int top = std::max(0, (size.rows - static_cast<int>(lines.size())) / 2);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int y = top + static_cast<int>(k);
        if (y >= size.rows) break;
        const auto& line = lines[k];
        const int x = std::max(0, (size.columns - static_cast<int>(line.size())) / 2);
        for (std::size_t j = 0; j < line.size() && x + static_cast<int>(j) < size.columns; ++j)
            putCell(y, x + static_cast<int>(j), Cell{static_cast<std::uint8_t>(line[j]), 0x07});
    }
    setVisibility(0);
    ::leaveok(stdscr, TRUE);
    ::wnoutrefresh(stdscr);
    ::doupdate();
}

void CursesTerminal::State::setVisibility(int v) {
    if (v == visibility) return;
    if (::curs_set(v) == ERR && v == 2) ::curs_set(1);
    visibility = v;
}

void CursesTerminal::State::serviceSignals() {
    if (const int signal = signal_wakeup::pendingExit(); signal != 0)
        throw ProgramExit(128 + signal);
    followJobControl();
    // In the background the window is measured again on the way back.
    if (signal_wakeup::takeWindowChange() && !background) checkSize();
}

void CursesTerminal::State::followJobControl() {
    const bool foreground = emergency::inForeground(inFd);
    const bool cameBack = foreground && background;
    background = !foreground;
    if (signal_wakeup::takeContinued() || cameBack) resume();
}

// Back from a stop (Ctrl-Z and fg, kill -STOP and -CONT): the shell has had
// the terminal, with its own modes, its own output and perhaps another
// window size (a resize while stopped sends no SIGWINCH). Everything is set
// and drawn again. Continued in the background, the program leaves the
// terminal alone until it is back in the foreground (followJobControl()).
void CursesTerminal::State::resume() {
    if (restored || !emergency::inForeground(inFd)) return;
    if (emergency::screenSuspended()) writeAll(outFd, enterSequence);
    ::tcsetattr(inFd, TCSANOW, &programModes);
    emergency::screenResumed();
    // Curses believes in the cursor it last set, which the suspension or the
    // shell may have changed: shown, as the reset left it, then set anew.
    ::curs_set(1);
    visibility = -1;
    shownValid = false;
    size = TerminalSize{};  // measured and drawn whole
    checkSize();
}

// Reads what the keyboard sent, waiting at most waitMs for it, for a signal
// or for extraFd (-1: none) to become readable; true when extraFd is.
bool CursesTerminal::State::pump(int waitMs, int extraFd) {
    // In the background the keyboard is the shell's: a read would stop the
    // program (SIGTTIN) and, once fg had continued it, keep it waiting in
    // read() for a key instead of drawing. The return to the foreground
    // comes through the pipe (SIGCONT), or is seen at the next look.
    if (!emergency::inForeground(inFd)) background = true;
    const int keyboard = background ? -1 : inFd;
    if (background && (waitMs < 0 || waitMs > kBackgroundLookMs)) waitMs = kBackgroundLookMs;
    std::array<pollfd, 3> fds{
        {{keyboard, POLLIN, 0}, {signal_wakeup::wakeFd(), POLLIN, 0}, {extraFd, POLLIN, 0}}};
    // A negative descriptor is skipped by poll() and reports nothing.
    if (::poll(fds.data(), fds.size(), waitMs) <= 0) return false;  // time up, or a signal
    const bool extraReady = extraFd >= 0 && fds[2].revents != 0;
    if (fds[1].fd >= 0 && fds[1].revents != 0) signal_wakeup::drain();
    if ((fds[0].revents & POLLIN) != 0) {
        char buffer[256];
        const ssize_t n = readKeyboard(inFd, buffer, sizeof buffer);
        if (n > 0) {
            decoder.feed({buffer, static_cast<std::size_t>(n)}, nowMs());
            return extraReady;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return extraReady;
        if (n < 0 && errno == EIO && !emergency::inForeground(inFd)) {
            background = true;  // what was typed is the shell's
            return extraReady;
        }
        throw ProgramExit(kHangUp);  // the terminal is gone
    }
    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw ProgramExit(kHangUp);
    return extraReady;
}

Wake CursesTerminal::State::wait(int extraFd, int timeoutMs) {
    const std::uint64_t start = nowMs();
    bool extraReady = false;
    for (bool first = true;; first = false) {
        if (first) extraReady = pump(0, extraFd);  // what has already arrived, without waiting
        // After every pump: a wake-up it drained must not leave the request
        // unseen while the next poll sleeps.
        serviceSignals();
        const std::uint64_t now = nowMs();
        decoder.expire(now);
        if (small) decoder.clear();  // keys typed at the notice go nowhere
        if (decoder.hasKey()) return Wake::key;
        if (extraReady) return Wake::input;
        int wait = -1;
        if (timeoutMs >= 0) {
            const std::uint64_t spent = now - start;
            if (spent >= static_cast<std::uint64_t>(timeoutMs)) return Wake::timeout;
            wait = timeoutMs - static_cast<int>(spent);
        }
        // An Esc waits for what may follow it: the poll wakes when it is due.
        const int expiry = decoder.msUntilExpiry(now);
        if (expiry >= 0 && (wait < 0 || expiry < wait)) wait = expiry;
        extraReady = pump(wait, extraFd);
    }
}

void CursesTerminal::State::restore() {
    if (restored) return;
    restored = true;
    signal_wakeup::honourExitRequests(false);
    signal_wakeup::setAttendant({});
    if (speaker) speaker->tone(0);
    // Suspended, the terminal is the shell's already; in the background,
    // curses would set the modes (and be stopped for it): the emergency
    // writes alone give the screen back there.
    const bool suspended = emergency::screenSuspended();
    const bool foreground = emergency::inForeground(inFd);
    if (screen != nullptr) {
        if (foreground && !suspended) {
            ::set_term(screen);
            ::curs_set(1);
            ::endwin();
            ::delscreen(screen);
        } else {
            emergency::restoreScreen();
        }
        screen = nullptr;
    }
    if (modesSaved && foreground && !suspended) ::tcsetattr(inFd, TCSADRAIN, &savedModes);
    if (outFile != nullptr) std::fclose(outFile);
    if (inFile != nullptr) std::fclose(inFile);
    outFile = inFile = nullptr;
    // Only now: a second signal during the restore finishes it from the
    // handler instead of leaving the full screen half given back.
    emergency::screenReleased();
}

CursesTerminal::CursesTerminal() : CursesTerminal(STDIN_FILENO, STDOUT_FILENO) {}

CursesTerminal::CursesTerminal(int inFd, int outFd, const std::string& termType)
    : state_(std::make_unique<State>()) {
    state_->open(inFd, outFd, termType);
}

CursesTerminal::~CursesTerminal() = default;

void CursesTerminal::present(const CellGrid& cells, int cursorColumn, int cursorRow,
                             std::uint16_t cursorShape) {
    State& s = *state_;
    if (s.restored) return;
    s.wanted = cells;
    s.cursorColumn = cursorColumn;
    s.cursorRow = cursorRow;
    s.cursorShape = cursorShape;
    s.presented = true;
    s.followJobControl();
    // The terminal is the shell's: what is wanted is drawn whole once the
    // program is back in the foreground (resume()).
    if (s.background) return;
    signal_wakeup::takeWindowChange();
    s.checkSize();  // one ioctl: catches changes that sent no SIGWINCH
    if (!s.small) s.draw();
}

bool CursesTerminal::keyReady(int timeoutMs) {
    if (state_->restored) return false;
    return state_->wait(-1, timeoutMs) == Wake::key;
}

Wake CursesTerminal::waitKeyOrInput(int fd, int timeoutMs) {
    if (state_->restored) return Terminal::waitKeyOrInput(fd, timeoutMs);
    return state_->wait(fd, timeoutMs);
}

int CursesTerminal::takeKey() {
    // No key can come once the terminal is given back; a loop still asking
    // for one must end, not spin on a made-up key.
    if (state_->restored) throw ProgramExit(kHangUp);
    while (state_->wait(-1, -1) != Wake::key) {
    }
    return state_->decoder.takeKey();
}

void CursesTerminal::bell() {
    if (state_->restored) return;
    ::beep();
}

void CursesTerminal::sound(int hz) {
    if (!state_->restored && state_->speaker) state_->speaker->tone(hz);
}

bool CursesTerminal::monochrome() const {
    return state_->depth == ColourDepth::Monochrome;
}

void CursesTerminal::restore() {
    state_->restore();
}

bool CursesTerminal::tooSmall() const {
    return state_->small;
}

}  // namespace kt3
