/*
 * Shows the general and special tone sequences and edits the current one. A sequence list records
 * its choice in editor.state; the item menu then runs an action from a table, which asks its
 * question, changes that sequence in the settings and redraws the window if there is one. New
 * tones or variable flags of a general sequence also have to reach the variable-tone counts and
 * the options that follow from them, so those changes go through setGeneralTones or
 * generalVariables. The advanced menus set a standard and durations per sequence, whereas the
 * simplified ones take the common standard before setting tones.
 */
#include "selcall/sequences.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "model/tone_sequences.h"
#include "model/transfer_and_fleets.h"
#include "selcall/simplified_programming.h"
#include "ui/conversions.h"
#include "ui/input_dialogs.h"
#include "ui/screen.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

struct StandardTraits {
    std::string_view label;
    std::uint8_t toneDuration;  // 10 ms
};
// Indexed by the stored standard: 1 is ZVEI1, whose 7 units make 70 ms. Every label is seven
// characters wide, like kNoStandardLabel, so the tones start in the same column whatever the
// standard.
constexpr std::array<StandardTraits, 5> kStandards{{
    {" CCIR  "_cp, 10},
    {" ZVEI1 "_cp, 7},
    {" ZVEI2 "_cp, 7},
    {" ZVEI3 "_cp, 7},
    {" EEA   "_cp, 4},
}};
constexpr std::string_view kNoStandardLabel = "       ";

// --- The sequences windows ----------------------------------------------

constexpr std::string_view kNameTail = "   +   ";
// Both captions are seventeen characters long, which puts the durations of general and special
// sequences in the same columns.
constexpr std::string_view kGeneralDurations = "durées (en ms) : "_cp;
constexpr std::string_view kSpecialDurations = "durées (en ms)  :"_cp;
constexpr std::string_view kToneMargin = "  ";
// As wide as a cell from toneCell, two blanks on each side of the tone, so it can stand in for a
// missing one.
constexpr std::string_view kNoToneCell = "     ";
constexpr int kDurationColumns = 4;
constexpr std::string_view kLegendTone = " X ";
constexpr std::string_view kLegendVariable = " : ton variable ";
constexpr std::string_view kLegendFixed = " : ton fixe ";

// The windows' own black on white, given back after each coloured tone.
constexpr ColourPair kWindowColours{15, 0};

// Variable and fixed tones; black and white on a monochrome screen, where
// the fixed tone reads as the window's own colours.
struct ToneColours {
    ColourPair variable;
    ColourPair fixed;
};
constexpr ToneColours kColourScreenTones{{2, 15}, {4, 15}};
constexpr ToneColours kMonochromeTones{{0, 15}, {15, 0}};

// Returns a reference to one of two constants, so callers may keep it.
const ToneColours& toneColours(const Ui& ui) {
    return isMonochrome(ui) ? kMonochromeTones : kColourScreenTones;
}

std::string toneCell(char tone) {
    std::string cell(kToneMargin);
    cell += tone;
    cell += kToneMargin;
    return cell;
}

// Positions 1..tone count; a read image may claim more than five.
std::size_t shownTones(const ToneSequence& sequence) {
    // Both lines of a sequence use this limit: a count of 9 shows five tones and five durations,
    // and the arrays are not read past their last position.
    return std::min<std::size_t>(sequence.digitCount, kSequenceTones);
}

// The part shared by both kinds of sequence; writeTone draws the tone at a position counted from
// 1. A sequence of three tones is followed by two blank cells, so tones left from a longer one are
// overwritten.
void writeTonesLine(Ui& ui, const ToneSequence& sequence, auto writeTone) {
    writeText(ui, sequence.name);
    writeText(ui, standardLabel(sequence.standard));
    const std::size_t tones = shownTones(sequence);
    for (std::size_t i = 1; i <= tones; ++i) writeTone(i);
    for (std::size_t i = tones + 1; i <= kSequenceTones; ++i) writeText(ui, kNoToneCell);
    newLine(ui);
}

void writeDurationsLine(Ui& ui, const ToneSequence& sequence, std::string_view caption,
                        bool endLine) {
    writeText(ui, caption);
    // The durations are not padded to five as the tones are, so the remains of a longer sequence
    // are cleared first.
    clearToEndOfRow(ui);
    // A stored 7 is written as 70 in four columns after a blank, five in all, the width of a tone
    // cell.
    for (std::size_t i = 1; i <= shownTones(sequence); ++i)
        writeText(ui, " " + rightAligned(sequence.toneDurations[i] * 10, kDurationColumns));
    if (endLine) newLine(ui);
}

// --- The item menus -------------------------------------------------------

