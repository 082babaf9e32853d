#include "platform/signal_wakeup.h"

#include <atomic>
#include <utility>

#include "platform/program_exit.h"
#include "platform/win32/signal_event.h"

namespace kt3::signal_wakeup {

namespace {

// Set once by install() and never closed: the control handler's thread may
// use it at any moment until the process ends.
std::atomic<HANDLE> event{nullptr};
std::atomic<bool> honoured{false};
std::atomic<int> exitSignal{0};
std::atomic<bool> continued{false};

std::function<void()>& attendantSlot() {
    static std::function<void()> attendant;
    return attendant;
}

void wake() noexcept {
    if (const HANDLE e = event) ::SetEvent(e);
}

}  // namespace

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

// A Windows program is never stopped and continued by its console: only
// noteContinued() asks for the terminal to be taken again.
bool takeContinued() {
    return continued.exchange(false);
}

void noteContinued() noexcept {
    continued = true;
    wake();
}

void honourExitRequests(bool on) {
    honoured = on;
}

bool requestExit(int signal) noexcept {
    if (!honoured) return false;
    int none = 0;
    if (!exitSignal.compare_exchange_strong(none, signal)) return false;
    wake();
    return true;
}

int pendingExit() {
    return exitSignal;
}

void setAttendant(std::function<void()> attendant) {
    attendantSlot() = std::move(attendant);
}

bool attended() {
    return static_cast<bool>(attendantSlot());
}

void attend() {
    drain();
    if (const int signal = pendingExit(); signal != 0) throw ProgramExit(128 + signal);
    if (const auto& attendant = attendantSlot()) attendant();
}

}  // namespace kt3::signal_wakeup
