/*
 * Runs menus whose items stand one per row: run stores the items, opens a window sized to them and
 * hands over to the base class's loop, while drawItems, itemPosition and executeMenu supply the
 * column layout and its keys. The pull-down, pick and choice menus differ in item length, shadow,
 * status text and help, which they pass to the same run. The free functions forward to the
 * matching object and leave the opening item at its default, 1.
 */
#include "ui/vertical_menus.h"

#include "platform/cp437.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

// Status texts: "\0" starts a highlighted word, "\1" ends it (never
// followed by an octal digit).
constexpr std::string_view kPullDownStatus =
    "\0F1\1: aide   \0Esc\1: menu précédent \0↑\1 \0↓\1: déplacements   \0<─┘\1: validation"_cp;
constexpr std::string_view kChoiceStatus =
    "\0Esc\1: annulation   \0↑\1 \0↓\1: déplacements   \0<─┘\1: validation"_cp;

}  // namespace

std::string_view pullDownStatusText() {
    return kPullDownStatus;
}
std::string_view choiceListStatusText() {
    return kChoiceStatus;
}

void VerticalMenu::run(int x, int y, MenuItems items, std::size_t itemLength, bool shadow,
                       std::string_view statusText, MenuHandler handler, HelpHandler help,
                       const MenuColours& colours, int first) {
    try {
        // prepare comes first because the window's size is read back from maxItemLength() and
        // count_. With corners inclusive, three items at y = 3 take rows 3 to 5.
        prepare(items, itemLength, statusText, std::move(help), colours, first);
        openWindow(Rect{x, y, x + maxItemLength() - 1, y + count_ - 1},
                   WindowStyle::menu(colours.normal, shadow));
        runLoop(std::move(handler));
    } catch (...) {
        // Unwinding through nested menus closes each on the way out.
        closeWindow();
        throw;
    }
}

void VerticalMenu::drawItems() {
    Ui& u = ui();
    const MenuColours& c = colours();
    setColours(u, c.normal);
    // One column and one row wider, so that writing a row's last cell
    // neither wraps nor scrolls.
    setViewport(u, x_, y_, corner().getX() + 1, corner().getY() + 1);
    const int width = interiorWidth();
    for (int i = 1; i <= count_; ++i) {
        moveCursor(u, 1, i);
        std::string text = itemText(i);
        // Padding or cutting to the full width lets a row overwrite what stood there, and gives
        // text.front() below a character even for an empty item.
        text.resize(static_cast<std::size_t>(width), ' ');
        if (i == current_) {
            setColours(u, c.selected);
            writeText(u, text);
            setColours(u, c.normal);
        } else {
            setColours(u, c.firstLetter);
            writeChar(u, text.front());
            setColours(u, c.normal);
            writeText(u, std::string_view(text).substr(1));
        }
    }
    selectWindow();
}

void VerticalMenu::itemPosition(int& column, int& row) {
    column = x_;
    // Item 1 stands on y_ itself: with y_ at 3, item 2 is on row 4.
    row = y_ + current_ - 1;
}

bool VerticalMenu::executeMenu() {
    int lastKey = 0;
    for (;;) {
        lastKey = menuKey(scan::Down, scan::Up);
        if (lastKey == key::Enter || lastKey == key::Esc) break;
        // Without help, F1 is read and ignored, so the loop goes on.
        if (withHelp_ && lastKey == scan::F1) break;
    }
    // Enter returns what choose() decides, Esc returns true, and F1 returns false after the help
    // was shown.
    if (lastKey == key::Enter) return choose();
    if (lastKey == key::Esc) return true;
    showHelp();
    return false;
}

void PullDownMenu::run(int x, int y, MenuItems items, MenuHandler handler, HelpHandler help,
                       const MenuColours& colours, int first) {
    VerticalMenu::run(x, y, items, kMenuItemLength, true, kPullDownStatus, std::move(handler),
                      std::move(help), colours, first);
}

void PickList::run(int x, int y, MenuItems items, MenuHandler handler, HelpHandler help,
                   const MenuColours& colours, int first) {
    VerticalMenu::run(x, y, items, kPickItemLength, false, kPullDownStatus, std::move(handler),
                      std::move(help), colours, first);
}

void ChoiceList::run(int x, int y, MenuItems items, MenuHandler handler,
                     const MenuColours& colours, int first) {
    // The empty help handler fits withHelp_ being false for this class: executeMenu does not leave
    // its loop on F1, so it never gets to showHelp().
    VerticalMenu::run(x, y, items, kMenuItemLength, true, kChoiceStatus, std::move(handler), {},
                      colours, first);
}

void runPullDown(PullDownMenu& menu, int x, int y, MenuItems items, MenuHandler handler,
                 HelpHandler help, const MenuColours& colours) {
    menu.run(x, y, items, std::move(handler), std::move(help), colours);
}

void runPickList(PickList& menu, int x, int y, MenuItems items, MenuHandler handler,
                 HelpHandler help, const MenuColours& colours) {
    menu.run(x, y, items, std::move(handler), std::move(help), colours);
}

void runChoiceList(ChoiceList& menu, int x, int y, MenuItems items, MenuHandler handler,
                   const MenuColours& colours) {
    menu.run(x, y, items, std::move(handler), colours);
}

}  // namespace kt3
