/*
 * Describes the settings menus as constant tables and walks them by recursion. A menu's row in
 * kTree gives its entries and either the choices the tree carries out or the handler of an editor.
 * runSettingsMenu finds the row, opens a menu of the right kind and passes each chosen item to
 * chooseInTree, which may call runSettingsMenu again for a sub-menu while the parent stays open.
 * The settings, state and screen are shared through SettingsWalk, and an information window is
 * handed down to the menus below until a choice opens its own.
 */
#include "shell/settings_tree.h"

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>

#include "editors/channel_editor.h"
#include "editors/features_editor.h"
#include "platform/cp437.h"
#include "selcall/codes.h"
#include "selcall/display_editor.h"
#include "selcall/ring_tones.h"
#include "selcall/selective_call_options.h"
#include "selcall/sequences.h"
#include "selcall/simplified_programming.h"
#include "selcall/trains.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

using Id = SettingsMenuId;

// Information windows, by their interior's corners.
constexpr Rect window(int x1, int x2, int y1, int y2) {
    // The parameters take both columns first, then both rows, while Rect wants corner by corner:
    // window(54, 79, 3, 4) gives Rect{54, 3, 79, 4}.
    return Rect{x1, y1, x2, y2};
}

// --- Actions of the tree's own items ------------------------------------

bool selectiveCallsOn(EditorContext& editor, int) {
    editor.settings.selectiveCallPresent = true;
    // editor.info must not be null here. The OUI item has no window of its own, so this is the one
    // that the "Appel Sélectif" choice opened, redrawn after the change to show the new value.
    showSelectiveCallPresence(*editor.info, editor.settings);
    return true;
}

bool selectiveCallsOff(EditorContext& editor, int) {
    editor.settings.selectiveCallPresent = false;
    showSelectiveCallPresence(*editor.info, editor.settings);
    // The NON item has no sub-menu, so this result changes nothing; the list closes because its
    // choice sets `closes`.
    return false;
}

// The simplified menu opens only once the common standard is known.
bool beginSimplifiedProgramming(EditorContext& editor, int) {
    simplifiedStandardDialog(editor);
    // While the choice is still pending, false keeps the sub-menu shut and the trains are not
    // preset.
    if (editor.state.standardChoicePending) return false;
    presetStatusTrains(editor.settings);
    return true;
}

// --- The menus ------------------------------------------------------------

constexpr std::array kPersonalisationEntries{
    MenuEntry{"Divers"_cp, "*DIVERS"},       MenuEntry{"Canaux"_cp, "*CANAL"},
    MenuEntry{"Appel Sélectif"_cp, "*AS"},   MenuEntry{"Fonctionnalités"_cp, "*FONCTIO"},
    MenuEntry{"Affichage"_cp, "*AFFICHAGE"}, MenuEntry{"Sonneries"_cp, ""},
};
// Matched to the entries by position: item 1 uses the first choice and item 6 the last, so both
// arrays must be reordered together.
constexpr std::array kPersonalisationChoices{
    TreeChoice{.info = window(54, 79, 3, 4), .show = showCodes, .next = Id::codes, .at = {3, 2}},
    TreeChoice{.next = Id::channels, .at = {16, -1}},
    TreeChoice{.info = window(46, 79, 3, 3),
               .show = showSelectiveCallPresence,
               .next = Id::selectiveCalls,
               .at = {3, 0}},
    TreeChoice{
        .info = window(44, 79, 3, 17), .show = showFeatures, .next = Id::features, .at = {-2, 2}},
    TreeChoice{
        .info = window(53, 72, 4, 6), .show = showDisplays, .next = Id::display, .at = {3, 2}},
    TreeChoice{
        .info = window(45, 79, 4, 13), .show = showRingTones, .next = Id::rings, .at = {3, 2}},
};

constexpr std::array kSelectiveCallEntries{
    MenuEntry{"OUI"_cp, "*AVECAS"},
    MenuEntry{"NON"_cp, "*SANSAS"},
};
// After OUI the sub-menu runs and this list is still open when it is left; NON closes the list at
// once.
constexpr std::array kSelectiveCallChoices{
    TreeChoice{.action = selectiveCallsOn, .next = Id::selectiveCallFunctions, .at = {-5, 2}},
    TreeChoice{.action = selectiveCallsOff, .closes = true},
};

