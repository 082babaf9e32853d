/*
 * Lets the technician see and change the sequence trains, the inter-sequence delays, the timers
 * and the call-back sequences. A menu handler asks for a value beside the chosen item, stores it
 * straight in the settings, then redraws the information window if the editor has one. Two choices
 * pass through the shared editor state: the train being edited and the call-back side, which must
 * be set before the redraw or the list that reads it. Delays are held in units of 10 ms, and
 * numbers read from a file are checked before they index a table. The call-back delay is held
 * twice, and the timer handler keeps inter-sequence 5 equal to it.
 */
#include "selcall/trains.h"

#include <array>
#include <string>
#include <string_view>

#include "model/tone_sequences.h"
#include "model/train_slots.h"
#include "selcall/sequences.h"
#include "ui/conversions.h"
#include "ui/input_dialogs.h"
#include "ui/line_editor.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/train_pick_lists.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

constexpr int kDurationColumns = 4;

// A delay of 10 ms units as the windows show it: "1800 ms".
std::string milliseconds(std::uint8_t delay) {
    // The product is computed as an int, so the largest delay, 255, gives 2550 without overflow
    // and still fits the four columns.
    return rightAligned(delay * 10, kDurationColumns) + " ms";
}

// Rows of the trains, timers and call-back windows are rewritten whole, so
// that a shorter text never leaves the end of a longer one.
void writeLine(Ui& ui, std::string_view text) {
    clearLine(ui);
    writeText(ui, text);
}

// Clears the rows from the cursor's to the window's last.
void clearRowsBelow(FramedWindow& window) {
    Ui& ui = window.ui();
    for (int row = cursorRow(ui); row <= window.interiorHeight(); ++row) {
        moveCursor(ui, 1, row);
        clearToEndOfRow(ui);
    }
}

// --- Train listing -------------------------------------------------------

constexpr std::string_view kPauseCaption = "interséquence de "_cp;
constexpr std::string_view kNoPause = "pas d'interséquence"_cp;
constexpr int kPauseColumn = 22;

// A train position read from a file may name no sequence of the table.
const ToneSequence* trainSequence(const Settings& settings, std::uint8_t number) {
    // Sequence numbers start at 1. Zero or a number past the special sequences gives a null
    // pointer, which callers must test before use.
    if (number < 1 || number > kGeneralSequenceCount + kSpecialSequenceCount) return nullptr;
    return &sequenceByNumber(settings, number);
}
// Shown in place of the name of such a sequence.
ToneSequence unknownSequence() {
    ToneSequence unknown;
    unknown.name = "inconnue  ";
    return unknown;
}

bool isPause(std::uint8_t param) {
    // The accepted values are also the indexes used in interSequenceDelays. Any other value, 9 for
    // instance, is listed as no inter-sequence.
    return param >= 1 && param <= 5;
}

std::string_view trainName(std::uint8_t train) {
    // Trains are numbered from 1 and the entries from 0; a number outside the menu gives an empty
    // title instead of reading past the array.
    return train >= 1 && train <= kTrainEntries.size() ? kTrainEntries[train - 1u].text : "";
}

// --- Train editor --------------------------------------------------------

constexpr std::string_view kTypeYesOrNo = "Tapez O ou N"_cp;
constexpr std::string_view kChangeQuestion = "Modification O/N? "_cp;
constexpr std::string_view kSequencePrompt = "                Mod. séq. "_cp;
constexpr std::string_view kPausePrompt = "Modif. de l'interseq. "_cp;
constexpr int kPositionColumn = 27;
constexpr int kEditorWidth = 28;  // columns right of the item
constexpr int kEditorRow = 2;
constexpr int kPauseListRow = 4;

// What editing a train in advanced programming undoes of simplified
// programming: its standard call layout, its telephone interface preset.
struct SimplifiedLayoutUse {
    std::uint8_t train;
    // The lambdas below capture nothing, so they convert to plain function pointers and the table
    // can be constexpr.
    void (*forget)(Settings&);
};
// Trains 1 and 2 share one layout, and 3, 4 and 9 share one preset, so editing one train of a
// group ends the simplified form of the whole group. A train that is not listed changes neither
// setting.
constexpr std::array kSimplifiedLayoutUses{
    SimplifiedLayoutUse{1, [](Settings& s) { s.standardCallLayout = 0; }},
    SimplifiedLayoutUse{2, [](Settings& s) { s.standardCallLayout = 0; }},
    SimplifiedLayoutUse{3, [](Settings& s) { s.telephoneInterfacePreset = false; }},
    SimplifiedLayoutUse{4, [](Settings& s) { s.telephoneInterfacePreset = false; }},
    SimplifiedLayoutUse{9, [](Settings& s) { s.telephoneInterfacePreset = false; }},
};

