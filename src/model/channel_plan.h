#pragma once
// The rules of the channel plan that do not depend on the screen: reading a
// frequency typed by the technician, a band's channel spacing and the
// frequencies stepped along a band, which channels count as defined, and
// the highest channel with what follows from it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/settings.h"

namespace kt3 {

// A frequency as a channel holds it: tenths of MHz and the rest below the
// tenth in units of 100 Hz (0..999). 450,1125 MHz is {4501, 125}.
struct Frequency {
    std::uint16_t tenths = 0;
    std::uint16_t fine = 0;
    friend bool operator==(const Frequency&, const Frequency&) = default;
};

// Which of a channel's two frequencies an edit works on.
struct FrequencyFields {
    std::uint16_t Channel::*coarse;
    std::uint16_t Channel::*fine;
};
inline constexpr FrequencyFields kTransmitFrequency{&Channel::txCoarse, &Channel::txFine};
inline constexpr FrequencyFields kReceiveFrequency{&Channel::rxCoarse, &Channel::rxFine};

// The CTCSS tone numbers a channel may take, as the editor asks for them,
// and its transmit powers 1..4 (2,5 W, 5 W, 10 W, 25 W).
inline constexpr std::uint8_t kHighestCtcss = 37;
inline constexpr std::string_view kLowestCtcssText = "0";
inline constexpr std::string_view kHighestCtcssText = "37";
inline constexpr std::uint8_t kPowerLevels = 4;

constexpr bool isCtcssNumber(unsigned number) {
    return number <= kHighestCtcss;
}
constexpr bool isPowerLevel(unsigned power) {
    return power >= 1 && power <= kPowerLevels;
}

// The last channel a band may reach.
inline constexpr std::uint8_t kLastChannel = static_cast<std::uint8_t>(kChannelCount);

// A frequency in MHz as typed: digits, and either "," or "." once before
// the decimals. Up to four decimals count; any after them must be 0. The
// MHz must lie in [minFrequencyMHz, maxFrequencyMHz) and the fine part on
// rasterA or rasterB of the settings. Nothing for any other text.
std::optional<Frequency> parseFrequency(std::string_view text, const Settings& settings);

// A channel spacing in Hz as typed, in units of 100 Hz: only digits, and a
// whole number of 100 Hz, since that is all a channel's frequency can
// follow. An empty text is no spacing (0). Nothing for any other text.
std::optional<std::uint16_t> parseSpacing(std::string_view text);

// The frequency one spacing (100 Hz units) above, carried into the tenths.
Frequency stepFrequency(Frequency frequency, std::uint16_t spacing);

// The first channel and the channels after it (extra) make a band that
// ends at channel 199 at most.
bool bandFits(std::uint8_t first, std::uint8_t extra);

// Every frequency stepped along a band lies on rasterA or rasterB, and the
// last one stays below maxFrequencyMHz.
bool bandStaysInRange(Frequency start, std::uint16_t spacing, std::uint8_t extra,
                      const Settings& settings);

// Channels first..first + extra get start, start + spacing, ... in order.
void setBandFrequency(Settings& settings, std::uint8_t first, std::uint8_t extra,
                      FrequencyFields fields, Frequency start, std::uint16_t spacing);

// Both frequencies set: what the channel editor calls a defined channel.
bool hasBothFrequencies(const Channel& channel);
void updateDefined(Channel& channel);
void updateAllDefined(Settings& settings);

// The channel is no longer defined; everything else it holds stays, ready
// for the day both its frequencies are entered again.
void deleteChannel(Channel& channel);

// The highest channel whose defined flag is set, 0 when none is.
std::uint8_t highestDefinedChannel(const Settings& settings);

// channelDigits from the highest channel (0 for 0, 1 up to 9, 2 up to 99,
// 3 from 100), and the channel number "C" becomes mandatory in the
// displays exactly when some channel is defined.
void setChannelDigits(Settings& settings, std::uint8_t highest);

// highestChannel from the defined flags, then setChannelDigits.
void updateHighestChannel(Settings& settings);

}  // namespace kt3