// Every dialog of the sequence menus stands in the same place, under the
// menus, whichever item asked.
constexpr int kDialogColumn = 17;
constexpr int kDialogRow = 21;

// Gives the sequence in the settings itself, not a copy, so the actions edit it in place. The
// number is the one chooseGeneralSequence recorded, counted from 1.
VariableToneSequence& currentGeneral(EditorContext& editor) {
    return editor.settings.sequences[editor.state.currentGeneralSequence];
}
ToneSequence& currentSpecial(EditorContext& editor) {
    return editor.settings.specialSequences[editor.state.currentSpecialSequence];
}

void redisplayGeneral(EditorContext& editor) {
    if (editor.info != nullptr) showGeneralSequences(*editor.info, editor.settings);
}
void redisplaySpecial(EditorContext& editor) {
    if (editor.info != nullptr) showSpecialSequences(*editor.info, editor.settings);
}

// A sequence's own standard or durations: the sequences no longer share
// one, so simplified programming starts again from its first choice.
void forgetSimplifiedStandard(Settings& settings) {
    settings.simplifiedStandard = kNoSimplifiedStandard;
    settings.simplifiedToneDuration = 0;
}

// The standard list opens to the right of the item menu, level with the
// chosen item. It covers the edge of the sequences window, so the window is
// redrawn once the list has given its cells back.
void chooseStandard(EditorContext& editor, ToneSequence& sequence,
                    void (*redisplay)(EditorContext&)) {
    const ScreenPoint item = editor.itemPosition();
    PickList standards(editor.ui);
    const MenuTable table(kStandardChoiceEntries);
    // Two columns beyond the interior width, to clear the item menu's frame.
    if (const auto k = pickItem(standards, item.getX() + editor.menu.interiorWidth() + 2,
                                item.getY(), table)) {
        // The standard is the list item less one, so the choice list must keep the order of
        // kStandards: item 1 stores 0, CCIR.
        setSequenceStandard(sequence, static_cast<std::uint8_t>(*k - 1));
        redisplay(editor);
    }
    forgetSimplifiedStandard(editor.settings);
}

// The tones typed, or nothing after Esc or an empty entry.
std::optional<std::string> askTones(Ui& ui) {
    bool entered = false;
    std::string tones;
    askSequence(ui, kDialogColumn, kDialogRow, entered, tones);
    // The emptiness of the text decides, not the entered flag. Callers get nothing back and leave
    // the sequence alone; emptying one on purpose is left to specialDeletion.
    if (tones.empty()) return std::nullopt;
    return tones;
}

void askDurations(EditorContext& editor, ToneSequence& sequence) {
    // Both start cleared, and only the positions up to the sequence's length are asked. The flags
    // go along with the values to tell which positions were answered.
    ToneFlags entered{};
    ToneDurations durations{};
    askToneDurations(editor.ui, kDialogColumn, kDialogRow, sequenceLength(sequence), entered,
                     durations);
    setToneDurations(sequence, TonePositions{entered}, TonePositionDurations{durations});
    forgetSimplifiedStandard(editor.settings);
}

// --- One action per item ------------------------------------------------

void generalStandard(EditorContext& editor) {
    chooseStandard(editor, currentGeneral(editor), redisplayGeneral);
}

// Shared by both programming modes. The tones are set first because the counts below are worked
// out from the sequence's new length and flags; the redraw comes last so that it shows the final
// state.
void setGeneralTones(EditorContext& editor, const std::string& tones) {
    VariableToneSequence& sequence = currentGeneral(editor);
    setSequenceTones(sequence, tones);
    updateVariableToneCounts(editor.settings, editor.state.currentGeneralSequence,
                             getVariableTones(sequence), sequenceLength(sequence));
    followSequenceOptions(editor.settings, editor.state.currentGeneralSequence);
    redisplayGeneral(editor);
}

void generalTones(EditorContext& editor) {
    if (const auto tones = askTones(editor.ui)) setGeneralTones(editor, *tones);
}

void generalDurations(EditorContext& editor) {
    // Durations change neither the number of tones nor the variable flags, so the counts and
    // options need no update here.
    askDurations(editor, currentGeneral(editor));
    redisplayGeneral(editor);
}

