#pragma once
// tcdrain() with a time limit. The call has none of its own, and an adapter
// that has stopped sending keeps it waiting for ever, so it runs on a thread
// of its own that takes no signals, and the caller stops waiting for it at
// its deadline, sleeping in poll() meanwhile. A drain still running at the
// next call is not started again: the line it waits for is stuck.
#include <cstdint>
#include <memory>

#include "platform/serial_device_driver.h"

namespace kt3 {

class BoundedDrain {
  public:
    explicit BoundedDrain(std::shared_ptr<SerialDriver> driver);
    // A drain still hanging is left to end on its own.
    ~BoundedDrain();
    BoundedDrain(const BoundedDrain&) = delete;
    BoundedDrain& operator=(const BoundedDrain&) = delete;

    struct Result {
        bool returned = false;  // false: the deadline came first, or one still hangs
        int error = 0;          // errno of a drain that failed
    };
    // Drains fd, waiting at most until deadlineMicros (steady clock).
    Result drainBy(int fd, std::int64_t deadlineMicros);

    // True while a drain that missed its deadline has not returned yet.
    bool hanging() const;

  private:
    struct Shared;
    void start();

    std::shared_ptr<Shared> shared_;
};

// The steady clock in microseconds, the deadlines' clock.
std::int64_t steadyMicros();

}  // namespace kt3
