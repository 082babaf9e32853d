#pragma once
// How the set's lines go onto the wire: the text and CR LF, and with
// --garbage the noise of a bad line: bytes 00h and FFh scattered through the
// lines (the program's ring never hands them out) and now and then a junk
// line where the program just waits for the next one.
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kt3sim/radio_set.h"

namespace kt3::sim {

// A junk line must be over before the real one follows: the program takes
// one line per line feed it has seen, so two lines arriving together count
// as one.
inline constexpr std::chrono::milliseconds kJunkLineGap{30};

struct WirePiece {
    std::string bytes;
    std::chrono::milliseconds pauseBefore{0};
};

class LineNoise {
  public:
    LineNoise(bool enabled, std::uint32_t seed) : enabled_(enabled), random_(seed) {}

    std::vector<WirePiece> frame(const OutgoingLine& line);

  private:
    std::string scatter(std::string text);

    bool enabled_;
    std::mt19937 random_;
};

}  // namespace kt3::sim
