#include "platform/terminal_size.h"

#include <io.h>
#include <windows.h>

#include <cstdint>

namespace kt3 {

// The window of the console screen buffer that fd stands for: its visible
// part, which is what the program's 80 x 25 cells must fit in.
std::optional<TerminalSize> terminalSize(int fd) {
    const intptr_t handle = ::_get_osfhandle(fd);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (handle == -1 || !::GetConsoleScreenBufferInfo(reinterpret_cast<HANDLE>(handle), &info))
        return std::nullopt;
    return TerminalSize{info.srWindow.Right - info.srWindow.Left + 1,
                        info.srWindow.Bottom - info.srWindow.Top + 1};
}

}  // namespace kt3
