#pragma once
// How much of the program a random run has reached: the menus of every
// table of the program (the bar, the pull-downs, the settings tree, the
// editors' menus) it has shown. A menu counts as shown once the texts of
// all its items stand on the screen at the same time.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/headless_terminal.h"
#include "ui/menu_table.h"

namespace kt3::soak {

class MenuCoverage {
  public:
    MenuCoverage();

    void look(const HeadlessTerminal& screen);

    std::size_t shown() const;
    std::size_t total() const { return menus_.size(); }
    // The first item of each menu not shown yet, UTF-8.
    std::vector<std::string> notShown() const;

  private:
    struct Menu {
        std::vector<std::string> items;  // CP437, as long as a menu shows them
        bool shown = false;
    };
    std::vector<Menu> menus_;
    std::string screen_;
};

}  // namespace kt3::soak
