#include "platform/terminal.h"

#include <algorithm>
#include <chrono>

// The slices are the same on every system; only the wait in each is the
// system's (terminal.cpp, win32/terminal.cpp).
namespace kt3 {

Wake waitKeyOrInputInSlices(Terminal& keyboard, int timeoutMs,
                            const std::function<bool(int sliceMs)>& waitInput) {
    constexpr int kSliceMs = 10;
    using std::chrono::steady_clock;
    const auto end = steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        if (keyboard.keyReady(0)) return Wake::key;
        int slice = kSliceMs;
        if (timeoutMs >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - steady_clock::now())
                    .count();
            if (left <= 0) return Wake::timeout;
            slice = static_cast<int>(std::min<long long>(left, kSliceMs));
        }
        if (waitInput(slice)) return Wake::input;
    }
}

}  // namespace kt3
