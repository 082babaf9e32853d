#pragma once
// The menu bar on the top row: items side by side, Left and Right to move,
// Enter to choose, F1 for help; Esc does not leave it.
#include "ui/menu_window.h"

namespace kt3 {

class MenuBar : public MenuWindow {
  public:
    explicit MenuBar(Ui& ui) : MenuWindow(ui) {}

    void drawItems() override;
    // The column of the current item's first character, row 1.
    void itemPosition(int& column, int& row) override;
    bool executeMenu() override;

    void run(MenuItems items, MenuHandler handler, HelpHandler help, const MenuColours& colours);
    // Width given to each item beyond its text.
    int spacing() const { return spacing_; }

  private:
    int spacing_ = 0;
};

std::string_view menuBarStatusText();

// Opens the bar in the caller's object, runs it until the handler returns
// true, closes it. An empty item set ends the program (211).
void runMenuBar(MenuBar& bar, MenuItems items, MenuHandler handler, HelpHandler help,
                const MenuColours& colours);

}  // namespace kt3
