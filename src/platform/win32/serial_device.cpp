// The serial device on a Windows COM port. The class keeps the name of the
// POSIX side's, so that the link layer is the same on both; here the port
// is a handle opened with CreateFile("\\.\COMn") for overlapped I/O:
//
// - DCB 9600 8N1 (or what the line asks for), binary, no flow control, DTR
//   on, RTS off until a send raises it;
// - one read of a single byte is always pending: its event is what the link
//   sleeps on, beside the console's input (WaitForMultipleObjects), so a
//   byte wakes the program at once and a quiet line costs nothing; once it
//   completes, the rest of what arrived is read without waiting;
// - writes are overlapped too, given up (and the bytes dropped) when the
//   line takes nothing for about a second past their own wire time;
// - a port that refuses the modem-line calls (a pseudo-terminal behind
//   wine's COM ports) has no modem lines, which is not an error.
#include "platform/serial_device.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>

#include "platform/signal_wakeup.h"
#include "platform/win32/console_restore.h"
#include "platform/win32/console_wait.h"
#include "platform/win32/signal_event.h"
#include "platform/win32/wide_text.h"

namespace kt3 {

namespace {

constexpr int kStallMs = 1000;

// The wire time counts from the moment the bytes were handed over; the
// first of them leaves a character or two later (the UART's interrupt, an
// adapter's next USB frame). RTS stays up that much longer, or its drop
// cuts the last character short on a line keyed by it.
constexpr std::int64_t kDrainMarginChars = 2;

std::int64_t nowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleepMicros(std::int64_t us) {
    while (us > 0) {
        const std::int64_t start = nowMicros();
        ::Sleep(static_cast<DWORD>((us + 999) / 1000));
        us -= nowMicros() - start;
    }
}

// The rates the PC's serial service knew; any other is set as 1200, as it
// did.
constexpr std::array<unsigned, 8> kRates{110, 150, 300, 600, 1200, 2400, 4800, 9600};

unsigned rateFor(unsigned baudRate) {
    for (const unsigned r : kRates)
        if (r == baudRate) return r;
    return 1200;
}

SerialFault openFault(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
        case ERROR_NOT_READY:
            return SerialFault::missing;
        // A COM port is opened by one program at a time; the others are
        // refused access.
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_BUSY:
            return SerialFault::busy;
        default:
            return SerialFault::failed;
    }
}

// "COM5" (any case) is the port of that number, whatever its number:
// beyond COM9 only the device namespace finds it. Anything else is taken as
// the name of a device as it stands.
std::wstring deviceName(const std::string& path) {
    const bool isCom = path.size() > 3 && (path[0] == 'C' || path[0] == 'c') &&
                       (path[1] == 'O' || path[1] == 'o') && (path[2] == 'M' || path[2] == 'm') &&
                       std::all_of(path.begin() + 3, path.end(),
                                   [](unsigned char c) { return std::isdigit(c) != 0; });
    return win32::widen(isCom ? "\\\\.\\" + path : path);
}

}  // namespace

struct TermiosSerialDevice::Saved {
    HANDLE port = INVALID_HANDLE_VALUE;
    DCB settings{};
    COMMTIMEOUTS timeouts{};
    bool settingsSaved = false;

    OVERLAPPED read{};
    bool readPending = false;
    std::uint8_t firstByte = 0;
    OVERLAPPED write{};

