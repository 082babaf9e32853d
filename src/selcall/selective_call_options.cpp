#include "selcall/selective_call_options.h"

#include "platform/cp437.h"
#include "ui/screen.h"

namespace kt3 {

void showSelectiveCallPresence(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    reselectWindow(window);
    moveCursor(ui, 1, 1);
    writeText(ui, "Présence d'appels sélectifs : "_cp);
    writeText(ui, settings.selectiveCallPresent ? "oui" : "non");
}

void showSelectiveCallOptions(FramedWindow&, const Settings&) {}

bool optionsHandler(EditorContext&, int) {
    return false;
}

void showMemoryOptions(FramedWindow&, const Settings&) {}

bool memoryHandler(EditorContext&, int) {
    return false;
}

void showShortNumbers(FramedWindow&, const Settings&) {}

bool shortNumberChoiceHandler(EditorContext&, int) {
    return false;
}

}  // namespace kt3
