#pragma once
// The window that shows one channel while it, or the band it starts, is
// being edited.
#include <cstdint>
#include <string>

#include "model/settings.h"
#include "ui/framed_window.h"

namespace kt3 {

// Where the channel window stands (interior).
inline constexpr Rect kChannelWindow{39, 3, 79, 11};

// A frequency as the channel window writes it: 450,1125 or, without a fine
// part, 450,10.
std::string channelWindowFrequency(std::uint16_t coarse, std::uint16_t fine);

// Recomputes the channel's defined flag and redraws the window with it.
void showChannel(FramedWindow& window, Settings& settings, std::uint8_t number);

}  // namespace kt3
