/*
 * Keeps a text screen in memory: characters and attributes go into ui.cells, and a viewport limits
 * where text flows. The cursor is stored in absolute coordinates, while moveCursor, cursorColumn
 * and cursorRow speak in viewport coordinates. writeText goes through writeChar, which wraps and
 * scrolls by way of newLine; putCell, cellAt and the rectangle copies bypass viewport and cursor.
 * Colours set beforehand stay in ui.attribute and apply to later writes and clears.
 */
#include "ui/screen.h"

#include <algorithm>
#include <cstddef>

#include "platform/program_exit.h"

namespace kt3 {

namespace {

// Cells lie row by row from 1-based coordinates: on 80 columns, column 1 of row 2 is index 80.
// Nothing is checked here, so callers must pass a position on the screen.
std::size_t cellIndex(int column, int row) {
    return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}

bool onScreen(const Ui& ui, int column, int row) {
    return column >= 1 && column <= ui.screenColumns && row >= 1 && row <= ui.screenRows;
}

// The viewport moves up one row; the bottom row becomes blanks in the
// current attribute.
void scrollViewportUp(Ui& ui) {
    const Viewport& v = ui.viewport;
    // Goes from the top down, so each row is read before it is overwritten.
    for (int row = v.top; row < v.bottom; ++row)
        std::copy_n(ui.cells.begin() + static_cast<std::ptrdiff_t>(cellIndex(v.left, row + 1)),
                    v.width(),
                    ui.cells.begin() + static_cast<std::ptrdiff_t>(cellIndex(v.left, row)));
    std::fill_n(ui.cells.begin() + static_cast<std::ptrdiff_t>(cellIndex(v.left, v.bottom)),
                v.width(), Cell{' ', ui.attribute});
}

void checkRect(const Ui& ui, std::size_t bufferSize, int top, int left, int bottom, int right) {
    // The corners are tested before the size, so the product is computed from a rectangle that is
    // on the screen and not crossed.
    if (!onScreen(ui, left, top) || !onScreen(ui, right, bottom) || left > right || top > bottom ||
        bufferSize < static_cast<std::size_t>((bottom - top + 1) * (right - left + 1)))
        throw ProgramExit(exit_code::kCoordinates);
}

}  // namespace

void setForeground(Ui& ui, int colour) {
    // Bit 7 is blink: colour 20 becomes 4 with 0x80, that is 0x84. The mask 0x70 below keeps just
    // the background, so a colour of 0 to 15 also clears an earlier blink.
    const int c = colour <= 15 ? colour : ((colour & 0x0F) | 0x80);
    ui.attribute = static_cast<std::uint8_t>((ui.attribute & 0x70) | (c & 0xFF));
}

void setBackground(Ui& ui, int colour) {
    // 0x8F keeps blink and foreground. Background 12 folds to 4 and is stored as 0x40.
    ui.attribute = static_cast<std::uint8_t>((ui.attribute & 0x8F) | ((colour & 7) << 4));
}

void setColours(Ui& ui, ColourPair pair) {
    setBackground(ui, pair.background);
    setForeground(ui, pair.foreground);
}

void setViewport(Ui& ui, int x1, int y1, int x2, int y2) {
    // Only the 80 x 25 screen exists here, where a viewport off the screen
    // is ignored rather than fatal.
    if (x1 < 1 || y1 < 1 || x1 > x2 || y1 > y2 || x2 > ui.screenColumns || y2 > ui.screenRows)
        return;
    ui.viewport = Viewport{x1, y1, x2, y2};
    ui.cursor = CursorPosition{x1, y1};
}

void setWholeScreenViewport(Ui& ui) {
    setViewport(ui, 1, 1, ui.screenColumns, ui.screenRows);
}

void moveCursor(Ui& ui, int column, int row) {
    const Viewport& v = ui.viewport;
    if (column < 1 || row < 1 || column > v.width() || row > v.height()) return;
    // In a viewport starting at column 10, column 3 is screen column 12; cursorColumn does the
    // reverse.
    ui.cursor = CursorPosition{v.left + column - 1, v.top + row - 1};
}

int cursorColumn(const Ui& ui) {
    return ui.cursor.column - ui.viewport.left + 1;
}
int cursorRow(const Ui& ui) {
    return ui.cursor.row - ui.viewport.top + 1;
}

void newLine(Ui& ui) {
    // At the bottom row the cursor row stays and the contents move up instead.
    ui.cursor.column = ui.viewport.left;
    if (ui.cursor.row < ui.viewport.bottom)
        ++ui.cursor.row;
    else
        scrollViewportUp(ui);
}

void writeChar(Ui& ui, char ch) {
    // The bell leaves the cells and the cursor untouched.
    if (ch == '\a') {
        ui.terminal.bell();
        return;
    }
    ui.cells[cellIndex(ui.cursor.column, ui.cursor.row)] =
        Cell{static_cast<std::uint8_t>(ch), ui.attribute};
    // The wrap comes right after the last column is filled, not before the next character, so
    // writing the viewport's bottom-right cell scrolls at once.
    if (ui.cursor.column < ui.viewport.right)
        ++ui.cursor.column;
    else
        newLine(ui);
}

void writeText(Ui& ui, std::string_view text) {
    for (char ch : text) writeChar(ui, ch);
}

void clearViewport(Ui& ui) {
    const Viewport& v = ui.viewport;
    for (int row = v.top; row <= v.bottom; ++row)
        std::fill_n(ui.cells.begin() + static_cast<std::ptrdiff_t>(cellIndex(v.left, row)),
                    v.width(), Cell{' ', ui.attribute});
    ui.cursor = CursorPosition{v.left, v.top};
}

void clearToEndOfRow(Ui& ui) {
    // Counts the cursor's own cell: from column 70 to a right edge at 80 it blanks 11 cells.
    std::fill_n(
        ui.cells.begin() + static_cast<std::ptrdiff_t>(cellIndex(ui.cursor.column, ui.cursor.row)),
        ui.viewport.right - ui.cursor.column + 1, Cell{' ', ui.attribute});
}

void clearLine(Ui& ui) {
    ui.cursor.column = ui.viewport.left;
    clearToEndOfRow(ui);
}

std::string blanks(int n) {
    // Clamped before use, since a negative count converted to size_t would ask for a huge string.
    return std::string(static_cast<std::size_t>(std::clamp(n, 0, 255)), ' ');
}

void writeInPlace(Ui& ui, std::string_view text) {
    // Straight into the screen memory, up to the viewport's right edge: the
    // cells beyond it (a frame, the next window) are not the caller's.
    std::size_t at = cellIndex(ui.cursor.column, ui.cursor.row);
    const std::size_t count =
        std::min(text.size(), static_cast<std::size_t>(ui.viewport.right - ui.cursor.column + 1));
    // Unlike writeChar, this gives byte 7 no special meaning and never wraps.
    for (std::size_t i = 0; i < count; ++i, ++at)
        ui.cells[at].ch = static_cast<std::uint8_t>(text[i]);
}

void putCell(Ui& ui, int column, int row, std::uint8_t ch, std::uint8_t attribute) {
    // Off-screen cells are dropped, so a shape that runs over the edge is clipped.
    if (!onScreen(ui, column, row)) return;
    ui.cells[cellIndex(column, row)] = Cell{ch, attribute};
}

Cell cellAt(const Ui& ui, int column, int row) {
    // Off the screen the result is a default Cell, not an error.
    if (!onScreen(ui, column, row)) return Cell{};
    return ui.cells[cellIndex(column, row)];
}

void saveScreenRect(const Ui& ui, std::span<Cell> buffer, int top, int left, int bottom,
                    int right) {
    checkRect(ui, buffer.size(), top, left, bottom, right);
    const int width = right - left + 1;
    auto out = buffer.begin();
    // The buffer is packed at the rectangle's width, without gaps between rows; restoreScreenRect
    // reads the same layout and so needs the same corners.
    for (int row = top; row <= bottom; ++row, out += width)
        std::copy_n(ui.cells.begin() + static_cast<std::ptrdiff_t>(cellIndex(left, row)), width,
                    out);
}

void restoreScreenRect(Ui& ui, std::span<const Cell> buffer, int top, int left, int bottom,
                       int right) {
    checkRect(ui, buffer.size(), top, left, bottom, right);
    const int width = right - left + 1;
    auto in = buffer.begin();
    for (int row = top; row <= bottom; ++row, in += width)
        std::copy_n(in, width,
                    ui.cells.begin() + static_cast<std::ptrdiff_t>(cellIndex(left, row)));
}

void setScreenMode(Ui& ui, int mode) {
    // Refused before any state changes. Accepted modes all lead to the same screen, so the number
    // itself is not kept.
    if (mode >= 20 && mode <= 255) throw ProgramExit(exit_code::kCoordinates);
    ui.screenColumns = kScreenColumns;
    ui.screenRows = kScreenRows;
    // Attribute and viewport are set before the clearing, which blanks the current viewport in the
    // current attribute.
    ui.attribute = 0x07;
    setWholeScreenViewport(ui);
    clearViewport(ui);
    // Selecting a mode gives the mode's own cursor, which becomes the one
    // to show.
    ui.cursorShape = kCursorUnderline;
    ui.savedCursorShape = ui.cursorShape;
}

void restoreScreenMode(Ui& ui) {
    setScreenMode(ui, ui.startMode);
}

void saveCursorShape(Ui& ui) {
    ui.savedCursorShape = ui.cursorShape;
}
void hideCursor(Ui& ui) {
    // Does not save the shape: showCursor returns to the one last remembered by saveCursorShape or
    // setScreenMode.
    ui.cursorShape = kCursorHidden;
}
void showCursor(Ui& ui) {
    ui.cursorShape = ui.savedCursorShape;
}

}  // namespace kt3
