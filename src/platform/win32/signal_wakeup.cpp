#include "platform/signal_wakeup.h"

#include <atomic>

#include "platform/win32/signal_event.h"

namespace kt3::signal_wakeup {

namespace {

// Set once by install() and never closed: the control handler's thread may
// use it at any moment until the process ends.
std::atomic<HANDLE> event{nullptr};

}  // namespace

void wake() noexcept {
    if (const HANDLE e = event) ::SetEvent(e);
}

void install() {
    if (event != nullptr) return;
    // Manual reset: it stays set until drain(), so a wait that starts after
    // the wake-up still sees it.
    event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

HANDLE wakeEvent() {
    return event;
}

// There is no descriptor to poll on Windows: waits use wakeEvent().
int wakeFd() {
    return -1;
}

void drain() {
    if (const HANDLE e = event) ::ResetEvent(e);
}

// The console reports its size changes as input events, read with the keys.
bool takeWindowChange() {
    return false;
}

}  // namespace kt3::signal_wakeup
