/*
 * Turns a list of menu entries into item texts owned by the table and a help lookup by item
 * number.
 */
#include "shell/menu_table.h"

#include "files/help.h"

namespace kt3 {

MenuTable::MenuTable(std::span<const MenuEntry> entries) {
    // Texts are copied into strings, but keywords stay views, so their characters must outlive the
    // table.
    for (const MenuEntry& e : entries) {
        texts_.emplace_back(e.text);
        help_.push_back(e.help);
    }
}

std::string_view MenuTable::helpKeyword(int item) const {
    // Items count from 1: item 1 reads index 0, while 0 or a number past the end gives an empty
    // keyword.
    if (item < 1 || item > static_cast<int>(help_.size())) return {};
    return help_[static_cast<std::size_t>(item - 1)];
}

HelpHandler MenuTable::helpHandler(Ui& ui, const std::filesystem::path& folder) const {
    // The handler keeps its own copy of the folder but only refers to the table and the toolkit,
    // which must both outlive it.
    return [this, &ui, folder](int item) {
        const std::string_view keyword = helpKeyword(item);
        if (!keyword.empty()) showHelpTopic(ui, folder, keyword);
    };
}

}  // namespace kt3
