#include "platform/serial_device.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>

#include "platform/emergency_restore.h"
#include "platform/signal_wakeup.h"

namespace kt3 {

namespace {

// A line that takes nothing for this long past the bytes' own wire time has
// nobody reading it (a pseudo-terminal whose other side is stopped).
constexpr int kStallMs = 1000;

// What drain() allows past the wire time of the bytes written: the moment
// the first one really left is a character or two after it was handed
// over, and a driver's own drain is given a few milliseconds more at most.
constexpr std::int64_t kDrainMarginChars = 2;
constexpr std::int64_t kDrainSlackMicros = 3000;

std::int64_t nowMicros() {
    return steadyMicros();
}

void sleepMicros(std::int64_t us) {
    // poll() without descriptors: the process sleeps in the kernel.
    while (us > 0) {
        const std::int64_t start = nowMicros();
        ::poll(nullptr, 0, static_cast<int>((us + 999) / 1000));
        us -= nowMicros() - start;
    }
}

struct Rate {
    unsigned bits;
    speed_t code;
};
// The rates the PC's serial service knew; any other is set as 1200, as it
// did.
constexpr std::array<Rate, 8> kRates{{{110, B110},
                                      {150, B150},
                                      {300, B300},
                                      {600, B600},
                                      {1200, B1200},
                                      {2400, B2400},
                                      {4800, B4800},
                                      {9600, B9600}}};

Rate rateFor(unsigned baudRate) {
    for (const Rate& r : kRates)
        if (r.bits == baudRate) return r;
    return kRates[4];
}

SerialFault openFault(int error) {
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case ENOTDIR:
            return SerialFault::missing;
        case EACCES:
        case EPERM:
        case EROFS:
            return SerialFault::permission;
        case EBUSY:
        case EWOULDBLOCK:
            return SerialFault::busy;
        default:
            return SerialFault::failed;
    }
}

// The calls a device without modem lines or serial driver answers with.
bool unsupported(int error) {
    return error == ENOTTY || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// What a modem-line call answers on a device that has none: a
// pseudo-terminal (ENOTTY, EINVAL), or a cdc-acm adapter its driver knows
// cannot take the control-line request (EOPNOTSUPP, at every change of RTS
// or DTR). Any other failure is the port's.
bool noModemLines(int error) {
    return error == ENOTTY || error == EINVAL || error == EOPNOTSUPP;
}

}  // namespace

struct TermiosSerialDevice::Saved {
    termios modes{};
    bool modesSaved = false;
    serial_struct serial{};
    bool latencyChanged = false;
    bool exclusive = false;
};

TermiosSerialDevice::TermiosSerialDevice(std::shared_ptr<SerialDriver> driver)
    : driver_(driver ? std::move(driver) : std::make_shared<SerialDriver>()), drainer_(driver_) {}

TermiosSerialDevice::~TermiosSerialDevice() {
    close();
}

SerialFault TermiosSerialDevice::fail(SerialFault fault, int error) {
    error_ = error;
    close();
    return fault;
}

SerialFault TermiosSerialDevice::lost(int error) {
    error_ = error;
    close();
    return SerialFault::gone;
}

SerialFault TermiosSerialDevice::open(const std::string& path, const SerialLineSettings& line) {
    close();
    error_ = 0;
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return openFault(error_);
    }
    // The kernel raised RTS with the open: it comes down before anything
    // else, so that the set sees no pulse longer than the open itself. The
    // answer also says whether the device has modem lines at all.
    int rts = TIOCM_RTS;
    modemLines_ = true;
    if (driver_->modemLines(fd_, TIOCMBIC, rts) != 0) {
        if (!noModemLines(errno)) return modemFault(errno);
        modemLines_ = false;
    }
    saved_ = std::make_unique<Saved>();
    if (::tcgetattr(fd_, &saved_->modes) != 0) return fail(SerialFault::notSerial, errno);
    saved_->modesSaved = true;
    // A fatal signal must not leave the port in raw mode either.
    emergency::armSerialRestore(fd_, saved_->modes);

