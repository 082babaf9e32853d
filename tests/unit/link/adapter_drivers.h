#pragma once
// Serial drivers as real adapters behave, standing in for the kernel's
// calls under a TermiosSerialDevice on a pseudo-terminal (which itself has
// no modem lines and never holds output back). Shared by the tests and the
// link benchmark.
#include <sys/ioctl.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/serial_device_driver.h"

namespace kt3::test {

// A cdc-acm adapter: a write goes out as one USB transfer of a whole write
// buffer, and until the adapter has taken it (about a millisecond) the
// driver counts the whole buffer as queued, "inaccurate (overcounts)" by its
// own account: 1280 bytes for a 43-byte record. tcdrain() returns once the
// adapter has the bytes, long before they have left its line.
class OvercountingDriver : public SerialDriver {
  public:
    static constexpr int kWriteBuffer = 1280;
    static constexpr std::chrono::microseconds kTransfer{1000};

    ssize_t write(int fd, const void* bytes, std::size_t size) override {
        const ssize_t n = SerialDriver::write(fd, bytes, size);
        if (n > 0) {
            std::lock_guard lock(mutex_);
            takenAt_ = Clock::now() + kTransfer;
        }
        return n;
    }
    int outputQueued(int, int& count) override {
        std::lock_guard lock(mutex_);
        count = Clock::now() < takenAt_ ? kWriteBuffer : 0;
        return 0;
    }
    int drainOutput(int) override {
        Clock::time_point until;
        {
            std::lock_guard lock(mutex_);
            until = takenAt_;
        }
        std::this_thread::sleep_until(until);
        return 0;
    }

  private:
    using Clock = std::chrono::steady_clock;
    std::mutex mutex_;
    Clock::time_point takenAt_{};
};

// An adapter that has stopped sending: it holds what was written and its
// tcdrain() does not return until the test lets it.
class WedgedDriver : public SerialDriver {
  public:
    int outputQueued(int, int& count) override {
        count = 64;
        return 0;
    }
    int drainOutput(int) override {
        std::unique_lock lock(mutex_);
        ++drainsStarted_;
        released_.wait(lock, [&] { return free_; });
        return 0;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            free_ = true;
        }
        released_.notify_all();
    }
    int drainsStarted() {
        std::lock_guard lock(mutex_);
        return drainsStarted_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool free_ = false;
    int drainsStarted_ = 0;
};

// A port with modem lines (a UART, an FTDI or CP210x adapter): RTS and DTR
// as the program left them, whether RTS was ever up, and a modem-line call
// that fails with `failWith` (0: none) from its `failFrom`-th call on.
class ModemLineDriver : public SerialDriver {
  public:
    struct Call {
        unsigned long request;
        int lines;
        friend bool operator==(const Call&, const Call&) = default;
    };

    int modemLines(int, unsigned long request, int& lines) override {
        ++calls;
        log.push_back({request, request == TIOCMGET ? 0 : lines});
        if (onCall) onCall(calls);
        if (failWith != 0 && calls >= failFrom && request != TIOCMGET) {
            errno = failWith;
            return -1;
        }
        if (request == TIOCMGET) lines = (rts ? TIOCM_RTS : 0) | (dtr ? TIOCM_DTR : 0);
        const bool on = request == TIOCMBIS;
        if (request != TIOCMGET && (lines & TIOCM_RTS) != 0) rts = on;
        if (request != TIOCMGET && (lines & TIOCM_DTR) != 0) dtr = on;
        return 0;
    }

    // The kernel raises both lines when the device opens.
    bool rts = true;
    bool dtr = true;
    int failWith = 0;
    int failFrom = 1;
    int calls = 0;
    std::vector<Call> log;
    // Told of each call before it acts (its number, from 1).
    std::function<void(int)> onCall;
};

}  // namespace kt3::test
