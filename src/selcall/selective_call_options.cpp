/*
 * Draws the window of selective-call options and runs the questions behind its pick list.
 * optionsHandler looks up the chosen item in a table whose entries are either a yes/no question
 * bound to a Settings field or a function with a dialog of its own, asks it near the item, then
 * has showSelectiveCallOptions redraw the window. Answers go straight into editor.settings, so the
 * redraw shows them. The table must follow the order of kSelectiveCallOptionEntries, while the
 * window's rows have an order of their own.
 */
#include "selcall/selective_call_options.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "model/transfer_and_fleets.h"
#include "platform/cp437.h"
#include "selcall/fleets_editor.h"
#include "ui/choice_dialogs.h"
#include "ui/conversions.h"
#include "ui/input_dialogs.h"
#include "ui/screen.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

// --- The options window ---------------------------------------------------

struct FlagRow {
    std::string_view label;
    bool Settings::*field;
};

// Rows 1 to 6 of the window.
constexpr std::array kCallRows{
    FlagRow{"Décodage mode téléphone           :  "_cp, &Settings::decodeTelephoneMode},
    FlagRow{"Décodage identité seule           :  "_cp, &Settings::decodeIdentityOnly},
    FlagRow{"Décodage en cours de COM          :  "_cp, &Settings::decodeDuringCom},
    FlagRow{"Appel de groupe                   :  "_cp, &Settings::groupCall},
    FlagRow{"Appel général                     :  "_cp, &Settings::generalCall},
    FlagRow{"Appel mode téléphone              :  "_cp, &Settings::telephoneModeCall},
};
// By endComSequence.
constexpr std::array<std::string_view, 3> kEndComRows{
    "Suite de séq. fin de COM          :  non"_cp,
    "Suite de séq. fin de COM          :  oui"_cp,
    "Suite de séq. fin de COM par touche HP. "_cp,
};
// Rows 8 to 11; the transfer flag comes last so that its channel stands on the row just below.
constexpr std::array kSequenceRows{
    FlagRow{"Suite de séq. alternat hors com   :  "_cp, &Settings::pttSequenceOutsideCom},
    FlagRow{"Suite de séq. alternat en COM     :  "_cp, &Settings::pttSequenceInCom},
    FlagRow{"Flotte dans le réseau             :  "_cp, &Settings::fleetInNetwork},
    FlagRow{"Transfert autorisé                :  "_cp, &Settings::transferAllowed},
};
constexpr std::string_view kTransferChannelLabel = "  Canal HF pour le transfert      : ";
constexpr std::string_view kIndividualRingLabel = "Durée sonnerie appel indiv. (s)   :  "_cp;
constexpr std::string_view kGroupRingLabel = "Durée sonnerie appel collectif (s):  "_cp;
constexpr std::string_view kCallDelayLabel = "Tempo émission-appel (ms)         : "_cp;
constexpr std::string_view kGroupToneLabel = "Tonalité de groupe                :    "_cp;
constexpr FlagRow kAnsweringRow{"Fonction répondeur                :  "_cp,
                                &Settings::answeringFunction};

// The group tone as one character; a setting no configuration has filled
// yet shows a blank rather than a control byte.
char toneCharacter(char tone) {
    const bool isTone = (tone >= '0' && tone <= '9') || (tone >= 'A' && tone <= 'F');
    // Only capitals count as letters: 'B' is shown, while 'b' or a zero byte gives a blank.
    return isTone ? tone : ' ';
}

// Each row is written on a cleared row: the transfer channel comes and goes
// with "Transfert autorisé", and a shorter reading must not leave the end
// of a longer one behind.
class RowWriter {
  public:
    explicit RowWriter(Ui& ui) : ui_(ui) {}
    void row(std::string_view text) {
        // Incremented before use, so the first row written is row 1.
        moveCursor(ui_, 1, ++row_);
        clearToEndOfRow(ui_);
        writeText(ui_, text);
    }
    void flag(const FlagRow& line, const Settings& settings) {
        row(std::string(line.label) + std::string(yesNoText(settings.*line.field)));
    }

  private:
    Ui& ui_;
    // The last row written. It only moves down, so each drawing pass needs a RowWriter of its own.
    int row_ = 0;
};

// --- The options' questions -----------------------------------------------

// A question of its own, asked from the chosen item at (x, y).
using OwnQuestion = void (*)(EditorContext& editor, int x, int y);

using OptionQuestion = std::variant<FlagQuestion, OwnQuestion>;

void askEndComSequence(EditorContext& editor, int x, int y) {
    PickList list(editor.ui);
    const MenuTable table(kEndComSequenceEntries);
    // List items count from 1 and the setting from 0: "Systèmatique", item 2, is stored as 1,
    // which kEndComRows shows as "oui". Leaving the list without a choice keeps the old value.
    if (const auto chosen = pickItem(list, x + 10, y + 2, table))
        editor.settings.endComSequence = static_cast<std::uint8_t>(*chosen - 1);
}

void askFleets(EditorContext& editor, int x, int y) {
    PickList list(editor.ui);
    const MenuTable table(kFleetPresenceEntries);
    runPickList(list, x + 10, y + 2, table, [&](int item) {
        // The handler gets this new list as its menu in place of the options list; the other
        // members are taken from the caller's context.
        EditorContext presence{editor.ui, editor.settings, editor.state, list, editor.info};
        return fleetPresenceHandler(presence, item);
    });
}

