#include "selcall/simplified_programming.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/simplified_trains.h"
#include "selcall/sequences.h"
#include "ui/conversions.h"
#include "ui/dialog_window.h"
#include "ui/line_editor.h"
#include "ui/screen.h"
#include "ui/sound.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

constexpr int kDurationColumns = 4;

constexpr std::string_view kStandardCaption = "standard des tons : "_cp;
constexpr std::string_view kDurationCaption = "durées (en ms) : "_cp;

constexpr std::string_view kTypeYesOrNo = "Tapez O ou N"_cp;
constexpr std::string_view kFirstChoice = "choix du standard simplifié"_cp;
constexpr std::string_view kChangeStandard = "Modification du standard O/N? "_cp;
constexpr std::string_view kChangeDuration = "Modification de la durée des tons O/N? "_cp;
// Split after each marker: "\0" or "\1" followed by a digit would read as
// one octal escape.
constexpr std::string_view kDurationStatus =
    "Entrez un nombre entre \0"
    "1\1 et \0"
    "200\1"_cp;
constexpr std::string_view kNewDuration = "Nouvelle durée : "_cp;
constexpr std::string_view kDurationUnit = "* 10 ms"_cp;
constexpr int kUnitOffset = 5;  // from the start of the entry field
constexpr int kDurationDigits = 3;
constexpr std::uint16_t kMinDuration = 1;
constexpr std::uint16_t kMaxDuration = 200;

// Where the dialog and the standard list stand, from the chosen item.
constexpr int kDialogLeft = -5;
constexpr int kDialogRight = 36;
constexpr int kDialogRow = 2;
constexpr int kStandardListColumn = 25;
constexpr int kStandardListRow = 2;

// The status trains: a call-back with the status alone, and the status
// sent after the relay.
constexpr std::array kCallBackWithStatus{TrainPosition{kSeqStatus, kNoInterSequence}};
constexpr std::array kStatusEmission{TrainPosition{kSeqRelay, 2},
                                     TrainPosition{kSeqStatus, kNoInterSequence}};
constexpr std::array kStatusTrains{
    PresetTrain{5, kCallBackWithStatus},
    PresetTrain{6, kStatusEmission},
};

void redisplay(EditorContext& editor) {
    if (editor.info != nullptr) showSimplifiedStandard(*editor.info, editor.settings);
}

// The standard list's handler: a first common standard brings its own tone
// duration; a later change keeps the one in force.
bool chooseStandard(EditorContext& editor, int item) {
    Settings& settings = editor.settings;
    const auto standard = static_cast<std::uint8_t>(item - 1);
    if (settings.simplifiedStandard == kNoSimplifiedStandard) {
        settings.simplifiedToneDuration = standardToneDuration(standard);
        setAllToneDurations(settings, settings.simplifiedToneDuration);
    }
    settings.simplifiedStandard = standard;
    editor.state.standardChoicePending = false;
    setAllStandards(settings, standard);
    redisplay(editor);
    return true;
}

// A question on the dialog's line, answered O or N.
bool askYesNo(DialogWindow& dialog, std::string_view question) {
    Ui& ui = dialog.window().ui();
    dialog.reselect();
    clearLine(ui);
    writeText(ui, question);
    showCursor(ui);
    const bool yes = readYesNo(ui);
    hideCursor(ui);
    return yes;
}

// The common duration, asked until it is in range or abandoned (an empty
// entry keeps everything as it was).
void askToneDuration(EditorContext& editor, DialogWindow& dialog) {
    Ui& ui = editor.ui;
    dialog.setStatusText(kDurationStatus);
    dialog.reselect();
    showCursor(ui);
    for (;;) {
        clearLine(ui);
        writeText(ui, kNewDuration);
        const int column = cursorColumn(ui);
        const int row = cursorRow(ui);
        moveCursor(ui, column + kUnitOffset, row);
        writeText(ui, kDurationUnit);
        moveCursor(ui, column, row);
        std::string entry;
        editLine(ui, entry, charRange('0', '9'), kDurationDigits, false, false, false);
        if (entry.empty()) break;
        if (const auto duration = parseDecimalInRange(entry, kMinDuration, kMaxDuration)) {
            editor.settings.simplifiedToneDuration = static_cast<std::uint8_t>(*duration);
            setAllToneDurations(editor.settings, editor.settings.simplifiedToneDuration);
            redisplay(editor);
            break;
        }
        errorTune(ui);
    }
    hideCursor(ui);
}

}  // namespace

void showSimplifiedStandard(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    reselectWindow(window);
    moveCursor(ui, 1, 1);
    writeText(ui, kStandardCaption);
    writeText(ui, standardLabel(settings.simplifiedStandard));
    newLine(ui);
    writeText(ui, kDurationCaption);
    // Blanks for no duration, so that a redraw never leaves old digits.
    writeText(ui, settings.simplifiedToneDuration != 0
                      ? rightAligned(settings.simplifiedToneDuration * 10, kDurationColumns)
                      : blanks(kDurationColumns));
}

void simplifiedStandardDialog(EditorContext& editor) {
    Ui& ui = editor.ui;
    const ScreenPoint at = editor.itemPosition();
    const int x = at.getX();
    const int y = at.getY();
    DialogWindow dialog(ui, Rect::row(x + kDialogLeft, x + kDialogRight, y + kDialogRow),
                        WindowStyle::dialogBox, kTypeYesOrNo);

    const bool firstChoice = editor.settings.simplifiedStandard == kNoSimplifiedStandard;
    bool askStandard = true;
    if (firstChoice)
        writeText(ui, kFirstChoice);
    else
        askStandard = askYesNo(dialog, kChangeStandard);

    editor.state.standardChoicePending = askStandard;
    if (askStandard) {
        PickList list(ui);
        const MenuTable table(kStandardChoiceEntries);
        runPickList(list, x + kStandardListColumn, y + kStandardListRow, table,
                    [&editor](int item) { return chooseStandard(editor, item); });
    }

    // Leaving the first choice abandons simplified programming altogether;
    // leaving a change of standard still lets the duration be changed.
    if (!editor.state.standardChoicePending || !firstChoice) {
        if (askYesNo(dialog, kChangeDuration)) askToneDuration(editor, dialog);
    }
}

void presetStatusTrains(Settings& settings) {
    for (const PresetTrain& preset : kStatusTrains)
        setTrainPositions(settings.trains[preset.train], preset.positions);
}

}  // namespace kt3
