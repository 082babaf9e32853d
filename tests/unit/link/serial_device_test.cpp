// The termios device on a pseudo-terminal: opening, the missing modem
// lines, bytes both ways with their wire time, exclusive use, faults, and
// the device given back as it was found.
#include "platform/serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/emergency_restore.h"
#include "unit/link/adapter_drivers.h"

namespace kt3 {
namespace {

using std::chrono::microseconds;
using std::chrono::steady_clock;

class PseudoTerminalDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        path_ = ::ttyname(slave_);
        ::tcgetattr(slave_, &before_);
    }
    void TearDown() override {
        if (master_ >= 0) ::close(master_);
        ::close(slave_);
    }

    std::string readMaster(std::size_t wanted) {
        std::string out;
        while (out.size() < wanted) {
            pollfd pfd{master_, POLLIN, 0};
            if (::poll(&pfd, 1, 2000) <= 0) break;
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }
    void writeMaster(const std::string& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    termios before_{};
    TermiosSerialDevice device;
};

TEST_F(PseudoTerminalDevice, CarriesBytesBothWaysWithoutModemLines) {
    ASSERT_EQ(device.open(path_, SerialLineSettings{}), SerialFault::none);
    EXPECT_FALSE(device.hasModemLines());  // ENOTTY: no lines, no error
    device.setRts(true);
    device.setDtr(true);

    termios modes{};
    ::tcgetattr(slave_, &modes);
    EXPECT_EQ(::cfgetospeed(&modes), B9600);
    EXPECT_EQ(modes.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(modes.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), 0u);

    const std::string line = "S0PROG\r";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(device.write({reinterpret_cast<const std::uint8_t*>(line.data()), line.size()}),
              SerialFault::none);
    ASSERT_EQ(device.drain(), SerialFault::none);
    const auto took = std::chrono::steady_clock::now() - start;
    // Seven characters of ten bits at 9600 bit/s: RTS may not drop sooner.
    EXPECT_GE(took, std::chrono::microseconds(7 * 1040));
    EXPECT_EQ(readMaster(line.size()), line);  // CR stays CR: raw both ways

    std::vector<std::uint8_t> got;
    EXPECT_EQ(device.wait(nullptr, 0), Wake::timeout);
    EXPECT_EQ(device.readAvailable(got), SerialFault::none);
    EXPECT_TRUE(got.empty());
    writeMaster(std::string("S0OK\r\n\0\xFF", 8));
    EXPECT_EQ(device.wait(nullptr, 2000), Wake::input);
    for (int i = 0; i < 50 && got.size() < 8; ++i) {
        device.readAvailable(got);
        if (got.size() < 8) device.wait(nullptr, 20);
    }
    EXPECT_EQ(std::string(got.begin(), got.end()), std::string("S0OK\r\n\0\xFF", 8));
}

// One character of 8N1 at 9600 bit/s.
constexpr microseconds kCharTime{1042};
// What drain() may add to a line's wire time: a margin of two characters and
// a few milliseconds, and what a loaded machine adds to any sleep (a test
// suite running beside two compilers has seen 20 ms). The faults it is
// there for keep the line for a second or more.
constexpr microseconds kDrainAllowance = 2 * kCharTime + microseconds{3000} + microseconds{150000};

// Writes a record line and drains it; how long RTS would have stayed up.
microseconds sendRecord(SerialDevice& device) {
    const std::string line(42, '0');
    const auto start = steady_clock::now();
    EXPECT_EQ(device.write({reinterpret_cast<const std::uint8_t*>((line + "\r").data()), 43}),
              SerialFault::none);
    EXPECT_EQ(device.drain(), SerialFault::none);
    return std::chrono::duration_cast<microseconds>(steady_clock::now() - start);
}

TEST_F(PseudoTerminalDevice, OvercountedQueueHoldsTheLineOnlyForItsWireTime) {
    // A cdc-acm adapter says 1280 bytes are queued for a 43-byte record:
    // taken at its word, each line would keep RTS up for 1.3 s.
    TermiosSerialDevice acm(std::make_shared<test::OvercountingDriver>());
    ASSERT_EQ(acm.open(path_, SerialLineSettings{}), SerialFault::none);
    for (int line = 0; line < 3; ++line) {
        const microseconds took = sendRecord(acm);
        EXPECT_GE(took, 43 * kCharTime - microseconds{500}) << line;
        EXPECT_LE(took, 43 * kCharTime + kDrainAllowance) << line;
        readMaster(43);
    }
}

TEST_F(PseudoTerminalDevice, WedgedAdapterDoesNotHoldTheLine) {
    auto wedged = std::make_shared<test::WedgedDriver>();
    {
        TermiosSerialDevice device(wedged);
        ASSERT_EQ(device.open(path_, SerialLineSettings{}), SerialFault::none);
        EXPECT_LE(sendRecord(device), 43 * kCharTime + kDrainAllowance);
        // The drain still hanging is not waited for a second time.
        EXPECT_LE(sendRecord(device), 43 * kCharTime + kDrainAllowance);
        EXPECT_EQ(wedged->drainsStarted(), 1);
        device.close();
        EXPECT_FALSE(device.isOpen());
    }
    wedged->release();
}

TEST_F(PseudoTerminalDevice, RtsGoesDownBeforeAnyOtherSetUp) {
    // The kernel raises RTS at the open: the set must see it fall at once,
    // not after the modes, the lock and the adapter's settings.
    auto lines = std::make_shared<test::ModemLineDriver>();
    bool untouched = false;
    lines->onCall = [&](int call) {
        if (call != 1) return;
        termios modes{};
        ::tcgetattr(slave_, &modes);
        const int probe = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        untouched = modes.c_lflag == before_.c_lflag && probe >= 0 &&
                    ::flock(probe, LOCK_EX | LOCK_NB) == 0;
        if (probe >= 0) ::close(probe);
    };
    TermiosSerialDevice device(lines);
    ASSERT_EQ(device.open(path_, SerialLineSettings{}), SerialFault::none);
    using Call = test::ModemLineDriver::Call;
    ASSERT_FALSE(lines->log.empty());
    EXPECT_EQ(lines->log.front(), (Call{TIOCMBIC, TIOCM_RTS}));
    EXPECT_TRUE(untouched) << "RTS lowered only after the device was set up";
    EXPECT_TRUE(device.hasModemLines());
    EXPECT_FALSE(lines->rts);
    EXPECT_TRUE(lines->dtr);
}

TEST_F(PseudoTerminalDevice, FailingModemLineIsAPortFault) {
    // ENOTTY and EINVAL say there are no modem lines (a pseudo-terminal),
    // and so does EOPNOTSUPP (a cdc-acm adapter known not to take the
    // control-line request answers it to every change of RTS or DTR);
    // anything else is the port failing, at the open or at a later line.
    struct Case {
        int error;
        bool atOpen;
        SerialFault fault;
    };
    const Case cases[] = {
        {EIO, true, SerialFault::gone},        {EPROTO, true, SerialFault::failed},
        {EIO, false, SerialFault::gone},       {ETIMEDOUT, false, SerialFault::failed},
        {EINVAL, true, SerialFault::none},     {ENOTTY, false, SerialFault::none},
        {EOPNOTSUPP, true, SerialFault::none},
    };
    for (const Case& c : cases) {
        auto lines = std::make_shared<test::ModemLineDriver>();
        TermiosSerialDevice device(lines);
        if (c.atOpen) lines->failWith = c.error;
        const SerialFault opened = device.open(path_, SerialLineSettings{});
        if (c.atOpen) {
            EXPECT_EQ(opened, c.fault) << c.error;
        } else {
            ASSERT_EQ(opened, SerialFault::none) << c.error;
            lines->failWith = c.error;
            lines->failFrom = lines->calls + 1;
            EXPECT_EQ(device.setRts(true), c.fault) << c.error;
        }
        EXPECT_EQ(device.isOpen(), c.fault == SerialFault::none) << c.error;
        EXPECT_EQ(device.lastError(), c.fault == SerialFault::none ? 0 : c.error) << c.error;
        if (c.atOpen && c.fault == SerialFault::none) {
            EXPECT_FALSE(device.hasModemLines()) << c.error;
        }
    }
}

TEST_F(PseudoTerminalDevice, OtherSideClosingIsTheDeviceGone) {
    ASSERT_EQ(device.open(path_, SerialLineSettings{}), SerialFault::none);
    writeMaster("S9\r\n");
    std::vector<std::uint8_t> got;
    ASSERT_EQ(device.wait(nullptr, 2000), Wake::input);
    EXPECT_EQ(device.readAvailable(got), SerialFault::none);
    ::close(master_);
    master_ = -1;
    // A quiet line reads as nothing too: the hang-up is what tells.
    EXPECT_EQ(device.wait(nullptr, 2000), Wake::input);
    EXPECT_EQ(device.readAvailable(got), SerialFault::gone);
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(std::string(got.begin(), got.end()), "S9\r\n");
    const std::uint8_t byte = 'S';
    EXPECT_EQ(device.write({&byte, 1}), SerialFault::none);  // closed: dropped, no crash
}

TEST_F(PseudoTerminalDevice, IsHeldExclusivelyAndGivenBackAsFound) {
    ASSERT_EQ(device.open(path_, SerialLineSettings{}), SerialFault::none);
    TermiosSerialDevice second;
    EXPECT_EQ(second.open(path_, SerialLineSettings{}), SerialFault::busy);
    device.close();
    termios after{};
    ::tcgetattr(slave_, &after);
    EXPECT_EQ(after.c_cflag, before_.c_cflag);
    EXPECT_EQ(after.c_lflag, before_.c_lflag);
    EXPECT_EQ(after.c_iflag, before_.c_iflag);
    EXPECT_EQ(second.open(path_, SerialLineSettings{}), SerialFault::none);
}

TEST_F(PseudoTerminalDevice, WayOutOfAFatalSignalGivesTheModesBack) {
    ASSERT_EQ(device.open(path_, SerialLineSettings{}), SerialFault::none);
    emergency::restoreSerialDevices();  // what the fatal signal's handler does
    termios after{};
    ::tcgetattr(slave_, &after);
    EXPECT_EQ(after.c_lflag, before_.c_lflag);
    EXPECT_EQ(after.c_iflag, before_.c_iflag);

    // Closed, the device is nothing of the emergency's any more.
    ASSERT_EQ(device.open(path_, SerialLineSettings{}), SerialFault::none);
    device.close();
    termios changed = before_;
    changed.c_lflag &= static_cast<tcflag_t>(~ECHO);
    ::tcsetattr(slave_, TCSANOW, &changed);
    emergency::restoreSerialDevices();
    ::tcgetattr(slave_, &after);
    EXPECT_EQ(after.c_lflag, changed.c_lflag);
}

TEST(SerialDeviceFaults, SayWhyADeviceCannotBeUsed) {
    TermiosSerialDevice device;
    EXPECT_EQ(device.open("/dev/kt3-no-such-port", SerialLineSettings{}), SerialFault::missing);
    EXPECT_EQ(device.open("/dev/null", SerialLineSettings{}), SerialFault::notSerial);
    EXPECT_FALSE(device.isOpen());
    if (::geteuid() != 0) {
        const auto file = std::filesystem::temp_directory_path() / "kt3-locked-port";
        std::ofstream(file).put('x');
        ::chmod(file.c_str(), 0);
        EXPECT_EQ(device.open(file.string(), SerialLineSettings{}), SerialFault::permission);
        std::filesystem::remove(file);
    }
    std::vector<std::uint8_t> got;
    EXPECT_EQ(device.readAvailable(got), SerialFault::none);  // closed: nothing, no fault
}

}  // namespace
}  // namespace kt3
