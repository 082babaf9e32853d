// The program's pauses (SystemClock) and signals: an exit request ends a
// pause at once, a window change is attended to at once and the pause goes
// on. Each case runs in a child process: an exit request stays pending for
// the rest of the process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/curses_terminal.h"
#include "platform/program_exit.h"
#include "platform/serial_device.h"
#include "platform/signal_wakeup.h"
#include "platform/terminal_guard.h"
#include "pseudo_terminal.h"

using namespace kt3;
using kt3::testutil::PseudoTerminal;

namespace {

int inChild(const std::function<int()> body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
}

std::uint64_t since(std::chrono::steady_clock::time_point start) {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - start)
                                          .count());
}

void signalSoon(int signal, int ms) {
    std::thread([=] {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(::getpid(), signal);
    }).detach();
}

TEST(SignalWaits, AnExitRequestEndsAPauseAtOnce) {
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) {
        const int code = inChild([s] {
            TerminalGuard guard;
            signal_wakeup::honourExitRequests(true);  // as while the terminal is up
            SystemClock clock;
            const auto start = std::chrono::steady_clock::now();
            signalSoon(s, 100);
            try {
                clock.sleepMs(3000);
                return 1;  // the whole pause waited out
            } catch (const ProgramExit& e) {
                return since(start) < 1000 ? e.code : 2;
            }
        });
        EXPECT_EQ(code, 128 + s) << strsignal(s);
    }
}

TEST(SignalWaits, AWindowChangeIsAttendedToAtOnceAndThePauseGoesOn) {
    const int code = inChild([] {
        signal_wakeup::install();
        std::uint64_t attendedAt = 0;
        const auto start = std::chrono::steady_clock::now();
        signal_wakeup::setAttendant([&] {
            if (signal_wakeup::takeWindowChange()) attendedAt = since(start);
        });
        SystemClock clock;
        signalSoon(SIGWINCH, 100);
        clock.sleepMs(600);
        const std::uint64_t slept = since(start);
        if (attendedAt == 0 || attendedAt > 400) return 1;  // only once the pause was over
        return slept >= 590 ? 0 : 2;                        // the clock counts whole milliseconds
    });
    EXPECT_EQ(code, 0);
}

TEST(SignalWaits, TheTerminalRedrawsAResizeDuringAPause) {
    PseudoTerminal pty;
    CursesTerminal t(pty.slave(), pty.slave(), "xterm-256color");
    CellGrid g;
    g.fill(Cell{'Q', 0x07});
    t.present(g, 1, 1, kCursorHidden);
    pty.drain();
    SystemClock clock;
    std::thread resize([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pty.resize(60, 20);
        ::raise(SIGWINCH);
    });
    const auto start = std::chrono::steady_clock::now();
    std::string out;
    std::thread pause([&] { clock.sleepMs(1500); });
    const bool seen = pty.readUntil("60 colonnes sur 20 lignes", out, 1000);
    const std::uint64_t seenAfter = since(start);
    resize.join();
    pause.join();
    EXPECT_TRUE(seen) << out;
    EXPECT_LT(seenAfter, 1000u);
}

TEST(SignalWaits, TheLinksPausesOnTheDeviceWakeOnSignals) {
    // The link pauses on the serial device while nobody reads keys. With the
    // terminal up (an attendant set) a signal is dealt with there as in the
    // clock's pauses; without one (the batch commands, which take Ctrl-C
    // for an Esc of their own) no pause ends the program.
    const struct {
        const char* name;
        int signal;
        bool terminalUp;
        int expected;
    } cases[] = {
        {"Ctrl-C, the terminal up: ended at once", SIGINT, true, 130},
        {"a resize, the terminal up: redrawn at once, the pause goes on", SIGWINCH, true, 0},
        {"Ctrl-C, no terminal: no ProgramExit", SIGINT, false, 0},
    };
    for (const auto& c : cases) {
        const int code = inChild([&c] {
            PseudoTerminal line;
            TerminalGuard guard;
            signal_wakeup::honourExitRequests(true);
            const auto start = std::chrono::steady_clock::now();
            std::uint64_t attendedAt = 0;
            if (c.terminalUp)
                signal_wakeup::setAttendant([&] {
                    if (signal_wakeup::takeWindowChange()) attendedAt = since(start);
                });
            TermiosSerialDevice device;
            if (device.open(::ttyname(line.slave()), SerialLineSettings{}) != SerialFault::none)
                return 3;
            signalSoon(c.signal, 100);
            try {
                device.wait(nullptr, 1500);
            } catch (const ProgramExit& e) {
                return since(start) < 1000 ? e.code : 1;
            }
            if (c.signal == SIGWINCH && (attendedAt == 0 || attendedAt > 1000)) return 2;
            return 0;
        });
        EXPECT_EQ(code, c.expected) << c.name;
    }
}

}  // namespace
