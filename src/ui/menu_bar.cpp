#include "ui/menu_bar.h"

#include "platform/cp437.h"
#include "platform/program_exit.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kt3 {

namespace {
constexpr std::string_view kBarStatus =
    "\0F1\1: aide   \0←\1 \0→\1: déplacements   \0<─┘\1: validation"_cp;
}  // namespace

std::string_view menuBarStatusText() {
    return kBarStatus;
}

void MenuBar::run(MenuItems items, MenuHandler handler, HelpHandler help,
                  const MenuColours& colours) {
    // Without items there is no current item to stand on.
    if (items.empty()) throw ProgramExit(exit_code::kMenuPosition);
    try {
        prepare(items, kMenuItemLength, kBarStatus, std::move(help), colours);
        spacing_ = (ui().screenColumns - totalItemLength()) / count_;
        openWindow(Rect::row(1, ui().screenColumns, 1),
                   WindowStyle::plain(colours.normal).unsaved());
        flushKeyboard(ui());
        runLoop(std::move(handler));
    } catch (...) {
        closeWindow();
        throw;
    }
}

void MenuBar::drawItems() {
    Ui& u = ui();
    const MenuColours& c = colours();
    setColours(u, c.normal);
    moveCursor(u, 1, 1);
    const std::string gap = blanks(spacing_ / 2);
    for (int i = 1; i <= count_; ++i) {
        writeText(u, gap);
        const std::string text = itemText(i);
        if (i == current_) {
            setColours(u, c.selected);
            writeText(u, text);
            setColours(u, c.normal);
        } else if (!text.empty()) {
            setColours(u, c.firstLetter);
            writeChar(u, text.front());
            setColours(u, c.normal);
            writeText(u, std::string_view(text).substr(1));
        }
        if (i < count_) writeText(u, gap);
    }
}

void MenuBar::itemPosition(int& column, int& row) {
    int before = 0;
    for (int i = 1; i < current_; ++i) before += static_cast<int>(itemText(i).size());
    // The gaps as drawn: two halves of the spacing, which is the spacing
    // itself when it is even (the program's bar) and one less when odd, so
    // that the position is always the item's first character.
    const int half = spacing_ / 2;
    row = y_;
    column = x_ + half + (current_ - 1) * 2 * half + before;
}

bool MenuBar::executeMenu() {
    int lastKey = 0;
    // Esc is read like any control key: the bar cannot be left with it.
    do {
        lastKey = menuKey(scan::Right, scan::Left);
    } while (lastKey != key::Enter && lastKey != scan::F1);
    if (lastKey == key::Enter) return choose();
    showHelp();
    return false;
}

void runMenuBar(MenuBar& bar, MenuItems items, MenuHandler handler, HelpHandler help,
                const MenuColours& colours) {
    bar.run(items, std::move(handler), std::move(help), colours);
}

}  // namespace kt3
