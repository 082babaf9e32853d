/*
 * Moves bytes through a circular buffer: tail steps before a store, head before a take, and held
 * alone tells empty from full.
 */
#include "link/byte_ring.h"

namespace kt3 {
namespace {

void advance(const ByteRing& ring, std::uint16_t& index) {
    // From 1000 the index goes to 1 and straight on to 2, so position 1 never receives a byte.
    if (index == ring.last) index = ring.first;
    ++index;
}

}  // namespace

void resetRing(ByteRing& ring) {
    ring.first = 1;
    ring.last = ByteRing::kCells;
    ring.head = ring.tail = ring.first;
    ring.held = 0;
}

std::optional<std::uint8_t> ringGet(ByteRing& ring) {
    while (ring.held > 0) {
        advance(ring, ring.head);
        --ring.held;
        const std::uint8_t b = ring.cells[ring.head - 1];
        if (b != 0x00 && b != 0xFF) return b;
    }
    return std::nullopt;
}

bool ringHolds(const ByteRing& ring, std::uint8_t byte) {
    // The search walks a copy of head, so nothing is taken out.
    std::uint16_t index = ring.head;
    for (std::uint16_t n = 0; n < ring.held; ++n) {
        advance(ring, index);
        if (ring.cells[index - 1] == byte) return true;
    }
    return false;
}

bool ringPut(ByteRing& ring, std::uint8_t byte) {
    if (ring.full()) return true;
    advance(ring, ring.tail);
    ring.cells[ring.tail - 1] = byte;
    ++ring.held;
    return false;
}

}  // namespace kt3
