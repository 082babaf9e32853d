/*
 * Turns SIGWINCH and SIGCONT into a byte in a pipe that waiting code can poll. The flag is set
 * before the byte is written, so whoever wakes finds it.
 */
#include "platform/signal_wakeup.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace kt3::signal_wakeup {

namespace {

std::atomic<int> readEnd{-1};
std::atomic<int> writeEnd{-1};
std::atomic<bool> windowChanged{false};
static_assert(std::atomic<int>::is_always_lock_free);

void onWindowChange(int) {
    windowChanged = true;
    wake();
}

void onContinue(int) {
    noteContinued();
}

}  // namespace

void wake() noexcept {
    // A handler may interrupt code about to read errno, which a failed write here would change.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up: the write may fail.
    [[maybe_unused]] const ssize_t n = ::write(writeEnd, &byte, 1);
    errno = saved;
}

void install() {
    if (readEnd >= 0) return;
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return;  // waits then miss signals only
    // Both ends are stored before the handlers are installed, so their wake() has a pipe to write
    // to.
    writeEnd = fds[1];
    readEnd = fds[0];
    struct sigaction action {};
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = onWindowChange;
    ::sigaction(SIGWINCH, &action, nullptr);
    action.sa_handler = onContinue;
    ::sigaction(SIGCONT, &action, nullptr);
}

int wakeFd() {
    return readEnd;
}

void drain() {
    char buffer[64];
    while (::read(readEnd, buffer, sizeof buffer) > 0) {
    }
}

bool takeWindowChange() {
    return windowChanged.exchange(false);
}

}  // namespace kt3::signal_wakeup
