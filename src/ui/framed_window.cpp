/*
 * Opens, draws, titles, moves and closes a rectangle on the character screen. openWindow closes an
 * earlier opening, checks the coordinates, sets colours and viewport, saves the covered cells if
 * asked to, and then draws; closeWindow puts the saved cells back. frameTopLeft_ and
 * frameBottomRight_ bound the covered area, a framed window's shadow included, and saving,
 * restoring and border drawing work from them. Borders take the Ui's current attribute, so the
 * colours must be set before drawing.
 */
#include "ui/framed_window.h"

#include <span>

#include "platform/cp437.h"
#include "platform/program_exit.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

struct FrameGlyphs {
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr FrameGlyphs kSingleFrame{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};  // ┌ ┐ └ ┘ ─ │
constexpr FrameGlyphs kDoubleFrame{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};  // ╔ ╗ ╚ ╝ ═ ║
constexpr std::uint8_t kShadow = 0xB0;                                   // ░

// Throws instead of returning, which is what stops openWindow before it saves or draws with bad
// coordinates.
[[noreturn]] void coordinatesError() {
    throw ProgramExit(exit_code::kCoordinates);
}

}  // namespace

FramedWindow::FramedWindow(Ui& ui) : ui_(&ui) {}

FramedWindow::FramedWindow(Ui& ui, Rect interior, const WindowStyle& style) : ui_(&ui) {
    openWindow(interior, style);
}

FramedWindow::~FramedWindow() {
    // Named with its class because virtual dispatch no longer reaches a derived override during
    // destruction.
    FramedWindow::closeWindow();
}

void FramedWindow::openWindow(Rect interior, const WindowStyle& style) {
    Ui& u = *ui_;
    const int x1 = interior.left;
    const int y1 = interior.top;
    const int x2 = interior.right;
    const int y2 = interior.bottom;
    const bool framed = style.frame != FrameLine::none;
    const bool shadow = style.shadow;
    // Reopening an open object gives its screen back first, so that no
    // saved background is lost.
    FramedWindow::closeWindow();
    // The frame takes one cell on each side of the interior, so the interior may not lie on a
    // screen edge.
    if (framed && (x1 == 1 || y1 == 1 || y2 == u.screenRows || x2 == u.screenColumns))
        coordinatesError();
    // Frame and shadow together take two cells to the right and below: on 80 columns x2 may be 78
    // at most.
    if (shadow && (y2 > u.screenRows - 2 || x2 > u.screenColumns - 2)) coordinatesError();
    framed_ = framed;
    doubleLine_ = style.frame == FrameLine::doubleLine;
    shadow_ = shadow;
    // open_ is still false when this fails, so a later closeWindow returns at once and restores
    // nothing.
    if (x1 < 1 || y1 < 1 || x1 > u.screenColumns || y1 > u.screenRows || x2 > u.screenColumns ||
        y2 > u.screenRows || x1 > x2 || y1 > y2)
        coordinatesError();
    x_ = x1;
    y_ = y1;
    corner_ = ScreenPoint(x2, y2);
    // Without a frame the covered area is the interior itself; the framed case below widens it.
    frameTopLeft_ = ScreenPoint(x1, y1);
    frameBottomRight_ = ScreenPoint(x2, y2);
    savedUnder_.clear();
    saving_ = false;
    open_ = true;
    // Set ahead of drawWindow, which draws borders and shadow in the current attribute.
    foreground_ = style.colours.foreground;
    setForeground(u, foreground_);
    background_ = style.colours.background;
    setBackground(u, background_);
    setViewport(u, x1, y1, x2, y2);
    if (framed) {
        frameTopLeft_ = ScreenPoint(x1 - 1, y1 - 1);
        frameBottomRight_ = shadow ? ScreenPoint(x2 + 2, y2 + 2) : ScreenPoint(x2 + 1, y2 + 1);
    }
    // The cells must be saved before drawWindow, or the window would be saved instead of what lies
    // under it. A framed, shadowed interior of columns 10 to 20 and rows 5 to 8 covers columns 9
    // to 22 and rows 4 to 10: 14 by 7, or 98 cells.
    if (style.saveUnder) {
        const int width = frameBottomRight_.getX() - frameTopLeft_.getX() + 1;
        const int height = frameBottomRight_.getY() - frameTopLeft_.getY() + 1;
        savedUnder_.resize(static_cast<std::size_t>(width * height));
        saveScreenRect(u, savedUnder_, frameTopLeft_.getY(), frameTopLeft_.getX(),
                       frameBottomRight_.getY(), frameBottomRight_.getX());
        saving_ = true;
    }
    drawWindow();
}

void FramedWindow::moveWindow(int x, int y) {
    if (!open_) return;
    const int dx = x - x_;
    const int dy = y - y_;
    // The style is rebuilt from the fields before openWindow runs, because the close inside it
    // resets saving_. That close also comes before the coordinate checks, so a move to a place
    // that does not fit throws with the window already closed.
    const WindowStyle style{saving_,
                            framed_ ? (doubleLine_ ? FrameLine::doubleLine : FrameLine::single)
                                    : FrameLine::none,
                            shadow_,
                            {background_, foreground_}};
    openWindow(Rect{x, y, corner_.getX() + dx, corner_.getY() + dy}, style);
}

