/*
 * Gives each byte the moment it has fully crossed the wire, queued behind the one before; carry
 * must therefore be called per byte, in order. At 9600 baud a byte takes 1,041,666 ns.
 */
#include "kt3sim/wire_timing.h"

#include <algorithm>

namespace kt3::sim {

namespace {
constexpr long long kBitsPerByte = 10;  // start bit, 8 data bits, stop bit
}

WireTiming::WireTiming(unsigned baud)
    : byteTime_(baud == 0 ? std::chrono::nanoseconds{0}
                          : std::chrono::nanoseconds{kBitsPerByte * 1'000'000'000LL / baud}) {}

SimClock::time_point WireTiming::carry(SimClock::time_point from, std::chrono::nanoseconds pause) {
    const SimClock::time_point start = std::max(from, freeAt_) + pause;
    freeAt_ = start + byteTime_;
    return freeAt_;
}

}  // namespace kt3::sim
