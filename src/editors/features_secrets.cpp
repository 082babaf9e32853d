/*
 * Edits the six settings grouped as secrets, either all at once from a preset or one by one.
 * askSecrets opens the summary window and the mode list; secretsModeHandler then leads to the
 * presets or to the list of single settings. All the levels below share that one window as their
 * info window, so a change made at any depth shows there at once. The call-back question goes one
 * level deeper and may also set the decoding flag.
 */
#include "editors/features_secrets.h"

#include <array>
#include <cstdint>

#include "editors/features_editor.h"
#include "editors/features_questions.h"
#include "editors/summary_window.h"
#include "platform/cp437.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

// Six rows for a list of five items: the decoding flag has no item of its own and is reached
// through the call-back question.
constexpr std::array<SummaryLine, 6> kSecretsLines{
    FlagLine{"Autorisation alternat en veille : ", &Settings::pttInStandby},
    NamedLine{"Contrôle ouv. BF   : "_cp,
              &Settings::afControl,
              {"           libre", "         par COM", "  par appel reçu"_cp},
              "               "},
    FlagLine{"Fin de COM par séquence reçue   : "_cp, &Settings::endComBySequence},
    FlagLine{"COM après lanc. appel indiv.    : "_cp, &Settings::comAfterIndividualCall},
    FlagLine{"Retour d'appel                  : ", &Settings::callBack},
    FlagLine{"   Décodage oblig. pour COM     : "_cp, &Settings::decodingRequiredForCom},
};

// The six settings a preset gives.
struct SecretsPreset {
    // The preset rows fill these members by position. Two flags swapped here would still compile
    // and would silently change what the presets mean.
    bool pttInStandby;
    // An item number of kAfControlEntries; the 2 in each preset stands for "Par COM".
    std::uint8_t afControl;
    bool callBack;
    bool endComBySequence;
    bool comAfterIndividualCall;
    bool decodingRequiredForCom;
};

// One row per item of the presets list, in its order; the columns are
// those of SecretsPreset.
// clang-format off
constexpr std::array<SecretsPreset, 5> kSecretsPresets{{
    // standby  audio  call-back  end by seq.  COM after call  decoding
    {false,     2,     true,      false,       true,           false},  // "Secret 1 avec RA"
    {false,     2,     false,     false,       true,           false},  // "Secret 1 sans RA"
    {false,     2,     true,      true,        false,          false},  // "Secret 2 avec RA"
    {false,     2,     false,     true,        false,          false},  // "Secret 2 sans RA"
    {false,     2,     true,      true,        true,           true},   // "Secret 3"
}};
// clang-format on

// Where the lists open from the chosen item.
constexpr FromItem kModeList{15, -2};
// Counted from the chosen item of the mode list, whichever of the two lists follows.
constexpr FromItem kSecondList{5, -2};  // presets or the five settings
constexpr FromItem kCallBackChoice{19, -2};
constexpr FromItem kDecodingList{3, 2};  // from the choice list's "OUI"

constexpr int kPresetsItem = 1;
constexpr int kOneByOneItem = 2;
constexpr int kDecodingRequiredItem = 1;

// OUI asks next whether decoding is required before a communication; the
// choice list stays open. NON closes it.
bool callBackChosen(EditorContext& editor, ChoiceList& choice, int item) {
    // Stored and shown before the second question, so cancelling the decoding list does not undo
    // the OUI.
    editor.settings.callBack = item == kOuiItem;
    redraw(editor, showSecrets);
    // NON skips the decoding question and leaves that flag with its earlier value.
    if (!editor.settings.callBack) return true;
    int x = 0;
    int y = 0;
    // The chosen item is the OUI at this point, and the decoding list is placed from it.
    choice.itemPosition(x, y);
    const MenuTable table(kDecodingForComEntries);
    PickList list(editor.ui);
    // A cancelled list yields no value, and the decoding flag stays as it was.
    if (const auto chosen = pickItem(list, x + kDecodingList.dx, y + kDecodingList.dy, table)) {
        editor.settings.decodingRequiredForCom = *chosen == kDecodingRequiredItem;
        redraw(editor, showSecrets);
    }
    return false;
}

