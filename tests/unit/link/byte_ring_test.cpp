// The link's byte queue: capacity, order, wrap-around and the skipped bytes.
#include "link/byte_ring.h"

#include <gtest/gtest.h>

#include <vector>

namespace kt3 {
namespace {

std::vector<std::uint8_t> drain(ByteRing& ring) {
    std::vector<std::uint8_t> out;
    while (auto b = ringGet(ring)) out.push_back(*b);
    return out;
}

TEST(ByteRing, HoldsNineHundredNinetyNineBytesAndDropsTheNext) {
    ByteRing ring;
    resetRing(ring);
    EXPECT_FALSE(ringGet(ring).has_value());
    for (int i = 0; i < 999; ++i)
        EXPECT_FALSE(ringPut(ring, static_cast<std::uint8_t>(1 + i % 250)));
    EXPECT_TRUE(ring.full());
    EXPECT_EQ(ring.tail, 1000);        // the first byte went to position 2
    EXPECT_TRUE(ringPut(ring, 0x41));  // the 1000th is dropped
    const auto out = drain(ring);
    ASSERT_EQ(out.size(), 999u);
    for (int i = 0; i < 999; ++i) EXPECT_EQ(out[i], 1 + i % 250) << i;
    EXPECT_EQ(ring.head, ring.tail);
}

TEST(ByteRing, StaysFirstInFirstOutAcrossManyWraps) {
    // Interleaved puts and gets walk the indices round the cycle several
    // times, with the ring full at the turning points.
    ByteRing ring;
    resetRing(ring);
    unsigned next = 0, expected = 0;
    for (int round = 0; round < 7; ++round) {
        while (!ringPut(ring, static_cast<std::uint8_t>(1 + next % 200))) ++next;
        ASSERT_TRUE(ring.full());
        for (int i = 0; i < 400; ++i) {
            auto b = ringGet(ring);
            ASSERT_TRUE(b.has_value());
            ASSERT_EQ(*b, 1 + expected++ % 200);
        }
    }
    for (auto b : drain(ring)) ASSERT_EQ(b, 1 + expected++ % 200);
    EXPECT_EQ(expected, next);
    EXPECT_TRUE(ring.empty());
}

TEST(ByteRing, NeverHandsOutZeroOrFF) {
    ByteRing ring;
    resetRing(ring);
    for (std::uint8_t b : {0x00, 0x53, 0xFF, 0xFF, 0x31, 0x00}) ringPut(ring, b);
    EXPECT_EQ(drain(ring), (std::vector<std::uint8_t>{0x53, 0x31}));
    EXPECT_TRUE(ring.empty());  // the trailing 00h went out with the last take

    ringPut(ring, 0xFF);
    EXPECT_FALSE(ringGet(ring).has_value());
    EXPECT_TRUE(ring.empty());
}

TEST(ByteRing, ResetEmptiesAndRestartsAtPositionTwo) {
    ByteRing ring;
    for (int i = 0; i < 10; ++i) ringPut(ring, 0x30);
    resetRing(ring);
    EXPECT_TRUE(ring.empty());
    EXPECT_EQ(ring.head, 1);
    EXPECT_EQ(ring.tail, 1);
    ringPut(ring, 0x0A);
    EXPECT_EQ(ring.tail, 2);
    EXPECT_EQ(ring.cells[1], 0x0A);
}

}  // namespace
}  // namespace kt3
