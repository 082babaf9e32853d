#pragma once
// Milliseconds and waits. The program's clock sleeps in the kernel; the
// tests' clock is virtual, so a two-second pause costs a test nothing.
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

}  // namespace kt3
