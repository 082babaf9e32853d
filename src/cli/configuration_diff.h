#pragma once
// What `diff` says about two configurations: the settings that differ, then
// the bytes of the image that differ where no setting accounts for them.
//
// The codec alone decides what the settings account for: encoding the
// settings decoded from an image writes some of its bits (the others it
// leaves as they were), and writes most of them back as they were. A
// differing bit is left to the settings' lines when both sides write it
// back unchanged, or when one side writes it back and the other does not
// write it at all (then a setting that decides the writing differs: a
// channel defined on one side only). Every other differing bit is shown in
// its byte: the untouched areas, the fields of a channel defined on neither
// side, and what a decoding loses (a fine part's last digit, the bytes the
// encoding sets to 0). Two images that differ anywhere therefore never
// compare equal.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/command_files.h"
#include "model/eeprom_image.h"

namespace kt3 {

// Per byte of the image (address order): the bits the encoding of the
// settings writes, and among them those it writes back as the image has them.
struct ImageCoverage {
    std::array<std::uint8_t, kImageSize> written{};
    std::array<std::uint8_t, kImageSize> kept{};
};
ImageCoverage settingsCoverage(const EepromImage& image, const Settings& settings);

struct ConfigurationDifferences {
    std::vector<std::string> settings;  // "canal 3, émission : 450,1125 / 450,1250" (CP437)
    std::vector<std::string> bytes;     // "octet 0xB5E8 (ligne 2025) : 12 / 34"
    bool none() const { return settings.empty() && bytes.empty(); }
};

ConfigurationDifferences compareConfigurations(const Configuration& a, const Configuration& b);

}  // namespace kt3