void askCallBack(EditorContext& editor) {
    const ScreenPoint item = editor.itemPosition();
    const MenuTable table(kOuiNonEntries);
    ChoiceList choice(editor.ui);
    // The handler needs the choice list as well as the item number, since it places the next list
    // beside the chosen line.
    runChoiceList(
        choice, item.getX() + kCallBackChoice.dx, item.getY() + kCallBackChoice.dy, table.items(),
        [&](int chosen) { return callBackChosen(editor, choice, chosen); },
        editor.ui.choiceColours);
}

// Item n of kAdvancedSecretsEntries asks entry n - 1. The first four are redrawn by the shared
// question code, while askCallBack leaves that to callBackChosen.
constexpr std::array<Question, 5> kAdvancedQuestions{
    FlagQuestion{{25, 2}, &Settings::pttInStandby},
    NumberedChoice{{25, 1}, kAfControlEntries, &Settings::afControl},
    FlagQuestion{{25, -1}, &Settings::endComBySequence},
    FlagQuestion{{25, -1}, &Settings::comAfterIndividualCall},
    askCallBack,
};

// Overwrites all six settings, so nothing set one by one survives a preset. "Secret 2 sans RA",
// for example, turns endComBySequence on and clears the other four flags. A member added to
// SecretsPreset has no effect until it is copied here.
void applySecretsPreset(const SecretsPreset& preset, Settings& settings) {
    settings.pttInStandby = preset.pttInStandby;
    settings.afControl = preset.afControl;
    settings.callBack = preset.callBack;
    settings.endComBySequence = preset.endComBySequence;
    settings.comAfterIndividualCall = preset.comAfterIndividualCall;
    settings.decodingRequiredForCom = preset.decodingRequiredForCom;
}

void choosePreset(EditorContext& editor, int x, int y) {
    const MenuTable table(kSecretPresetEntries);
    PickList list(editor.ui);
    const auto chosen = pickItem(list, x, y, table);
    // Covers both a cancelled list and an entry without a preset row, so the index below stays
    // within the table.
    if (!chosen || *chosen < 1 || *chosen > static_cast<int>(kSecretsPresets.size())) return;
    applySecretsPreset(kSecretsPresets[static_cast<std::size_t>(*chosen - 1)], editor.settings);
    redraw(editor, showSecrets);
}

void editOneByOne(EditorContext& editor, int x, int y) {
    const MenuTable table(kAdvancedSecretsEntries);
    PickList list(editor.ui);
    runPickList(list, x, y, table, [&](int chosen) {
        // Only the menu changes: questions are placed from the new list, while redraws still go to
        // the secrets window.
        EditorContext advanced{editor.ui, editor.settings, editor.state, list, editor.info};
        return advancedSecretsHandler(advanced, chosen);
    });
}

}  // namespace

void showSecrets(FramedWindow& window, const Settings& settings) {
    showSummary(window, settings, kSecretsLines);
}

// The position is read once, before either list opens, from the mode list that the context holds
// as its menu.
bool secretsModeHandler(EditorContext& editor, int item) {
    const ScreenPoint at = editor.itemPosition();
    const int x = at.getX() + kSecondList.dx;
    const int y = at.getY() + kSecondList.dy;
    if (item == kPresetsItem)
        choosePreset(editor, x, y);
    else if (item == kOneByOneItem)
        editOneByOne(editor, x, y);
    return false;
}

bool advancedSecretsHandler(EditorContext& editor, int item) {
    askItem(editor, kAdvancedQuestions, item, showSecrets);
    return false;
}

void askSecrets(EditorContext& editor) {
    // Lives until the mode list is left, so the pointer to it in the nested contexts stays valid
    // throughout.
    FramedWindow window(editor.ui, kSecretsWindow, WindowStyle::information);
    showSecrets(window, editor.settings);
    // Still the "Secrets" item of the features list, because the context passed in has that list
    // as its menu.
    const ScreenPoint at = editor.itemPosition();
    const MenuTable table(kSecretsModeEntries);
    PickList list(editor.ui);
    runPickList(list, at.getX() + kModeList.dx, at.getY() + kModeList.dy, table, [&](int chosen) {
        // Replaces the features window as info window, so that showSecrets never draws over the
        // features summary.
        EditorContext secrets{editor.ui, editor.settings, editor.state, list, &window};
        return secretsModeHandler(secrets, chosen);
    });
}

}  // namespace kt3
