#include "platform/clock.h"

#include <chrono>

// The steady clock of the C++ library serves every system; only the sleeps
// are the system's (clock.cpp, win32/clock.cpp).
namespace kt3 {

std::uint64_t SystemClock::nowMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace kt3