// For the identity the flags say which tones the set shows at power-up.
void generalVariables(EditorContext& editor) {
    VariableToneSequence& sequence = currentGeneral(editor);
    const std::uint8_t length = sequenceLength(sequence);
    // Without tones there is no position to ask about.
    if (length == 0) return;
    const ToneFlagQuestion question = editor.state.currentGeneralSequence == kSeqIdentity
                                          ? ToneFlagQuestion::powerOnDisplay
                                          : ToneFlagQuestion::variable;
    ToneFlags answers{};
    askToneFlags(editor.ui, kDialogColumn, kDialogRow, question, length, answers);
    const TonePositions flags{answers};  // positions after the tones stay cleared
    // The new flags are passed explicitly because the sequence still holds the old ones until the
    // next call.
    updateVariableToneCounts(editor.settings, editor.state.currentGeneralSequence, flags, length);
    setVariableTones(sequence, flags);
    // Called once the flags are stored, as in setGeneralTones, where it also follows the change to
    // the sequence.
    followSequenceOptions(editor.settings, editor.state.currentGeneralSequence);
    redisplayGeneral(editor);
}

void specialStandard(EditorContext& editor) {
    chooseStandard(editor, currentSpecial(editor), redisplaySpecial);
}

// A special sequence is a plain ToneSequence without variable flags, so there are no counts or
// options to bring up to date.
void setSpecialTones(EditorContext& editor, const std::string& tones) {
    setSequenceTones(currentSpecial(editor), tones);
    redisplaySpecial(editor);
}

void specialTones(EditorContext& editor) {
    if (const auto tones = askTones(editor.ui)) setSpecialTones(editor, *tones);
}

void specialDurations(EditorContext& editor) {
    askDurations(editor, currentSpecial(editor));
    redisplaySpecial(editor);
}

void specialDeletion(EditorContext& editor) {
    // Only the tones go: the sequence keeps its place in the settings and is still listed, so it
    // can be filled again later.
    setSequenceTones(currentSpecial(editor), "");
    redisplaySpecial(editor);
}

void simplifiedGeneralTones(EditorContext& editor) {
    const auto tones = askTones(editor.ui);
    // Left before the standard is touched, so Esc changes nothing in the sequence.
    if (!tones) return;
    // The common standard comes before the tones; setGeneralTones then redraws once, with both
    // changes in place.
    takeCommonStandard(editor.settings, currentGeneral(editor));
    setGeneralTones(editor, *tones);
}

void simplifiedSpecialTones(EditorContext& editor) {
    const auto tones = askTones(editor.ui);
    if (!tones) return;
    takeCommonStandard(editor.settings, currentSpecial(editor));
    setSpecialTones(editor, *tones);
}

using ItemAction = void (*)(EditorContext&);
// In the order of the menu's items. The size comes from the menu, so an item added there without
// an action here would leave a null pointer at the end, which runItem would call.
constexpr std::array<ItemAction, kAdvancedGeneralItemEntries.size()> kAdvancedGeneralActions{
    generalStandard, generalTones, generalDurations, generalVariables};
constexpr std::array<ItemAction, kAdvancedSpecialItemEntries.size()> kAdvancedSpecialActions{
    specialStandard, specialTones, specialDurations, specialDeletion};
// Standard and durations have no item in simplified mode; the variables action is the same as in
// advanced mode.
constexpr std::array<ItemAction, kSimplifiedGeneralItemEntries.size()> kSimplifiedGeneralActions{
    simplifiedGeneralTones, generalVariables};
constexpr std::array<ItemAction, kSimplifiedSpecialItemEntries.size()> kSimplifiedSpecialActions{
    simplifiedSpecialTones, specialDeletion};

// The item menus stay open after every action.
bool runItem(std::span<const ItemAction> actions, EditorContext& editor, int item) {
    // Item n runs action n - 1; any other number does nothing.
    if (item >= 1 && item <= static_cast<int>(actions.size()))
        actions[static_cast<std::size_t>(item - 1)](editor);
    return false;
}

}  // namespace

std::string_view standardLabel(std::uint8_t standard) {
    return standard < kStandards.size() ? kStandards[standard].label : kNoStandardLabel;
}

std::uint8_t standardToneDuration(std::uint8_t standard) {
    // Unlike standardLabel, which falls back on blanks, at() throws std::out_of_range for a value
    // above 4, so a sequence without a standard must not be looked up here.
    return kStandards.at(standard).toneDuration;
}

const ToneSequence& sequenceByNumber(const Settings& settings, std::uint8_t number) {
    // Number 9 is special sequence 1 and number 12 special sequence 4. Bad numbers are left to the
    // indexing to reject: 0 is looked up among the general sequences, 13 as special sequence 5.
    if (number > kGeneralSequenceCount)
        return settings.specialSequences[number - kGeneralSequenceCount];
    return settings.sequences[number];
}

void showSequenceName(Ui& ui, const ToneSequence& sequence) {
    writeText(ui, blanks(3));
    writeText(ui, sequence.name);
    writeText(ui, kNameTail);
    newLine(ui);
    clearToEndOfRow(ui);
}

