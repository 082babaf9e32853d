/*
 * Turns a table of item texts and help keywords into the arguments a menu's run needs. The
 * constructor copies the texts into strings the table owns and keeps the keywords as views. The
 * run functions pass on those strings, a help callback built from the keywords, and colours taken
 * from the Ui; pickItem and chooseItem add a handler that records the item and closes the menu.
 */
#include "ui/menu_table.h"

namespace kt3 {

MenuTable::MenuTable(std::span<const MenuEntry> entries) {
    for (const MenuEntry& e : entries) {
        texts_.emplace_back(e.text);
        // A view, not a copy: the keyword's characters must outlive the table.
        help_.push_back(e.help);
    }
}

std::string_view MenuTable::text(int item) const {
    // Items count from 1: item 3 is at index 2; 0 or size() + 1 gives an empty view.
    if (item < 1 || item > size()) return {};
    return texts_[static_cast<std::size_t>(item - 1)];
}

std::string_view MenuTable::helpKeyword(int item) const {
    if (item < 1 || item > size()) return {};
    return help_[static_cast<std::size_t>(item - 1)];
}

HelpHandler MenuTable::helpHandler(Ui& ui) const {
    // Holds the table and the Ui by address, so both must outlive the handler.
    return [this, &ui](int item) {
        const std::string_view keyword = helpKeyword(item);
        if (!keyword.empty() && ui.helpTopic) ui.helpTopic(keyword);
    };
}

void runPullDown(PullDownMenu& menu, int x, int y, const MenuTable& table, MenuHandler handler,
                 int first) {
    Ui& ui = menu.ui();
    menu.run(x, y, table.items(), std::move(handler), table.helpHandler(ui), ui.menuColours, first);
}

void runPickList(PickList& menu, int x, int y, const MenuTable& table, MenuHandler handler,
                 int first) {
    Ui& ui = menu.ui();
    menu.run(x, y, table.items(), std::move(handler), table.helpHandler(ui), ui.menuColours, first);
}

std::optional<int> pickItem(PickList& menu, int x, int y, const MenuTable& table, int first) {
    std::optional<int> chosen;
    runPickList(
        menu, x, y, table,
        [&chosen](int item) {
            chosen = item;
            return true;
        },
        first);
    return chosen;
}

std::optional<int> chooseItem(ChoiceList& menu, int x, int y, const MenuTable& table, int first) {
    std::optional<int> chosen;
    menu.run(
        x, y, table.items(),
        [&chosen](int item) {
            chosen = item;
            return true;
        },
        menu.ui().choiceColours, first);
    return chosen;
}

}  // namespace kt3
