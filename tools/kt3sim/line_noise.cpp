/*
 * Turns one outgoing line into the pieces to send, in order, each with the pause before it. All
 * noise is drawn from random_, so the same seed and the same lines give the same noise.
 */
#include "kt3sim/line_noise.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kt3::sim {

namespace {

// None has "O" as its third character, so each reads as a negative answer.
constexpr std::array<std::string_view, 5> kJunkLines{{
    "S0ERR",
    "#~*",
    "?",
    "S5NOISE",
    "ktSYS",
}};

constexpr std::array<char, 2> kNoiseBytes{{'\x00', '\xFF'}};

}  // namespace

std::string LineNoise::scatter(std::string text) {
    std::uniform_int_distribution<int> count(0, 3);
    for (int n = count(random_); n > 0; --n) {
        // The range includes the end, so a byte may also land after the LF; it is set anew each
        // time because the text grows.
        std::uniform_int_distribution<std::size_t> where(0, text.size());
        std::uniform_int_distribution<std::size_t> which(0, kNoiseBytes.size() - 1);
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(where(random_)),
                    kNoiseBytes[which(random_)]);
    }
    return text;
}

std::vector<WirePiece> LineNoise::frame(const OutgoingLine& line) {
    std::vector<WirePiece> pieces;
    std::chrono::milliseconds pause = line.pauseBefore;
    if (enabled_ && line.junkTolerated && std::uniform_int_distribution<int>(0, 2)(random_) == 0) {
        std::uniform_int_distribution<std::size_t> which(0, kJunkLines.size() - 1);
        pieces.push_back({scatter(std::string(kJunkLines[which(random_)]) + "\r\n"), pause});
        // The junk took the line's own pause; the real line now waits at least 30 ms: 0 becomes
        // 30, 50 stays 50.
        pause = std::max(pause, kJunkLineGap);
    }
    const std::string bytes = std::string(line.text) + "\r\n";
    pieces.push_back({enabled_ ? scatter(bytes) : bytes, pause});
    return pieces;
}

}  // namespace kt3::sim
