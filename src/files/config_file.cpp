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

ConfigNumbersResult loadConfigText(std::string_view text, EepromImage& image, Settings& settings,
                                   MissingNumbers missing) {
    const ConfigNumbersResult numbers = readConfigNumbers(text, image, missing);
    if (numbers.ok()) decodeImage(image, settings);
    return numbers;
}

ConfigLoadResult loadConfigFile(const std::string& path, EepromImage& image, Settings& settings) {
    ConfigLoadResult result;
    const FileContents contents = readFileContents(path, kLargestConfigFile);
    if (contents.status != FileReadStatus::ok) return result;
    const ConfigNumbersResult numbers =
        loadConfigText(contents.bytes, image, settings, MissingNumbers::keepPrevious);
    result.status = numbers.ok() ? ConfigLoadStatus::loaded : ConfigLoadStatus::badLine;
    result.badLine = numbers.badLine;
    return result;
}

bool saveConfigFile(const std::string& path, const EepromImage& image) {
    return replaceFileAtomically(path, configFileText(image));
}

}  // namespace kt3
