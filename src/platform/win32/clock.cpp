#include "platform/clock.h"

#include <windows.h>

#include "platform/signal_wakeup.h"
#include "platform/win32/signal_event.h"

namespace kt3 {

void SystemClock::sleepMs(int ms) {
    if (ms <= 0) return;
    // The sleep is a wait on the event through which Ctrl-C wakes the waits:
    // it ends a pause at once (attend() throws). A wait may end a tick
    // early; the loop makes up for it.
    const std::uint64_t end = nowMs() + static_cast<std::uint64_t>(ms);
    for (std::uint64_t now = nowMs(); now < end; now = nowMs()) {
        const HANDLE wake = signal_wakeup::wakeEvent();
        if (wake == nullptr) {
            ::Sleep(static_cast<DWORD>(end - now));
        } else if (::WaitForSingleObject(wake, static_cast<DWORD>(end - now)) == WAIT_OBJECT_0) {
            signal_wakeup::attend();
        }
    }
}

}  // namespace kt3
