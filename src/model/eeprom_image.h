#pragma once
// The set's configuration EEPROM as one byte-exact image: addresses 0xAE00 to
// 0xB7FF. It is what goes into a .KT3 file, over the serial link and into the
// printed report; the working Settings are decoded from it and encoded back.
//
// Every accessor takes an EEPROM address. An address outside the image is a
// programming error and throws std::out_of_range: nothing is ever read or
// written beside the 2560 bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kt3 {

inline constexpr std::size_t kImageFirstAddress = 0xAE00;
inline constexpr std::size_t kImageLastAddress = 0xB7FF;
inline constexpr std::size_t kImageSize = kImageLastAddress - kImageFirstAddress + 1;  // 2560

// Which half of a byte a nibble is: bits 7-4 or bits 3-0.
enum class Half : std::uint8_t { hi, lo };

class EepromImage {
  public:
    // A fresh image holds zeros, as the program's memory did at start.
    EepromImage() = default;

    static constexpr bool contains(std::size_t address) {
        return address >= kImageFirstAddress && address <= kImageLastAddress;
    }

    std::uint8_t byte(std::size_t address) const { return bytes_[index(address)]; }
    void setByte(std::size_t address, std::uint8_t value) { bytes_[index(address)] = value; }

    // Bit 0 is the least significant; `bit` must be 0..7.
    bool bit(std::size_t address, unsigned bit) const;
    void setBit(std::size_t address, unsigned bit, bool value);

    std::uint8_t nibble(std::size_t address, Half half) const;
    // A value above 15 is stored as 15; the other half is kept.
    void setNibble(std::size_t address, Half half, unsigned value);

    // 16-bit values are stored big-endian: high byte at `address`.
    std::uint16_t word(std::size_t address) const;
    void setWord(std::size_t address, std::uint16_t value);

    // The 2560 bytes in address order (byte 0 is 0xAE00), for the file, link
    // and report code that walks the whole image.
    std::span<std::uint8_t, kImageSize> bytes() { return bytes_; }
    std::span<const std::uint8_t, kImageSize> bytes() const { return bytes_; }

    void fill(std::uint8_t value) { bytes_.fill(value); }

    friend bool operator==(const EepromImage&, const EepromImage&) = default;

  private:
    static std::size_t index(std::size_t address);

    std::array<std::uint8_t, kImageSize> bytes_{};
};

}  // namespace kt3
