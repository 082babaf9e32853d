// The termios device on a pseudo-terminal: opening, the missing modem
// lines, bytes both ways with their wire time, exclusive use, faults, and
// the device given back as it was found.
#include "platform/serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kt3 {
namespace {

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
