/*
 * Builds a list of distinct menus from the program's tables, then marks off those seen on the
 * screen. look() is to be called on each screen worth counting; shown() and notShown() read the
 * marks it leaves.
 */
#include "menu_coverage.h"

#include <algorithm>
#include <utility>

#include "platform/cp437.h"
#include "shell/menu_catalogue.h"

namespace kt3::soak {

MenuCoverage::MenuCoverage() {
    for (std::span<const MenuEntry> table : everyMenuTable()) {
        Menu menu;
        for (const MenuEntry& entry : table)
            menu.items.emplace_back(entry.text.substr(0, kMenuItemLength));
        // The same table may be listed twice (a menu reached from two
        // places).
        const bool listed = std::any_of(menus_.begin(), menus_.end(),
                                        [&](const Menu& m) { return m.items == menu.items; });
        // An empty menu must stay out: all_of would count it as shown at once, and notShown()
        // takes the front item of each menu.
        if (!menu.items.empty() && !listed) menus_.push_back(std::move(menu));
    }
    screen_.reserve(kScreenRows * (kScreenColumns + 1));
}

void MenuCoverage::look(const HeadlessTerminal& screen) {
    screen_.clear();
    // The newline after each row keeps an item from matching text that runs from one row into the
    // next.
    for (int row = 1; row <= kScreenRows; ++row) (screen_ += screen.rowBytes(row)) += '\n';
    // A mark is never taken back, so menus already shown skip the search.
    for (Menu& menu : menus_)
        if (!menu.shown)
            menu.shown = std::all_of(
                menu.items.begin(), menu.items.end(),
                [&](const std::string& i) { return screen_.find(i) != std::string::npos; });
}

std::size_t MenuCoverage::shown() const {
    return static_cast<std::size_t>(
        std::count_if(menus_.begin(), menus_.end(), [](const Menu& m) { return m.shown; }));
}

std::vector<std::string> MenuCoverage::notShown() const {
    std::vector<std::string> first;
    for (const Menu& menu : menus_)
        if (!menu.shown) first.push_back(cp437ToUtf8(menu.items.front()));
    return first;
}

}  // namespace kt3::soak
