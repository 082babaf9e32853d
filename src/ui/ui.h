#pragma once
// The toolkit's context: the screen model (the PC's video memory), the
// output viewport, the current attribute, the cursor, the keyboard's pending
// scan code and the colour records. One per program; every test builds its
// own on a headless terminal and a virtual clock.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/clock.h"
#include "platform/terminal.h"
#include "ui/colours.h"

namespace kt3 {

// Text modes as the program knows them: the standard colour and monochrome
// 80 x 25 modes; this platform has no other.
inline constexpr int kColourTextMode = 3;
inline constexpr int kMonochromeTextMode = 7;

// A rectangle of the screen, 1-based inclusive corners.
struct Viewport {
    int left = 1;
    int top = 1;
    int right = kScreenColumns;
    int bottom = kScreenRows;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

// A position on the screen, 1-based absolute column and row.
struct CursorPosition {
    int column = 1;
    int row = 1;
    friend bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

struct Ui {
    Ui(Terminal& terminal, Clock& clock);
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    Terminal& terminal;
    Clock& clock;

    CellGrid cells;     // the screen; cell (x, y) at (y-1)*80 + x-1
    Viewport viewport;  // where text output goes
    std::uint8_t attribute = 0x07;
    CursorPosition cursor;                              // absolute; always inside the viewport
    std::uint16_t savedCursorShape = kCursorUnderline;  // shown by showCursor
    std::uint16_t cursorShape = kCursorUnderline;       // shape in use
    int screenColumns = kScreenColumns;
    int screenRows = kScreenRows;
    int startMode = kColourTextMode;  // the mode restoreScreenMode selects
    bool insertMode = false;          // line editor: overwrite until Ins

    MenuColours menuColours = kDefaultMenuColours;
    MenuColours choiceColours = kDefaultChoiceColours;  // OUI/NON and ring-level choices
    StatusColours statusColours = kDefaultStatusColours;
    ListColours listColours = kDefaultListColours;
    ColourPair alertColours = kDefaultAlertColours;

    // Shows the help topic of a keyword (F1 in a menu, the help procedures
    // of the dialogs). The program sets it; the toolkit knows no help file.
    // Empty: the help key does nothing.
    std::function<void(std::string_view keyword)> helpTopic;

    // Keyboard: the scan code of an extended key whose 0 readKey has
    // already returned; -1 when none.
    int pendingScanCode = -1;

    // What the terminal was last given, so that a wait without a change
    // does not present again.
    CellGrid presentedCells;
    CursorPosition presentedCursor;
    std::uint16_t presentedShape = 0;
    bool presentedOnce = false;
};

// True when the display shows no colours.
bool isMonochrome(const Ui& ui);

// Replaces the colour records by their black-and-white values.
void applyMonochromeColours(Ui& ui);

// Hands the cells, cursor and cursor shape to the terminal when they changed
// since the last time. The toolkit calls it before every wait.
void present(Ui& ui);

}  // namespace kt3