    Saved() {
        read.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        write.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    ~Saved() {
        if (read.hEvent != nullptr) ::CloseHandle(read.hEvent);
        if (write.hEvent != nullptr) ::CloseHandle(write.hEvent);
    }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;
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

SerialFault TermiosSerialDevice::modemFault(int error) {
    // A USB adapter pulled out fails every call on its handle; anything
    // else is a port that cannot be driven.
    if (error == ERROR_DEVICE_REMOVED || error == ERROR_BAD_COMMAND || error == ERROR_GEN_FAILURE ||
        error == ERROR_OPERATION_ABORTED || error == ERROR_ACCESS_DENIED ||
        error == ERROR_INVALID_HANDLE)
        return lost(error);
    return fail(SerialFault::failed, error);
}

SerialFault TermiosSerialDevice::open(const std::string& path, const SerialLineSettings& line) {
    close();
    error_ = 0;
    const HANDLE port = ::CreateFileW(deviceName(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        error_ = static_cast<int>(::GetLastError());
        return openFault(static_cast<DWORD>(error_));
    }
    // A file or a device that is no serial port has no line settings.
    DCB probe{};
    probe.DCBlength = sizeof probe;
    if (!::GetCommState(port, &probe)) {
        error_ = static_cast<int>(::GetLastError());
        ::CloseHandle(port);
        return SerialFault::notSerial;
    }
    // The C runtime's descriptor owns the handle from here on.
    fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(port), 0);
    if (fd_ < 0) {
        error_ = static_cast<int>(::GetLastError());
        ::CloseHandle(port);
        return SerialFault::failed;
    }
    saved_ = std::make_unique<Saved>();
    Saved& s = *saved_;
    s.port = port;
    if (s.read.hEvent == nullptr || s.write.hEvent == nullptr)
        return fail(SerialFault::failed, static_cast<int>(::GetLastError()));

    // RTS first of all: a set on the cable must not take the opening for
    // the start of a send.
    modemLines_ = ::EscapeCommFunction(port, CLRRTS) != 0;

    s.settings.DCBlength = sizeof s.settings;
    if (!::GetCommState(port, &s.settings) || !::GetCommTimeouts(port, &s.timeouts))
        return fail(SerialFault::notSerial, static_cast<int>(::GetLastError()));
    s.settingsSaved = true;
    // A fatal error must not leave the port as the program set it either.
    emergency::armPortRestore(port, s.settings);

    DCB settings = s.settings;
    settings.BaudRate = rateFor(line.baudRate);
    settings.ByteSize = static_cast<BYTE>(line.dataBits == 7 ? 7 : 8);
    settings.Parity = line.parity == 1 ? ODDPARITY : line.parity == 2 ? EVENPARITY : NOPARITY;
    settings.StopBits = line.stopBits == 0 || line.stopBits >= 2 ? TWOSTOPBITS : ONESTOPBIT;
    settings.fBinary = TRUE;
    settings.fParity = line.parity == 1 || line.parity == 2 ? TRUE : FALSE;
    settings.fOutxCtsFlow = FALSE;
    settings.fOutxDsrFlow = FALSE;
    settings.fDtrControl = DTR_CONTROL_ENABLE;
    settings.fDsrSensitivity = FALSE;
    settings.fTXContinueOnXoff = TRUE;
    settings.fOutX = FALSE;
    settings.fInX = FALSE;
    settings.fErrorChar = FALSE;
    settings.fNull = FALSE;
    settings.fRtsControl = RTS_CONTROL_DISABLE;
    settings.fAbortOnError = FALSE;
    if (!::SetCommState(port, &settings))
        return fail(SerialFault::failed, static_cast<int>(::GetLastError()));
    // Asked again now that RTS is the program's: a port whose RTS was the
    // handshake's refused the first call.
    modemLines_ = ::EscapeCommFunction(port, CLRRTS) != 0;
    // No time limits: the pending read waits for its byte however long the
    // line stays quiet, and the writes are timed here.
    COMMTIMEOUTS none{};
    if (!::SetCommTimeouts(port, &none))
        return fail(SerialFault::failed, static_cast<int>(::GetLastError()));
    ::SetupComm(port, 4096, 4096);
    ::PurgeComm(port, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);

    // Start bit, data bits, parity and stop bits.
    const unsigned rate = rateFor(line.baudRate);
    const unsigned frameBits = 1 + (line.dataBits == 7 ? 7 : 8) +
                               (line.parity == 1 || line.parity == 2 ? 1 : 0) +
                               ((line.stopBits == 0 || line.stopBits >= 2) ? 2 : 1);
    charMicros_ = static_cast<std::int64_t>((frameBits * 1'000'000ull + rate - 1) / rate);
    lineFreeAtMicros_ = 0;

    if (const SerialFault fault = setDtr(true); fault != SerialFault::none) return fault;
    if (const SerialFault fault = setRts(false); fault != SerialFault::none) return fault;
    s.readPending = false;
    std::vector<std::uint8_t> early;
    return readAvailable(early);  // starts the pending read; nothing can have come yet
}

void TermiosSerialDevice::close() {
    if (fd_ < 0) return;
    if (saved_) {
        Saved& s = *saved_;
        ::CancelIoEx(s.port, nullptr);
        DWORD ignored = 0;
        if (s.readPending) ::GetOverlappedResult(s.port, &s.read, &ignored, TRUE);
        s.readPending = false;
        if (s.settingsSaved) {
            ::SetCommState(s.port, &s.settings);
            ::SetCommTimeouts(s.port, &s.timeouts);
        }
        emergency::disarmPortRestore(s.port);
    }
    ::_close(fd_);  // and the port's handle with it
    fd_ = -1;
    saved_.reset();
    modemLines_ = false;
}

// One byte's read is always pending. When it has completed, its byte is
// taken and the next one started; a read that completes at once finds bytes
// waiting, and those are then taken all together. A byte that comes alone
// costs one call, which matters at 9600 bit/s, a byte a millisecond.
SerialFault TermiosSerialDevice::readAvailable(std::vector<std::uint8_t>& bytes) {
    if (fd_ < 0) return SerialFault::none;
    Saved& s = *saved_;
    for (bool backlog = false;; backlog = true) {
        if (s.readPending) {
            DWORD got = 0;
            if (!::GetOverlappedResult(s.port, &s.read, &got, FALSE)) {
                const DWORD error = ::GetLastError();
                if (error == ERROR_IO_INCOMPLETE) return SerialFault::none;  // a quiet line
                return lost(static_cast<int>(error));
            }
            s.readPending = false;
            // The read asks for one byte and has no time limit: it ends
            // with nothing only when the device has gone.
            if (got == 0) return lost(ERROR_HANDLE_EOF);
            bytes.push_back(s.firstByte);
        }
        if (backlog) {
            DWORD errors = 0;
            COMSTAT status{};
            if (!::ClearCommError(s.port, &errors, &status))
                return lost(static_cast<int>(::GetLastError()));
            if (status.cbInQue > 0) {
                std::vector<std::uint8_t> rest(status.cbInQue);
                OVERLAPPED at{};
                at.hEvent = s.write.hEvent;
                DWORD n = 0;
                if (!::ReadFile(s.port, rest.data(), status.cbInQue, nullptr, &at) &&
                    ::GetLastError() != ERROR_IO_PENDING)
                    return lost(static_cast<int>(::GetLastError()));
                if (!::GetOverlappedResult(s.port, &at, &n, TRUE))
                    return lost(static_cast<int>(::GetLastError()));
                bytes.insert(bytes.end(), rest.begin(), rest.begin() + n);
            }
        }
        // The next byte's read (which resets its event as it starts).
        if (::ReadFile(s.port, &s.firstByte, 1, nullptr, &s.read)) {
            s.readPending = true;
            continue;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_IO_PENDING) return lost(static_cast<int>(error));
        s.readPending = true;
        return SerialFault::none;
    }
}

SerialFault TermiosSerialDevice::write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return SerialFault::none;
    Saved& s = *saved_;
    const auto size = static_cast<std::int64_t>(bytes.size());
    const std::int64_t limit = nowMicros() + size * charMicros_ + kStallMs * 1000;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::int64_t started = nowMicros();
        s.write.Offset = s.write.OffsetHigh = 0;
        const auto chunk = static_cast<DWORD>(bytes.size() - done);
        const bool tookThem = ::WriteFile(s.port, bytes.data() + done, chunk, nullptr, &s.write);
        if (!tookThem && ::GetLastError() != ERROR_IO_PENDING)
            return lost(static_cast<int>(::GetLastError()));
        const std::int64_t left = std::max<std::int64_t>(limit - nowMicros(), 0);
        if (!tookThem &&
            ::WaitForSingleObject(s.write.hEvent, static_cast<DWORD>((left + 999) / 1000)) !=
                WAIT_OBJECT_0) {
            // Nobody reads the line: drop, do not hang.
            ::CancelIoEx(s.port, &s.write);
            DWORD ignored = 0;
            ::GetOverlappedResult(s.port, &s.write, &ignored, TRUE);
            ::PurgeComm(s.port, PURGE_TXABORT | PURGE_TXCLEAR);
            return SerialFault::none;
        }
        DWORD n = 0;
        if (!::GetOverlappedResult(s.port, &s.write, &n, FALSE))
            return lost(static_cast<int>(::GetLastError()));
        if (n == 0) {  // a line that takes nothing: as for a stall
            ::PurgeComm(s.port, PURGE_TXABORT | PURGE_TXCLEAR);
            return SerialFault::none;
        }
        lineFreeAtMicros_ = std::max(lineFreeAtMicros_, started) + n * charMicros_;
        done += n;
    }
    return SerialFault::none;
}

