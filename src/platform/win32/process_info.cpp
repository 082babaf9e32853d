#include "platform/process_info.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/win32/wide_text.h"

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

bool writeText(std::FILE* stream, std::string_view text) {
    const intptr_t os = ::_get_osfhandle(::_fileno(stream));
    const HANDLE handle = os == -1 ? nullptr : reinterpret_cast<HANDLE>(os);
    DWORD mode = 0;
    if (handle == nullptr || !::GetConsoleMode(handle, &mode)) {
        // The C runtime's text mode would put a CR before every LF, one more
        // before those of a report's CR LF.
        ::_setmode(::_fileno(stream), _O_BINARY);
        return text.empty() || std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    }
    // What the stream still holds was written before.
    if (std::fflush(stream) != 0) return false;
    // The C runtime cannot be trusted with the console's code page (wine's
    // converts from its locale's): the console takes UTF-16 itself, in
    // pieces its older versions accept, never between the halves of a pair.
    constexpr std::size_t kPiece = 8192;
    const std::wstring wide = win32::widen(text);
    std::wstring_view rest = wide;
    while (!rest.empty()) {
        std::size_t size = std::min(rest.size(), kPiece);
        if (size < rest.size() && IS_HIGH_SURROGATE(rest[size - 1])) --size;
        DWORD written = 0;
        if (!::WriteConsoleW(handle, rest.data(), static_cast<DWORD>(size), &written, nullptr) ||
            written == 0)
            return false;
        rest.remove_prefix(std::min<std::size_t>(written, rest.size()));
    }
    return true;
}

}  // namespace kt3
