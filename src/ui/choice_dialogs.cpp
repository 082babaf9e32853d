/*
 * Runs the small choice lists and turns OUI/NON answers into settings. An answer is the item's
 * number, counted from 1 in list order, so the lists and the constants in the header must agree.
 */
#include "ui/choice_dialogs.h"

#include <array>

#include "ui/menu_table.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

// OUI is answer 1 and NON answer 2; 3, one past the end, stands for a cancelled list.
constexpr std::array<MenuEntry, 2> kOuiNonItems{{{"OUI", ""}, {"NON", ""}}};
constexpr std::array<MenuEntry, 3> kRingLevelItems{
    {{"Sonnerie forte", ""}, {"Sonnerie faible", ""}, {"Suppression", ""}}};

// A choice list of its own, closed on the first choice.
int choose(Ui& ui, int x, int y, std::span<const MenuEntry> items, int cancelled) {
    const MenuTable table(items);
    ChoiceList list(ui);
    // An empty result means that nothing was chosen and becomes the caller's own cancel number.
    return chooseItem(list, x, y, table).value_or(cancelled);
}

}  // namespace

int askOuiNon(Ui& ui, int x, int y) {
    return choose(ui, x, y, kOuiNonItems, kOuiNonCancelled);
}

int askRingLevel(Ui& ui, int x, int y) {
    return choose(ui, x, y, kRingLevelItems, kRingLevelCancelled);
}

void applyOuiNon(int answer, bool& value, bool& changed) {
    switch (answer) {
        case kOui:
        case kNon:
            value = answer == kOui;
            changed = true;
            return;
        case kOuiNonCancelled:
            changed = false;
            return;
        default:
            return;
    }
}

void applyOuiNonFlag(int answer, bool& value) {
    if (answer == kOui || answer == kNon) value = answer == kOui;
}

std::string_view yesNoText(bool b) {
    return b ? "oui" : "non";
}

}  // namespace kt3
