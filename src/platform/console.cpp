#include "platform/console.h"

#include <malloc.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/emergency_restore.h"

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
    // The program's handlers are still in place: a resize of the window or
    // a return from a stop interrupts the wait, which is for a key. Back from
    // a stop, the terminal has the modes the shell gave it meanwhile.
    int ready = 0;
    for (;;) {
        ready = ::poll(&pfd, 1, -1);
        if (ready >= 0 || errno != EINTR) break;
        if (emergency::inForeground(STDIN_FILENO)) ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    if (ready > 0 && (pfd.revents & POLLIN)) {
        char buf[64];
        (void)::read(STDIN_FILENO, buf, sizeof buf);  // a key's whole sequence
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace kt3
