#pragma once
// The keys of the random soak: a seeded stream of key presses, weighted
// towards the keys that move through the menus (arrows, Enter, Esc, the bar's
// letters, F1, digits, letters, Tab, Backspace), each after a pause such as
// a hand leaves between keys, now and then none (typed ahead) or a long
// one. The same seed gives the same stream on every build.
#include <cstdint>
#include <random>
#include <string>

namespace kt3::soak {

struct Press {
    int key = 0;      // as a terminal delivers it: a CP437 code or kExtendedKey + scan code
    int pauseMs = 0;  // before it
};

class KeyStream {
  public:
    explicit KeyStream(std::uint32_t seed) : random_(seed) {}
    Press next();

  private:
    // 0..n-1; the standard distributions differ between libraries.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }
    std::uint32_t between(std::uint32_t from, std::uint32_t to) {
        return from + below(to - from + 1);
    }

    std::mt19937 random_;
};

// "Enter", "F1", "'a'", "0xE9": for the report of a failure.
std::string keyName(int key);

}  // namespace kt3::soak
