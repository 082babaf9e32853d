#pragma once
// Text output into the viewport of the screen model: attribute, viewport,
// cursor, writing with wrap and scroll, clearing, rectangle copies, screen
// mode and cursor shape. Strings are CP437 bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ui/ui.h"

namespace kt3 {

// Attribute: foreground 0..15 clears blink, 16..31 is (c and 15) with blink;
// background folds 8..15 onto 0..7.
void setForeground(Ui& ui, int colour);
void setBackground(Ui& ui, int colour);
// Both of a pair, background first.
void setColours(Ui& ui, ColourPair pair);

// Sets the viewport (absolute, inclusive) and puts the cursor at its (1, 1);
// corners outside the screen or crossed leave everything as it was.
void setViewport(Ui& ui, int x1, int y1, int x2, int y2);
void setWholeScreenViewport(Ui& ui);

// Cursor relative to the viewport; a move outside it is ignored.
void moveCursor(Ui& ui, int column, int row);
int cursorColumn(const Ui& ui);
int cursorRow(const Ui& ui);

// Writes at the cursor in the current attribute, wrapping at the viewport's
// right edge and scrolling it up past its bottom-right cell; byte 7 rings the
// bell instead of showing.
void writeChar(Ui& ui, char ch);
void writeText(Ui& ui, std::string_view text);
// Cursor to column 1 of the next row (scrolling at the bottom).
void newLine(Ui& ui);

// Blanks in the current attribute, cursor to (1, 1).
void clearViewport(Ui& ui);
// Blanks from the cursor to the viewport's right edge; the cursor stays.
void clearToEndOfRow(Ui& ui);
// Cursor to column 1 of its row, then clearToEndOfRow.
void clearLine(Ui& ui);

// A string of n blanks (0..255; outside that range, none or 255).
std::string blanks(int n);

// Stores the characters of text into the cells from the cursor on, up to
// the viewport's right edge, keeping the cells' attributes and the cursor.
void writeInPlace(Ui& ui, std::string_view text);

// One cell of the screen, absolute coordinates, no cursor or viewport
// involved (frames, shadows and titles that must not scroll).
void putCell(Ui& ui, int column, int row, std::uint8_t ch, std::uint8_t attribute);
Cell cellAt(const Ui& ui, int column, int row);

// Rectangle copies, absolute inclusive coordinates, row by row from the top;
// the buffer holds (bottom-top+1) * (right-left+1) cells. A rectangle
// outside the screen or a buffer too small ends the program (200).
void saveScreenRect(const Ui& ui, std::span<Cell> buffer, int top, int left, int bottom, int right);
void restoreScreenRect(Ui& ui, std::span<const Cell> buffer, int top, int left, int bottom,
                       int right);

// Selects a text mode: the standard modes (below 20, 256 up) give the one
// 80 x 25 screen of this platform, cleared, whole-screen viewport, cursor
// at (1, 1); codes 20..255 end the program (200), this platform having none
// of the extended modes.
void setScreenMode(Ui& ui, int mode);
void restoreScreenMode(Ui& ui);

// Cursor shape: remember the one in use; hide; show the remembered one.
void saveCursorShape(Ui& ui);
void hideCursor(Ui& ui);
void showCursor(Ui& ui);

}  // namespace kt3