void writeNumber(Ui& ui, int n) {
    writeText(ui, std::to_string(n));
}

void showCurrentTrain(EditorContext& editor) {
    // Draws the train named by the state, so currentTrain must be set before the call.
    if (editor.info != nullptr) showTrain(*editor.info, editor.settings, editor.state.currentTrain);
}

// The train's positions, from the first, until the technician ends the
// train or it is full; returns the number of positions kept.
std::uint8_t editPositions(EditorContext& editor, FramedWindow& box, SequenceTrain& train,
                           int sequenceColumn, int pauseColumn, int pauseRow) {
    Ui& ui = editor.ui;
    // The labels are built once, before the loop, since no delay changes while positions are being
    // edited.
    const auto labels = refreshInterSequenceLabels(editor.settings);
    PickList list(ui);
    // Counts the room taken by the sequences and pauses chosen so far. It starts empty because
    // editing restarts at position 1.
    TrainSlots slots;
    for (std::size_t i = 1; i <= train.seq.size(); ++i) {
        // train.count still holds the length from before the edit, as this function never writes
        // it. With two old positions, 1 and 2 are changes and 3 is new.
        const bool isNew = i > train.count;
        reselectWindow(box);
        writeLine(ui, kSequencePrompt);
        moveCursor(ui, kPositionColumn, 1);
        writeNumber(ui, static_cast<int>(i));
        // Ending the train here drops position i: leaving at position 3 keeps 2, and leaving at
        // position 1 keeps none.
        if (!pickTrainSequence(list, sequenceColumn, isNew, train.seq[i])) return i - 1;

        const ToneSequence* sequence = trainSequence(editor.settings, train.seq[i]);
        // A number that names no sequence counts for a length of zero.
        const SlotFit fit = slots.addSequence(sequence ? sequenceLength(*sequence) : 0);
        // A sequence that does not fit is left out of the count. One that fills the train exactly
        // is kept, but no pause is asked after it because nothing can follow.
        if (fit == SlotFit::over) return i - 1;
        if (fit == SlotFit::full) return i;

        reselectWindow(box);
        writeLine(ui, kPausePrompt);
        writeNumber(ui, static_cast<int>(i));
        pickInterSequence(list, pauseColumn, pauseRow, isNew, train.param[i], labels);
        // A value outside 1 to 5, perhaps left from a file, becomes 0, so that an edited position
        // holds either a valid pause or none.
        if (!isPause(train.param[i])) train.param[i] = 0;
        // A pause takes room too, and must be counted before the next sequence is tested.
        if (train.param[i] != 0) slots.addPause();
    }
    return static_cast<std::uint8_t>(train.seq.size());
}

// --- Inter-sequences ---------------------------------------------------------

constexpr std::string_view kDelayCaption = "Durée de l'interséquence n°"_cp;
constexpr std::string_view kNewDelay = "Nouvelle durée de l'interséquence"_cp;
// In units of 10 ms: 180 ms to 2000 ms.
constexpr std::uint8_t kMinDelay = 18;
constexpr std::uint8_t kMaxDelay = 200;

// --- Timers ------------------------------------------------------------------

constexpr std::string_view kNewTimer = "Nouvelle durée de la tempo."_cp;

struct TimerDialog {
    bool seconds;
    // The same limits as min and max below, in text form; the two pairs must be changed together.
    std::string_view minText, maxText;
    std::uint8_t min, max;
    // A pointer to member lets one handler edit whichever timer the row names.
    std::uint8_t Settings::*field;
};
// Rows follow the order of the timer menu, since the handler takes row item - 1. The assertion
// below compares the sizes, not the order.
constexpr std::array kTimerDialogs{
    TimerDialog{false, "18", "200", 18, 200, &Settings::callbackDelay},
    TimerDialog{true, "1", "255", 1, 255, &Settings::statusToInterfaceDelay},
    TimerDialog{false, "0", "255", 0, 255, &Settings::relayCheckDelay},
};
static_assert(kTimerDialogs.size() == kTimerEntries.size());
// The call-back follows its own delay: inter-sequence 5 is that delay.
constexpr std::size_t kCallBackPause = 5;

// --- Call-back sequences -------------------------------------------------

constexpr std::string_view kEmissionCaption = "Séquence à l'émission :"_cp;
constexpr std::string_view kReceptionCaption = "Séquence à la réception :"_cp;
constexpr std::string_view kNoCallBackSequence = "pas de séquence"_cp;
constexpr int kSequenceListColumn = 24;
constexpr int kSequenceListRow = -8;

