#pragma once
// What the editors remember between two visits of their menus and that no
// file keeps: the channel being edited, the sequence being edited, a choice
// left pending. One per program, beside the settings.
#include <cstdint>

namespace kt3 {

struct EditorState {
    // Sequences: the general (1..8) and special (1..4) sequence whose item
    // menu is open.
    std::uint8_t currentGeneralSequence = 1;
    std::uint8_t currentSpecialSequence = 1;
    // Simplified programming: the common standard was to be chosen and the
    // choice was left with Esc, so the simplified menu does not open.
    bool standardChoicePending = false;
};

}  // namespace kt3
