/*
 * Shows the fifteen features in a summary window and opens the question that belongs to the chosen
 * one. Two tables drive it: one gives the summary lines, the other the question for each item
 * number. Plain flags, numbers and choices are handled by the shared question code, which redraws
 * the window after an answer. Scanning, the two timers and the secrets have functions of their
 * own, and these do their own redrawing.
 */
#include "editors/features_editor.h"

#include <string>

#include "editors/features_dual_watch.h"
#include "editors/features_questions.h"
#include "editors/features_secrets.h"
#include "editors/summary_window.h"
#include "ui/conversions.h"
#include "ui/dialog_window.h"
#include "ui/input_dialogs.h"
#include "ui/line_editor.h"
#include "ui/screen.h"
#include "ui/sound.h"

namespace kt3 {

namespace {

// The rows follow the order of kFeaturesEntries. "Secrets..." is bare text that keeps its place in
// that order; its values have a window of their own.
constexpr std::array<SummaryLine, 15> kFeaturesLines{
    FlagLine{"Scanning                      : ", &Settings::scanning},
    NumberLine{"Canal préférentiel n°         : "_cp, &Settings::preferredChannel, 3},
    NumberLine{"Durée tempo anti bavard (s)   : "_cp, &Settings::antiTalkDelay, 3,
               "Absence tempo anti bavard."},
    NamedLine{"Télécom. arrière : "_cp,
              &Settings::rearRemote,
              {"         absence", "   sur éclairage"_cp, "      sur klaxon"}},
    FlagLine{"Sauvegarde RAM                : ", &Settings::ramBackup},
    NamedLine{"Marche/arret : ",
              &Settings::powerSwitchMode,
              {"          non validé"_cp, "         automatique", "    sous com. bouton"}},
    FlagLine{"Surpassement porteuse         : ", &Settings::carrierOverride},
    FlagLine{"Mise en COM par OC            : ", &Settings::comByOc},
    NumberLine{"Tempo de perte OC (x0,1 s)    : ", &Settings::ocLossDelay, 3},
    FlagLine{"Fin de COM par touche HP      : ", &Settings::endComByLoudspeakerKey},
    FlagLine{"Numérotation ouverte          : "_cp, &Settings::openDialling},
    FlagLine{"Mise en COM après sonnerie    : "_cp, &Settings::comAfterRinging},
    FlagLine{"Rogerbip                      : ", &Settings::rogerBeep},
    TextLine{"Secrets..."},
    FlagLine{"Gestion touche OPTION en COM  : ", &Settings::optionKeyInCom},
};

// The bounds are passed twice, as text and as numbers, and must be changed together.
void askAntiTalkDelay(EditorContext& editor) {
    const ScreenPoint at = editor.itemPosition();
    if (askNumber(editor.ui, at.getX(), at.getY(), "Nouvelle durée de la tempo."_cp, true, "0",
                  "255", 0, 255, editor.settings.antiTalkDelay))
        redraw(editor, showFeatures);
}

// The carrier-loss timer has its own box: its unit is tenths of a second,
// which askNumber does not offer. Split after each marker: "\0" or "\1"
// followed by a digit would read as one octal escape.
constexpr std::string_view kOcLossStatus =
    "\0Esc\1 : menu précédent  \0E\1ntrez un nombre entre \0"
    "0\1 et \0"
    "255\1"_cp;
constexpr std::string_view kOcLossPrompt = "Nouvelle durée de la tempo. : "_cp;
constexpr std::string_view kOcLossUnit = "* 0,1 s";
constexpr FromItem kOcLossBox{0, 2};
// The widest content fits: 30 columns of prompt, 5 up to the unit and 7 for the unit make 42 of
// the 45. The three digits end before the unit begins.
constexpr int kOcLossBoxWidth = 45;
constexpr int kUnitOffset = 5;  // from the start of the entry
constexpr int kOcLossDigits = 3;
// The largest value that survives the cast to eight bits in askOcLossDelay.
constexpr std::uint16_t kLongestOcLoss = 255;

// One entry on the cleared line: the prompt, the unit beside the field,
// the digits.
std::string readOcLossEntry(Ui& ui) {
    // Wipes a refused entry when the question is asked again.
    clearLine(ui);
    writeText(ui, kOcLossPrompt);
    // Taken after the prompt is written, so the field and the unit follow if the prompt changes
    // length.
    const int column = cursorColumn(ui);
    const int row = cursorRow(ui);
    moveCursor(ui, column + kUnitOffset, row);
    writeText(ui, kOcLossUnit);
    // The unit was written to the right of the field, so the cursor must go back before the digits
    // are read.
    moveCursor(ui, column, row);
    std::string entry;
    editLine(ui, entry, charRange('0', '9'), kOcLossDigits, false, false, false);
    return entry;
}

// Repeats the question until the entry is empty or in range, and stores the delay only in the
// second case.
void askOcLossDelay(EditorContext& editor) {
    Ui& ui = editor.ui;
    const ScreenPoint at = editor.itemPosition();
    const int left = at.getX() + kOcLossBox.dx;
    DialogWindow dialog(ui, Rect::row(left, left + kOcLossBoxWidth - 1, at.getY() + kOcLossBox.dy),
                        WindowStyle::dialogBox, kOcLossStatus);
    showCursor(ui);
    std::optional<std::uint16_t> delay;
    // The flag is false on the first pass only, so the error tune sounds after a refused entry and
    // not on opening.
    for (bool again = false;; again = true) {
        if (again) errorTune(ui);
        const std::string entry = readOcLossEntry(ui);
        // Leaves the optional without a value, which is how the code after the loop knows that the
        // setting must stay as it was.
        if (entry.empty()) break;
        // The field takes any three digits, so 256 to 999 can be typed: "300" is refused and asked
        // again, "255" is accepted.
        delay = parseDecimalInRange(entry, 0, kLongestOcLoss);
        if (delay) break;
    }
    hideCursor(ui);
    // The box goes first, so that the features window is not redrawn while the dialog is still
    // open.
    dialog.close();
    if (!delay) return;
    editor.settings.ocLossDelay = static_cast<std::uint8_t>(*delay);
    redraw(editor, showFeatures);
}

// Items 13 and 15, low in the list, open their question two rows above themselves; the flag
// questions further up open below.
constexpr FromItem kYesNoBelow{25, 2};
constexpr FromItem kYesNoAbove{25, -2};

// Item n takes entry n - 1, so this table and kFeaturesEntries must keep the same order and
// length. The bare function names are own questions: they get the whole context and redraw what
// they change.
constexpr std::array<Question, 15> kFeaturesQuestions{
    askScanning,
    RangeQuestion{{5, 0}, "nouveau numéro de canal"_cp, "0", "199", &Settings::preferredChannel},
    askAntiTalkDelay,
    NumberedChoice{{15, 2}, kRearRemoteEntries, &Settings::rearRemote},
    FlagQuestion{kYesNoBelow, &Settings::ramBackup},
    NumberedChoice{{15, 2}, kPowerSwitchEntries, &Settings::powerSwitchMode},
    FlagQuestion{kYesNoBelow, &Settings::carrierOverride},
    FlagQuestion{kYesNoBelow, &Settings::comByOc},
    askOcLossDelay,
    FlagQuestion{kYesNoBelow, &Settings::endComByLoudspeakerKey},
    FlagQuestion{kYesNoBelow, &Settings::openDialling},
    FlagQuestion{{25, 1}, &Settings::comAfterRinging},
    FlagQuestion{kYesNoAbove, &Settings::rogerBeep},
    askSecrets,
    FlagQuestion{kYesNoAbove, &Settings::optionKeyInCom},
};

}  // namespace

void showFeatures(FramedWindow& window, const Settings& settings) {
    showSummary(window, settings, kFeaturesLines);
}

// Needs the features window as the context's info window, because showFeatures redraws into it.
bool featuresMenuHandler(EditorContext& editor, int item) {
    askItem(editor, kFeaturesQuestions, item, showFeatures);
    return false;
}

}  // namespace kt3
