#include "platform/clock.h"

#include <poll.h>

#include <chrono>

namespace kt3 {

std::uint64_t SystemClock::nowMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemClock::sleepMs(int ms) {
    if (ms <= 0) return;
    // poll() without descriptors: the process sleeps in the kernel.
    const std::uint64_t end = nowMs() + static_cast<std::uint64_t>(ms);
    for (std::uint64_t now = nowMs(); now < end; now = nowMs())
        ::poll(nullptr, 0, static_cast<int>(end - now));
}

}  // namespace kt3
