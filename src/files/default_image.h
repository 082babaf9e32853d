#pragma once
// The default configuration PROGDEF.KT3, read at start-up.
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "model/eeprom_image.h"
#include "model/settings.h"

namespace kt3 {

inline constexpr std::string_view kDefaultConfigurationName = "PROGDEF.KT3";

enum class DefaultImageStatus {
    loaded,       // read and decoded
    fileMissing,  // could not be opened: image and settings untouched
    badLine,      // a line holds no number (see badLine): image and settings untouched
    readError,    // opened but could not be read: image and settings untouched
};

struct DefaultImageResult {
    DefaultImageStatus status = DefaultImageStatus::fileMissing;
    std::size_t badLine = 0;     // 1-based, for badLine
    std::filesystem::path path;  // the file looked for
};

// Reads `folder`/PROGDEF.KT3 into the image: exactly 2560 numbers, one per
// line, a missing number reading as 0 and lines after the 2560th ignored
// (readConfigNumbers). When the whole file was read, decodes the image into
// the settings.
DefaultImageResult loadDefaultImage(const std::filesystem::path& folder, EepromImage& image,
                                    Settings& settings);

}  // namespace kt3
