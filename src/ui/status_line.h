#pragma once
// The help text of the current menu or dialog on the bottom row, with its
// highlighted words. Each menu and dialog opens its own; closing it shows
// the one underneath again.
#include <string>
#include <string_view>

#include "ui/framed_window.h"

namespace kt3 {

class StatusLine : public FramedWindow {
  public:
    // openStatusLine: the bottom row, saved, in the status colours of the
    // Ui; afterwards that row is the viewport and the normal status colours
    // are current.
    StatusLine(Ui& ui, std::string_view text);
    ~StatusLine() override;

    // A closed status line, to be opened with openStatusLine (a menu's own).
    explicit StatusLine(Ui& ui);
    void openStatusLine(std::string_view text);

    // Draws the text (a status text with markers).
    void drawWindow() override;
    // Shows another text on the open status line, in place: what lies under
    // it stays saved, and the viewport, cursor and colours of the caller are
    // kept. The whole row is drawn: only while no window opened after the
    // status line lies on that row (such a window would give the old text
    // back when it closes; DialogWindow reopens its window for this). A
    // closed status line only keeps the text for its next opening.
    void setText(std::string_view text);
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace kt3
