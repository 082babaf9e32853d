// A serial device armed for the emergency gets its modes back however the
// program ends: each case arms a pseudo-terminal standing for the device in
// a child process, changes its modes as opening the port does, ends the
// child one way and looks at the device's modes afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <functional>

#include "platform/emergency_restore.h"
#include "platform/terminal_guard.h"
#include "pseudo_terminal.h"

using namespace kt3;
using kt3::testutil::PseudoTerminal;

namespace {

// The line as the serial device sets it: raw, 9600 bit/s.
void openAsTheLinkDoes(int fd) {
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::cfsetspeed(&t, B9600);
    ::tcsetattr(fd, TCSANOW, &t);
}

int endBy(const std::function<void()>& end) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        end();
        ::_exit(99);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(SerialRestore, TheDeviceGetsItsModesBackOnEverySignal) {
    const struct {
        const char* name;
        int signal;
    } cases[] = {
        {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT},   {"SIGQUIT", SIGQUIT},
        {"SIGUSR1", SIGUSR1}, {"SIGSEGV", SIGSEGV}, {"SIGABRT", SIGABRT},
    };
    for (const auto& c : cases) {
        PseudoTerminal device;
        const termios before = device.modes();
        const int status = endBy([&] {
            TerminalGuard guard;
            emergency::armSerialRestore(device.slave(), before);
            openAsTheLinkDoes(device.slave());
            ::raise(c.signal);
        });
        EXPECT_TRUE(WIFSIGNALED(status) || WIFEXITED(status)) << c.name;
        EXPECT_NE(WIFEXITED(status) ? WEXITSTATUS(status) : 0, 99) << c.name << ": not ended";
        EXPECT_TRUE(testutil::sameModes(device.modes(), before)) << c.name;
    }
}

TEST(SerialRestore, ArmingAgainReplacesAndDisarmingForgets) {
    PseudoTerminal first;
    PseudoTerminal second;
    const termios before = first.modes();
    termios other = before;
    other.c_lflag ^= ECHOCTL;
    endBy([&] {
        TerminalGuard guard;
        emergency::armSerialRestore(first.slave(), other);
        emergency::armSerialRestore(first.slave(), before);  // reopened: its latest modes count
        emergency::armSerialRestore(second.slave(), before);
        emergency::disarmSerialRestore(second.slave());  // closed properly
        openAsTheLinkDoes(first.slave());
        openAsTheLinkDoes(second.slave());
        ::raise(SIGQUIT);
    });
    EXPECT_TRUE(testutil::sameModes(first.modes(), before));
    EXPECT_FALSE(testutil::sameModes(second.modes(), before));  // left as it was
}

TEST(SerialRestore, ExitWithTheDeviceStillOpen) {
    PseudoTerminal device;
    const termios before = device.modes();
    const int status = endBy([&] {
        TerminalGuard guard;
        emergency::armSerialRestore(device.slave(), before);
        openAsTheLinkDoes(device.slave());
        std::exit(5);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << status;
    EXPECT_TRUE(testutil::sameModes(device.modes(), before));
}

}  // namespace
