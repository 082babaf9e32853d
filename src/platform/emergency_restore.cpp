#include "platform/emergency_restore.h"

#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>

namespace kt3::emergency {

namespace {

// Filled before the flag that publishes it is set, read only after the flag
// is seen; the flags are lock-free atomics, which a handler may touch.
struct Screen {
    int inFd = -1;
    int outFd = -1;
    int speakerFd = -1;
    termios modes{};
    std::array<char, 256> reset{};
    std::size_t resetSize = 0;
};

struct Startup {
    int fd = -1;
    termios modes{};
};

Screen screen;
Startup startup;
std::atomic<bool> screenUp{false};
std::atomic<bool> startupKnown{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void writeAll(int fd, const char* data, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) return;  // nothing more can be done from here
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

void rememberStartupModes(int fd) {
    startupKnown = false;
    if (::tcgetattr(fd, &startup.modes) != 0) return;
    startup.fd = fd;
    startupKnown = true;
}

void screenShown(int inFd, const termios& modes, int outFd, std::string_view reset, int speakerFd) {
    screenUp = false;
    screen.inFd = inFd;
    screen.outFd = outFd;
    screen.speakerFd = speakerFd;
    screen.modes = modes;
    screen.resetSize = std::min(reset.size(), screen.reset.size());
    std::copy_n(reset.begin(), screen.resetSize, screen.reset.begin());
    screenUp = true;
}

void screenReleased() {
    screenUp = false;
}

void restoreScreen() noexcept {
    if (!screenUp.exchange(false)) return;
    if (screen.speakerFd >= 0) ::ioctl(screen.speakerFd, KIOCSOUND, 0);
    writeAll(screen.outFd, screen.reset.data(), screen.resetSize);
    ::tcsetattr(screen.inFd, TCSAFLUSH, &screen.modes);
}

void restoreTerminal() noexcept {
    if (screenUp) {
        restoreScreen();
    } else if (startupKnown) {
        ::tcsetattr(startup.fd, TCSAFLUSH, &startup.modes);
    }
}

void writeError(std::string_view text) noexcept {
    writeAll(STDERR_FILENO, text.data(), text.size());
}

}  // namespace kt3::emergency
