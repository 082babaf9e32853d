#include "selcall/codes.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "ui/dialog_window.h"
#include "ui/line_editor.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

constexpr std::string_view kAccessCaption = "Code d'accès  : "_cp;
constexpr std::string_view kPowerOnCaption = "Code à la MST : "_cp;
// Stands alone on its line: after the caption it would not fit the window.
constexpr std::string_view kNoPowerOnCode = "Pas de code d'utilisation"_cp;

constexpr std::string_view kCodeStatus = "Entrez votre nouveau code à 8 chiffres"_cp;
constexpr std::string_view kNewCodePrompt = "Nouveau code : "_cp;
constexpr int kCodeDigits = 8;

// The box, from the chosen item: exactly the prompt and eight digits wide.
constexpr int kBoxLeft = -5;
constexpr int kBoxRight = 17;
constexpr int kBoxRow = 2;

const CharSet kDigits = charRange('0', '9');

constexpr std::array kCodeOfItem{CodeKind::access, CodeKind::powerOn};

}  // namespace

void showCodes(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    reselectWindow(window);
    moveCursor(ui, 1, 1);
    writeText(ui, kAccessCaption);
    writeText(ui, settings.accessCode);
    clearToEndOfRow(ui);
    newLine(ui);
    clearLine(ui);
    if (settings.powerOnCode.empty()) {
        writeText(ui, kNoPowerOnCode);
    } else {
        writeText(ui, kPowerOnCaption);
        writeText(ui, settings.powerOnCode);
    }
}

bool codesMenuHandler(EditorContext& editor, int item) {
    if (item >= 1 && item <= static_cast<int>(kCodeOfItem.size())) {
        const ScreenPoint at = editor.itemPosition();
        editCode(editor, at.getX(), at.getY(), kCodeOfItem[static_cast<std::size_t>(item - 1)]);
    }
    return false;
}

void editCode(EditorContext& editor, int x, int y, CodeKind which) {
    Ui& ui = editor.ui;
    const bool access = which == CodeKind::access;
    std::string entry;
    bool confirmed = false;
    {
        DialogWindow dialog(ui, Rect::row(x + kBoxLeft, x + kBoxRight, y + kBoxRow),
                            WindowStyle::dialogBox, kCodeStatus);
        showCursor(ui);
        clearLine(ui);
        writeText(ui, kNewCodePrompt);
        // The access code ends only at its eighth digit; the power-on code
        // at any length on Enter.
        confirmed = editLine(ui, entry, kDigits, kCodeDigits, access, false, false);
        hideCursor(ui);
    }
    // Esc leaves either code as it was: only an Enter on an empty field
    // says "no power-on code".
    if (confirmed) {
        if (access)
            editor.settings.accessCode = entry;
        else
            editor.settings.powerOnCode = entry;
    }
    if (editor.info != nullptr) showCodes(*editor.info, editor.settings);
}

}  // namespace kt3
