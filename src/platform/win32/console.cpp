#include "platform/console.h"

#include <windows.h>
// psapi.h after windows.h, which it needs.
#include <psapi.h>

#include <array>

namespace kt3 {

// Physical memory less what the process has taken for itself (its private
// bytes: the heap, and the rest it allocated).
std::uint64_t freeMemoryBytes() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status)) return 0;
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    std::uint64_t used = 0;
    if (::GetProcessMemoryInfo(::GetCurrentProcess(),
                               reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                               sizeof counters))
        used = counters.PrivateUsage;
    return status.ullTotalPhys > used ? status.ullTotalPhys - used : 0;
}

namespace {

// A key as a person presses one: going down, and not a lone Shift, Ctrl,
// Alt or lock key.
bool isKeyPress(const INPUT_RECORD& event) {
    if (event.EventType != KEY_EVENT || !event.Event.KeyEvent.bKeyDown) return false;
    switch (event.Event.KeyEvent.wVirtualKeyCode) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
        case VK_LWIN:
        case VK_RWIN:
            return false;
        default:
            return true;
    }
}

}  // namespace

void waitForKeyOnConsole() {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD saved = 0;
    if (input == nullptr || input == INVALID_HANDLE_VALUE || !::GetConsoleMode(input, &saved))
        return;
    ::SetConsoleMode(input, ENABLE_PROCESSED_INPUT);
    for (bool pressed = false; !pressed;) {
        std::array<INPUT_RECORD, 16> events{};
        DWORD read = 0;
        if (!::ReadConsoleInputW(input, events.data(), static_cast<DWORD>(events.size()), &read))
            break;  // the console is gone
        for (DWORD i = 0; i < read; ++i) pressed = pressed || isKeyPress(events[i]);
    }
    ::SetConsoleMode(input, saved);
}

}  // namespace kt3
