/*
 * Carries a menu from opening to closing. prepare closes what the object still had open, loads the
 * items and opens the status line; the concrete menu then opens its window and calls runLoop,
 * which repeats executeMenu until it returns true. Keys come in through menuKey, which moves
 * current_ or picks an item by its first letter, while choose and showHelp call out to the caller
 * and restore the window afterwards.
 */
#include "ui/menu_window.h"

#include <algorithm>

#include "platform/program_exit.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kt3 {

namespace {
// Folds a to z only; other CP437 bytes, accented letters included, must match exactly.
char folded(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

MenuWindow::MenuWindow(Ui& ui) : FramedWindow(ui), statusLine_(ui), colours_(&ui.menuColours) {}

MenuWindow::~MenuWindow() {
    MenuWindow::closeWindow();
}

void MenuWindow::prepare(MenuItems items, std::size_t itemLength, std::string_view statusText,
                         HelpHandler help, const MenuColours& colours, int first) {
    MenuWindow::closeWindow();
    if (first < 1 || first > static_cast<int>(items.size()))
        throw ProgramExit(exit_code::kMenuPosition);
    // Set before anything opens, so that closeWindow also cleans up after an opening that fails
    // halfway.
    menuOpen_ = true;
    help_ = std::move(help);
    colours_ = &colours;
    hideCursor(ui());
    current_ = first;
    itemLength_ = itemLength;
    count_ = static_cast<int>(items.size());
    items_.clear();
    maxLength_ = 0;
    totalLength_ = 0;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // The list gets the address of the caller's string, so the items must stay in place while
        // the menu is open.
        items_.insertEntry(&*it);
        const int length = static_cast<int>(std::min(it->size(), itemLength));
        maxLength_ = std::max(maxLength_, length);
        // The total is kept modulo 256: 18 items of 15 characters make 270, stored as 14.
        totalLength_ = (totalLength_ + length) % 256;
    }
    statusLine_.openStatusLine(statusText);
}

void MenuWindow::runLoop(MenuHandler handler) {
    handler_ = std::move(handler);
    while (!executeMenu()) {
    }
    closeWindow();
}

void MenuWindow::closeWindow() {
    if (!menuOpen_) return;
    menuOpen_ = false;
    items_.clear();
    // The window goes first: a shadow on the bottom row covers part of this
    // menu's status line, and only then does the status row show again
    // what lay under it.
    FramedWindow::closeWindow();
    statusLine_.closeWindow();
    setWholeScreenViewport(ui());
}

void MenuWindow::drawWindow() {
    setColours(ui(), colours_->normal);
    FramedWindow::drawWindow();
    drawItems();
}

void MenuWindow::nextItem() {
    current_ = current_ < count_ ? current_ + 1 : 1;
    drawItems();
}

void MenuWindow::previousItem() {
    current_ = current_ > 1 ? current_ - 1 : count_;
    drawItems();
}

void MenuWindow::seekItem(int i) {
    // i < 1 is tested first because i - 1 would wrap in 16 bits: item 0 would ask for position
    // 65535.
    if (i < 1 || !items_.seekEntry(static_cast<std::uint16_t>(i - 1)))
        throw ProgramExit(exit_code::kMenuPosition);
}

std::string MenuWindow::itemText(int i) {
    seekItem(i);
    return items_.currentText().substr(0, itemLength_);
}

int MenuWindow::menuKey(int nextScan, int previousScan) {
    const int k = readKey(ui());
    // An extended key arrives as two reads, the marker and then its scan code.
    if (k == key::Extended) {
        const int scanCode = readKey(ui());
        if (scanCode == nextScan)
            nextItem();
        else if (scanCode == previousScan)
            previousItem();
        return scanCode;
    }
    if (k >= ' ') {
        if (!chooseByLetter(k)) return 1;
        // Redraws so that the item found by its letter is highlighted before the caller acts on
        // Enter.
        drawItems();
        return key::Enter;
    }
    return k;
}

bool MenuWindow::chooseByLetter(int key) {
    const char typed = folded(static_cast<char>(key));
    for (int step = 1; step <= count_; ++step) {
        // Starts after the current item and wraps. With 5 items and current_ 4, the steps try 5,
        // 1, 2, 3 and finally 4 itself, so repeating a letter cycles through the items that share
        // it.
        const int i = (current_ - 1 + step) % count_ + 1;
        const std::string text = itemText(i);
        if (!text.empty() && folded(text.front()) == typed) {
            current_ = i;
            return true;
        }
    }
    return false;
}

bool MenuWindow::choose() {
    // Taken before the handler runs, since it may open windows of its own; the position is
    // relative to the viewport, so selectWindow must come before moveCursor.
    const int column = cursorColumn(ui());
    const int row = cursorRow(ui());
    const bool closes = handler_ ? handler_(current_) : true;
    selectWindow();
    moveCursor(ui(), column, row);
    return closes;
}

void MenuWindow::showHelp() {
    const int column = cursorColumn(ui());
    const int row = cursorRow(ui());
    if (help_) help_(current_);
    selectWindow();
    moveCursor(ui(), column, row);
}

}  // namespace kt3
