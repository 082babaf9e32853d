#include "platform/emergency_restore.h"

#include <limits.h>
#include <linux/kd.h>
#include <signal.h>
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

// A slot is free, being filled, or armed; only an armed slot is used, and it
// is taken back (armed -> free) by whoever gets there first.
enum SlotState : int { slotFree, slotFilling, slotArmed };

struct SerialSlot {
    std::atomic<int> state{slotFree};
    std::atomic<int> fd{-1};
    termios modes{};
};

std::array<SerialSlot, kSerialSlots> serialSlots;

struct UnfinishedFile {
    std::atomic<int> state{slotFree};
    std::array<char, PATH_MAX> path{};
};

UnfinishedFile unfinished;

Screen screen;
Startup startup;
std::atomic<bool> screenUp{false};
std::atomic<bool> suspended{false};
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

// SIGTTOU held for the life of the object when the process is in the
// background: writes then go through even with TOSTOP set.
class BackgroundWrites {
  public:
    explicit BackgroundWrites(bool background) noexcept : held_(background) {
        if (!held_) return;
        sigset_t ttou;
        ::sigemptyset(&ttou);
        ::sigaddset(&ttou, SIGTTOU);
        ::sigprocmask(SIG_BLOCK, &ttou, &previous_);
    }
    ~BackgroundWrites() {
        if (held_) ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
    }
    BackgroundWrites(const BackgroundWrites&) = delete;
    BackgroundWrites& operator=(const BackgroundWrites&) = delete;

  private:
    bool held_;
    sigset_t previous_{};
};

// Writes the reset bytes, and gives the modes back in the foreground.
void giveScreenBack(int tcsetattrAction) noexcept {
    if (screen.speakerFd >= 0) ::ioctl(screen.speakerFd, KIOCSOUND, 0);
    const bool foreground = inForeground(screen.inFd);
    const BackgroundWrites writes(!foreground);
    writeAll(screen.outFd, screen.reset.data(), screen.resetSize);
    if (foreground) ::tcsetattr(screen.inFd, tcsetattrAction, &screen.modes);
}

}  // namespace

bool inForeground(int fd) noexcept {
    const pid_t owner = ::tcgetpgrp(fd);
    return owner < 0 || owner == ::getpgrp();
}

void rememberStartupModes(int fd) {
    startupKnown = false;
    if (::tcgetattr(fd, &startup.modes) != 0) return;
    startup.fd = fd;
    startupKnown = true;
}

void screenShown(int inFd, const termios& modes, int outFd, std::string_view reset, int speakerFd) {
    screenUp = false;
    suspended = false;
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
    suspended = false;
}

void suspendScreen() noexcept {
    if (!screenUp || suspended || !inForeground(screen.inFd)) return;
    // TCSADRAIN: what the user typed before Ctrl-Z goes to the shell.
    giveScreenBack(TCSADRAIN);
    suspended = true;
}

bool screenSuspended() noexcept {
    return suspended;
}

void screenResumed() {
    suspended = false;
}

void restoreScreen() noexcept {
    // Disarmed only once the last byte is written: a second signal during
    // this one's restore, or during the ordinary one, must find it still to
    // be done.
    if (!screenUp) return;
    if (!suspended) giveScreenBack(TCSAFLUSH);
    screenUp = false;
}

void restoreTerminal() noexcept {
    restoreSerialDevices();
    if (screenUp) {
        restoreScreen();
    } else if (startupKnown && inForeground(startup.fd)) {
        ::tcsetattr(startup.fd, TCSAFLUSH, &startup.modes);
    }
}

void armSerialRestore(int fd, const termios& saved) noexcept {
    if (fd < 0) return;
    disarmSerialRestore(fd);
    for (SerialSlot& slot : serialSlots) {
        int expected = slotFree;
        if (!slot.state.compare_exchange_strong(expected, slotFilling)) continue;
        slot.fd = fd;
        slot.modes = saved;
        slot.state = slotArmed;
        return;
    }
}

void disarmSerialRestore(int fd) noexcept {
    for (SerialSlot& slot : serialSlots) {
        if (slot.fd != fd) continue;
        int expected = slotArmed;
        if (slot.state.compare_exchange_strong(expected, slotFilling)) {
            slot.fd = -1;
            slot.state = slotFree;
        }
    }
}

void restoreSerialDevices() noexcept {
    for (SerialSlot& slot : serialSlots) {
        int expected = slotArmed;
        if (!slot.state.compare_exchange_strong(expected, slotFilling)) continue;
        ::tcsetattr(slot.fd, TCSANOW, &slot.modes);
        slot.fd = -1;
        slot.state = slotFree;
    }
}

void noteUnfinishedFile(std::string_view path) noexcept {
    if (path.size() >= unfinished.path.size()) return;
    int expected = slotFree;
    if (!unfinished.state.compare_exchange_strong(expected, slotFilling)) return;
    std::copy_n(path.begin(), path.size(), unfinished.path.begin());
    unfinished.path[path.size()] = '\0';
    unfinished.state = slotArmed;
}

void unfinishedFileDone() noexcept {
    int expected = slotArmed;
    if (unfinished.state.compare_exchange_strong(expected, slotFilling))
        unfinished.state = slotFree;
}

void removeUnfinishedFile() noexcept {
    int expected = slotArmed;
    if (!unfinished.state.compare_exchange_strong(expected, slotFilling)) return;
    // Renamed already, the name is gone: nothing is removed then.
    ::unlink(unfinished.path.data());
    unfinished.state = slotFree;
}

void writeError(std::string_view text) noexcept {
    writeAll(STDERR_FILENO, text.data(), text.size());
}

}  // namespace kt3::emergency
