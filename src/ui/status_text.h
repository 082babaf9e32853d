#pragma once
// Status texts: byte 0x00 starts a highlighted run, 0x01 ends it; the
// markers take no room on the screen.
#include <cstddef>
#include <string_view>

#include "ui/ui.h"

namespace kt3 {

inline constexpr char kHighlightStart = '\x00';
inline constexpr char kHighlightEnd = '\x01';

// The text's length without its markers.
std::size_t visibleLength(std::string_view text);

// Draws the text centred on the current one-row viewport (the status row):
// clears it in the normal colours, writes the runs in their colours and
// leaves the normal colours current. More than screenColumns - 2 visible
// characters, or a start marker without an end, ends the program (210).
void drawStatusText(Ui& ui, std::string_view text, const StatusColours& colours);

}  // namespace kt3
