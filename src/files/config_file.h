#pragma once
// .KT3 configuration files as the "Fichier" menu loads and saves them: the
// whole image, one decimal number per line, CR LF, no header.
#include <cstddef>
#include <string>
#include <string_view>

#include "files/config_numbers.h"
#include "model/eeprom_image.h"
#include "model/settings.h"

namespace kt3 {

inline constexpr std::string_view kConfigExtension = ".KT3";

// A configuration is under 13 KB; anything this large is no configuration,
// and reading it whole could exhaust the memory.
inline constexpr std::size_t kLargestConfigFile = 16 * 1024 * 1024;

// The 2560 lines of a file holding the image.
std::string configFileText(const EepromImage& image);

enum class ConfigLoadStatus {
    loaded,      // read and decoded
    unreadable,  // not a readable file (missing, a folder, no permission, too large),
                 // or one without a single number
    badLine,     // a line holds no number (see badLine)
};

struct ConfigLoadResult {
    ConfigLoadStatus status = ConfigLoadStatus::unreadable;
    std::size_t badLine = 0;  // 1-based, for badLine
    bool ok() const { return status == ConfigLoadStatus::loaded; }
};

// Reads a configuration's text into the image (see readConfigNumbers for
// `missing`) and decodes it into the settings; a text with a line that
// holds no number changes neither.
ConfigNumbersResult loadConfigText(std::string_view text, EepromImage& image, Settings& settings,
                                   MissingNumbers missing);

// Reads the file at path into the image (readConfigNumbers: a short file
// leaves the bytes after its last number as they were) and decodes it into
// the settings. Anything but a complete reading of at least one number
// leaves image and settings exactly as they were: nothing half-read is ever
// decoded, and a file with nothing to read is no configuration.
ConfigLoadResult loadConfigFile(const std::string& path, EepromImage& image, Settings& settings);

// Writes the image to path so that an existing file is replaced only by a
// complete new one. False when that failed; the old file is then untouched.
bool saveConfigFile(const std::string& path, const EepromImage& image);

}  // namespace kt3