// The sequence numbers of the eleven call-back choices: the general ones
// but the fleet, then the special ones.
constexpr std::uint8_t callBackSequenceNumber(int item) {
    // Number 8 is skipped: item 7 gives 7, item 8 gives 9 and item 11 gives 12.
    return static_cast<std::uint8_t>(item <= 7 ? item : item + 1);
}
// These two checks hold both sides of the gap, so renumbering the sequences stops the build
// instead of shifting the choices.
static_assert(callBackSequenceNumber(7) == kSeqTransfer);
static_assert(callBackSequenceNumber(8) == kSeqSpecial1);

// A side's sequence takes the two lines of a sequence listing; one that
// names none (an image may say 15) says so on the first of them.
void showCallBackSequence(Ui& ui, const Settings& settings, std::uint8_t number) {
    if (trainSequence(settings, number) != nullptr) {
        showNumberedSequence(ui, settings, number, true);
        return;
    }
    writeLine(ui, kNoCallBackSequence);
    newLine(ui);
    // The second line is blanked as well, so that the text after it keeps its row and nothing of
    // an earlier sequence remains.
    clearLine(ui);
    newLine(ui);
}

}  // namespace

void showTrain(FramedWindow& window, const Settings& settings, std::uint8_t train) {
    Ui& ui = window.ui();
    reselectWindow(window);
    window.setTopTitle(trainName(train));
    moveCursor(ui, 1, 1);
    const SequenceTrain& t = settings.trains[train];
    // The count may come from a file, so it is also bounded by the size of the array.
    for (std::size_t j = 1; j <= t.count && j <= t.seq.size(); ++j) {
        clearLine(ui);
        const ToneSequence* sequence = trainSequence(settings, t.seq[j]);
        showSequenceName(ui, sequence ? *sequence : unknownSequence());
        // Writing the name leaves the cursor on the next row; the pause belongs beside the name,
        // one row up.
        moveCursor(ui, kPauseColumn, cursorRow(ui) - 1);
        if (isPause(t.param[j])) {
            writeText(ui, kPauseCaption);
            writeText(ui, milliseconds(settings.interSequenceDelays[t.param[j]]));
        } else {
            writeText(ui, kNoPause);
            clearToEndOfRow(ui);
        }
        newLine(ui);
        clearLine(ui);
        newLine(ui);
    }
    // Removes the positions left on screen by a longer train shown before.
    clearRowsBelow(window);
}

void trainEditor(EditorContext& editor, std::uint8_t train, ProgrammingMode mode) {
    Ui& ui = editor.ui;
    const ScreenPoint at = editor.itemPosition();
    const int x = at.getX();
    const int y = at.getY();

    StatusLine status(ui, kTypeYesOrNo);
    editor.state.currentTrain = train;
    // The train is displayed before the question, so the technician sees what the answer would
    // change.
    showCurrentTrain(editor);

    FramedWindow box(ui, Rect::row(x, x + kEditorWidth, y + kEditorRow), WindowStyle::dialogBox);
    writeText(ui, kChangeQuestion);
    showCursor(ui);
    const bool change = readYesNo(ui);
    hideCursor(ui);
    if (change) {
        // Reached after a yes, so merely looking at a train in advanced programming keeps its
        // simplified form.
        if (mode == ProgrammingMode::advanced)
            for (const SimplifiedLayoutUse& use : kSimplifiedLayoutUses)
                if (use.train == train) use.forget(editor.settings);
        const bool simplified = mode == ProgrammingMode::simplified;
        SequenceTrain& t = editor.settings.trains[train];
        const std::uint8_t count =
            editPositions(editor, box, t, simplified ? x - 1 : x, x - 1, y + kPauseListRow);
        // The new length is applied after the loop, which needs the old one to tell new positions
        // from existing ones.
        endTrain(t, count);
    }
    // Closed here rather than at the end of the scope, so that the train is redrawn with the box
    // already gone.
    box.closeWindow();
    showCurrentTrain(editor);
}

std::array<std::string, 5> refreshInterSequenceLabels(const Settings& settings) {
    std::array<std::string, 5> labels = interSequenceLabels();
    // Keeps the first three characters of each label and appends the current delay; the literal 0
    // turns units of 10 ms into milliseconds, so 18 reads "180 ms". Delays are indexed from 1,
    // hence k + 1.
    for (std::size_t k = 0; k < labels.size(); ++k)
        labels[k] = labels[k].substr(0, 3) + " " +
                    std::to_string(settings.interSequenceDelays[k + 1]) + "0 ms";
    return labels;
}

bool trainMenuHandler(EditorContext& editor, int item) {
    // The item number is the train number itself. Returning false leaves the menu open.
    trainEditor(editor, static_cast<std::uint8_t>(item), ProgrammingMode::advanced);
    return false;
}