constexpr std::array kSelectiveCallFunctionEntries{
    MenuEntry{"Fonctionnalités"_cp, "*ASFONCTIO"},
    MenuEntry{"Programmation"_cp, "*ASPROG"},
    MenuEntry{"mise en mémoire"_cp, "*ASMM"},
    MenuEntry{"numéros abrégés"_cp, "*ASN"},
};
// The second choice has no rectangle, so the programming mode menu runs beside the window
// inherited from above.
constexpr std::array kSelectiveCallFunctionChoices{
    TreeChoice{.info = window(39, 79, 3, 19),
               .show = showSelectiveCallOptions,
               .next = Id::selectiveCallOptions,
               .at = {-2, 2}},
    TreeChoice{.next = Id::programmingMode, .at = {3, 2}},
    TreeChoice{.info = window(34, 79, 3, 10),
               .show = showMemoryOptions,
               .next = Id::callMemory,
               .at = {2, 2}},
    TreeChoice{.info = window(30, 79, 3, 12),
               .show = showShortNumbers,
               .next = Id::shortNumbers,
               .at = {15, -3}},
};

constexpr std::array kProgrammingModeEntries{
    MenuEntry{"Prog. avancée"_cp, "*AVANCE"},
    MenuEntry{"Prog. simplifiée"_cp, "*SIMPLIFIE"},
};
// A window is filled before the action runs, so the simplified item's window already shows its
// contents when the dialog about the standard starts.
constexpr std::array kProgrammingModeChoices{
    TreeChoice{.next = Id::advancedProgramming, .at = {-5, 4}},
    TreeChoice{.info = window(50, 79, 3, 4),
               .show = showSimplifiedStandard,
               .action = beginSimplifiedProgramming,
               .next = Id::simplifiedProgramming,
               .at = {-5, 2}},
};

// Both programming modes offer the same items.
constexpr std::array kProgrammingEntries{
    MenuEntry{"Séquences"_cp, "*PSEQUENCE"},        MenuEntry{"Interséquences"_cp, "*PINTER"},
    MenuEntry{"Suites de séquences"_cp, "*PTRAIN"}, MenuEntry{"Temporisations"_cp, "*PTEMO"},
    MenuEntry{"Retour d'appel"_cp, "*PRA"},
};
// Shared by both programming modes, as are the next two choices, so these three items behave alike
// in either.
constexpr TreeChoice kInterSequenceChoice{.info = window(41, 79, 3, 6),
                                          .show = showInterSequenceDelays,
                                          .next = Id::interSequences,
                                          .at = {0, 2}};
constexpr TreeChoice kTimerChoice{
    .info = window(36, 79, 3, 8), .show = showTimers, .next = Id::timers, .at = {0, 2}};
constexpr TreeChoice kCallBackChoice{.info = window(36, 79, 3, 9),
                                     .show = showCallBackSequences,
                                     .next = Id::callBack,
                                     .at = {0, 2}};
// The trains choice opens its window without a show routine: it starts empty and reaches the train
// menu's handler as the context's info. Its offset of -13 rows places the list well above the
// chosen item.
constexpr std::array kAdvancedProgrammingChoices{
    TreeChoice{.next = Id::advancedSequenceChoice, .at = {0, 2}},
    kInterSequenceChoice,
    TreeChoice{.info = window(31, 79, 3, 23), .next = Id::advancedTrains, .at = {0, -13}},
    kTimerChoice,
    kCallBackChoice,
};
// Differs from the advanced list only in the sub-menus for sequences and trains, and in the
// trains' window and offset.
constexpr std::array kSimplifiedProgrammingChoices{
    TreeChoice{.next = Id::simplifiedSequenceChoice, .at = {0, 2}},
    kInterSequenceChoice,
    TreeChoice{.info = window(32, 79, 3, 23), .next = Id::simplifiedTrains, .at = {0, -7}},
    kTimerChoice,
    kCallBackChoice,
};

// Both modes show the sequences in the same rectangles; only the sub-menus and the offset of the
// general list differ.
constexpr Rect kGeneralSequencesWindow = window(37, 79, 3, 19);
constexpr Rect kSpecialSequencesWindow = window(36, 79, 3, 11);
constexpr std::array kAdvancedSequenceChoices{
    TreeChoice{.info = kGeneralSequencesWindow,
               .show = showGeneralSequences,
               .next = Id::advancedGeneralSequences,
               .at = {10, -3}},
    TreeChoice{.info = kSpecialSequencesWindow,
               .show = showSpecialSequences,
               .next = Id::advancedSpecialSequences,
               .at = {10, 1}},
};
constexpr std::array kSimplifiedSequenceChoices{
    TreeChoice{.info = kGeneralSequencesWindow,
               .show = showGeneralSequences,
               .next = Id::simplifiedGeneralSequences,
               .at = {10, -1}},
    TreeChoice{.info = kSpecialSequencesWindow,
               .show = showSpecialSequences,
               .next = Id::simplifiedSpecialSequences,
               .at = {10, 1}},
};

