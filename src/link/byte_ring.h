#pragma once
// The serial link's first-in first-out byte queue: 1000 cells at positions
// 1..1000 of which 999 hold bytes. An index moves on by wrapping from `last`
// to `first` and then stepping by one, so after a reset (head = tail = 1) the
// first byte goes to position 2 and position 1 is only a start value.
//
// The ring never hands out the bytes 00h and FFh: a line noise byte, a
// break or an idle line reads as one of them, and the link's lines are text.
#include <array>
#include <cstdint>
#include <optional>

namespace kt3 {

struct ByteRing {
    static constexpr std::uint16_t kCells = 1000;
    static constexpr std::uint16_t kCapacity = kCells - 1;

    std::array<std::uint8_t, kCells> cells{};  // position p is cells[p - 1]
    std::uint16_t first = 1;
    std::uint16_t last = kCells;
    std::uint16_t head = 1;  // position of the byte taken last
    std::uint16_t tail = 1;  // position of the byte stored last
    // Bytes held. Positions 2..1000 form a cycle of 999, so head and tail
    // alone cannot tell an empty ring from a full one.
    std::uint16_t held = 0;

    bool empty() const { return held == 0; }
    bool full() const { return held == kCapacity; }
};

// first = 1, last = 1000, head = tail = first. (The receive side also
// clears its line flag: see the serial port.)
void resetRing(ByteRing& ring);

// The next byte other than 00h and FFh, or nothing when the ring runs empty;
// the skipped bytes are taken out all the same.
std::optional<std::uint8_t> ringGet(ByteRing& ring);

// True when the byte is among those held (the line feed of a whole line
// waiting, for the receive side).
bool ringHolds(const ByteRing& ring, std::uint8_t byte);

// Stores the byte; a full ring drops it and keeps its contents. Returns true
// when the byte was dropped.
bool ringPut(ByteRing& ring, std::uint8_t byte);

}  // namespace kt3
