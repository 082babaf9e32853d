/*
 * Draws the standard and telephone layouts in one window with a line between them, and sends the
 * mode menu's choice to the function that builds that layout anew.
 */
#include "selcall/display_editor.h"

#include <array>
#include <string_view>

#include "selcall/display_cells.h"
#include "selcall/display_construction.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

constexpr std::string_view kStandardTitle = "Affichage standard";
constexpr std::string_view kTelephoneTitle = "Aff. mode Tél."_cp;
constexpr int kFirstCellColumn = 3;
constexpr int kStandardRow = 1;
constexpr int kTelephoneRow = 3;
constexpr std::string_view kNoTelephoneDisplay = " PAS D'AFFICHAGE";

// The frame's cross-piece between the two lines: written over the window's
// left and right edges, in an output area wide enough to hold them.
constexpr std::string_view kJoin = "╠════════════════════╣"_cp;
constexpr int kJoinAreaLeft = 51, kJoinAreaTop = 1, kJoinAreaRight = 75, kJoinAreaBottom = 9;
constexpr int kJoinColumn = 2, kJoinRow = 5;

using LayoutBuilder = void (*)(EditorContext&, int, int);
// In the order of kDisplayModeEntries, whose size the array takes. A new entry needs its builder
// here: a missing one would still compile and leave a null pointer for displayMenuHandler to call.
constexpr std::array<LayoutBuilder, kDisplayModeEntries.size()> kBuilders{
    buildStandardDisplay,
    buildTelephoneDisplay,
};

}  // namespace

void showDisplays(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    reselectWindow(window);
    window.setTopTitle(kStandardTitle);
    window.setBottomTitle(kTelephoneTitle);
    moveCursor(ui, kFirstCellColumn, kStandardRow);
    writeDisplayCells(window, settings.standardDisplay, settings.symbolTable, kDisplayCells);
    moveCursor(ui, kFirstCellColumn, kTelephoneRow);
    if (settings.decodeTelephoneMode || settings.telephoneModeCall)
        writeDisplayCells(window, settings.telephoneDisplay, settings.symbolTable, kDisplayCells);
    else
        writeText(ui, kNoTelephoneDisplay);
    // Column 2, row 5 of an area whose corner is (51, 1) is screen column 52, row 5, on the
    // window's left edge. The window must be selected again afterwards, or later text would be
    // placed in this wider area.
    setViewport(ui, kJoinAreaLeft, kJoinAreaTop, kJoinAreaRight, kJoinAreaBottom);
    moveCursor(ui, kJoinColumn, kJoinRow);
    writeText(ui, kJoin);
    reselectWindow(window);
}

bool displayMenuHandler(EditorContext& editor, int item) {
    if (item >= 1 && item <= static_cast<int>(kBuilders.size())) {
        const ScreenPoint at = editor.itemPosition();
        kBuilders[static_cast<std::size_t>(item - 1)](editor, at.getX(), at.getY());
    }
    return false;
}

}  // namespace kt3
