/*
 * Loads the start-up configuration in two stages: the bytes are fetched under the size limit, then
 * loadConfigText parses and decodes them. A failed reading is translated by failureOf, a failed
 * parsing keeps its line number. The path is set first, so the caller can name the file whatever
 * happens.
 */
#include "files/default_image.h"

#include <string>

#include "files/config_file.h"
#include "platform/file_io.h"
#include "platform/native_text.h"

namespace kt3 {

namespace {

DefaultImageStatus failureOf(FileReadStatus read) {
    // No default case, so a compiler that checks enum switches can point out a status added later.
    switch (read) {
        case FileReadStatus::missing:
            return DefaultImageStatus::fileMissing;
        case FileReadStatus::unreadable:
        case FileReadStatus::tooLarge:
            return DefaultImageStatus::unreadable;
        case FileReadStatus::ok:
        case FileReadStatus::notAFile:
        case FileReadStatus::readFailed:
            break;
    }
    return DefaultImageStatus::readError;
}

}  // namespace

DefaultImageResult loadDefaultImage(const std::filesystem::path& folder, EepromImage& image,
                                    Settings& settings) {
    DefaultImageResult result;
    result.path = folder / kDefaultConfigurationName;
    const FileContents contents = readFileContents(pathToUtf8(result.path), kLargestConfigFile);
    if (contents.status != FileReadStatus::ok) {
        result.status = failureOf(contents.status);
        return result;
    }

    // With readAsZero a file of 100 numbers clears the other 2460 bytes, and an empty one loads as
    // an image of zeros.
    const ConfigNumbersResult numbers =
        loadConfigText(contents.bytes, image, settings, MissingNumbers::readAsZero);
    result.status = numbers.ok() ? DefaultImageStatus::loaded : DefaultImageStatus::badLine;
    result.badLine = numbers.badLine;
    return result;
}

}  // namespace kt3
