// A .KT3 file's text, whatever it holds, read as "Fichier" > "Chargement"
// reads it and as the start-up reads PROGDEF.KT3:
// - a refused text leaves the image and the settings exactly as they were;
// - a read text stores at most 2560 numbers, and the bytes after the last
//   one are zeros (start-up) or what the image held (a loaded file);
// - the image, saved and read again, comes back byte for byte, and decodes
//   to the same settings: decoding depends on the image alone.
// The image lives alone on the heap, so that a write beside its 2560 bytes
// lands in the sanitizer's guard zones.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "files/config_file.h"
#include "fuzz_support.h"
#include "model/image_codec.h"

namespace {

using kt3::fuzz::check;

// Lines end with CR LF, LF alone or CR alone, as DOS editors left them.
std::size_t lineCount(std::string_view text) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = kt3::fuzz::asText(data, size);

    auto start = std::make_unique<kt3::EepromImage>();
    start->fill(0xA5);
    kt3::Settings startSettings;
    kt3::decodeImage(*start, startSettings);

    for (const auto missing :
         {kt3::MissingNumbers::readAsZero, kt3::MissingNumbers::keepPrevious}) {
        auto image = std::make_unique<kt3::EepromImage>(*start);
        kt3::Settings settings = startSettings;
        const kt3::ConfigNumbersResult read = kt3::loadConfigText(text, *image, settings, missing);
        check(read.numbersRead <= kt3::kImageSize, "more numbers than the image holds");
        if (!read.ok()) {
            check(*image == *start, "a refused text changed the image");
            check(settings == startSettings, "a refused text changed the settings");
            check(read.badLine <= lineCount(text), "the bad line lies past the text");
            continue;
        }
        const auto bytes = image->bytes();
        for (std::size_t i = read.numbersRead; i < kt3::kImageSize; ++i)
            check(bytes[i] == (missing == kt3::MissingNumbers::readAsZero ? 0 : start->bytes()[i]),
                  "a byte after the last number is neither 0 nor kept");

        auto again = std::make_unique<kt3::EepromImage>();
        again->fill(0x5A);
        kt3::Settings againSettings;
        const kt3::ConfigNumbersResult reread = kt3::loadConfigText(
            kt3::configFileText(*image), *again, againSettings, kt3::MissingNumbers::readAsZero);
        check(reread.ok() && reread.numbersRead == kt3::kImageSize, "a saved file is refused");
        check(*again == *image, "a saved file reads back otherwise");
        check(againSettings == settings, "the same image decodes to other settings");
    }
    return 0;
}
