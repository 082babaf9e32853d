/*
 * Gives bit, nibble and word access on top of single bytes. Each access ends in index(), which
 * checks the address before the array is touched. Bit and nibble writes read the whole byte,
 * change their part and store it back, so neighbouring settings in that byte survive.
 */
#include "model/eeprom_image.h"

#include <stdexcept>
#include <string>

namespace kt3 {

std::size_t EepromImage::index(std::size_t address) {
    if (!contains(address))
        throw std::out_of_range("EEPROM address outside the image: " + std::to_string(address));
    // 0xAE00 gives 0 and 0xB7FF gives 2559.
    return address - kImageFirstAddress;
}

bool EepromImage::bit(std::size_t address, unsigned bit) const {
    if (bit > 7) throw std::out_of_range("bit number above 7");
    return ((byte(address) >> bit) & 1U) != 0;
}

void EepromImage::setBit(std::size_t address, unsigned bit, bool value) {
    // Without this check, bit 8 would give a mask cut to 0 and the write would silently change
    // nothing.
    if (bit > 7) throw std::out_of_range("bit number above 7");
    const auto mask = static_cast<std::uint8_t>(1U << bit);
    const std::uint8_t old = byte(address);
    setByte(address, static_cast<std::uint8_t>(value ? (old | mask) : (old & ~mask)));
}

std::uint8_t EepromImage::nibble(std::size_t address, Half half) const {
    const std::uint8_t b = byte(address);
    return static_cast<std::uint8_t>(half == Half::hi ? (b >> 4) : (b & 0x0F));
}

void EepromImage::setNibble(std::size_t address, Half half, unsigned value) {
    const unsigned v = value > 15 ? 15 : value;
    const std::uint8_t old = byte(address);
    // Writing 3 to the high half of 0xA7 gives 0x37.
    setByte(address, static_cast<std::uint8_t>(half == Half::hi ? ((old & 0x0F) | (v << 4))
                                                                : ((old & 0xF0) | v)));
}

std::uint16_t EepromImage::word(std::size_t address) const {
    const std::uint8_t high = byte(address);
    // At the last address the second read throws, so a word must start at 0xB7FE or below.
    return static_cast<std::uint16_t>((high << 8) | byte(address + 1));
}

void EepromImage::setWord(std::size_t address, std::uint16_t value) {
    // Check both ends first so that a word straddling the end writes nothing.
    index(address + 1);
    // An address one below the image passes the check above but throws here, before anything is
    // stored.
    setByte(address, static_cast<std::uint8_t>(value >> 8));
    setByte(address + 1, static_cast<std::uint8_t>(value & 0xFF));
}

}  // namespace kt3
