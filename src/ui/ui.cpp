/*
 * Sets up the blank screen model and hands it to the terminal when it differs from the copy kept
 * of the last presentation.
 */
#include "ui/ui.h"

namespace kt3 {

Ui::Ui(Terminal& term, Clock& clk)
    : terminal(term),
      clock(clk),
      startMode(term.monochrome() ? kMonochromeTextMode : kColourTextMode) {
    cells.fill(Cell{});
    presentedCells.fill(Cell{});
}

bool isMonochrome(const Ui& ui) {
    return ui.terminal.monochrome();
}

void applyMonochromeColours(Ui& ui) {
    ui.menuColours = kMonochromeMenuColours;
    ui.choiceColours = kMonochromeMenuColours;
    ui.statusColours = kMonochromeStatusColours;
    ui.listColours = kMonochromeListColours;
    ui.alertColours = kMonochromeAlertColours;
}

void present(Ui& ui) {
    // The two grids start out equal, so comparing them cannot tell that nothing was shown yet;
    // presentedOnce lets the first call through.
    if (ui.presentedOnce && ui.cells == ui.presentedCells && ui.cursor == ui.presentedCursor &&
        ui.cursorShape == ui.presentedShape)
        return;
    ui.terminal.present(ui.cells, ui.cursor.column, ui.cursor.row, ui.cursorShape);
    ui.presentedCells = ui.cells;
    ui.presentedCursor = ui.cursor;
    ui.presentedShape = ui.cursorShape;
    ui.presentedOnce = true;
}

}  // namespace kt3
