/*
 * Asks whether scanning is on and, after OUI, runs the dual-watch list beside a summary window of
 * its own. Control passes from askScanning to scanningChosen, which opens the window and the list,
 * and from there each chosen item goes through dualWatchHandler to the question table. Each nested
 * list gets a fresh EditorContext, so that positions are taken from that list and redraws go to
 * the window that belongs to it.
 */
#include "editors/features_dual_watch.h"

#include <array>

#include "editors/features_editor.h"
#include "editors/features_questions.h"
#include "editors/summary_window.h"
#include "platform/cp437.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

constexpr std::array<SummaryLine, 7> kDualWatchLines{
    FlagLine{"Scrutation double veille       : ", &Settings::dualWatchScan},
    FlagLine{"Pause double veille            : ", &Settings::dualWatchPause},
    FlagLine{"Présence à la mise ss tension  : "_cp, &Settings::presenceAtPowerOn},
    FlagLine{"Reprise scanning en fin de COM : ", &Settings::resumeScanAtEndOfCom},
    FlagLine{"Arret du scanning par alternat : ", &Settings::stopScanByPtt},
    NumberLine{"Seuil MDC pour scanning        :  ", &Settings::mdcScanThreshold, 2},
    FlagLine{"Type de scanning  : ", &Settings::scanBySelectiveCall, "  appel sélectif"_cp,
             "occupation canal"},
};

// The second item, "Appel sélectif", is scanning by selective call.
void askScanType(EditorContext& editor) {
    constexpr FromItem kAt{15, 2};
    const ScreenPoint item = editor.itemPosition();
    const MenuTable table(kScanTypeEntries);
    PickList list(editor.ui);
    const auto chosen = pickItem(list, item.getX() + kAt.dx, item.getY() + kAt.dy, table);
    if (!chosen) return;
    // Item 1 stores false and item 2 stores true; a cancelled list has already returned without
    // touching the flag or the window.
    editor.settings.scanBySelectiveCall = *chosen == 2;
    redraw(editor, showDualWatch);
}

// Looked up by item number, so the order must match kDualWatchEntries: item 6 must be the
// threshold and item 7 the scan type.
constexpr std::array<Question, 7> kDualWatchQuestions{
    FlagQuestion{{25, 2}, &Settings::dualWatchScan},
    FlagQuestion{{25, 2}, &Settings::dualWatchPause},
    FlagQuestion{{25, 2}, &Settings::presenceAtPowerOn},
    FlagQuestion{{25, 2}, &Settings::resumeScanAtEndOfCom},
    FlagQuestion{{25, 2}, &Settings::stopScanByPtt},
    RangeQuestion{{5, 0}, "Nouveau seuil", "48", "75", &Settings::mdcScanThreshold},
    askScanType,
};

// From the "OUI" of the scanning choice list to the dual-watch list.
constexpr FromItem kDualWatchList{-1, 2};
// Counted from the "Scanning" item, whereas kDualWatchList is counted from the choice list this
// one opens.
constexpr FromItem kScanningChoice{3, 2};

// OUI: the dual watch, beside its own window, until it is left; the
// choice list stays open. NON closes it.
bool scanningChosen(EditorContext& editor, ChoiceList& choice, int item) {
    Settings& settings = editor.settings;
    settings.scanning = item == kOuiItem;
    // Here editor.info is still the features window, so its "Scanning" line changes before the
    // dual watch opens.
    redraw(editor, showFeatures);
    if (!settings.scanning) return true;

    // Declared before the list, so it outlives the list and every question asked from it.
    FramedWindow window(editor.ui, kDualWatchWindow, WindowStyle::information);
    showDualWatch(window, settings);
    int x = 0;
    int y = 0;
    choice.itemPosition(x, y);
    PickList list(editor.ui);
    const MenuTable table(kDualWatchEntries);
    runPickList(list, x + kDualWatchList.dx, y + kDualWatchList.dy, table, [&](int chosen) {
        // The list becomes the menu and the new window the info window. With the outer context,
        // showDualWatch would draw its lines into the features window.
        EditorContext dualWatch{editor.ui, settings, editor.state, list, &window};
        return dualWatchHandler(dualWatch, chosen);
    });
    return false;
}

}  // namespace

void showDualWatch(FramedWindow& window, const Settings& settings) {
    showSummary(window, settings, kDualWatchLines);
}

// Expects a context whose info window is the dual-watch one, since that is where showDualWatch
// draws after an answer.
bool dualWatchHandler(EditorContext& editor, int item) {
    askItem(editor, kDualWatchQuestions, item, showDualWatch);
    return false;
}

void askScanning(EditorContext& editor) {
    const ScreenPoint item = editor.itemPosition();
    const MenuTable table(kOuiNonEntries);
    ChoiceList choice(editor.ui);
    // The handler captures the choice list itself because scanningChosen asks it where the chosen
    // OUI stands.
    runChoiceList(
        choice, item.getX() + kScanningChoice.dx, item.getY() + kScanningChoice.dy, table.items(),
        [&](int chosen) { return scanningChosen(editor, choice, chosen); },
        editor.ui.choiceColours);
}

}  // namespace kt3