void showTone(Ui& ui, const VariableToneSequence& sequence, std::size_t i) {
    const ToneColours& colours = toneColours(ui);
    setColours(ui, sequence.variableDigit[i] ? colours.variable : colours.fixed);
    // Positions count from 1 in variableDigit but from 0 in the string, hence i - 1.
    writeText(ui, toneCell(sequenceTones(sequence)[i - 1]));
    setForeground(ui, kWindowColours.foreground);
    setBackground(ui, kWindowColours.background);
}

void showSequence(Ui& ui, const ToneSequence& sequence, bool newLine) {
    // In this function and its overload the parameter newLine hides the function of that name; the
    // helpers end the lines.
    const std::string tones = sequenceTones(sequence);
    writeTonesLine(ui, sequence, [&](std::size_t i) { writeText(ui, toneCell(tones[i - 1])); });
    writeDurationsLine(ui, sequence, kSpecialDurations, newLine);
}

// The overload is picked by the declared type: a general sequence passed as a plain ToneSequence
// would be drawn without its colours and with the other caption.
void showSequence(Ui& ui, const VariableToneSequence& sequence, bool newLine) {
    writeTonesLine(ui, sequence, [&](std::size_t i) { showTone(ui, sequence, i); });
    writeDurationsLine(ui, sequence, kGeneralDurations, newLine);
}

void showNumberedSequence(Ui& ui, const Settings& settings, std::uint8_t number, bool newLine) {
    // General sequences are fetched here directly because sequenceByNumber returns a plain
    // ToneSequence, which would select the overload without colours.
    if (settings.sequences.contains(number))
        showSequence(ui, settings.sequences[number], newLine);
    else
        showSequence(ui, sequenceByNumber(settings, number), newLine);
}

void setAllToneDurations(Settings& settings, std::uint8_t duration) {
    TonePositions all{};
    // With every flag set, positions beyond a sequence's present tones get the duration too, so
    // tones added later already have it. A duration of 7 means 70 ms throughout.
    all.items.fill(true);
    TonePositionDurations values{};
    values.items.fill(duration);
    for (auto& s : settings.sequences) setToneDurations(s, all, values);
    for (auto& s : settings.specialSequences) setToneDurations(s, all, values);
}

void setAllStandards(Settings& settings, std::uint8_t standard) {
    for (auto& s : settings.sequences) setSequenceStandard(s, standard);
    for (auto& s : settings.specialSequences) setSequenceStandard(s, standard);
}

void showGeneralSequences(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    reselectWindow(window);
    for (const auto& sequence : settings.sequences) showSequence(ui, sequence, true);
    const ToneColours& colours = toneColours(ui);
    // The legend uses the same pairs as showTone, so it matches the tones on monochrome screens as
    // well; the window's colours come back before each caption.
    setColours(ui, colours.variable);
    writeText(ui, kLegendTone);
    setColours(ui, kWindowColours);
    writeText(ui, kLegendVariable);
    setColours(ui, colours.fixed);
    writeText(ui, kLegendTone);
    setColours(ui, kWindowColours);
    writeText(ui, kLegendFixed);
}

void showSpecialSequences(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    reselectWindow(window);
    for (const auto& sequence : settings.specialSequences) showSequence(ui, sequence, true);
}

bool chooseGeneralSequence(EditorContext& editor, int item) {
    // Kept as the list gives it, counted from 1, which is how currentGeneral looks it up. It stays
    // in force for every item menu until another sequence is chosen.
    editor.state.currentGeneralSequence = static_cast<std::uint8_t>(item);
    return true;
}

bool chooseSpecialSequence(EditorContext& editor, int item) {
    // Counts from 1 within the special sequences, not from 9 as in sequenceByNumber.
    editor.state.currentSpecialSequence = static_cast<std::uint8_t>(item);
    return true;
}

bool generalSequenceMenuHandler(EditorContext& editor, int item) {
    return runItem(kAdvancedGeneralActions, editor, item);
}

bool specialSequenceMenuHandler(EditorContext& editor, int item) {
    return runItem(kAdvancedSpecialActions, editor, item);
}

// Works on the same current sequence as the advanced menu; only the table of actions differs.
bool simplifiedGeneralSequenceHandler(EditorContext& editor, int item) {
    return runItem(kSimplifiedGeneralActions, editor, item);
}

bool simplifiedSpecialSequenceHandler(EditorContext& editor, int item) {
    return runItem(kSimplifiedSpecialActions, editor, item);
}

}  // namespace kt3
