// "Suites de séquences" of simplified programming: the standard call and
// decoding built from the relay and the place of the signature, the
// telephone trains from a preset, three trains edited as in advanced
// programming.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/simplified_trains.h"
#include "selcall/sequences.h"
#include "selcall/simplified_programming.h"
#include "selcall/trains.h"
#include "ui/conversions.h"
#include "ui/dialog_window.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/train_pick_lists.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

// The choice lists of this menu open one row below and three columns right
// of the item that opens them: the deepest of them, the inter-sequence list
// under the signature's last item, then still ends above the status line.
constexpr int kBesideColumn = 3;
constexpr int kBesideRow = 1;

// --- The trains window -------------------------------------------------------

constexpr std::string_view kStandardCallTitle = "Appel standard"_cp;
constexpr std::string_view kTelephoneCallTitle = "Appel téléphone"_cp;
constexpr std::string_view kCallHeading = "       APPEL STANDARD  "_cp;
constexpr std::string_view kDecodingHeading = "       DECODAGE STANDARD  "_cp;
constexpr std::string_view kNotSimplified = "          programmation non simplifiée  "_cp;
constexpr std::string_view kTelephonePreset = "           programmation  NX4 VORLA  "_cp;
constexpr std::string_view kTelephoneNotSimplified = "       programmation non simplifiée  "_cp;
constexpr std::string_view kPauseCaption = "interséquence de "_cp;
constexpr std::string_view kNoPause = "pas d'interséquence"_cp;
constexpr int kPauseColumn = 22;
constexpr int kDurationColumns = 4;

// An image may hold any nibble as an inter-sequence; only 1..5 name one.
bool isPause(std::uint8_t param) {
    return param >= 1 && param <= 5;
}

bool isSequenceNumber(std::uint8_t number) {
    return number >= 1 && number <= kGeneralSequenceCount + kSpecialSequenceCount;
}

// Each position on a line of its own, a blank line after it; the lines are
// rewritten whole, so that nothing of an earlier listing stays at their end.
void showPositions(Ui& ui, const Settings& settings, const SequenceTrain& train) {
    for (std::size_t j = 1; j <= train.count && j <= train.seq.size(); ++j) {
        if (!isSequenceNumber(train.seq[j])) continue;
        clearLine(ui);
        showSequenceName(ui, sequenceByNumber(settings, train.seq[j]));
        moveCursor(ui, kPauseColumn, cursorRow(ui) - 1);
        if (isPause(train.param[j])) {
            writeText(ui, kPauseCaption);
            writeText(ui, rightAligned(settings.interSequenceDelays[train.param[j]] * 10,
                                       kDurationColumns));
            writeText(ui, " ms");
        } else {
            writeText(ui, kNoPause);
        }
        newLine(ui);
        newLine(ui);
        clearLine(ui);
    }
}

void clearRowsBelow(FramedWindow& window) {
    Ui& ui = window.ui();
    for (int row = cursorRow(ui); row <= window.interiorHeight(); ++row) {
        moveCursor(ui, 1, row);
        clearToEndOfRow(ui);
    }
}

void beginTrainsWindow(FramedWindow& window, std::string_view title) {
    reselectWindow(window);
    window.setTopTitle(title);
    moveCursor(window.ui(), 1, 1);
}

void redisplay(EditorContext& editor, DisplayRoutine show) {
    if (editor.info != nullptr) show(*editor.info, editor.settings);
}

// --- The choices ---------------------------------------------------------------

constexpr std::string_view kRelayPauseQuestion = "Modification de l'interséquence du relais"_cp;
constexpr std::string_view kPauseQuestion = "Modification de l'interséquence"_cp;
constexpr int kQuestionLeft = -5;
constexpr int kRelayQuestionRight = 36;
constexpr int kPauseQuestionRight = 26;
constexpr int kQuestionRow = 2;
constexpr int kPauseListRow = 4;

constexpr std::string_view kPressAKey = "Appuyez sur une touche"_cp;
constexpr std::array<std::string_view, 4> kAdvancedReminder{
    "Revenez  à  la  programmation  avancée"_cp,
    "pour programmer les trains de séquence"_cp,
    "décodage téléphone, appel téléphone"_cp,
    "et ack interface téléphone."_cp,
};
constexpr int kReminderLeft = -3;
constexpr int kReminderRight = 38;
constexpr int kReminderTop = 2;

// A list of this menu beside the chosen item, its choices handled with the
// same screen, settings and information window.
void runChoices(EditorContext& editor, std::span<const MenuEntry> entries, EditorHandler handler) {
    const ScreenPoint at = editor.itemPosition();
    PickList list(editor.ui);
    const MenuTable table(entries);
    runPickList(list, at.getX() + kBesideColumn, at.getY() + kBesideRow, table, [&](int item) {
        EditorContext chosen{editor.ui, editor.settings, editor.state, list, editor.info};
        return handler(chosen, item);
    });
}

// An inter-sequence asked under a one-row box that says which; the box
// stands below the chosen item (x, y), the list below the box.
std::uint8_t askInterSequence(EditorContext& editor, std::string_view question, int right,
                              bool reset, std::uint8_t current) {
    Ui& ui = editor.ui;
    const ScreenPoint at = editor.itemPosition();
    const int x = at.getX();
    const int y = at.getY();
    FramedWindow box(ui, Rect::row(x + kQuestionLeft, x + right, y + kQuestionRow),
                     WindowStyle::dialogBox);
    writeText(ui, question);
    PickList list(ui);
    std::uint8_t choice = current;
    pickInterSequence(list, x + kQuestionLeft, y + kPauseListRow, reset, choice,
                      refreshInterSequenceLabels(editor.settings));
    return choice;
}

