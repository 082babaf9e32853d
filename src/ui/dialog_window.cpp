#include "ui/dialog_window.h"

namespace kt3 {

DialogWindow::DialogWindow(Ui& ui, Rect interior, const WindowStyle& style,
                           std::string_view statusText)
    : status_(ui, statusText), window_(ui, interior, style), style_(style) {}

DialogWindow::~DialogWindow() {
    close();
}

void DialogWindow::close() {
    window_.closeWindow();
    status_.closeWindow();
}

void DialogWindow::setStatusText(std::string_view text) {
    if (!window_.isOpen() || window_.frameBottomRight().getY() < window_.ui().screenRows) {
        status_.setText(text);
        return;
    }
    // The window's frame or shadow lies on the status row and holds the old
    // text saved under it: give the row back, change it, open the window
    // again over the new text.
    const Rect interior = window_.interior();
    window_.closeWindow();
    status_.setText(text);
    window_.openWindow(interior, style_);
}

void DialogWindow::reselect() {
    reselectWindow(window_);
}

}  // namespace kt3
