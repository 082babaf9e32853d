// Every way out of the program gives the terminal back: each case runs the
// program's terminal set-up in a child process on a pseudo-terminal, ends it
// one way, and looks at the terminal afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/curses_terminal.h"
#include "platform/program_exit.h"
#include "platform/terminal_guard.h"
#include "pseudo_terminal.h"

using namespace kt3;
using kt3::testutil::PseudoTerminal;

namespace {

constexpr char kShown[] = "READY";

struct WayOut {
    const char* name;
    // Runs in the child once the screen is up; returning is a failure.
    std::function<void(CursesTerminal&)> child;
    // Runs in the parent once the screen has been seen.
    std::function<void(pid_t)> parent;
    bool signalled;  // the child ends by this signal, else with this exit code
    int status;
    const char* stderrText;
};

// What main() does with a ProgramExit.
void waitAsMainDoes(CursesTerminal& t) {
    try {
        while (true) t.takeKey();
    } catch (const ProgramExit& e) {
        t.restore();
        ::_exit(e.code);
    }
}

void busy(CursesTerminal&) {
    while (true) ::pause();  // never asks for a key
}

// Nothing catches it on the way up, as in main() for anything but ProgramExit
// (here the test framework would, so noexcept stops it first).
[[noreturn]] void fail() {
    throw std::runtime_error("panne");
}
void throwUncaught() noexcept {
    fail();
}

void send(pid_t pid, int signal) {
    ::kill(pid, signal);
}

// A reader gone away (the printer's lp dying, say) outside a print job.
void writeToAClosedPipe(CursesTerminal&) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    ::close(fds[0]);
    [[maybe_unused]] const ssize_t n = ::write(fds[1], "x", 1);
}

void alarmSoon(CursesTerminal& t) {
    const itimerval soon{{0, 0}, {0, 100'000}};
    ::setitimer(ITIMER_REAL, &soon, nullptr);
    waitAsMainDoes(t);
}

void sendTwice(pid_t pid, int signal) {
    ::kill(pid, signal);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(pid, signal);
}

const WayOut kWaysOut[] = {
    {"SIGTERM while waiting", waitAsMainDoes, [](pid_t p) { send(p, SIGTERM); }, false, 143, ""},
    {"SIGINT while waiting", waitAsMainDoes, [](pid_t p) { send(p, SIGINT); }, false, 130, ""},
    {"SIGHUP while waiting", waitAsMainDoes, [](pid_t p) { send(p, SIGHUP); }, false, 129, ""},
    {"second SIGINT while busy", busy, [](pid_t p) { sendTwice(p, SIGINT); }, false, 130, ""},
    {"SIGSEGV", [](CursesTerminal&) { ::raise(SIGSEGV); }, [](pid_t) {}, true, SIGSEGV,
     "erreur fatale (signal 11)"},
    {"abort", [](CursesTerminal&) { std::abort(); }, [](pid_t) {}, true, SIGABRT,
     "erreur fatale (signal 6)"},
    {"uncaught exception", [](CursesTerminal&) { throwUncaught(); }, [](pid_t) {}, true, SIGABRT,
     "erreur d'exécution (panne)"},
    {"exit() with the screen up", [](CursesTerminal&) { std::exit(3); }, [](pid_t) {}, false, 3,
     ""},
    // Every other signal whose default action ends the process: restored,
    // then ended by that same signal.
    {"SIGQUIT", waitAsMainDoes, [](pid_t p) { send(p, SIGQUIT); }, true, SIGQUIT, ""},
    {"SIGUSR1", waitAsMainDoes, [](pid_t p) { send(p, SIGUSR1); }, true, SIGUSR1, ""},
    {"SIGUSR2 while busy", busy, [](pid_t p) { send(p, SIGUSR2); }, true, SIGUSR2, ""},
    {"SIGALRM", alarmSoon, [](pid_t) {}, true, SIGALRM, ""},
    {"SIGXCPU", waitAsMainDoes, [](pid_t p) { send(p, SIGXCPU); }, true, SIGXCPU, ""},
    {"SIGPIPE", writeToAClosedPipe, [](pid_t) {}, true, SIGPIPE, ""},
    {"a real-time signal", waitAsMainDoes, [](pid_t p) { send(p, SIGRTMIN + 2); }, true,
     SIGRTMIN + 2, ""},
};

TEST(WaysOut, TerminalIsGivenBackOnEveryWayOut) {
    for (const WayOut& way : kWaysOut) {
        SCOPED_TRACE(way.name);
        PseudoTerminal pty;
        const termios before = pty.modes();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(pty.slave(), STDIN_FILENO);
            ::dup2(pty.slave(), STDOUT_FILENO);
            ::dup2(pty.slave(), STDERR_FILENO);
            ::setenv("TERM", "xterm-256color", 1);
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            TerminalGuard guard;
            CursesTerminal terminal;
            CellGrid g;
            for (std::size_t i = 0; i < sizeof kShown - 1; ++i)
                g[i] = Cell{static_cast<std::uint8_t>(kShown[i]), 0x07};
            terminal.present(g, 1, 1, kCursorHidden);
            way.child(terminal);
            ::_exit(99);
        }
        std::string out;
        EXPECT_TRUE(pty.readUntil(kShown, out)) << out;
        way.parent(pid);

        int status = 0;
        for (int waited = 0; ::waitpid(pid, &status, WNOHANG) == 0; waited += 10) {
            if (waited > 5000) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                ADD_FAILURE() << "the child did not end";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        out += pty.drain();
        if (way.signalled) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == way.status) << status;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == way.status) << status;
        }
        EXPECT_TRUE(testutil::sameModes(pty.modes(), before));
        const std::size_t left = out.rfind("\x1b[?1049l");  // back to the normal screen
        EXPECT_NE(left, std::string::npos) << out;
        EXPECT_NE(out.find("\x1b[?25h"), std::string::npos) << out;  // cursor shown
        EXPECT_NE(out.find(way.stderrText), std::string::npos) << out;
    }
}

