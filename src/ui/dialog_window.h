#pragma once
// A window with its own status line, the frame of every dialog. The status
// line opens first and the window over it, so that the window is the
// viewport, in its colours, when the dialog starts writing; closing gives
// back the window's cells first and the status row second. In that order
// neither leaves anything behind, even when the window's frame or shadow
// lies on the bottom row (the other order would save one into the other).
#include <string_view>

#include "ui/framed_window.h"
#include "ui/status_line.h"

namespace kt3 {

class DialogWindow {
  public:
    DialogWindow(Ui& ui, Rect interior, const WindowStyle& style, std::string_view statusText);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // The window, then the status line; closing twice does nothing.
    void close();
    // Output into the window again, in its colours.
    void reselect();
    // Changes the status text in place. A window whose frame or shadow lies
    // on the status row is opened again over it, empty: its owner writes
    // its line again afterwards.
    void setStatusText(std::string_view text);

    FramedWindow& window() { return window_; }
    StatusLine& status() { return status_; }

  private:
    StatusLine status_;    // opened first,
    FramedWindow window_;  // closed first
    WindowStyle style_;
};

}  // namespace kt3
