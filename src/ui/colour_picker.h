#pragma once
// Choosing one colour pair on a grid of every foreground on every
// background, with a sample drawn by the caller in the colours under the
// cursor.
#include <cstdint>
#include <functional>
#include <string_view>

#include "ui/framed_window.h"
#include "ui/status_line.h"

namespace kt3 {

// A window object the picker owns and the caller opens (the preview).
class WindowSlot : public FramedWindow {
  public:
    explicit WindowSlot(Ui& ui) : FramedWindow(ui) {}
};

// Called before every key with the attribute under the cursor
// ((background << 4) | foreground). On the first call first is true: open
// the preview window in that storage (preview.openWindow) and set first to
// false; afterwards draw into it again. The picker closes it at the end and
// gives the current attribute back after each call.
using ColourPreview =
    std::function<void(FramedWindow& preview, std::uint8_t attribute, bool& first)>;

class ColourPicker : public FramedWindow {
  public:
    // The grid's interior and look.
    static constexpr Rect kGrid{10, 5, 44, 14};

    explicit ColourPicker(Ui& ui);
    ~ColourPicker() override;

    // Runs the picker once: returns true on Enter with colour set to the
    // chosen attribute (blink bit clear), false on Esc with colour as it
    // was. The subtitle (up to 33 characters) goes into the bottom frame.
    bool pickColours(const ColourPreview& preview, std::uint8_t& colour, std::string_view subtitle);

    // The status line, then the grid.
    void closeWindow() override;

  private:
    WindowSlot preview_;
    WindowSlot cursor_;
    StatusLine statusLine_;
};

// The picker as one call: the attribute chosen with Enter, or colour
// itself after Esc.
std::uint8_t pickColours(Ui& ui, std::uint8_t colour, std::string_view subtitle,
                         const ColourPreview& preview);

}  // namespace kt3
