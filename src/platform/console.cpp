#include "platform/console.h"

#include <malloc.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace kt3 {

std::uint64_t freeMemoryBytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const std::uint64_t total = pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) *
                                                                static_cast<std::uint64_t>(pageSize)
                                                          : 0;
    const struct mallinfo2 heap = ::mallinfo2();
    const std::uint64_t used = heap.uordblks + heap.hblkhd;
    return total > used ? total - used : 0;
}

void waitForKeyOnConsole() {
    if (!::isatty(STDIN_FILENO)) return;
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    if (::poll(&pfd, 1, -1) > 0 && (pfd.revents & POLLIN)) {
        char buf[64];
        (void)::read(STDIN_FILENO, buf, sizeof buf);  // a key's whole sequence
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace kt3
