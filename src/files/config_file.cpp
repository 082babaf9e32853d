#include "files/config_file.h"

#include "files/config_numbers.h"
#include "model/image_codec.h"
#include "platform/file_io.h"

namespace kt3 {

namespace {

// A configuration is under 13 KB; anything this large is no configuration,
// and reading it whole could exhaust the memory.
constexpr std::size_t kLargestConfigFile = 16 * 1024 * 1024;

}  // namespace

std::string configFileText(const EepromImage& image) {
    std::string text;
    text.reserve(kImageSize * 5);
    for (const std::uint8_t b : image.bytes()) {
        text += std::to_string(b);
        text += "\r\n";
    }
    return text;
}

ConfigLoadResult loadConfigFile(const std::string& path, EepromImage& image, Settings& settings) {
    ConfigLoadResult result;
    const FileContents contents = readFileContents(path, kLargestConfigFile);
    if (contents.status != FileReadStatus::ok) return result;
    const ConfigNumbersResult numbers =
        readConfigNumbers(contents.bytes, image, MissingNumbers::keepPrevious);
    if (!numbers.ok()) {
        result.status = ConfigLoadStatus::badLine;
        result.badLine = numbers.badLine;
        return result;
    }
    decodeImage(image, settings);
    result.status = ConfigLoadStatus::loaded;
    return result;
}

bool saveConfigFile(const std::string& path, const EepromImage& image) {
    return replaceFileAtomically(path, configFileText(image));
}

}  // namespace kt3
