#include "platform/emergency_restore.h"

#include <io.h>

#include <algorithm>
#include <array>
#include <atomic>

#include "platform/win32/console_restore.h"

namespace kt3::emergency {

namespace {

// Filled before the flag that publishes it is set, read only after the flag
// is seen, as on the POSIX side: the control handler runs on a thread of
// its own.
struct Console {
    HANDLE input = nullptr;
    DWORD inputMode = 0;
    HANDLE original = nullptr;
};

struct Startup {
    HANDLE input = nullptr;
    DWORD mode = 0;
};

enum SlotState : int { slotFree, slotFilling, slotArmed };

struct PortSlot {
    std::atomic<int> state{slotFree};
    std::atomic<HANDLE> port{nullptr};
    DCB settings{};
};

std::array<PortSlot, kSerialSlots> portSlots;
Console console;
Startup startup;
std::atomic<bool> screenUp{false};
std::atomic<bool> startupKnown{false};
std::atomic<bool> suspended{false};

HANDLE handleOf(int fd) {
    const intptr_t h = ::_get_osfhandle(fd);
    return h == -1 ? nullptr : reinterpret_cast<HANDLE>(h);
}

void writeBytes(HANDLE out, const char* data, std::size_t size) noexcept {
    while (size > 0) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(size, 4096));
        if (!::WriteFile(out, data, chunk, &written, nullptr) || written == 0) return;
        data += written;
        size -= written;
    }
}

// A console shows the text in its own code page; it is given the UTF-16
// form, converted piece by piece in a fixed buffer (no allocation on the
// way out). A piece never splits a character: it ends before a byte that
// continues one.
void writeToConsole(HANDLE out, std::string_view text) noexcept {
    constexpr std::size_t kPiece = 256;
    std::array<wchar_t, kPiece> wide{};
    while (!text.empty()) {
        std::size_t size = std::min(text.size(), kPiece);
        while (size < text.size() && size > 1 &&
               (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
            --size;
        const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(size),
                                            wide.data(), static_cast<int>(wide.size()));
        DWORD written = 0;
        if (n > 0) ::WriteConsoleW(out, wide.data(), static_cast<DWORD>(n), &written, nullptr);
        text.remove_prefix(size);
    }
}

}  // namespace

// A Windows console has no background process groups.
bool inForeground(int) noexcept {
    return true;
}

void rememberStartupModes(int fd) {
    startupKnown = false;
    startup.input = handleOf(fd);
    if (startup.input == nullptr || !::GetConsoleMode(startup.input, &startup.mode)) return;
    startupKnown = true;
}

// The POSIX form, for a terminal with termios modes: there is none here,
// the console terminal calls consoleShown().
void screenShown(int, const termios&, int, std::string_view, int) {}

void consoleShown(HANDLE input, DWORD inputMode, HANDLE original) noexcept {
    screenUp = false;
    console.input = input;
    console.inputMode = inputMode;
    console.original = original;
    screenUp = true;
}

void screenReleased() {
    screenUp = false;
}

// Windows stops no program from its console (there is no Ctrl-Z): these
// keep the POSIX side's meaning without ever being called by the console
// terminal.
void suspendScreen() noexcept {
    if (!screenUp || suspended.exchange(true)) return;
    if (console.original != nullptr) ::SetConsoleActiveScreenBuffer(console.original);
    ::SetConsoleMode(console.input, console.inputMode);
}

bool screenSuspended() noexcept {
    return suspended;
}

void screenResumed() {
    suspended = false;
}

void restoreScreen() noexcept {
    if (suspended || !screenUp.exchange(false)) return;
    if (console.original != nullptr) ::SetConsoleActiveScreenBuffer(console.original);
    ::SetConsoleMode(console.input, console.inputMode);
}

void restoreTerminal() noexcept {
    restoreSerialDevices();
    if (screenUp) {
        restoreScreen();
    } else if (startupKnown) {
        ::SetConsoleMode(startup.input, startup.mode);
    }
}

// Descriptors with termios modes are the POSIX side's; the COM ports are
// armed with armPortRestore().
void armSerialRestore(int, const termios&) noexcept {}
void disarmSerialRestore(int) noexcept {}

void armPortRestore(HANDLE port, const DCB& saved) noexcept {
    if (port == nullptr || port == INVALID_HANDLE_VALUE) return;
    disarmPortRestore(port);
    for (PortSlot& slot : portSlots) {
        int expected = slotFree;
        if (!slot.state.compare_exchange_strong(expected, slotFilling)) continue;
        slot.port = port;
        slot.settings = saved;
        slot.state = slotArmed;
        return;
    }
}

void disarmPortRestore(HANDLE port) noexcept {
    for (PortSlot& slot : portSlots) {
        if (slot.port != port) continue;
        int expected = slotArmed;
        if (slot.state.compare_exchange_strong(expected, slotFilling)) {
            slot.port = nullptr;
            slot.state = slotFree;
        }
    }
}

void restoreSerialDevices() noexcept {
    for (PortSlot& slot : portSlots) {
        int expected = slotArmed;
        if (!slot.state.compare_exchange_strong(expected, slotFilling)) continue;
        DCB settings = slot.settings;
        ::SetCommState(slot.port, &settings);
        slot.port = nullptr;
        slot.state = slotFree;
    }
}

void writeError(std::string_view text) noexcept {
    const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE) return;
    DWORD mode = 0;
    if (::GetConsoleMode(err, &mode))
        writeToConsole(err, text);
    else
        writeBytes(err, text.data(), text.size());
}

}  // namespace kt3::emergency