// One choice for every sequence of a list: record it, open its item menu.
constexpr std::array kAdvancedGeneralChoice{
    TreeChoice{.action = chooseGeneralSequence, .next = Id::advancedGeneralItems, .at = {8, -3}}};
constexpr std::array kAdvancedSpecialChoice{
    TreeChoice{.action = chooseSpecialSequence, .next = Id::advancedSpecialItems, .at = {13, -4}}};
constexpr std::array kSimplifiedGeneralChoice{
    TreeChoice{.action = chooseGeneralSequence, .next = Id::simplifiedGeneralItems, .at = {8, 0}}};
constexpr std::array kSimplifiedSpecialChoice{
    TreeChoice{.action = chooseSpecialSequence, .next = Id::simplifiedSpecialItems, .at = {13, 1}}};

constexpr auto kPull = MenuKind::pullDown;
constexpr auto kPick = MenuKind::pickList;
// An empty list marks a menu whose handler does the work; chooseInTree tests the handler first and
// so never indexes this span.
constexpr std::span<const TreeChoice> kByEditor{};

// Every id except `none` has one row, and a new id needs one before a choice may point to it. Rows
// are found by id, so their order is free. The spans refer to arrays of static storage, so they
// stay valid for the whole run.
constexpr std::array kTree{
    TreeMenu{Id::personalisation, kPull, kPersonalisationEntries, kPersonalisationChoices},
    TreeMenu{Id::codes, kPick, kCodesEntries, kByEditor, codesMenuHandler},
    TreeMenu{Id::channels, kPick, kChannelsEntries, kByEditor, channelsMenuHandler},
    TreeMenu{Id::selectiveCalls, kPick, kSelectiveCallEntries, kSelectiveCallChoices},
    TreeMenu{Id::selectiveCallFunctions, kPick, kSelectiveCallFunctionEntries,
             kSelectiveCallFunctionChoices},
    TreeMenu{Id::selectiveCallOptions, kPick, kSelectiveCallOptionEntries, kByEditor,
             optionsHandler},
    TreeMenu{Id::callMemory, kPick, kMemoryEntries, kByEditor, memoryHandler},
    TreeMenu{Id::shortNumbers, kPick, kShortNumberEntries, kByEditor, shortNumberChoiceHandler},
    TreeMenu{Id::programmingMode, kPick, kProgrammingModeEntries, kProgrammingModeChoices},
    TreeMenu{Id::advancedProgramming, kPick, kProgrammingEntries, kAdvancedProgrammingChoices},
    TreeMenu{Id::simplifiedProgramming, kPick, kProgrammingEntries, kSimplifiedProgrammingChoices},
    TreeMenu{Id::advancedSequenceChoice, kPick, kSequenceChoiceEntries, kAdvancedSequenceChoices},
    TreeMenu{Id::simplifiedSequenceChoice, kPick, kSequenceChoiceEntries,
             kSimplifiedSequenceChoices},
    TreeMenu{Id::advancedGeneralSequences, kPick, kGeneralSequenceEntries, kAdvancedGeneralChoice},
    TreeMenu{Id::advancedSpecialSequences, kPick, kSpecialSequenceEntries, kAdvancedSpecialChoice},
    TreeMenu{Id::simplifiedGeneralSequences, kPick, kGeneralSequenceEntries,
             kSimplifiedGeneralChoice},
    TreeMenu{Id::simplifiedSpecialSequences, kPick, kSpecialSequenceEntries,
             kSimplifiedSpecialChoice},
    TreeMenu{Id::advancedGeneralItems, kPick, kAdvancedGeneralItemEntries, kByEditor,
             generalSequenceMenuHandler},
    TreeMenu{Id::advancedSpecialItems, kPick, kAdvancedSpecialItemEntries, kByEditor,
             specialSequenceMenuHandler},
    TreeMenu{Id::simplifiedGeneralItems, kPick, kSimplifiedGeneralItemEntries, kByEditor,
             simplifiedGeneralSequenceHandler},
    TreeMenu{Id::simplifiedSpecialItems, kPick, kSimplifiedSpecialItemEntries, kByEditor,
             simplifiedSpecialSequenceHandler},
    TreeMenu{Id::advancedTrains, kPick, kTrainEntries, kByEditor, trainMenuHandler},
    TreeMenu{Id::simplifiedTrains, kPick, kSimplifiedTrainEntries, kByEditor,
             simplifiedTrainMenuHandler},
    TreeMenu{Id::interSequences, kPick, kInterSequenceEntries, kByEditor, interSequenceHandler},
    TreeMenu{Id::timers, kPick, kTimerEntries, kByEditor, timerHandler},
    TreeMenu{Id::callBack, kPick, kCallBackSideEntries, kByEditor, callBackSideHandler},
    TreeMenu{Id::features, kPick, kFeaturesEntries, kByEditor, featuresMenuHandler},
    TreeMenu{Id::display, kPick, kDisplayModeEntries, kByEditor, displayMenuHandler},
    TreeMenu{Id::rings, kPick, kRingEntries, kByEditor, ringToneHandler},
};

