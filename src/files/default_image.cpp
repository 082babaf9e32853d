#include "files/default_image.h"

#include <array>
#include <fstream>
#include <string>

#include "files/config_file.h"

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

    const ConfigNumbersResult numbers =
        loadConfigText(text, image, settings, MissingNumbers::readAsZero);
    result.status = numbers.ok() ? DefaultImageStatus::loaded : DefaultImageStatus::badLine;
    result.badLine = numbers.badLine;
    return result;
}

}  // namespace kt3
