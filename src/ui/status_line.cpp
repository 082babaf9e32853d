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
    text_ = std::string(text.substr(0, kStatusTextLength));
    Ui& u = ui();
    openWindow(1, u.screenRows, u.screenColumns, u.screenRows, true, false, false, false,
               u.statusColours.normal.background, u.statusColours.normal.foreground);
}

void StatusLine::drawWindow() {
    selectWindow();
    drawStatusText(ui(), text_, ui().statusColours);
}

}  // namespace kt3
