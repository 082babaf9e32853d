// The set's lines on the wire, clean and with --garbage.
#include "kt3sim/line_noise.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kt3::sim {
namespace {

using namespace std::chrono_literals;

// Checks how a reply line is framed for the wire, with and without added noise. The helper drops
// 00h and FFh, the two byte values that count as noise, and what remains must be the line itself
// plus CR LF. A frame is one piece or, where junk is tolerated, a junk line followed by the real
// one, so the real line is always the last piece.
std::string withoutNoise(std::string bytes) {
    std::erase_if(bytes, [](char c) { return c == '\0' || c == '\xFF'; });
    return bytes;
}

TEST(LineNoise, CleanLinesEndInCrLf) {
    LineNoise noise(false, 1);
    const auto pieces = noise.frame({"S0OK", 50ms, true});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].bytes, "S0OK\r\n");
    EXPECT_EQ(pieces[0].pauseBefore, 50ms);
}

TEST(LineNoise, GarbageNeverChangesWhatTheProgramReads) {
    LineNoise noise(true, 42);
    int junkLines = 0;
    int noisyLines = 0;
    for (int i = 0; i < 300; ++i) {
        // Even rounds allow a junk line and odd rounds forbid it, so both cases get 150 frames.
        const bool tolerated = i % 2 == 0;
        const auto pieces = noise.frame({"S113AE00" + std::to_string(i), 0ms, tolerated});
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(withoutNoise(pieces.back().bytes), "S113AE00" + std::to_string(i) + "\r\n");
        if (pieces.back().bytes.size() > withoutNoise(pieces.back().bytes).size()) ++noisyLines;
        if (pieces.size() == 1) continue;
        ++junkLines;
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_TRUE(tolerated) << "junk only where the program waits on";
        const std::string junk = withoutNoise(pieces[0].bytes);
        EXPECT_TRUE(junk.ends_with("\r\n"));
        // "S0OK" has its O at index 2, where "S0NOOK" has an N. The size test comes first because
        // a junk line may be a bare CR LF.
        EXPECT_FALSE(junk.size() > 2 && junk[2] == 'O') << "a junk line must read as negative";
        EXPECT_GE(pieces[1].pauseBefore, kJunkLineGap);
    }
    // These floors prove that noise was really produced; without them the loop would also pass on
    // clean output.
    EXPECT_GT(junkLines, 10);
    EXPECT_GT(noisyLines, 100);
}

}  // namespace
}  // namespace kt3::sim
