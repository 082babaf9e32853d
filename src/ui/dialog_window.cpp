#include "ui/dialog_window.h"

namespace kt3 {

DialogWindow::DialogWindow(Ui& ui, Rect interior, const WindowStyle& style,
                           std::string_view statusText)
    : status_(ui, statusText), window_(ui, interior, style) {}

DialogWindow::~DialogWindow() {
    close();
}

void DialogWindow::close() {
    window_.closeWindow();
    status_.closeWindow();
}

void DialogWindow::reselect() {
    reselectWindow(window_);
}

}  // namespace kt3
