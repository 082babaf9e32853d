#pragma once
// The configuration report as the printer receives it: CP437 text with
// CR LF line ends, three pages each ended by a form feed. Built from the
// image and the settings alone, so that the menu's printing and a batch
// command print the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/eeprom_image.h"
#include "model/settings.h"

namespace kt3 {

// The serial number the report may carry: exactly this many digits.
inline constexpr std::size_t kSerialNumberDigits = 6;

// The header (file name, model, serial number when not empty) and the
// three pages: the two display layouts and the dump of 0xB61C..0xB76C up
// to block E; the rest of the dump and the access code; the frequencies of
// channels 1 to 18. The image is taken as it is: encode it first.
std::string configurationReport(const EepromImage& image, const Settings& settings,
                                std::string_view fileName, std::string_view serialNumber);

// A frequency of page 3: MHz (right-aligned in megahertzWidth columns),
// ",", the tenth of MHz, then the fine part in 10 Hz units as four digits,
// or "0" alone when it is 0.
std::string frequencyText(std::uint16_t coarse, std::uint16_t fine, int megahertzWidth);

}  // namespace kt3
