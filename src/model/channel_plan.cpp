#include "model/channel_plan.h"

#include <array>

namespace kt3 {

namespace {

constexpr std::size_t kMaxDecimals = 4;
// A frequency's decimals are fixed to four places: the fine part's units
// per decimal place kept, for 1..4 places.
constexpr std::array<std::uint16_t, kMaxDecimals + 1> kPowersOfTen{1, 10, 100, 1000, 10000};
constexpr std::uint16_t kFinePerTenth = 1000;
constexpr std::uint32_t kHzPerSpacingUnit = 100;
// Five digits of Hz at most, as the spacing entry takes.
constexpr std::uint16_t kMaxSpacing = 999;
// Digits beyond this are no number: a long text must never wrap round to
// a value in range.
constexpr std::uint32_t kLargestNumber = 99'999'999;

constexpr std::string_view kDecimalPoints = ",.";

// The digits read as a decimal number; nothing when the text holds anything
// else or the number is too large.
std::optional<std::uint32_t> readDigits(std::string_view digits) {
    std::uint32_t n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint32_t>(c - '0');
        if (n > kLargestNumber) return std::nullopt;
    }
    return n;
}

bool onRaster(std::uint16_t fine, const Settings& settings) {
    const std::uint32_t tenHz = fine * 10U;
    for (const std::uint16_t raster : {settings.rasterA, settings.rasterB})
        if (raster != 0 && tenHz % raster == 0) return true;
    return false;
}

}  // namespace

std::optional<Frequency> parseFrequency(std::string_view text, const Settings& settings) {
    const std::size_t point = text.find_first_of(kDecimalPoints);
    const std::string_view mhzText = text.substr(0, point);
    std::string_view decimals =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (decimals.find_first_of(kDecimalPoints) != std::string_view::npos) return std::nullopt;
    if (decimals.size() > kMaxDecimals) {
        if (decimals.substr(kMaxDecimals).find_first_not_of('0') != std::string_view::npos)
            return std::nullopt;
        decimals = decimals.substr(0, kMaxDecimals);
    }

    const auto mhz = readDigits(mhzText);
    const auto fraction = readDigits(decimals);
    if (mhzText.empty() || !mhz || !fraction) return std::nullopt;
    if (*mhz < settings.minFrequencyMHz || *mhz >= settings.maxFrequencyMHz) return std::nullopt;

    Frequency frequency{static_cast<std::uint16_t>(*mhz * 10), 0};
    if (!decimals.empty()) {
        // The first decimal is the tenth of MHz, the others the fine part.
        const std::uint16_t belowTenth = kPowersOfTen[decimals.size() - 1];
        frequency.tenths = static_cast<std::uint16_t>(frequency.tenths + *fraction / belowTenth);
        frequency.fine = static_cast<std::uint16_t>(*fraction % belowTenth *
                                                    kPowersOfTen[kMaxDecimals - decimals.size()]);
    }
    if (!onRaster(frequency.fine, settings)) return std::nullopt;
    return frequency;
}

std::optional<std::uint16_t> parseSpacing(std::string_view text) {
    const auto hz = readDigits(text);
    if (!hz || *hz % kHzPerSpacingUnit != 0 || *hz / kHzPerSpacingUnit > kMaxSpacing)
        return std::nullopt;
    return static_cast<std::uint16_t>(*hz / kHzPerSpacingUnit);
}

Frequency stepFrequency(Frequency frequency, std::uint16_t spacing) {
    const std::uint32_t fine = frequency.fine + static_cast<std::uint32_t>(spacing);
    return {static_cast<std::uint16_t>(frequency.tenths + fine / kFinePerTenth),
            static_cast<std::uint16_t>(fine % kFinePerTenth)};
}

bool bandFits(std::uint8_t first, std::uint8_t extra) {
    return first >= 1 && extra != 0 && first + extra <= kLastChannel;
}

bool bandStaysInRange(Frequency start, std::uint16_t spacing, std::uint8_t extra,
                      const Settings& settings) {
    // Each channel of the band must be a frequency the technician could
    // have typed: on a raster, and the last one still inside the band.
    Frequency frequency = start;
    for (int n = 0; n <= extra; ++n) {
        if (!onRaster(frequency.fine, settings)) return false;
        if (n < extra) frequency = stepFrequency(frequency, spacing);
    }
    return frequency.tenths < settings.maxFrequencyMHz * 10U;
}

void setBandFrequency(Settings& settings, std::uint8_t first, std::uint8_t extra,
                      FrequencyFields fields, Frequency start, std::uint16_t spacing) {
    Frequency frequency = start;
    for (std::size_t n = first; n <= std::size_t{first} + extra; ++n) {
        Channel& channel = settings.channels[n];
        channel.*fields.coarse = frequency.tenths;
        channel.*fields.fine = frequency.fine;
        frequency = stepFrequency(frequency, spacing);
    }
}

bool hasBothFrequencies(const Channel& channel) {
    return channel.txCoarse != kNoFrequency && channel.rxCoarse != kNoFrequency;
}

void updateDefined(Channel& channel) {
    channel.defined = hasBothFrequencies(channel);
}

void updateAllDefined(Settings& settings) {
    for (Channel& channel : settings.channels) updateDefined(channel);
}

void deleteChannel(Channel& channel) {
    channel.txCoarse = kNoFrequency;
    channel.rxCoarse = kNoFrequency;
}

std::uint8_t highestDefinedChannel(const Settings& settings) {
    for (std::size_t n = kChannelCount; n >= 1; --n)
        if (settings.channels[n].defined) return static_cast<std::uint8_t>(n);
    return 0;
}

void setChannelDigits(Settings& settings, std::uint8_t highest) {
    settings.channelDigits = highest >= 100 ? 3 : highest >= 10 ? 2 : highest >= 1 ? 1 : 0;
    settings.symbolTable[kSymbolChannel].mandatory = highest != 0;
}

void updateHighestChannel(Settings& settings) {
    settings.highestChannel = highestDefinedChannel(settings);
    setChannelDigits(settings, settings.highestChannel);
}

}  // namespace kt3
