#include "platform/serial_device_drain.h"

#include <cerrno>
#include <chrono>

namespace kt3 {

std::int64_t steadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Windows has no tcdrain(): the Win32 device watches its COM port's output
// queue itself (serial_device.cpp). A drain here asks the driver once and
// returns with its answer.
struct BoundedDrain::Shared {
    std::shared_ptr<SerialDriver> driver;
};

BoundedDrain::BoundedDrain(std::shared_ptr<SerialDriver> driver)
    : shared_(std::make_shared<Shared>(Shared{std::move(driver)})) {}

BoundedDrain::~BoundedDrain() = default;

BoundedDrain::Result BoundedDrain::drainBy(int fd, std::int64_t) {
    Result result;
    result.returned = true;
    if (shared_->driver && shared_->driver->drainOutput(fd) != 0) result.error = errno;
    return result;
}

bool BoundedDrain::hanging() const {
    return false;
}

void BoundedDrain::start() {}

}  // namespace kt3
