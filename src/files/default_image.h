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
    fileMissing,  // no such file: image and settings untouched
    unreadable,   // refused (no permission) or far too large for a configuration: image
                  // and settings untouched
    badLine,      // a line holds no number (see badLine): image and settings untouched
    readError,    // no regular file (a folder, a pipe, a device), or its reading failed:
                  // image and settings untouched
};

struct DefaultImageResult {
    DefaultImageStatus status = DefaultImageStatus::fileMissing;
    std::size_t badLine = 0;     // 1-based, for badLine
    std::filesystem::path path;  // the file looked for
};

// Reads `folder`/PROGDEF.KT3 into the image: exactly 2560 numbers, one per
// line, a missing number reading as 0 and lines after the 2560th ignored
// (readConfigNumbers). When the whole file was read, decodes the image into
// the settings. Read like every other file: a regular file of at most
// kLargestConfigFile bytes, so that a pipe or a device never holds the
// start-up up.
DefaultImageResult loadDefaultImage(const std::filesystem::path& folder, EepromImage& image,
                                    Settings& settings);

}  // namespace kt3
