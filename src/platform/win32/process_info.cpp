#include "platform/process_info.h"

#include <windows.h>

#include <string>

namespace kt3 {

namespace {

// A console, as isatty() tells a terminal on the POSIX side: a file or a
// pipe has no console mode.
bool isConsole(DWORD which) {
    const HANDLE handle = ::GetStdHandle(which);
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

}  // namespace

std::filesystem::path executablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (size == 0) return {};
        if (size < path.size()) {
            path.resize(size);
            return std::filesystem::path(path);
        }
        path.resize(path.size() * 2);  // cut short: a longer path
    }
}

bool standardOutputIsTerminal() {
    return isConsole(STD_OUTPUT_HANDLE);
}

bool standardErrorIsTerminal() {
    return isConsole(STD_ERROR_HANDLE);
}

}  // namespace kt3
