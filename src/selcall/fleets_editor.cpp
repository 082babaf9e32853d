/*
 * Edits the fleet settings through three nested lists: the presence list opens the fleet menu,
 * which opens the list of memberships. Each new list gets its own EditorContext naming it as the
 * current list, so that itemPosition gives the item just chosen there. From the fleet menu inward,
 * the context's info window is the fleets window, which the handlers redraw after a change.
 */
#include "selcall/fleets_editor.h"

#include <string>
#include <string_view>

#include "model/transfer_and_fleets.h"
#include "platform/cp437.h"
#include "selcall/selective_call_options.h"
#include "ui/choice_dialogs.h"
#include "ui/menu_table.h"
#include "ui/screen.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

constexpr std::string_view kMembershipTitle = "Appartenance :";
constexpr std::string_view kFleetLabel = "   Flotte n°"_cp;
constexpr std::string_view kFleetCallLabel = "Appel de flotte : ";

// From the chosen item: the fleet menu from "OUI", the fleet list from
// "Appartenance", a fleet's answer from its item, the fleet call's answer
// from "OUI".
constexpr int kFleetMenuColumn = 4, kFleetMenuRow = 1;
// A negative row opens the box above the item: from an item on row 15 the fleet list is placed at
// row 6.
constexpr int kFleetListColumn = 13, kFleetListRow = -9;
constexpr int kMemberAnswerColumn = 9, kMemberAnswerRow = -2;
constexpr int kFleetCallAnswerColumn = 16;

constexpr int kMembershipItem = 1, kFleetCallItem = 2;
constexpr int kNoFleetItem = 1;  // "Aucune"; "Flotte n" is item n + 2

// Clears the row before writing, so that a shorter answer leaves nothing of a longer one.
void writeRow(Ui& ui, int row, const std::string& text) {
    moveCursor(ui, 1, row);
    clearToEndOfRow(ui);
    writeText(ui, text);
}

void redrawFleets(EditorContext& editor) {
    if (editor.info != nullptr) showFleets(*editor.info, editor.settings);
}

}  // namespace

void showFleets(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    reselectWindow(window);
    // The title, ten fleets and the fleet call take rows 1 to 12, exactly the height of
    // kFleetsWindow (12 to 23).
    int row = 1;
    writeRow(ui, row, std::string(kMembershipTitle));
    for (std::size_t n = 0; n < settings.fleetMember.size(); ++n)
        writeRow(ui, ++row,
                 std::string(kFleetLabel) + std::to_string(n) + " : " +
                     std::string(yesNoText(settings.fleetMember[n])));
    writeRow(ui, ++row, std::string(kFleetCallLabel) + std::string(yesNoText(settings.fleetCall)));
}

bool fleetPresenceHandler(EditorContext& editor, int item) {
    Settings& settings = editor.settings;
    if (item == kNon) {
        removeFleets(settings);
        if (editor.info != nullptr) showSelectiveCallOptions(*editor.info, settings);
        return true;
    }
    if (item != kOui) return false;
    // Set before the fleets window opens, so "OUI" holds even if the menu is left without a
    // choice.
    settings.fleetInNetwork = true;
    if (editor.info != nullptr) showSelectiveCallOptions(*editor.info, settings);

    FramedWindow fleets(editor.ui, kFleetsWindow, WindowStyle::information);
    showFleets(fleets, settings);
    // Kept for the fleet call's question, which is placed from this list's item; inside the fleet
    // menu, itemPosition would give the menu's own item.
    const ScreenPoint presenceItem = editor.itemPosition();
    PickList menu(editor.ui);
    const MenuTable table(kFleetMenuEntries);
    runPickList(menu, presenceItem.getX() + kFleetMenuColumn, presenceItem.getY() + kFleetMenuRow,
                table, [&](int choice) {
                    EditorContext fleetMenu{editor.ui, settings, editor.state, menu, &fleets};
                    return fleetMenuHandler(fleetMenu, presenceItem, choice);
                });
    return false;
}

bool fleetMenuHandler(EditorContext& editor, ScreenPoint presenceItem, int item) {
    if (item == kMembershipItem) {
        const ScreenPoint at = editor.itemPosition();
        PickList list(editor.ui);
        const MenuTable table(kFleetEntries);
        runPickList(
            list, at.getX() + kFleetListColumn, at.getY() + kFleetListRow, table, [&](int fleet) {
                EditorContext fleets{editor.ui, editor.settings, editor.state, list, editor.info};
                return fleetMembershipHandler(fleets, fleet);
            });
        return false;
    }
    if (item != kFleetCallItem) return false;
    applyOuiNonFlag(
        askOuiNon(editor.ui, presenceItem.getX() + kFleetCallAnswerColumn, presenceItem.getY()),
        editor.settings.fleetCall);
    redrawFleets(editor);
    return false;
}

bool fleetMembershipHandler(EditorContext& editor, int item) {
    auto& members = editor.settings.fleetMember;
    if (item == kNoFleetItem) {
        // The fleet call is a separate flag and keeps its value here.
        members.fill(false);
        redrawFleets(editor);
        return true;
    }
    // Item 5 gives fleet 3. Item 0 would give -2, which becomes a huge unsigned value, so the
    // single bound check below rejects items on both sides of the range.
    const auto fleet = static_cast<std::size_t>(item - kNoFleetItem - 1);
    if (fleet >= members.size()) return false;
    const ScreenPoint at = editor.itemPosition();
    applyOuiNonFlag(
        askOuiNon(editor.ui, at.getX() + kMemberAnswerColumn, at.getY() + kMemberAnswerRow),
        members[fleet]);
    redrawFleets(editor);
    return false;
}

}  // namespace kt3
