#pragma once
// "Liste des canaux": twenty channels at a time, read only, scrolled with
// the arrow and page keys.
#include <cstdint>
#include <string>

#include "editors/editor_state.h"
#include "model/settings.h"
#include "ui/framed_window.h"

namespace kt3 {

// Where the list window stands (interior).
inline constexpr Rect kChannelListWindow{42, 3, 79, 22};
inline constexpr int kListedChannels = 20;
// The first channel the list may start with: the last line shows 199.
inline constexpr int kLastListTop = 180;

// Channel n's line of the list.
std::string channelListLine(const Settings& settings, std::size_t n);

// The twenty lines from channel top on.
void showChannelList(FramedWindow& window, const Settings& settings, int top);

// Opens the list window on channel 1 and runs its keys until Esc: Up and
// PgUp go towards channel 199, Down and PgDn towards channel 1.
void runChannelList(Ui& ui, const Settings& settings, EditorState& state);

}  // namespace kt3
