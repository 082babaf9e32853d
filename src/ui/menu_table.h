#pragma once
// A menu as data: each item's text and its help keyword ("" for none), and
// the run operations that take such a table. The menus keep references to
// their item texts, so a table's texts live as long as the table.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu_window.h"
#include "ui/ui.h"
#include "ui/vertical_menus.h"

namespace kt3 {

struct MenuEntry {
    std::string_view text;  // CP437
    std::string_view help;  // CP437 keyword, "" for an item without help
};

class MenuTable {
  public:
    explicit MenuTable(std::span<const MenuEntry> entries);

    MenuItems items() const { return texts_; }
    int size() const { return static_cast<int>(texts_.size()); }
    std::string_view text(int item) const;
    // "" for an item without help or a number outside the table.
    std::string_view helpKeyword(int item) const;
    // Shows the item's topic through the Ui's help hook; an item without a
    // keyword does nothing.
    HelpHandler helpHandler(Ui& ui) const;

  private:
    std::vector<std::string> texts_;
    std::vector<std::string_view> help_;
};

// The menus of a table, in the menu colours of the Ui, opening on item
// `first` (an item outside the table ends the program, 211).
void runPullDown(PullDownMenu& menu, int x, int y, const MenuTable& table, MenuHandler handler,
                 int first = 1);
void runPickList(PickList& menu, int x, int y, const MenuTable& table, MenuHandler handler,
                 int first = 1);

// A pick list that closes on the first choice: the item chosen, or nothing
// when the user left with Esc.
std::optional<int> pickItem(PickList& menu, int x, int y, const MenuTable& table, int first = 1);
// The same with a choice list (no help) in the choice colours of the Ui.
std::optional<int> chooseItem(ChoiceList& menu, int x, int y, const MenuTable& table,
                              int first = 1);

}  // namespace kt3
