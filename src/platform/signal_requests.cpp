/*
 * Keeps the flags that pass a signal from its handler to the waiting code. The handler's side sets
 * an atomic and then calls wake(); the waiting side collects it later through attend() or
 * takeContinued().
 */
#include "platform/signal_wakeup.h"

#include <atomic>
#include <utility>

#include "platform/program_exit.h"

// What the signals asked for, kept the same way on every system; only the
// wake-up itself is the system's (signal_wakeup.cpp, win32/signal_wakeup.cpp).
namespace kt3::signal_wakeup {

namespace {

std::atomic<bool> continued{false};
std::atomic<bool> honoured{false};
std::atomic<int> exitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

std::function<void()>& attendantSlot() {
    static std::function<void()> attendant;
    return attendant;
}

}  // namespace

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
    // The exchange succeeds only while exitSignal is 0, so the first signal stays: after SIGINT, a
    // SIGTERM gets false.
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
    // Emptied before the flags are read: a signal recorded later leaves a new byte, so the next
    // wait still wakes.
    drain();
    if (const int signal = pendingExit(); signal != 0) throw ProgramExit(128 + signal);
    if (const auto& attendant = attendantSlot()) attendant();
}

}  // namespace kt3::signal_wakeup
