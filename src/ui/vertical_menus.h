#pragma once
// The menus whose items stand in a column: pull-down menus under the menu
// bar, pick lists beside a menu item, and the small choice lists of the
// dialogs.
#include "ui/menu_window.h"

namespace kt3 {

class VerticalMenu : public MenuWindow {
  public:
    void drawItems() override;
    void itemPosition(int& column, int& row) override;
    bool executeMenu() override;

  protected:
    VerticalMenu(Ui& ui, bool withHelp) : MenuWindow(ui), withHelp_(withHelp) {}
    // Opens at (x, y) on item `first` and runs until closed.
    void run(int x, int y, MenuItems items, std::size_t itemLength, bool shadow,
             std::string_view statusText, MenuHandler handler, HelpHandler help,
             const MenuColours& colours, int first);

  private:
    bool withHelp_;
};

class PullDownMenu : public VerticalMenu {
  public:
    explicit PullDownMenu(Ui& ui) : VerticalMenu(ui, true) {}
    void run(int x, int y, MenuItems items, MenuHandler handler, HelpHandler help,
             const MenuColours& colours, int first = 1);
};

class PickList : public VerticalMenu {
  public:
    explicit PickList(Ui& ui) : VerticalMenu(ui, true) {}
    void run(int x, int y, MenuItems items, MenuHandler handler, HelpHandler help,
             const MenuColours& colours, int first = 1);
};

class ChoiceList : public VerticalMenu {
  public:
    explicit ChoiceList(Ui& ui) : VerticalMenu(ui, false) {}
    void run(int x, int y, MenuItems items, MenuHandler handler, const MenuColours& colours,
             int first = 1);
};

// The status texts, markers included.
std::string_view pullDownStatusText();
std::string_view choiceListStatusText();

// The run operations: open the menu in the caller's object at (x, y) (the
// interior's top-left corner), run it until closed, close it. The colours
// are the caller's record, read at every drawing: it outlives the run.
void runPullDown(PullDownMenu& menu, int x, int y, MenuItems items, MenuHandler handler,
                 HelpHandler help, const MenuColours& colours);
void runPickList(PickList& menu, int x, int y, MenuItems items, MenuHandler handler,
                 HelpHandler help, const MenuColours& colours);
void runChoiceList(ChoiceList& menu, int x, int y, MenuItems items, MenuHandler handler,
                   const MenuColours& colours);

}  // namespace kt3