void FramedWindow::closeWindow() {
    if (!open_) return;
    if (saving_) {
        restoreScreenRect(*ui_, savedUnder_, frameTopLeft_.getY(), frameTopLeft_.getX(),
                          frameBottomRight_.getY(), frameBottomRight_.getX());
        // Swapping with an empty vector releases the memory, where clear would keep the capacity.
        std::vector<Cell>().swap(savedUnder_);
        saving_ = false;
    }
    open_ = false;
}

void FramedWindow::selectWindow() {
    setViewport(*ui_, x_, y_, corner_.getX(), corner_.getY());
}

void FramedWindow::drawTopBorder() {
    const FrameGlyphs& g = doubleLine_ ? kDoubleFrame : kSingleFrame;
    const std::uint8_t a = ui_->attribute;
    const int left = frameTopLeft_.getX();
    const int top = frameTopLeft_.getY();
    // With a shadow, frameBottomRight_ is the shadow's corner, and the frame's own right column is
    // one less.
    const int right = shadow_ ? frameBottomRight_.getX() - 1 : frameBottomRight_.getX();
    putCell(*ui_, left, top, g.topLeft, a);
    for (int col = left + 1; col < right; ++col) putCell(*ui_, col, top, g.horizontal, a);
    putCell(*ui_, right, top, g.topRight, a);
}

void FramedWindow::drawBottomBorder() {
    const FrameGlyphs& g = doubleLine_ ? kDoubleFrame : kSingleFrame;
    const std::uint8_t a = ui_->attribute;
    const int left = frameTopLeft_.getX();
    const int right = shadow_ ? frameBottomRight_.getX() - 1 : frameBottomRight_.getX();
    const int bottom = shadow_ ? frameBottomRight_.getY() - 1 : frameBottomRight_.getY();
    putCell(*ui_, left, bottom, g.bottomLeft, a);
    for (int col = left + 1; col < right; ++col) putCell(*ui_, col, bottom, g.horizontal, a);
    putCell(*ui_, right, bottom, g.bottomRight, a);
    if (shadow_) {
        putCell(*ui_, right + 1, bottom, kShadow, a);
        // The shadow row starts one column in from the frame's left edge, and drawWindow starts
        // the shadow column one row below its top, so the shadow appears shifted down and to the
        // right.
        for (int col = left + 1; col <= right + 1; ++col)
            putCell(*ui_, col, bottom + 1, kShadow, a);
    }
}

void FramedWindow::drawWindow() {
    Ui& u = *ui_;
    setWholeScreenViewport(u);
    if (framed_) {
        // Cell by cell into the screen: a frame or shadow reaching the
        // screen's bottom-right cell must not scroll it.
        const FrameGlyphs& g = doubleLine_ ? kDoubleFrame : kSingleFrame;
        const int left = frameTopLeft_.getX();
        const int top = frameTopLeft_.getY();
        const int right = shadow_ ? frameBottomRight_.getX() - 1 : frameBottomRight_.getX();
        const int bottom = shadow_ ? frameBottomRight_.getY() - 1 : frameBottomRight_.getY();
        drawTopBorder();
        for (int row = top + 1; row < bottom; ++row) {
            putCell(u, left, row, g.vertical, u.attribute);
            putCell(u, right, row, g.vertical, u.attribute);
            if (shadow_) putCell(u, right + 1, row, kShadow, u.attribute);
        }
        drawBottomBorder();
    }
    // The interior must be the viewport before the clearing, which would otherwise wipe the border
    // just drawn.
    selectWindow();
    clearViewport(u);
}

void FramedWindow::setTopTitle(std::string_view title) {
    setTitle(title, true);
}
void FramedWindow::setBottomTitle(std::string_view title) {
    setTitle(title, false);
}

void FramedWindow::setTitle(std::string_view title, bool top) {
    if (!framed_) coordinatesError();
    Ui& u = *ui_;
    // The border is redrawn in the window's own colours, while the title uses the attribute
    // current at the call; it is kept here and put back between the two.
    const std::uint8_t remembered = u.attribute;
    // The cursor is read before the viewport changes and put back after selectWindow, so the
    // caller's writing goes on where it stood.
    const int column = cursorColumn(u);
    const int row = cursorRow(u);
    setWholeScreenViewport(u);
    setForeground(u, foreground_);
    setBackground(u, background_);
    // Redrawing the entire border row removes an earlier title, even one longer than the new one.
    if (top)
        drawTopBorder();
    else
        drawBottomBorder();
    u.attribute = remembered;
    // Cut to the interior's width: with its two blanks it then reaches the
    // frame's corners at most, never the cells beyond them.
    const int width = interiorWidth();
    title = title.substr(0, static_cast<std::size_t>(width));
    if (!title.empty()) {
        const int n = static_cast<int>(title.size());
        const int titleRow = top ? y_ - 1 : corner_.getY() + 1;
        // Into the border row directly: a title never wraps or scrolls.
        int col = (width - n) / 2 + x_ - 1;
        // col starts at the blank before the text. With x_ 10, width 20 and 6 characters it is 7 +
        // 10 - 1 = 16: the text fills 17 to 22 and the closing blank is at 23.
        putCell(u, col++, titleRow, ' ', u.attribute);
        for (char ch : title)
            putCell(u, col++, titleRow, static_cast<std::uint8_t>(ch), u.attribute);
        putCell(u, col, titleRow, ' ', u.attribute);
    }
    selectWindow();
    moveCursor(u, column, row);
}

void reselectWindow(FramedWindow& window) {
    // selectWindow changes the viewport alone, so the colours are set separately.
    window.selectWindow();
    setForeground(window.ui(), window.foreground());
    setBackground(window.ui(), window.background());
}

}  // namespace kt3