    // Two programs on one port would each take the other's answers: the
    // lock keeps out other instances and lock-aware programs, TIOCEXCL
    // every later open() but root's.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) return fail(SerialFault::busy, errno);
    if (::ioctl(fd_, TIOCEXCL) == 0) saved_->exclusive = true;

    termios modes = saved_->modes;
    ::cfmakeraw(&modes);
    modes.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS));
    modes.c_cflag |= CLOCAL | CREAD | (line.dataBits == 7 ? CS7 : CS8);
    if (line.parity == 1) modes.c_cflag |= PARENB | PARODD;
    if (line.parity == 2) modes.c_cflag |= PARENB;
    if (line.stopBits == 0 || line.stopBits >= 2) modes.c_cflag |= CSTOPB;
    modes.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | IXANY));
    modes.c_cc[VMIN] = 0;
    modes.c_cc[VTIME] = 0;
    const Rate rate = rateFor(line.baudRate);
    ::cfsetispeed(&modes, rate.code);
    ::cfsetospeed(&modes, rate.code);
    if (::tcsetattr(fd_, TCSANOW, &modes) != 0) return fail(SerialFault::failed, errno);
    ::tcflush(fd_, TCIOFLUSH);

    // Start bit, data bits, parity and stop bits.
    const unsigned frameBits = 1 + (line.dataBits == 7 ? 7 : 8) +
                               (line.parity == 1 || line.parity == 2 ? 1 : 0) +
                               ((line.stopBits == 0 || line.stopBits >= 2) ? 2 : 1);
    charMicros_ = static_cast<std::int64_t>((frameBits * 1'000'000ull + rate.bits - 1) / rate.bits);
    lineFreeAtMicros_ = 0;

    // Adapters hold received bytes back for up to 16 ms to fill a packet;
    // an answer of six bytes would wait for nothing.
    serial_struct serial{};
    if (::ioctl(fd_, TIOCGSERIAL, &serial) == 0) {
        saved_->serial = serial;
        if ((serial.flags & ASYNC_LOW_LATENCY) == 0) {
            serial.flags |= ASYNC_LOW_LATENCY;
            saved_->latencyChanged = ::ioctl(fd_, TIOCSSERIAL, &serial) == 0;
        }
    }

    // DTR tells the set a program is there; the new modes may have raised
    // RTS again.
    if (const SerialFault fault = setDtr(true); fault != SerialFault::none) return fault;
    return setRts(false);
}

void TermiosSerialDevice::close() {
    if (fd_ < 0) return;
    // A drain left hanging in the driver is let go with what it waits for.
    if (drainer_.hanging()) ::tcflush(fd_, TCOFLUSH);
    if (saved_) {
        if (saved_->latencyChanged) ::ioctl(fd_, TIOCSSERIAL, &saved_->serial);
        if (saved_->modesSaved) ::tcsetattr(fd_, TCSANOW, &saved_->modes);
        if (saved_->exclusive) ::ioctl(fd_, TIOCNXCL);
        emergency::disarmSerialRestore(fd_);
    }
    ::close(fd_);  // the lock goes with the descriptor
    fd_ = -1;
    saved_.reset();
    modemLines_ = false;
}