TEST(WaysOut, ASecondSignalFinishesARestoreHeldUpByStalledOutput) {
    // The terminal stops taking output (XOFF, a stalled link, a suspended
    // pane): the first Ctrl-C's restore waits in its first write, the second
    // Ctrl-C's handler must write the whole restore once output flows again.
    for (const bool busyChild : {false, true}) {
        SCOPED_TRACE(busyChild ? "busy" : "waiting for a key");
        PseudoTerminal pty;
        const termios before = pty.modes();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(pty.slave(), STDIN_FILENO);
            ::dup2(pty.slave(), STDOUT_FILENO);
            ::setenv("TERM", "xterm-256color", 1);
            TerminalGuard guard;
            CursesTerminal terminal;
            CellGrid g;
            for (std::size_t i = 0; i < sizeof kShown - 1; ++i)
                g[i] = Cell{static_cast<std::uint8_t>(kShown[i]), 0x07};
            terminal.present(g, 1, 1, kCursorHidden);
            if (busyChild) busy(terminal);
            waitAsMainDoes(terminal);
        }
        std::string out;
        EXPECT_TRUE(pty.readUntil(kShown, out)) << out;
        ::tcflow(pty.slave(), TCOOFF);
        ::kill(pid, SIGINT);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(pid, SIGINT);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::tcflow(pty.slave(), TCOON);

        int status = 0;
        for (int waited = 0; ::waitpid(pid, &status, WNOHANG) == 0; waited += 10) {
            if (waited > 5000) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                ADD_FAILURE() << "the child did not end";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        out = pty.drain();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << status;
        EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << out;  // the normal screen
        EXPECT_NE(out.find("\x1b[?25h"), std::string::npos) << out;    // the cursor
        EXPECT_TRUE(testutil::sameModes(pty.modes(), before));
    }
}

TEST(WaysOut, AFileGrownPastTheSizeLimitFailsItsWriteInsteadOfEndingTheProgram) {
    char path[] = "/tmp/kt3-size-limit-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        TerminalGuard guard;
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string text(64, 'x');
        ssize_t n = ::write(fd, text.data(), text.size());  // up to the limit
        n = ::write(fd, text.data(), text.size());          // past it
        ::_exit(n < 0 && errno == EFBIG ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fd);
    ::unlink(path);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
