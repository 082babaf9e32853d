/*
 * Holds the small modal windows of loading and saving. Each one is a local DialogWindow that lives
 * for the length of the question or alert, and the answer is handed back as a plain value.
 * showFileName differs: it writes into a window that stays open and must leave the shared screen
 * state as it found it.
 */
#include "files/file_dialogs.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/list_window.h"
#include "ui/screen.h"
#include "ui/dialog_window.h"

namespace kt3 {

namespace {

constexpr int kDialogRow = 12;
constexpr int kAlertLeft = 6;
constexpr int kDriveAlertRight = 25;
constexpr int kNameLeft = 5;
constexpr int kNameRight = 30;
constexpr int kReplaceLeft = 6;
// Columns 6 to 50 make 45, enough for the 40 characters of the question and the answer after it.
constexpr int kReplaceRight = 50;
// Eight characters and ".KT3" make 12, exactly kShownFileNameLength, so a saved name is shown
// whole.
constexpr std::size_t kSaveNameLength = 8;

constexpr std::string_view kPressAKey = "Appuyez sur une touche"_cp;
constexpr std::string_view kDriveNotReady = "  lecteur non pret"_cp;
constexpr std::string_view kUnreadable = "  fichier illisible"_cp;
constexpr std::string_view kLinePrefix = "  ligne "_cp;
constexpr std::string_view kNotANumber = " : pas un nombre"_cp;
constexpr std::string_view kCannotRead = "  lecture impossible"_cp;
constexpr std::string_view kEnterName = "Entrez le nom du fichier"_cp;
constexpr std::string_view kSaveTitle = "sauvegarde dans"_cp;
constexpr std::string_view kTypeYesOrNo = "Tapez O ou N"_cp;
constexpr std::string_view kReplaceQuestion = "remplacement du fichier existant : O/N? "_cp;

// An alert in the alert colours, one row per text, until a key.
void showAlert(Ui& ui, int right, const std::vector<std::string>& lines) {
    const int rows = static_cast<int>(lines.size());
    // The bottom row is included: two lines take rows 12 and 13.
    DialogWindow alert(ui, Rect{kAlertLeft, kDialogRow, right, kDialogRow + rows - 1},
                       WindowStyle::alert(ui.alertColours), kPressAKey);
    alert.window().setTopTitle("erreur");
    for (int i = 0; i < rows; ++i) {
        moveCursor(ui, 1, i + 1);
        writeText(ui, lines[static_cast<std::size_t>(i)]);
    }
    readKey(ui);
    // Keys typed ahead are dropped, so they do not act on the menu underneath.
    flushKeyboard(ui);
}

}  // namespace

void showFileName(Ui& ui, FramedWindow* titleWindow, std::string_view name) {
    if (!titleWindow || !titleWindow->isOpen()) return;
    // Selecting the title window changes the Ui's current viewport, cursor and colours, which the
    // caller is still using; they are put back at the end.
    const Viewport viewport = ui.viewport;
    const CursorPosition cursor = ui.cursor;
    const std::uint8_t attribute = ui.attribute;

    reselectWindow(*titleWindow);
    moveCursor(ui, 2, 1);
    // Never up to the window's last column: writing there would scroll the
    // one-row window.
    writeText(ui, name.substr(0, kShownFileNameLength));
    // Wipes the tail of a longer name shown before.
    clearToEndOfRow(ui);

    ui.viewport = viewport;
    ui.cursor = cursor;
    ui.attribute = attribute;
}

void showDriveNotReady(Ui& ui) {
    showAlert(ui, kDriveAlertRight, {std::string(kDriveNotReady)});
}

void showUnreadableFile(Ui& ui, std::size_t badLine) {
    std::vector<std::string> lines{std::string(kUnreadable)};
    lines.push_back(badLine > 0 ? std::string(kLinePrefix) + std::to_string(badLine) +
                                      std::string(kNotANumber)
                                : std::string(kCannotRead));
    // The box follows its longest line. Sizes are in bytes, which are columns in CP437: for
    // badLine 0 the longest has 20 characters, so the right edge is 6 + 20 + 1 = 27.
    std::size_t width = 0;
    for (const std::string& line : lines) width = std::max(width, line.size());
    showAlert(ui, kAlertLeft + static_cast<int>(width) + 1, lines);
}

std::string askSaveName(Ui& ui, std::string_view directory) {
    std::string name;
    {
        DialogWindow dialog(ui, Rect::row(kNameLeft, kNameRight, kDialogRow), WindowStyle::dialogBox,
                            kEnterName);
        FramedWindow& window = dialog.window();
        window.setTopTitle(kSaveTitle);
        // The path is shortened to two columns less than the interior, so a deep directory still
        // fits the frame.
        window.setBottomTitle(
            shownPath(directory, static_cast<std::size_t>(window.interiorWidth() - 2)));
        moveCursor(ui, 2, 1);
        // No dot, colon or slash can be typed, so the name cannot carry an extension or lead to
        // another folder; the caller joins it to the directory.
        const CharSet allowed =
            charRange('0', '9') | charRange('A', 'Z') | charRange('a', 'z') | charSet("_");
        showCursor(ui);
        editLine(ui, name, allowed, kSaveNameLength, false, true, false);
        hideCursor(ui);
    }
    return name;
}

bool askReplace(Ui& ui) {
    DialogWindow dialog(ui, Rect::row(kReplaceLeft, kReplaceRight, kDialogRow),
                        WindowStyle::dialogBox, kTypeYesOrNo);
    writeText(ui, kReplaceQuestion);
    showCursor(ui);
    // Kept in a variable so that the cursor is hidden before the answer is returned.
    const bool yes = readYesNo(ui);
    hideCursor(ui);
    return yes;
}

}  // namespace kt3