void showInterSequenceDelays(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    reselectWindow(window);
    for (std::size_t k = 1; k <= kInterSequenceEntries.size(); ++k) {
        moveCursor(ui, 1, static_cast<int>(k));
        writeText(ui, kDelayCaption);
        writeNumber(ui, static_cast<int>(k));
        writeText(ui, " : ");
        // The row is not cleared first: the number is padded to a fixed width, so a shorter one
        // covers the old digits.
        writeText(ui, milliseconds(settings.interSequenceDelays[k]));
    }
}

bool interSequenceHandler(EditorContext& editor, int item) {
    const ScreenPoint at = editor.itemPosition();
    // A reference into the settings, indexed directly by the item, so the number asked is stored
    // in place.
    auto& delay = editor.settings.interSequenceDelays[static_cast<std::size_t>(item)];
    askNumber(editor.ui, at.getX(), at.getY(), kNewDelay, false, "18", "200", kMinDelay, kMaxDelay,
              delay);
    if (editor.info != nullptr) showInterSequenceDelays(*editor.info, editor.settings);
    return false;
}

void showTimers(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    reselectWindow(window);
    writeLine(ui, "Tempo. entre la réception d'un appel et"_cp);
    newLine(ui);
    writeLine(ui, "  l'envoi du retour d'appel       : "_cp);
    writeText(ui, milliseconds(settings.callbackDelay));
    newLine(ui);
    writeLine(ui, "Tempo. entre envoi état et renvoi vers"_cp);
    newLine(ui);
    writeLine(ui, "  interface téléphonique          : "_cp);
    // Two blanks before "s" make this unit as wide as " ms", which keeps the units aligned.
    writeText(ui, rightAligned(settings.statusToInterfaceDelay, kDurationColumns) + "  s");
    newLine(ui);
    // Zero means that no check is made. Both branches write two lines, so switching between them
    // leaves no old text.
    if (settings.relayCheckDelay != 0) {
        writeLine(ui, "Attente avant vérification par le poste"_cp);
        newLine(ui);
        writeLine(ui, "  du déclenchement relais         : "_cp);
        writeText(ui, milliseconds(settings.relayCheckDelay));
    } else {
        writeLine(ui, "Pas de vérification par le poste"_cp);
        newLine(ui);
        writeLine(ui, "  du déclenchement relais."_cp);
    }
}

bool timerHandler(EditorContext& editor, int item) {
    // at() throws for an item outside the table; item 0 wraps to a huge index and is rejected too.
    const TimerDialog& dialog = kTimerDialogs.at(static_cast<std::size_t>(item - 1));
    const ScreenPoint at = editor.itemPosition();
    Settings& settings = editor.settings;
    askNumber(editor.ui, at.getX(), at.getY(), kNewTimer, dialog.seconds, dialog.minText,
              dialog.maxText, dialog.min, dialog.max, settings.*dialog.field);
    // Done after each timer dialog, whichever timer was asked. A call-back delay of 50 makes
    // inter-sequence 5 read 500 ms in the labels.
    settings.interSequenceDelays[kCallBackPause] = settings.callbackDelay;
    if (editor.info != nullptr) showTimers(*editor.info, settings);
    return false;
}

void showCallBackSequences(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    reselectWindow(window);
    writeLine(ui, kEmissionCaption);
    newLine(ui);
    showCallBackSequence(ui, settings, settings.emissionSequence);
    writeLine(ui, kReceptionCaption);
    newLine(ui);
    showCallBackSequence(ui, settings, settings.receptionSequence);
}

bool callBackSideHandler(EditorContext& editor, int item) {
    // Must be stored before the list opens, because the handler of the list reads it to know which
    // side to change.
    editor.state.currentCallBackSide = static_cast<std::uint8_t>(item);
    const ScreenPoint at = editor.itemPosition();
    PickList list(editor.ui);
    const MenuTable table(kCallBackSequenceEntries);
    runPickList(list, at.getX() + kSequenceListColumn, at.getY() + kSequenceListRow, table,
                [&editor](int m) { return callBackSequenceHandler(editor, m); });
    return false;
}

bool callBackSequenceHandler(EditorContext& editor, int item) {
    Settings& settings = editor.settings;
    // Side 1 is the emission; any other value selects the reception. The reference makes the
    // assignment below write to the settings.
    std::uint8_t& side = editor.state.currentCallBackSide == 1 ? settings.emissionSequence
                                                               : settings.receptionSequence;
    side = callBackSequenceNumber(item);
    if (editor.info != nullptr) showCallBackSequences(*editor.info, settings);
    // Returning true closes the sequence list, while the menu of the two sides stays open.
    return true;
}

}  // namespace kt3
