#pragma once
// The time a serial wire takes: at B bit/s, 8N1 puts 10 bits on the line for
// each byte (about 1.04 ms at 9600). One WireTiming per direction, so that
// the set answers a line only once it could have arrived whole and the
// program gets the set's bytes no faster than a real line gives them.
#include <chrono>

#include "kt3sim/radio_set.h"

namespace kt3::sim {

class WireTiming {
  public:
    // baud 0: no wire time at all, every byte passes the moment it is sent.
    explicit WireTiming(unsigned baud);

    // The moment a byte that is handed to the wire at `from`, after a silence
    // of `pause` once the wire is free, has been fully carried across.
    SimClock::time_point carry(SimClock::time_point from, std::chrono::nanoseconds pause = {});

    std::chrono::nanoseconds byteTime() const { return byteTime_; }

  private:
    std::chrono::nanoseconds byteTime_;
    SimClock::time_point freeAt_{};
};

}  // namespace kt3::sim
