// decodeImage and encodeImage on any image (the input's bytes from 0xAE00 on,
// 0xFF past its end), as a loaded file or a read-back set can hold it:
// - the places no setting covers keep their bits through a round;
// - encoding again what was just encoded changes nothing;
// - a first round keeps every setting but the few it normalises (the
//   display lines rebuilt, the fleet record's standard without fleets, the
//   train slots that read as no sequence), and re-encoding a decoded image
//   and decoding it again gives the same settings from the second round on;
// - outside the display map a second round changes nothing, and the display
//   map settles after a few rounds instead of moving for ever.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_support.h"
#include "model/image_codec.h"

namespace {

using kt3::fuzz::check;

constexpr std::size_t kFirstDisplayByte = 0xB616;
constexpr std::size_t kLastDisplayByte = 0xB61A;
constexpr int kRoundsToSettle = 8;

// The bits of the image that belong to no setting, listed from the image
// layout: each of them must come out of a round as it went in.
struct Unowned {
    std::size_t address;
    std::size_t count;  // bytes
    std::uint8_t bits;  // of each byte
};
constexpr Unowned kUnowned[] = {
    {0xB5E8, 23, 0xFF}, {0xB600, 8, 0xFF}, {0xB614, 1, 0xFF}, {0xB620, 1, 0x80},
    {0xB621, 1, 0xF8},  {0xB687, 1, 0xF0}, {0xB716, 1, 0x04}, {0xB7F6, 10, 0xFF},
};

std::size_t channelRecord(std::size_t channel) {
    return channel <= 15 ? 0xB71A + 11 * (channel - 1) : 0xAE00 + 11 * (channel - 16);
}

void checkUnownedKept(const kt3::EepromImage& before, const kt3::EepromImage& after) {
    const auto kept = [&](std::size_t address, std::uint8_t bits) {
        return ((before.byte(address) ^ after.byte(address)) & bits) == 0;
    };
    for (const Unowned& u : kUnowned)
        for (std::size_t k = 0; k < u.count; ++k)
            check(kept(u.address + k, u.bits), "a round changed a place no setting covers");
    for (std::size_t i = 1; i <= 8; ++i)
        check(kept(0xB625 + 9 * (i - 1) + 8, 0xE0), "a round changed a sequence's bits 5-7");
    for (std::size_t channel = 1; channel <= 199; ++channel) {
        const std::size_t record = channelRecord(channel);
        check(kept(record + 10, 0x10), "a round changed bit 4 of a channel's flags");
        if (before.word(record) == 0xFFFF && before.word(record + 4) == 0xFFFF)
            for (const std::size_t offset : {2, 3, 6, 7, 8, 9, 10})
                check(kept(record + offset, 0xFF), "a round changed a channel that is not defined");
    }
}

kt3::EepromImage roundTrip(const kt3::EepromImage& image) {
    kt3::Settings settings;
    kt3::decodeImage(image, settings);
    kt3::EepromImage result = image;
    kt3::encodeImage(settings, result);
    return result;
}

bool sameOutsideDisplay(const kt3::EepromImage& a, const kt3::EepromImage& b) {
    for (std::size_t address = kt3::kImageFirstAddress; address <= kt3::kImageLastAddress;
         ++address)
        if ((address < kFirstDisplayByte || address > kLastDisplayByte) &&
            a.byte(address) != b.byte(address))
            return false;
    return true;
}

// The settings of a first round's result with what that round may change
// taken from the settings it started from. A train slot whose nibble reads
// as sequence 15 still counts as a slot until a round writes it back as an
// empty one; the simplified forms recognised from the counts follow them.
kt3::Settings withoutNormalisations(kt3::Settings after, const kt3::Settings& before) {
    after.standardDisplay = before.standardDisplay;
    after.telephoneDisplay = before.telephoneDisplay;
    if (!before.fleetInNetwork) after.sequences[8].standard = before.sequences[8].standard;
    bool countsMoved = false;
    for (std::size_t k = 1; k <= kt3::kTrainCount; ++k) {
        countsMoved = countsMoved || after.trains[k].count != before.trains[k].count;
        after.trains[k].count = before.trains[k].count;
    }
    if (countsMoved) {
        after.standardCallLayout = before.standardCallLayout;
        after.telephoneInterfacePreset = before.telephoneInterfacePreset;
    }
    return after;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto image = std::make_unique<kt3::EepromImage>();
    image->fill(0xFF);
    std::memcpy(image->bytes().data(), data, std::min(size, kt3::kImageSize));

    kt3::Settings decoded;
    kt3::decodeImage(*image, decoded);
    auto once = std::make_unique<kt3::EepromImage>(*image);
    kt3::encodeImage(decoded, *once);
    checkUnownedKept(*image, *once);

    kt3::EepromImage twice = *once;
    kt3::encodeImage(decoded, twice);
    check(twice == *once, "encoding twice gives another image");

    kt3::Settings redecoded;
    kt3::decodeImage(*once, redecoded);
    check(withoutNormalisations(redecoded, decoded) == decoded,
          "a first round changed a setting it should keep");

    kt3::EepromImage settled = roundTrip(*once);
    check(sameOutsideDisplay(settled, *once), "a second round changed more than the display map");
    for (int round = 0; settled != *once; ++round) {
        check(round < kRoundsToSettle, "the display map does not settle");
        *once = settled;
        settled = roundTrip(settled);
    }

    kt3::Settings settledSettings;
    kt3::decodeImage(settled, settledSettings);
    kt3::EepromImage reencoded = settled;
    kt3::encodeImage(settledSettings, reencoded);
    kt3::Settings again;
    kt3::decodeImage(reencoded, again);
    check(reencoded == settled && again == settledSettings,
          "a settled image does not decode and encode to itself");
    return 0;
}
