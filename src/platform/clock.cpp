#include "platform/clock.h"

#include <poll.h>

#include "platform/signal_wakeup.h"

namespace kt3 {

void SystemClock::sleepMs(int ms) {
    if (ms <= 0) return;
    // The process sleeps in the kernel, on the pipe through which signals
    // wake the waits: Ctrl-C ends a pause at once (attend() throws), a window
    // change is redrawn at once and the pause goes on.
    const std::uint64_t end = nowMs() + static_cast<std::uint64_t>(ms);
    for (std::uint64_t now = nowMs(); now < end; now = nowMs()) {
        pollfd wake{signal_wakeup::wakeFd(), POLLIN, 0};
        if (::poll(&wake, 1, static_cast<int>(end - now)) > 0 && (wake.revents & POLLIN) != 0)
            signal_wakeup::attend();
    }
}

}  // namespace kt3
