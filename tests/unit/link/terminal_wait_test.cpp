// Waiting on the keyboard and a device at once: the device wakes the wait,
// a key wins, and a lone Esc typed during the wait is seen once it is due
// although nothing more arrives on either side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "platform/curses_terminal.h"
#include "unit/platform/pseudo_terminal.h"

namespace kt3 {
namespace {

using kt3::testutil::PseudoTerminal;
using Ms = std::chrono::milliseconds;

class TerminalWait : public ::testing::Test {
  protected:
    TerminalWait() {
        if (::pipe(device_) != 0) throw std::runtime_error("pipe");
    }
    ~TerminalWait() override {
        ::close(device_[0]);
        ::close(device_[1]);
    }
    PseudoTerminal keyboard;
    int device_[2] = {-1, -1};
};

TEST_F(TerminalWait, DeviceKeyAndTimeEndTheWait) {
    CursesTerminal t(keyboard.slave(), keyboard.slave(), "xterm-256color");
    EXPECT_EQ(t.waitKeyOrInput(device_[0], 30), Wake::timeout);
    ASSERT_EQ(::write(device_[1], "S", 1), 1);
    EXPECT_EQ(t.waitKeyOrInput(device_[0], 2000), Wake::input);
    keyboard.type("a");
    EXPECT_EQ(t.waitKeyOrInput(device_[0], 2000), Wake::key);  // both ready: the key
    EXPECT_EQ(t.takeKey(), 'a');
}

TEST_F(TerminalWait, LoneEscIsSeenWhileWaitingWithoutLimit) {
    CursesTerminal t(keyboard.slave(), keyboard.slave(), "xterm-256color");
    keyboard.type("\x1b");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(t.waitKeyOrInput(device_[0], -1), Wake::key);
    EXPECT_GE(std::chrono::steady_clock::now() - start, Ms(40));
    EXPECT_EQ(t.takeKey(), 27);
}

}  // namespace
}  // namespace kt3
