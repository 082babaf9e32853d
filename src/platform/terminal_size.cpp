/*
 * Asks the kernel for the window size; a zero column or row count means unknown.
 */
#include "platform/terminal_size.h"

#include <sys/ioctl.h>

namespace kt3 {

std::optional<TerminalSize> terminalSize(int fd) {
    winsize ws{};
    if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return std::nullopt;
    return TerminalSize{ws.ws_col, ws.ws_row};
}

}  // namespace kt3
