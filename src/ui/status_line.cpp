/*
 * Shows a marked-up text on the bottom row through a framed window. Both ways of setting the text
 * store a cut copy in text_, and drawWindow paints from that copy.
 */
#include "ui/status_line.h"

#include "ui/status_text.h"

namespace kt3 {

namespace {
constexpr std::size_t kStatusTextLength = 255;
}

StatusLine::StatusLine(Ui& ui) : FramedWindow(ui) {}

StatusLine::StatusLine(Ui& ui, std::string_view text) : FramedWindow(ui) {
    openStatusLine(text);
}

StatusLine::~StatusLine() = default;

void StatusLine::openStatusLine(std::string_view text) {
    // Stored before the window opens, because drawWindow reads text_.
    text_ = std::string(text.substr(0, kStatusTextLength));
    Ui& u = ui();
    openWindow(Rect::row(1, u.screenColumns, u.screenRows),
               WindowStyle::plain(u.statusColours.normal));
}

void StatusLine::setText(std::string_view text) {
    text_ = std::string(text.substr(0, kStatusTextLength));
    if (!isOpen()) return;
    Ui& u = ui();
    // Drawing selects the row and changes all three. They are put back directly, since setViewport
    // would also move the cursor to the corner.
    const Viewport viewport = u.viewport;
    const CursorPosition cursor = u.cursor;
    const std::uint8_t attribute = u.attribute;
    drawWindow();
    u.viewport = viewport;
    u.cursor = cursor;
    u.attribute = attribute;
}

void StatusLine::drawWindow() {
    selectWindow();
    drawStatusText(ui(), text_, ui().statusColours);
}

}  // namespace kt3
