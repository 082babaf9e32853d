/*
 * Shows two lines of text in an alert window, plays the error tune and waits for a key; the window
 * closes when alert goes out of scope.
 */
#include "ui/error_box.h"

#include <algorithm>

#include "platform/cp437.h"
#include "ui/dialog_window.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/sound.h"

namespace kt3 {

void showErrorBox(Ui& ui, int x, int y, std::string_view first, std::string_view second) {
    const int longest = static_cast<int>(std::max(first.size(), second.size()));
    DialogWindow alert(ui, Rect{x - 5, y + 2, x + longest - 5, y + 3},
                       WindowStyle::alert(ui.alertColours), "Appuyez sur une touche"_cp);
    alert.window().setTopTitle("erreur"_cp);
    writeText(ui, first);
    newLine(ui);
    writeText(ui, second);
    errorTune(ui);
    readKey(ui);
    // Drops keys still waiting, so they do not reach the caller's next read.
    flushKeyboard(ui);
}

}  // namespace kt3
