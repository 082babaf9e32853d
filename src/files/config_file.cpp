/*
 * Converts between the image and its text form, and keeps image and settings in step on loading:
 * the numbers are read first, and decodeImage runs only once they were all good. The text loader
 * takes a text without numbers as good, the file loader refuses it.
 */
#include "files/config_file.h"

#include "files/config_numbers.h"
#include "model/image_codec.h"
#include "platform/file_io.h"

namespace kt3 {

std::string configFileText(const EepromImage& image) {
    std::string text;
    // The longest line is "255" with CR LF, five characters, so 2560 * 5 = 12800 bytes hold the
    // text without growing it.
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
    // Starts as unreadable with badLine 0, so the early returns below have nothing to set.
    ConfigLoadResult result;
    const FileContents contents = readFileContents(path, kLargestConfigFile);
    if (contents.status != FileReadStatus::ok) return result;
    EepromImage read = image;
    const ConfigNumbersResult numbers =
        readConfigNumbers(contents.bytes, read, MissingNumbers::keepPrevious);
    // Taken as loaded, an empty file would leave the old configuration under
    // its name, to be saved under it next.
    if (numbers.ok() && numbers.numbersRead == 0) return result;
    result.badLine = numbers.badLine;
    if (!numbers.ok()) {
        result.status = ConfigLoadStatus::badLine;
        return result;
    }
    image = read;
    decodeImage(image, settings);
    result.status = ConfigLoadStatus::loaded;
    return result;
}

bool saveConfigFile(const std::string& path, const EepromImage& image) {
    return replaceFileAtomically(path, configFileText(image));
}

}  // namespace kt3