SerialFault TermiosSerialDevice::drain() {
    if (fd_ < 0) return SerialFault::none;
    const HANDLE port = saved_->port;
    // What the driver still holds, watched rather than waited for with
    // FlushFileBuffers(), which has no time limit.
    const std::int64_t limit = std::max(lineFreeAtMicros_, nowMicros()) + kStallMs * 1000;
    for (;;) {
        DWORD errors = 0;
        COMSTAT status{};
        if (!::ClearCommError(port, &errors, &status))
            return lost(static_cast<int>(::GetLastError()));
        if (status.cbOutQue == 0) break;
        if (nowMicros() >= limit) {
            ::PurgeComm(port, PURGE_TXABORT | PURGE_TXCLEAR);
            break;
        }
        sleepMicros(std::max<std::int64_t>(status.cbOutQue * charMicros_, 1000));
    }
    // The driver has handed everything on; an adapter may still be sending
    // it (and a UART its last character).
    sleepMicros(lineFreeAtMicros_ + kDrainMarginChars * charMicros_ - nowMicros());
    return SerialFault::none;
}

SerialFault TermiosSerialDevice::setModemLine(int line, bool on) {
    if (fd_ < 0 || !modemLines_) return SerialFault::none;
    const DWORD function = line == SETRTS ? (on ? SETRTS : CLRRTS) : (on ? SETDTR : CLRDTR);
    if (::EscapeCommFunction(saved_->port, function)) return SerialFault::none;
    return modemFault(static_cast<int>(::GetLastError()));
}

