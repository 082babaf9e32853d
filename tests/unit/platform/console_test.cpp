// The key wait after the full screen ("memoire"): the signals the program
// still handles then (a resize of the window, a return from a stop) must not
// pass for the key. Each case runs in a child process whose standard input
// is a pseudo-terminal.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "platform/console.h"
#include "platform/signal_wakeup.h"
#include "pseudo_terminal.h"

using namespace kt3;
using kt3::testutil::PseudoTerminal;

namespace {

constexpr int kSignalAtMs = 100;
constexpr int kKeyAtMs = 400;

// True once process pid sleeps, within 5 s: in the wait's poll(), nothing
// before it sleeps.
bool asleep(pid_t pid) {
    const std::string file = "/proc/" + std::to_string(pid) + "/stat";
    for (int i = 0; i < 500; ++i) {
        std::string stat;
        std::getline(std::ifstream(file), stat);
        const auto name = stat.rfind(')');  // the state follows the name
        if (name != std::string::npos && stat.compare(name, 3, ") S") == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// True once process pid has ended with code 0, within 5 s; killed otherwise.
bool endsWell(pid_t pid) {
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return false;
}

TEST(ConsoleKeyWait, WaitsForTheKeyThroughSignals) {
    for (const int s : {SIGWINCH, SIGCONT}) {
        PseudoTerminal pty;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(pty.slave(), STDIN_FILENO);
            signal_wakeup::install();  // as the program has them at its end
            const pthread_t waiter = ::pthread_self();
            std::thread([waiter, s] {
                std::this_thread::sleep_for(std::chrono::milliseconds(kSignalAtMs));
                ::pthread_kill(waiter, s);
            }).detach();
            const auto start = std::chrono::steady_clock::now();
            waitForKeyOnConsole();
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            ::_exit(waited.count() >= kKeyAtMs - 50 ? 0 : 1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kKeyAtMs));
        pty.type(" ");
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << strsignal(s);
        EXPECT_EQ(WEXITSTATUS(status), 0) << strsignal(s) << " ended the wait before the key";
    }
}

// Stopped in the wait and continued, the program finds the terminal as the
// shell left it meanwhile (lines and echo): the wait takes its own modes
// again, and the key typed in between ends it.
TEST(ConsoleKeyWait, TakesTheKeyAfterAStop) {
    PseudoTerminal pty;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pty.slave(), STDIN_FILENO);
        signal_wakeup::install();
        waitForKeyOnConsole();
        // The key was the wait's: nothing is left to read.
        termios now{};
        ::tcgetattr(STDIN_FILENO, &now);
        now.c_lflag &= static_cast<tcflag_t>(~ICANON);
        now.c_cc[VMIN] = 0;
        now.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &now);
        char key = 0;
        ::_exit(::read(STDIN_FILENO, &key, 1) == 0 ? 0 : 1);
    }
    ASSERT_TRUE(asleep(pid));
    ::kill(pid, SIGSTOP);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(status));
    termios shells = pty.modes();
    shells.c_lflag |= ICANON | ECHO;
    ::tcsetattr(pty.slave(), TCSANOW, &shells);
    pty.type(" ");
    ::kill(pid, SIGCONT);
    EXPECT_TRUE(endsWell(pid)) << "the key typed during the stop did not end the wait";
}

}  // namespace
