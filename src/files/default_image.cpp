#include "files/default_image.h"

#include <array>
#include <fstream>
#include <string>

#include "files/config_numbers.h"
#include "model/image_codec.h"

namespace kt3 {

DefaultImageResult loadDefaultImage(const std::filesystem::path& folder, EepromImage& image,
                                    Settings& settings) {
    DefaultImageResult result;
    result.path = folder / kDefaultConfigurationName;
    std::ifstream file(result.path, std::ios::binary);
    if (!file.is_open()) {
        result.status = DefaultImageStatus::fileMissing;
        return result;
    }

    std::string text;
    std::array<char, 4096> chunk;
    while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0)
        text.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    if (file.bad()) {
        result.status = DefaultImageStatus::readError;
        return result;
    }

    const ConfigNumbersResult numbers = readConfigNumbers(text, image, MissingNumbers::readAsZero);
    if (!numbers.ok()) {
        result.status = DefaultImageStatus::badLine;
        result.badLine = numbers.badLine;
        return result;
    }
    decodeImage(image, settings);
    result.status = DefaultImageStatus::loaded;
    return result;
}

}  // namespace kt3
