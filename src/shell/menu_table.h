#pragma once
// A menu as data: each item's text and its help keyword ("" for none). The
// menus keep references to their item texts, so a table's texts live as
// long as the table.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu_window.h"
#include "ui/ui.h"

namespace kt3 {

struct MenuEntry {
    std::string_view text;  // CP437
    std::string_view help;  // CP437 keyword, "" for an item without help
};

class MenuTable {
  public:
    explicit MenuTable(std::span<const MenuEntry> entries);

    MenuItems items() const { return texts_; }
    std::string_view helpKeyword(int item) const;
    // Shows the item's topic from the aide.hlp of `folder`; an item without
    // a keyword does nothing.
    HelpHandler helpHandler(Ui& ui, const std::filesystem::path& folder) const;

  private:
    std::vector<std::string> texts_;
    std::vector<std::string_view> help_;
};

}  // namespace kt3
