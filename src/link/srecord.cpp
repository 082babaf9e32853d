/*
 * Converts between image bytes and the hexadecimal text of S1 records. dataRecord writes a record
 * with its checksum; for a received line, wellFormedRecord checks characters and length,
 * parseRecord fills the fields, and the record's own checksumMatches settles the sum. That order
 * matters, because parseRecord takes wrong digits without complaint.
 */
#include "link/srecord.h"

#include <stdexcept>

namespace kt3 {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

void appendByte(std::string& text, std::uint8_t b) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
}

// Reads two-character bytes from a line, remembering whether it ran short.
class FieldReader {
  public:
    explicit FieldReader(std::string_view line) : line_(line) {}

    // Once short, the position stays at the end, so every later read also gives 0 and ranShort
    // stays true; one check after the last read covers them all.
    std::uint8_t byte() {
        if (pos_ + 2 > line_.size()) {
            pos_ = line_.size();
            short_ = true;
            return 0;
        }
        std::uint8_t b = recordByte(line_[pos_], line_[pos_ + 1]);
        pos_ += 2;
        return b;
    }
    bool ranShort() const { return short_; }

  private:
    std::string_view line_;
    std::size_t pos_ = 2;  // after the type
    bool short_ = false;
};

}  // namespace

std::uint8_t recordDigitValue(char c) {
    // Arithmetic on the unsigned byte, as the set's lines are bytes.
    const auto u = static_cast<unsigned>(static_cast<unsigned char>(c));
    // '9' is 57 and gives 9, 'A' is 65 and gives 10; 'a' is 97 and gives 42, more than a nibble
    // holds.
    return static_cast<std::uint8_t>(u < ':' ? u - 48 : u - 55);
}

std::uint8_t recordByte(char high, char low) {
    return static_cast<std::uint8_t>(recordDigitValue(high) * 16u + recordDigitValue(low));
}

std::uint8_t recordChecksum(std::uint8_t count, std::uint16_t address,
                            std::span<const std::uint8_t> data) {
    unsigned sum = count + (address >> 8) + (address & 0xFFu);
    for (std::uint8_t b : data) sum += b;
    // For 16 zero bytes at 0xAE00 the sum is 0x13 + 0xAE + 0x00 = 0xC1, and its complement kept to
    // 8 bits is 0x3E.
    return static_cast<std::uint8_t>(~sum);
}

std::string dataRecord(std::uint16_t address, std::span<const std::uint8_t> data) {
    if (data.size() > kMaxRecordData) throw std::invalid_argument("S1 record too long");
    const auto count = static_cast<std::uint8_t>(data.size() + 3);
    std::string text = "S1";
    text.reserve(2 * data.size() + 11);
    appendByte(text, count);
    appendByte(text, static_cast<std::uint8_t>(address >> 8));
    appendByte(text, static_cast<std::uint8_t>(address & 0xFF));
    for (std::uint8_t b : data) appendByte(text, b);
    appendByte(text, recordChecksum(count, address, data));
    return text;
}

bool wellFormedRecord(std::string_view line) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.starts_with("S1") || line.size() < 10) return false;
    const auto upperHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    for (char c : line.substr(2))
        if (!upperHex(c)) return false;
    const std::uint8_t count = recordByte(line[2], line[3]);
    // Four characters of type and count, then two per counted byte: count 0x13 is 19, so 4 + 38 =
    // 42 characters.
    return count >= 3 && line.size() == 4 + 2 * std::size_t{count};
}

ReceivedRecord parseRecord(std::string_view line) {
    ReceivedRecord r;
    r.type = std::string(line.substr(0, 2));
    if (line.size() < 2) return r;
    FieldReader in(line);
    r.count = in.byte();
    const std::uint8_t high = in.byte();
    const std::uint8_t low = in.byte();
    r.address = static_cast<std::uint16_t>(high << 8 | low);
    const int dataBytes = r.count > 3 ? r.count - 3 : 0;
    for (int i = 0; i < dataBytes; ++i) {
        const std::uint8_t b = in.byte();
        // The 0 returned for a missing byte must not be stored as data.
        if (in.ranShort()) break;
        r.data.push_back(b);
    }
    r.checksum = in.byte();
    r.complete = !in.ranShort();
    if (!r.complete) r.checksum = 0;
    return r;
}

}  // namespace kt3
