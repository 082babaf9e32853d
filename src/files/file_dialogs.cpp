#include "files/file_dialogs.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/list_window.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace kt3 {

namespace {

constexpr int kDialogRow = 12;
constexpr int kAlertLeft = 6;
constexpr int kDriveAlertRight = 25;
constexpr int kNameLeft = 5;
constexpr int kNameRight = 30;
constexpr int kReplaceLeft = 6;
constexpr int kReplaceRight = 50;
constexpr int kDialogBackground = 15;
constexpr int kDialogForeground = 0;
constexpr std::size_t kSaveNameLength = 8;

// An alert in the alert colours, one row per text, until a key.
void showAlert(Ui& ui, int right, const std::vector<std::string>& lines) {
    StatusLine status(ui, "Appuyez sur une touche"_cp);
    const int rows = static_cast<int>(lines.size());
    FramedWindow window(ui, kAlertLeft, kDialogRow, right, kDialogRow + rows - 1, true, true, true,
                        false, ui.alertColours.background, ui.alertColours.foreground);
    window.setTopTitle("erreur");
    for (int i = 0; i < rows; ++i) {
        moveCursor(ui, 1, i + 1);
        writeText(ui, lines[static_cast<std::size_t>(i)]);
    }
    readKey(ui);
    flushKeyboard(ui);
}

}  // namespace

void showFileName(Ui& ui, FramedWindow* titleWindow, std::string_view name) {
    if (!titleWindow || !titleWindow->isOpen()) return;
    const Viewport viewport = ui.viewport;
    const CursorPosition cursor = ui.cursor;
    const std::uint8_t attribute = ui.attribute;

    reselectWindow(*titleWindow);
    moveCursor(ui, 2, 1);
    // Never up to the window's last column: writing there would scroll the
    // one-row window.
    writeText(ui, name.substr(0, kShownFileNameLength));
    clearToEndOfRow(ui);

    ui.viewport = viewport;
    ui.cursor = cursor;
    ui.attribute = attribute;
}

void showDriveNotReady(Ui& ui) {
    showAlert(ui, kDriveAlertRight, {std::string("  lecteur non pret"_cp)});
}

void showUnreadableFile(Ui& ui, std::size_t badLine) {
    std::vector<std::string> lines{std::string("  fichier illisible"_cp)};
    lines.push_back(badLine > 0
                        ? "  ligne " + std::to_string(badLine) + std::string(" : pas un nombre"_cp)
                        : std::string("  lecture impossible"_cp));
    std::size_t width = 0;
    for (const std::string& line : lines) width = std::max(width, line.size());
    showAlert(ui, kAlertLeft + static_cast<int>(width) + 1, lines);
}

std::string askSaveName(Ui& ui, std::string_view directory) {
    std::string name;
    {
        StatusLine status(ui, "Entrez le nom du fichier"_cp);
        FramedWindow window(ui, kNameLeft, kDialogRow, kNameRight, kDialogRow, true, true, false,
                            false, kDialogBackground, kDialogForeground);
        window.setTopTitle("sauvegarde dans"_cp);
        window.setBottomTitle(
            shownPath(directory, static_cast<std::size_t>(window.interiorWidth() - 2)));
        moveCursor(ui, 2, 1);
        const CharSet allowed =
            charRange('0', '9') | charRange('A', 'Z') | charRange('a', 'z') | charSet("_");
        showCursor(ui);
        editLine(ui, name, allowed, kSaveNameLength, false, true, false);
        hideCursor(ui);
    }
    return name;
}

bool askReplace(Ui& ui) {
    StatusLine status(ui, "Tapez O ou N"_cp);
    FramedWindow window(ui, kReplaceLeft, kDialogRow, kReplaceRight, kDialogRow, true, true, false,
                        false, kDialogBackground, kDialogForeground);
    writeText(ui, "remplacement du fichier existant : O/N? "_cp);
    showCursor(ui);
    const bool yes = readYesNo(ui);
    hideCursor(ui);
    return yes;
}

}  // namespace kt3
