#pragma once
// The serial device that stands where the PC's UART stood: a device path
// (a real port, a USB adapter, a pseudo-terminal) driven through termios.
//
// The link layer above it keeps the rings and the line rules; the device
// only opens, moves bytes, sets the modem lines and waits. Every wait sleeps
// in poll(): on the device and, when asked, on the keyboard too.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/serial_device_drain.h"
#include "platform/serial_device_driver.h"
#include "platform/terminal.h"

namespace kt3 {

// Why a device could not be used.
enum class SerialFault {
    none,
    missing,     // no such device (or none found at all)
    permission,  // the user may not open it
    busy,        // another program holds it
    notSerial,   // it is not a terminal device
    gone,        // it disappeared while open (adapter pulled, other side closed)
    failed,      // any other system error
};

struct SerialLineSettings {
    unsigned baudRate = 9600;
    unsigned dataBits = 8;
    unsigned parity = 0;  // 0 none, 1 odd, 2 even
    unsigned stopBits = 1;
};

class SerialDevice {
  public:
    virtual ~SerialDevice() = default;

    // Opens the device (closing any other first) with the line settings,
    // DTR on and RTS off (lowered first of all); bytes that were waiting in
    // the device are dropped.
    virtual SerialFault open(const std::string& path, const SerialLineSettings& line) = 0;
    // Gives the device back with the settings it had. Closing twice does
    // nothing.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // errno of the last fault, 0 when there is none.
    virtual int lastError() const = 0;

    // Appends the bytes that have arrived, without waiting. A device that
    // has disappeared reports gone and is closed.
    virtual SerialFault readAvailable(std::vector<std::uint8_t>& bytes) = 0;
    // Hands the bytes to the line, waiting while it takes them. Bytes that a
    // line nobody reads will not take within about a second are dropped.
    virtual SerialFault write(std::span<const std::uint8_t> bytes) = 0;
    // Returns once the last byte written has left the line, its last stop
    // bit included, and never much later: RTS drops after it.
    virtual SerialFault drain() = 0;

    // The modem lines; on a device without them (a pseudo-terminal) these do
    // nothing. A line that cannot be set is a port fault (the device is
    // closed then).
    virtual SerialFault setRts(bool on) = 0;
    virtual SerialFault setDtr(bool on) = 0;
    virtual bool hasModemLines() const = 0;

    // Waits at most timeoutMs (negative: without limit) until the device has
    // something to read (data, or its disappearance) or, when a keyboard is
    // given, until a key is waiting. A closed device waits for the keyboard
    // or the time alone. Without a keyboard, the wait attends to signals as
    // the clock's pauses do (see signal_wakeup): an exit request ends it with
    // ProgramExit while the terminal is up.
    virtual Wake wait(Terminal* keyboard, int timeoutMs) = 0;
};

// The device on termios: opened exclusively (TIOCEXCL and a lock), raw
// 8-bit, no flow control, the adapter's low-latency mode where the driver
// has one. Sending keeps the wire time in mind: a USB adapter reports bytes
// sent once they reach the adapter, so drain() waits what the line still
// needs for them, and no more, whatever the driver says it holds.
class TermiosSerialDevice final : public SerialDevice {
  public:
    // `driver` stands for the kernel's calls (a test's adapter); none: the
    // kernel's own.
    explicit TermiosSerialDevice(std::shared_ptr<SerialDriver> driver = nullptr);
    ~TermiosSerialDevice() override;
    TermiosSerialDevice(const TermiosSerialDevice&) = delete;
    TermiosSerialDevice& operator=(const TermiosSerialDevice&) = delete;

    SerialFault open(const std::string& path, const SerialLineSettings& line) override;
    void close() override;
    bool isOpen() const override { return fd_ >= 0; }
    int lastError() const override { return error_; }
    SerialFault readAvailable(std::vector<std::uint8_t>& bytes) override;
    SerialFault write(std::span<const std::uint8_t> bytes) override;
    SerialFault drain() override;
    SerialFault setRts(bool on) override;
    SerialFault setDtr(bool on) override;
    bool hasModemLines() const override { return modemLines_; }
    Wake wait(Terminal* keyboard, int timeoutMs) override;

    // The descriptor, -1 when closed (for tests).
    int fd() const { return fd_; }

  private:
    struct Saved;
    SerialFault fail(SerialFault fault, int error);
    SerialFault lost(int error);
    SerialFault modemFault(int error);
    SerialFault setModemLine(int line, bool on);

    std::shared_ptr<SerialDriver> driver_;
    BoundedDrain drainer_;
    int fd_ = -1;
    int error_ = 0;
    bool modemLines_ = false;
    // Microseconds a character takes on the line, and when (steady clock,
    // microseconds) the line will have sent everything written so far.
    std::int64_t charMicros_ = 1042;
    std::int64_t lineFreeAtMicros_ = 0;
    std::unique_ptr<Saved> saved_;  // what open changed, to be put back
};

// The serial devices of the machine, the ones standing for COM1 and COM2 by
// default first: USB adapters (/dev/ttyUSB*, /dev/ttyACM*), then the
// /dev/ttyS* ports that have hardware behind them, each group in numeric
// order.
std::vector<std::string> findSerialDevices();

}  // namespace kt3
