#pragma once
// What the editors remember between two visits of their menus and that no
// file keeps: the channel being edited, the sequence being edited, a choice
// left pending. One per program, beside the settings.
#include <cstdint>

namespace kt3 {

struct EditorState {
    // Channel plan: the channel being edited, or the first of a band; the
    // band's channels minus one and their spacing (100 Hz); the first
    // channel the list shows.
    std::uint8_t selectedChannel = 0;
    std::uint8_t bandExtra = 0;
    std::uint16_t bandSpacing = 0;
    std::uint16_t listTop = 1;
    // Sequences: the general (1..8) and special (1..4) sequence whose item
    // menu is open.
    std::uint8_t currentGeneralSequence = 1;
    std::uint8_t currentSpecialSequence = 1;
    // Simplified programming: the common standard was to be chosen and the
    // choice was left with Esc, so the simplified menu does not open.
    bool standardChoicePending = false;
    // Trains: the train being listed or edited (1..12); the call-back side
    // being chosen (1 transmit, 2 receive).
    std::uint8_t currentTrain = 1;
    std::uint8_t currentCallBackSide = 1;
    // Abbreviated numbers: the one being edited (1..9).
    std::uint8_t currentShortNumber = 1;
};

}  // namespace kt3
