#pragma once
// The numbers of a .KT3 configuration file: one byte of the EEPROM image per
// line, from 0xAE00 on, as DOS text (CR LF; LF or CR alone are line ends
// too, as other systems' editors leave them).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/eeprom_image.h"

namespace kt3 {

// What the bytes after the last number of a short file become.
enum class MissingNumbers {
    readAsZero,    // the default file at start-up: the image is exactly the file
    keepPrevious,  // a loaded file: the image keeps its bytes beyond the file
};

struct ConfigNumbersResult {
    std::size_t numbersRead = 0;  // bytes stored from the file, at most 2560
    std::size_t badLine = 0;      // 1-based line that holds no number; 0 = none
    bool ok() const { return badLine == 0; }
};

// Reads up to 2560 numbers into the image. Before a number, blanks, tabs and
// line ends are skipped, so empty lines take no address; a number is an
// optional sign and decimal digits, or hexadecimal digits after "$", ended
// by a blank or the line's end; its low 8 bits are stored (256 gives 0, -1
// gives 255) and the rest of its line is ignored. The text ends at its end or
// at a DOS end-of-file mark (Ctrl-Z); what follows the 2560th number is not
// read.
//
// A line whose first word is not a number stops the reading with its line
// number and leaves the image exactly as it was.
ConfigNumbersResult readConfigNumbers(std::string_view text, EepromImage& image,
                                      MissingNumbers missing);

// The numbers of a text read the same way into `into`, up to its size. A
// line that holds no number stops the reading there, with the numbers
// before it stored; nothing after the last number read is touched.
ConfigNumbersResult readNumbers(std::string_view text, std::span<std::uint8_t> into);

}  // namespace kt3