SerialFault TermiosSerialDevice::readAvailable(std::vector<std::uint8_t>& bytes) {
    if (fd_ < 0) return SerialFault::none;
    for (;;) {
        std::array<std::uint8_t, 512> buffer{};
        const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
        if (n > 0) {
            bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return lost(errno);  // EIO: the device went away
        break;
    }
    // A read of nothing is also what a quiet line gives: only poll() tells
    // a device that has gone (what it still held has been read above).
    pollfd pfd{fd_, POLLIN, 0};
    if (::poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
        return lost(EIO);
    return SerialFault::none;
}

SerialFault TermiosSerialDevice::write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return SerialFault::none;
    const auto size = static_cast<std::int64_t>(bytes.size());
    const std::int64_t limit = nowMicros() + size * charMicros_ + kStallMs * 1000;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = driver_->write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            const std::int64_t now = nowMicros();
            lineFreeAtMicros_ = std::max(lineFreeAtMicros_, now) + n * charMicros_;
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return lost(errno);
        const std::int64_t left = limit - nowMicros();
        if (left <= 0) {
            ::tcflush(fd_, TCOFLUSH);  // nobody reads the line: drop, do not hang
            return SerialFault::none;
        }
        pollfd pfd{fd_, POLLOUT, 0};
        if (::poll(&pfd, 1, static_cast<int>((left + 999) / 1000)) > 0 &&
            (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
            return lost(EIO);
    }
    return SerialFault::none;
}

SerialFault TermiosSerialDevice::drain() {
    if (fd_ < 0) return SerialFault::none;
    // The line needs the wire time of what was written, counted from when
    // its first byte was handed over, and a character or two more for the
    // driver to have started on it. What the driver says it still holds is
    // no measure of that: a cdc-acm adapter reports whole write buffers, 1280
    // bytes for a 43-byte record.
    const std::int64_t settled = lineFreeAtMicros_ + kDrainMarginChars * charMicros_;
    int queued = 0;
    if (driver_->outputQueued(fd_, queued) != 0) {
        if (!unsupported(errno)) return lost(errno);
        queued = 0;
    }
    // Where the driver waits for its transmitter to be empty, tcdrain() says
    // when the last stop bit has gone; where it only waits for the adapter
    // to take the bytes, it returns early and the wire time is waited out.
    // Either way RTS never stays up longer than the line's own time and a
    // few milliseconds, even for an adapter that has stopped sending.
    if (queued > 0) {
        const BoundedDrain::Result r = drainer_.drainBy(fd_, settled + kDrainSlackMicros);
        if (r.returned && r.error != 0 && !unsupported(r.error)) return lost(r.error);
    }
    sleepMicros(settled - nowMicros());
    return SerialFault::none;
}

SerialFault TermiosSerialDevice::modemFault(int error) {
    // A USB adapter pulled out answers EIO (or ENODEV); anything else is a
    // port that cannot be driven.
    if (error == EIO || error == ENODEV || error == ENXIO) return lost(error);
    return fail(SerialFault::failed, error);
}

SerialFault TermiosSerialDevice::setModemLine(int line, bool on) {
    if (fd_ < 0 || !modemLines_) return SerialFault::none;
    if (driver_->modemLines(fd_, on ? TIOCMBIS : TIOCMBIC, line) == 0 || noModemLines(errno))
        return SerialFault::none;
    return modemFault(errno);
}

SerialFault TermiosSerialDevice::setRts(bool on) {
    return setModemLine(TIOCM_RTS, on);
}
SerialFault TermiosSerialDevice::setDtr(bool on) {
    return setModemLine(TIOCM_DTR, on);
}

Wake TermiosSerialDevice::wait(Terminal* keyboard, int timeoutMs) {
    if (keyboard != nullptr) {
        if (fd_ < 0) return keyboard->keyReady(timeoutMs) ? Wake::key : Wake::timeout;
        return keyboard->waitKeyOrInput(fd_, timeoutMs);
    }
    // Nobody reads keys here, but the terminal that is up still attends to
    // signals as in its own waits: Ctrl-C ends the pause at once, a resize is
    // drawn at once and the pause goes on.
    if (fd_ < 0) timeoutMs = std::max(timeoutMs, 0);
    const std::int64_t end = nowMicros() + std::int64_t{timeoutMs} * 1000;
    for (;;) {
        const int wakeFd = signal_wakeup::attended() ? signal_wakeup::wakeFd() : -1;
        std::array<pollfd, 2> fds{{{fd_, POLLIN, 0}, {wakeFd, POLLIN, 0}}};
        const std::int64_t left = std::max<std::int64_t>(end - nowMicros(), 0);
        const int waitMs = timeoutMs < 0 ? -1 : static_cast<int>((left + 999) / 1000);
        const int r = ::poll(fds.data(), fds.size(), waitMs);
        if (r > 0 && fds[0].revents != 0) return Wake::input;
        if (r > 0 && fds[1].revents != 0) signal_wakeup::attend();
        // Otherwise a signal: the wait goes on for what is left of it.
        if (timeoutMs >= 0 && nowMicros() >= end) return Wake::timeout;
    }
}

}  // namespace kt3
