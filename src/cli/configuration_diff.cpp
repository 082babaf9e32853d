/*
 * Compares two configurations twice: field by field through their settings, then byte by byte
 * through the images, leaving out the bits that the settings already account for. Both images are
 * first measured against their own settings, and the two coverages make the mask for each byte.
 */
#include "cli/configuration_diff.h"

#include "cli/settings_fields.h"
#include "cli/settings_text.h"
#include "model/image_codec.h"

namespace kt3 {

namespace {

// Four digits, highest first; bits above the sixteenth are dropped.
std::string hexAddress(std::size_t address) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(address >> shift) & 0x0F];
    return text;
}

}  // namespace

ImageCoverage settingsCoverage(const EepromImage& image, const Settings& settings) {
    // Encoded over zeros and over ones, a bit the encoding writes comes out
    // the same in both.
    EepromImage overZeros;
    EepromImage overOnes;
    overOnes.fill(0xFF);
    encodeImage(settings, overZeros);
    encodeImage(settings, overOnes);
    ImageCoverage coverage;
    for (std::size_t i = 0; i < kImageSize; ++i) {
        const auto zero = overZeros.bytes()[i];
        // If the encodings give 0x05 and 0xF5, the low four bits agree and written is 0x0F.
        // Against an image byte 0xA7, bit 1 comes back changed, so kept is 0x0D.
        coverage.written[i] = static_cast<std::uint8_t>(~(zero ^ overOnes.bytes()[i]));
        coverage.kept[i] =
            static_cast<std::uint8_t>(coverage.written[i] & ~(zero ^ image.bytes()[i]));
    }
    return coverage;
}

ConfigurationDifferences compareConfigurations(const Configuration& a, const Configuration& b) {
    ConfigurationDifferences differences;
    differences.settings = settingDifferences(settingFields(a.settings), settingFields(b.settings));
    const ImageCoverage coverA = settingsCoverage(a.image, a.settings);
    const ImageCoverage coverB = settingsCoverage(b.image, b.settings);
    for (std::size_t i = 0; i < kImageSize; ++i) {
        const std::uint8_t byteA = a.image.bytes()[i];
        const std::uint8_t byteB = b.image.bytes()[i];
        const unsigned writtenA = coverA.written[i];
        const unsigned writtenB = coverB.written[i];
        // With written 0x0F and kept 0x0D on both sides, the mask's low byte is 0xF2: the
        // unwritten half and the changed bit. Higher bits of the unsigned are harmless, byteA ^
        // byteB having none.
        const unsigned bytewise =
            (~writtenA & ~writtenB) | (writtenA & ~coverA.kept[i]) | (writtenB & ~coverB.kept[i]);
        if (((byteA ^ byteB) & bytewise) == 0) continue;
        differences.bytes.push_back("octet " + hexAddress(kImageFirstAddress + i) + " (ligne " +
                                    std::to_string(i + 1) + ") : " + std::to_string(byteA) + " / " +
                                    std::to_string(byteB));
    }
    return differences;
}

}  // namespace kt3
