#include "ui/error_box.h"

#include <algorithm>

#include "platform/cp437.h"
#include "ui/framed_window.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/sound.h"
#include "ui/status_line.h"

namespace kt3 {

void showErrorBox(Ui& ui, int x, int y, std::string_view first, std::string_view second) {
    StatusLine status(ui, "Appuyez sur une touche"_cp);
    const int longest = static_cast<int>(std::max(first.size(), second.size()));
    FramedWindow box(ui, x - 5, y + 2, x + longest - 5, y + 3, true, true, true, false,
                     ui.alertColours.background, ui.alertColours.foreground);
    box.setTopTitle("erreur"_cp);
    writeText(ui, first);
    newLine(ui);
    writeText(ui, second);
    errorTune(ui);
    readKey(ui);
    flushKeyboard(ui);
    box.closeWindow();
    status.closeWindow();
}

}  // namespace kt3