// A cancelled answer leaves the transfer and its sequence as they were;
// "NON" takes the transfer sequence's variable tones away, which is what
// keeps the transfer off once the configuration is read back.
void askTransfer(EditorContext& editor, int x, int y) {
    Settings& settings = editor.settings;
    const int answer = askOuiNon(editor.ui, x + 25, y + 2);
    if (answer == kNon) {
        forbidTransfer(settings);
        return;
    }
    // Neither OUI nor NON means the question was cancelled.
    if (answer != kOui) return;
    settings.transferAllowed = true;
    // Redrawn before the channel is asked, so the channel row is already filled in beside the
    // dialog. The transfer is allowed from here on, whatever becomes of the channel question;
    // optionsHandler draws the window again afterwards to show the new number.
    if (editor.info != nullptr) showSelectiveCallOptions(*editor.info, settings);
    askNumberInRange(editor.ui, x + 5, y, "Nouveau numéro de canal"_cp, "1", "199",
                     settings.transferChannel);
}

void askCallDelay(EditorContext& editor, int x, int y) {
    askNumber(editor.ui, x + 20, y - 1, "Nouvelle durée"_cp, false, "1", "255", 1, 255,
              editor.settings.callDelay);
}

void askGroupTone(EditorContext& editor, int x, int y) {
    askTone(editor.ui, x + 20, y - 2, false, editor.settings.groupTone);
}

constexpr FromItem kYesNoBelow{25, 2};

// Item n asks entry n - 1: item 11, "Transfert autorisé", runs askTransfer. The last items of the
// list are asked above their row instead of below it, hence the negative offset of the answering
// function.
constexpr std::array<OptionQuestion, 14> kOptionQuestions{
    FlagQuestion{kYesNoBelow, &Settings::decodeTelephoneMode},
    FlagQuestion{kYesNoBelow, &Settings::decodeIdentityOnly},
    FlagQuestion{kYesNoBelow, &Settings::decodeDuringCom},
    FlagQuestion{kYesNoBelow, &Settings::groupCall},
    FlagQuestion{kYesNoBelow, &Settings::generalCall},
    FlagQuestion{kYesNoBelow, &Settings::telephoneModeCall},
    askEndComSequence,
    FlagQuestion{kYesNoBelow, &Settings::pttSequenceOutsideCom},
    FlagQuestion{kYesNoBelow, &Settings::pttSequenceInCom},
    askFleets,
    askTransfer,
    askCallDelay,
    askGroupTone,
    FlagQuestion{{25, -3}, &Settings::answeringFunction},
};
// Catches a missing or extra question, but not two questions in the wrong order.
static_assert(kOptionQuestions.size() == kSelectiveCallOptionEntries.size());

// Visitor for OptionQuestion, holding the chosen item's position. Each alternative needs its own
// overload; a new kind of question does not compile until one is added here.
struct Asking {
    EditorContext& editor;
    int x;
    int y;

    void operator()(const FlagQuestion& q) const { askFlag(editor, x, y, q); }
    void operator()(OwnQuestion q) const { q(editor, x, y); }
};

}  // namespace

void showSelectiveCallPresence(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    reselectWindow(window);
    moveCursor(ui, 1, 1);
    writeText(ui, "Présence d'appels sélectifs : "_cp);
    // Both answers have three letters, so the new one covers the old and the row need not be
    // cleared.
    writeText(ui, settings.selectiveCallPresent ? "oui" : "non");
}

// Writes seventeen rows from the top. RowWriter counts them, so a row added or dropped shifts
// those below it.
void showSelectiveCallOptions(FramedWindow& window, const Settings& settings) {
    reselectWindow(window);
    RowWriter rows(window.ui());
    for (const FlagRow& line : kCallRows) rows.flag(line, settings);
    // A value above 2 has no text and gives an empty row, which still counts, so the following
    // rows keep their places.
    rows.row(settings.endComSequence < kEndComRows.size() ? kEndComRows[settings.endComSequence]
                                                          : std::string_view{});
    for (const FlagRow& line : kSequenceRows) rows.flag(line, settings);
    // The row is written even when the transfer is forbidden, with the label alone; otherwise the
    // ring durations would move up one row.
    rows.row(settings.transferAllowed ? std::string(kTransferChannelLabel) + " " +
                                            rightAligned(settings.transferChannel, 3)
                                      : std::string(kTransferChannelLabel));
    // The two ring durations are only displayed here: the options list has no item to change them.
    rows.row(std::string(kIndividualRingLabel) + rightAligned(settings.individualRingDuration, 3));
    rows.row(std::string(kGroupRingLabel) + rightAligned(settings.groupRingDuration, 3));
    // The delay is kept in units of 10 ms: 25 reads as 250, and the highest answer, 255, as 2550,
    // which fills the four columns.
    rows.row(std::string(kCallDelayLabel) + rightAligned(settings.callDelay * 10, 4));
    rows.row(std::string(kGroupToneLabel) + toneCharacter(settings.groupTone));
    rows.flag(kAnsweringRow, settings);
}

bool optionsHandler(EditorContext& editor, int item) {
    // Item numbers start at 1; one outside the table asks nothing and leaves the window as it is.
    if (item < 1 || item > static_cast<int>(kOptionQuestions.size())) return false;
    const ScreenPoint at = editor.itemPosition();
    std::visit(Asking{editor, at.getX(), at.getY()},
               kOptionQuestions[static_cast<std::size_t>(item - 1)]);
    if (editor.info != nullptr) showSelectiveCallOptions(*editor.info, editor.settings);
    return false;
}

}  // namespace kt3