// Esc in the relay's list keeps the relay's inter-sequence when the trains
// already start with the relay, so that changing only the signature does
// not lose it; otherwise the relay comes without one.
std::uint8_t askRelayInterSequence(EditorContext& editor) {
    const SequenceTrain& call = editor.settings.trains[1];
    const bool relayFirst = call.count >= 1 && call.seq[1] == kSeqRelay;
    const std::uint8_t current = relayFirst && isPause(call.param[1]) ? call.param[1] : 0;
    return askInterSequence(editor, kRelayPauseQuestion, kRelayQuestionRight, !relayFirst, current);
}

// --- The menu ----------------------------------------------------------------

// What each item of the menu does: a choice list with the window it
// rewrites before and after, or the train editor on one train.
struct SimplifiedTrainItem {
    DisplayRoutine show;
    std::span<const MenuEntry> choices;
    EditorHandler choose;
    std::uint8_t train;
};
constexpr std::array kSimplifiedTrainItems{
    SimplifiedTrainItem{showStandardCallTrains, kRelayChoiceEntries, relayChoiceHandler, 0},
    SimplifiedTrainItem{showTelephoneCallMode, kTelephoneChoiceEntries, telephoneChoiceHandler, 0},
    SimplifiedTrainItem{nullptr, {}, nullptr, 7},
    SimplifiedTrainItem{nullptr, {}, nullptr, 8},
    SimplifiedTrainItem{nullptr, {}, nullptr, 10},
};
static_assert(kSimplifiedTrainItems.size() == kSimplifiedTrainEntries.size());

}  // namespace

void showStandardCallTrains(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    beginTrainsWindow(window, kStandardCallTitle);
    if (settings.standardCallLayout % 10 != 0) {
        clearLine(ui);
        writeText(ui, kCallHeading);
        newLine(ui);
        showPositions(ui, settings, settings.trains[1]);
        newLine(ui);
        clearLine(ui);
        writeText(ui, kDecodingHeading);
        newLine(ui);
        showPositions(ui, settings, settings.trains[2]);
    } else {
        clearLine(ui);
        writeText(ui, kNotSimplified);
        newLine(ui);
    }
    clearRowsBelow(window);
}

void showTelephoneCallMode(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    beginTrainsWindow(window, kTelephoneCallTitle);
    clearLine(ui);
    writeText(ui, settings.telephoneInterfacePreset ? kTelephonePreset : kTelephoneNotSimplified);
    newLine(ui);
    clearRowsBelow(window);
}

bool simplifiedTrainMenuHandler(EditorContext& editor, int item) {
    if (item < 1 || item > static_cast<int>(kSimplifiedTrainItems.size())) return false;
    const SimplifiedTrainItem& chosen = kSimplifiedTrainItems[static_cast<std::size_t>(item - 1)];
    if (chosen.train != 0) {
        trainEditor(editor, chosen.train, ProgrammingMode::simplified);
        return false;
    }
    redisplay(editor, chosen.show);
    runChoices(editor, chosen.choices, chosen.choose);
    redisplay(editor, chosen.show);
    return false;
}

bool relayChoiceHandler(EditorContext& editor, int item) {
    Settings& settings = editor.settings;
    const std::uint8_t signature = settings.standardCallLayout % 10;
    settings.standardCallLayout =
        static_cast<std::uint8_t>((item == 1 ? kWithRelayLayout : 0) + signature);
    runChoices(editor, kSignatureChoiceEntries, signatureChoiceHandler);
    return true;
}

bool signatureChoiceHandler(EditorContext& editor, int item) {
    Settings& settings = editor.settings;
    StandardCallForm form;
    form.withRelay = settings.standardCallLayout / 10 == 1;
    form.signature = static_cast<SignaturePlace>(item);
    if (form.withRelay) form.relayInterSequence = askRelayInterSequence(editor);
    buildStandardCallTrains(settings, form);
    // The layout goes with the trains at once: the window shown while the
    // pause is asked lists them only once it says they are simplified.
    settings.standardCallLayout = standardCallLayout(form);

    // The call and the signature in the window, then the pause between
    // them; Esc there leaves none.
    if (form.signature != SignaturePlace::none) {
        redisplay(editor, showStandardCallTrains);
        form.interSequence =
            askInterSequence(editor, kPauseQuestion, kPauseQuestionRight, true, kNoInterSequence);
        buildStandardCallTrains(settings, form);
    }
    return true;
}

bool telephoneChoiceHandler(EditorContext& editor, int item) {
    if (item == 1) {
        presetTelephoneInterfaceTrains(editor.settings);
        editor.settings.telephoneInterfacePreset = true;
        return true;
    }
    Ui& ui = editor.ui;
    const ScreenPoint at = editor.itemPosition();
    const int x = at.getX();
    const int y = at.getY();
    DialogWindow reminder(ui,
                          Rect{x + kReminderLeft, y + kReminderTop, x + kReminderRight,
                               y + kReminderTop + static_cast<int>(kAdvancedReminder.size()) - 1},
                          WindowStyle::dialogBox, kPressAKey);
    for (std::size_t line = 0; line < kAdvancedReminder.size(); ++line) {
        // The last line ends in the window's last cell row: no line end
        // after it, which would scroll the window.
        if (line > 0) newLine(ui);
        writeText(ui, kAdvancedReminder[line]);
    }
    readKey(ui);
    flushKeyboard(ui);
    return true;
}

}  // namespace kt3
