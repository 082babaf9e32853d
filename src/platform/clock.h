#pragma once
// Milliseconds and waits. The program's clock sleeps in the kernel; the
// tests' clock is virtual, so a two-second pause costs a test nothing.
#include <chrono>
#include <cstdint>

namespace kt3 {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed moment; never goes backwards.
    virtual std::uint64_t nowMs() = 0;
    // Sleeps for ms milliseconds (0 or less returns at once).
    virtual void sleepMs(int ms) = 0;
};

// Its sleeps end at once with ProgramExit on an exit request (see
// signal_wakeup), and let the terminal redraw after a window change.
class SystemClock final : public Clock {
  public:
    std::uint64_t nowMs() override;
    void sleepMs(int ms) override;
};

// A clock that only moves when told to: by sleepMs, or by whoever drives a
// test (the headless terminal advances it while a script waits).
class VirtualClock final : public Clock {
  public:
    std::uint64_t nowMs() override { return now_; }
    void sleepMs(int ms) override { advance(ms); }
    void advance(int ms) {
        if (ms > 0) now_ += static_cast<std::uint64_t>(ms);
    }

  private:
    std::uint64_t now_ = 0;
};

// Real time for a link, which waits on its device; the pauses made for the
// eye (the connection's tune, a success window) pass at once when nobody
// watches the screen. They still move the clock, so that a wait for a
// moment ends.
class UnattendedClock final : public Clock {
  public:
    std::uint64_t nowMs() override {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(
                   duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) +
               skippedMs_;
    }
    void sleepMs(int ms) override {
        if (ms > 0) skippedMs_ += static_cast<std::uint64_t>(ms);
    }

  private:
    std::uint64_t skippedMs_ = 0;
};

}  // namespace kt3
