#include "platform/terminal.h"

#include <poll.h>

#include <algorithm>
#include <chrono>

namespace kt3 {

Wake Terminal::waitKeyOrInput(int fd, int timeoutMs) {
    constexpr int kSliceMs = 10;
    using std::chrono::steady_clock;
    const auto end = steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        if (keyReady(0)) return Wake::key;
        int slice = kSliceMs;
        if (timeoutMs >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - steady_clock::now())
                    .count();
            if (left <= 0) return Wake::timeout;
            slice = static_cast<int>(std::min<long long>(left, kSliceMs));
        }
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, slice) > 0 && pfd.revents != 0) return Wake::input;
    }
}

}  // namespace kt3
