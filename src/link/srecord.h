#pragma once
// The lines of the set's link as text: S1 data records built from image bytes
// and received lines read back into their fields. Pure functions, shared by
// the program and the simulated set.
//
// A record is "S1", the count byte (address bytes + data bytes + checksum),
// the 16-bit address high byte first, the data bytes and the checksum, every
// byte as two upper-case hexadecimal digits. The checksum is the one's
// complement of the low 8 bits of the sum of the count, the two address bytes
// and the data bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kt3 {

// Most data bytes a record can carry: the count byte holds data + 3.
inline constexpr std::size_t kMaxRecordData = 252;

// A digit character read as the set's lines are read: c - 48 below ':' and
// c - 55 otherwise, low 8 bits kept. Lower-case letters and other characters
// give wrong values on purpose: the digit reader checks nothing, a line is
// checked whole by wellFormedRecord.
std::uint8_t recordDigitValue(char c);
// Two digit characters, high nibble first, low 8 bits kept.
std::uint8_t recordByte(char high, char low);

std::uint8_t recordChecksum(std::uint8_t count, std::uint16_t address,
                            std::span<const std::uint8_t> data);

// The S1 record for `data` at `address`, without any line end: 2 x size + 10
// characters ("S113AE00" ... "3E" for 16 zero bytes at 0xAE00). The program
// sends it followed by CR. Throws std::invalid_argument for more than
// kMaxRecordData bytes.
std::string dataRecord(std::uint16_t address, std::span<const std::uint8_t> data);

// A received line read field by field as an S1 record, whatever its type: two
// characters of type, then count, address high, address low, count - 3 data
// bytes (none when count is 3 or less) and the checksum. Anything after the
// checksum (the line end) is ignored.
struct ReceivedRecord {
    std::string type;  // the first two characters (fewer on a shorter line)
    std::uint8_t count = 0;
    std::uint16_t address = 0;
    std::vector<std::uint8_t> data;
    std::uint8_t checksum = 0;  // as received
    // The line held every character that the count calls for; an incomplete
    // record's fields are what could be read, the rest 0.
    bool complete = false;

    std::uint8_t computedChecksum() const { return recordChecksum(count, address, data); }
    bool checksumMatches() const { return complete && checksum == computedChecksum(); }
};

ReceivedRecord parseRecord(std::string_view line);

// The line is an S1 record and nothing else: "S1", then upper-case
// hexadecimal digits only, exactly as many as its count calls for (count at
// least 3: the address and the checksum). A line end (LF, a CR before it)
// is allowed after it. A character lost or added anywhere fails this, where
// the checksum alone would let one such line in 256 through.
bool wellFormedRecord(std::string_view line);

}  // namespace kt3