// A menu of the tree on the screen: the menu object of its kind, open for
// the time of one run.
class OpenMenu {
  public:
    // Exactly one of the two optionals is filled and stays so for the object's life; the other
    // methods tell the kind by testing pullDown_.
    OpenMenu(Ui& ui, MenuKind kind) {
        if (kind == MenuKind::pullDown)
            pullDown_.emplace(ui);
        else
            pickList_.emplace(ui);
    }
    MenuWindow& window() {
        if (pullDown_) return *pullDown_;
        return *pickList_;
    }
    void run(int x, int y, const MenuTable& table, MenuHandler handler) {
        if (pullDown_)
            runPullDown(*pullDown_, x, y, table, std::move(handler));
        else
            runPickList(*pickList_, x, y, table, std::move(handler));
    }

  private:
    std::optional<PullDownMenu> pullDown_;
    std::optional<PickList> pickList_;
};

// Carries out one chosen item; the result goes back to the running menu. With an editor's handler
// it is the handler's own result, with a tree choice it is `closes`, whatever the action returned.
bool chooseInTree(SettingsWalk& walk, const TreeMenu& menu, MenuWindow& open, FramedWindow* info,
                  int item) {
    EditorContext editor{walk.ui, walk.settings, walk.state, open, info};
    if (menu.handler) return menu.handler(editor, item);

    // Items count from 1. A lone choice serves every item: item 5 of a sequence list still takes
    // choices[0], and the action learns which one from `item`. Otherwise item 3 takes choices[2],
    // so a menu needs as many choices as entries.
    const TreeChoice& choice = menu.choices.size() == 1
                                   ? menu.choices[0]
                                   : menu.choices[static_cast<std::size_t>(item - 1)];
    const ScreenPoint at = editor.itemPosition();
    // Declared outside the block so that the window outlives the action and the whole sub-menu,
    // and goes away on return.
    std::optional<FramedWindow> beside;
    if (choice.hasWindow()) {
        beside.emplace(walk.ui, choice.info, WindowStyle::information);
        if (choice.show) choice.show(*beside, walk.settings);
        editor.info = &*beside;
    }
    // A choice without an action counts as having succeeded.
    const bool goOn = choice.action == nullptr || choice.action(editor, item);
    // The sub-menu gets the new window if one was opened, else the inherited one. For an item at
    // (20, 8), an offset of {-5, 2} opens it at (15, 10).
    if (goOn && choice.next != Id::none)
        runSettingsMenu(walk, choice.next, at.getX() + choice.at.dx, at.getY() + choice.at.dy,
                        editor.info);
    return choice.closes;
}

}  // namespace

std::span<const TreeMenu> settingsTree() {
    return kTree;
}

const TreeMenu& settingsMenu(SettingsMenuId id) {
    for (const TreeMenu& m : kTree)
        if (m.id == id) return m;
    // Reached for `none` and for an id without a row; chooseInTree tests for `none` before it
    // calls.
    throw std::out_of_range("settings menu");
}

// `info` is only borrowed: the caller must keep that window open until this run, with all its
// nested menus, has ended.
void runSettingsMenu(SettingsWalk& walk, SettingsMenuId id, int x, int y, FramedWindow* info) {
    const TreeMenu& menu = settingsMenu(id);
    const MenuTable table(menu.entries);
    OpenMenu open(walk.ui, menu.kind);
    // The lambda may capture by reference because the menu, its table and this frame all last
    // until run() returns.
    open.run(x, y, table,
             [&](int item) { return chooseInTree(walk, menu, open.window(), info, item); });
}

}  // namespace kt3
