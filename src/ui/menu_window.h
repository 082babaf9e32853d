#pragma once
// What the four kinds of menu share: a window showing the caller's item
// texts, one of them current, its own status line, and the key loop that
// calls the caller's handler with the chosen item.
//
// A menu object is the caller's storage, built closed; its run operation
// opens it, loops until a handler (or Esc) closes it, and closes it. While a
// handler runs, its menu stays open, so the handler can ask it where the
// chosen item is (itemPosition) and open its own window next to it.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "ui/colours.h"
#include "ui/framed_window.h"
#include "ui/status_line.h"
#include "ui/string_list.h"

namespace kt3 {

// The chosen item (1-based) in; true closes the menu. An empty handler
// closes the menu on every choice.
using MenuHandler = std::function<bool(int item)>;
// Shows the help of an item (1-based). An empty one does nothing.
using HelpHandler = std::function<void(int item)>;

// Item texts are the caller's: the menu refers to them and reads them at
// every drawing, so a text the caller changes shows at the next redraw.
// Menu bar, pull-down and choice items hold at most 15 characters, pick
// list items 30; anything longer is cut.
using MenuItems = std::span<const std::string>;
inline constexpr std::size_t kMenuItemLength = 15;
inline constexpr std::size_t kPickItemLength = 30;

class MenuWindow : public FramedWindow {
  public:
    ~MenuWindow() override;

    // Menu close: item list, window, status line (the row under the window's
    // shadow comes back before the status row does), viewport to the whole
    // screen. Closing a closed menu does nothing.
    void closeWindow() override;
    // Menu draw: normal colours, frame, shadow, cleared interior, items.
    void drawWindow() override;

    virtual void drawItems() = 0;
    virtual void nextItem();
    virtual void previousItem();
    // Screen position of the current item.
    virtual void itemPosition(int& column, int& row) = 0;
    // One round of keys up to a choice, help or Esc; true closes the menu.
    virtual bool executeMenu() = 0;

    bool isMenuOpen() const { return menuOpen_; }
    int currentItem() const { return current_; }
    int itemCount() const { return count_; }
    StatusLine& statusLine() { return statusLine_; }
    const MenuColours& colours() const { return *colours_; }

  protected:
    explicit MenuWindow(Ui& ui);

    // The opening steps shared by the four kinds up to the window: colours,
    // help, hidden cursor, item list, current item `first` (outside the
    // items: exit 211), status line. An open menu is closed first.
    void prepare(MenuItems items, std::size_t itemLength, std::string_view statusText,
                 HelpHandler help, const MenuColours& colours, int first = 1);
    // The loop after the window is open, then the menu close.
    void runLoop(MenuHandler handler);

    // Item i (1-based) as drawn: the caller's text cut to the item length.
    std::string itemText(int i);
    int maxItemLength() const { return maxLength_; }
    int totalItemLength() const { return totalLength_; }
    // Positions the item list on item i; a position outside it ends the
    // program (211).
    void seekItem(int i);
    // First-letter choice from the item after the current one, wrapping,
    // up to the current one itself: true when an item was made current.
    bool chooseByLetter(int key);
    // One key of a menu's loop, as its last-key value: the scan code of an
    // extended key (nextScan and previousScan move the current item), Enter
    // for a typed first letter that made an item current, 1 for any other
    // typed character (so that it never passes for a scan code), the code
    // of a control key.
    int menuKey(int nextScan, int previousScan);
    // Enter and F1: the handler or the help with the current item, the
    // interior selected and the cursor put back afterwards.
    bool choose();
    void showHelp();
    bool hasHelp() const { return static_cast<bool>(help_); }

    StringList items_;
    StatusLine statusLine_;
    int current_ = 1;
    int count_ = 0;

  private:
    MenuHandler handler_;
    HelpHandler help_;
    const MenuColours* colours_;
    std::size_t itemLength_ = kMenuItemLength;
    int maxLength_ = 0;
    int totalLength_ = 0;
    bool menuOpen_ = false;
};

}  // namespace kt3