SerialFault TermiosSerialDevice::setRts(bool on) {
    return setModemLine(SETRTS, on);
}
SerialFault TermiosSerialDevice::setDtr(bool on) {
    return setModemLine(SETDTR, on);
}

Wake TermiosSerialDevice::wait(Terminal* keyboard, int timeoutMs) {
    if (keyboard != nullptr) {
        if (fd_ < 0) return keyboard->keyReady(timeoutMs) ? Wake::key : Wake::timeout;
        // The pending read's event: set once a byte has come, or the read
        // failed (the device gone), until readAvailable() takes it.
        return waitKeyOrObject(*keyboard, saved_->read.hEvent, timeoutMs);
    }
    // Nobody reads keys here, but the terminal that is up still attends to
    // Ctrl-C as in its own waits: it ends the pause at once.
    if (fd_ < 0) timeoutMs = std::max(timeoutMs, 0);
    const std::int64_t end = nowMicros() + std::int64_t{timeoutMs} * 1000;
    for (;;) {
        std::array<HANDLE, 2> objects{};
        DWORD count = 0;
        const bool device = fd_ >= 0;
        if (device) objects[count++] = saved_->read.hEvent;
        const HANDLE wake = signal_wakeup::attended() ? signal_wakeup::wakeEvent() : nullptr;
        if (wake != nullptr) objects[count++] = wake;
        const std::int64_t left = std::max<std::int64_t>(end - nowMicros(), 0);
        const DWORD waitMs = timeoutMs < 0 ? INFINITE : static_cast<DWORD>((left + 999) / 1000);
        DWORD woke = WAIT_TIMEOUT;
        if (count == 0)
            ::Sleep(waitMs);
        else
            woke = ::WaitForMultipleObjects(count, objects.data(), FALSE, waitMs);
        if (device && woke == WAIT_OBJECT_0) return Wake::input;
        if (wake != nullptr && woke == WAIT_OBJECT_0 + count - 1) signal_wakeup::attend();
        if (timeoutMs >= 0 && nowMicros() >= end) return Wake::timeout;
    }
}

}  // namespace kt3
