// The four kinds of menu: drawing, keys, handlers, help, nesting.
#include <array>
#include <vector>

#include "ui/menu_bar.h"
#include "ui/menu_table.h"
#include "ui/vertical_menus.h"
#include "ui_fixture.h"

namespace kt3::test {
namespace {

// A status text as shown, centred on the bottom row.
std::string centred(const std::string& utf8) {
    // In code page 437 a character is one byte, so the size is the number of columns. The UTF-8
    // text would count its arrows and accents several times.
    const int visible = static_cast<int>(utf8ToCp437(utf8).size());
    // An odd remainder leaves the extra blank on the right. The bar's text of 46 characters gets
    // 17 blanks, so its "F1" starts at column 18.
    const int before = (80 - visible) / 2;
    return std::string(static_cast<std::size_t>(before), ' ') + utf8 +
           std::string(static_cast<std::size_t>(80 - before - visible), ' ');
}

// Handlers append to these two lists, which gives the tests the order of choices and help calls
// after the menu has closed.
class MenuTest : public UiTest {
  protected:
    std::vector<int> chosen;
    std::vector<int> helped;

    // Returning false keeps the menu open, so one script can choose several times and needs Esc at
    // the end; true would close it.
    MenuHandler recordAndStay() {
        return [this](int item) {
            chosen.push_back(item);
            return false;
        };
    }
    HelpHandler recordHelp() {
        return [this](int item) { helped.push_back(item); };
    }
    const std::uint8_t normal = attr(1, 14);
    const std::uint8_t selected = attr(5, 14);
    const std::uint8_t firstLetter = attr(1, 11);
};

// The menu bar of the program.
const std::array<std::string, 5> kBarItems = {"Personnalisa.", "Fichier", "EEPROM", "Options",
                                              "Sortie"};

TEST_F(MenuTest, BarLaysOutItsItemsAndKnowsWhereEachIs) {
    MenuBar bar(ui);
    std::vector<std::pair<int, int>> positions;
    // The bar throws away waiting keys as it opens, until 100 ms pass without one. The pause of
    // 150 ms brings the script in after that.
    term.pause(150).press({keys::Enter, keys::Right, keys::Enter, keys::Right, keys::Enter,
                           keys::Right, keys::Enter, keys::Right, keys::Enter});
    runMenuBar(
        bar, kBarItems,
        [&](int item) {
            int column = 0, row = 0;
            bar.itemPosition(column, row);
            positions.emplace_back(column, row);
            if (item == 1) {
                // The names take 39 of the 80 columns, and 41 / 5 gives a spacing of 8. Half of it
                // stands before the first name, and the last is followed by the other half and the
                // one column left over.
                const std::string gap(8, ' ');
                EXPECT_EQ(this->row(1), "    Personnalisa." + gap + "Fichier" + gap + "EEPROM" +
                                            gap + "Options" + gap + "Sortie     ");
                EXPECT_EQ(this->row(25), centred("F1: aide   ← →: déplacements   <─┘: validation"));
                // The selection colours the whole name, first letter included, while an unselected
                // name keeps its first letter in a colour of its own.
                EXPECT_EQ(attrAt(5, 1), selected);
                EXPECT_EQ(attrAt(17, 1), selected);
                EXPECT_EQ(attrAt(26, 1), firstLetter);
                EXPECT_EQ(attrAt(27, 1), normal);
                EXPECT_EQ(attrAt(4, 1), normal);
                EXPECT_EQ(attrAt(80, 1), normal);
                EXPECT_EQ(attrAt(1, 25), attr(1, 14));
                EXPECT_EQ(attrAt(18, 25), attr(1, 11));  // "F1"
                EXPECT_EQ(ui.cursorShape, kCursorHidden);
            }
            return item == 5;
        },
        {}, ui.menuColours);
    EXPECT_EQ(bar.spacing(), 8);
    // Each position is the one before plus its name and the spacing, as in 5 + 13 + 8 = 26.
    EXPECT_EQ(positions,
              (std::vector<std::pair<int, int>>{{5, 1}, {26, 1}, {41, 1}, {55, 1}, {70, 1}}));
    EXPECT_TRUE(term.scriptDone());
}

TEST_F(MenuTest, BarIgnoresEscAndUpDownAndWrapsLeftAndRight) {
    MenuBar bar(ui);
    term.pause(150).press({keys::Esc, keys::Down, keys::Up, keys::Left, keys::Enter, keys::Right,
                           keys::Enter, keys::F1, 's'});
    runMenuBar(
        bar, kBarItems,
        [&](int item) {
            chosen.push_back(item);
            // Item 5 comes up twice, first by Left wrapping from item 1 and at last by the letter
            // s. The size test keeps the first visit from closing the bar.
            return item == 5 && chosen.size() > 2;
        },
        recordHelp(), ui.menuColours);
    EXPECT_EQ(chosen, (std::vector<int>{5, 1, 5}));
    EXPECT_EQ(helped, (std::vector<int>{1}));
}

TEST_F(MenuTest, BarDiscardsKeysTypedBeforeItOpens) {
    MenuBar bar(ui);
    // Had the F been kept, it would have chosen "Fichier", item 2. Enter comes at 150 ms, after
    // the quiet time.
    term.type("F").pause(150).press(keys::Enter);
    runMenuBar(
        bar, kBarItems,
        [&](int item) {
            chosen.push_back(item);
            return true;
        },
        {}, ui.menuColours);
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_EQ(clock.nowMs(), 150u);
}

TEST_F(MenuTest, BarPositionIsTheDrawnFirstLetterWhateverTheSpacing) {
    // 80 - 6 columns shared by two items give 37, whose half is rounded down to 18. The gap
    // between the names is twice that half, 36, so a position worked out with the full 37 would be
    // one column too far right.
    const std::array<std::string, 2> items = {"Un", "Deux"};  // spacing 37, odd
    MenuBar bar(ui);
    term.pause(150).press({keys::Right, keys::Enter});
    runMenuBar(
        bar, items,
        [&](int) {
            int column = 0, r = 0;
            bar.itemPosition(column, r);
            EXPECT_EQ(column, 57);  // 1 + 18 + 2 * 18 + 2
            EXPECT_EQ(glyphAt(column, 1), U'D');
            return true;
        },
        {}, ui.menuColours);
}

TEST_F(MenuTest, BarWithoutItemsEndsTheProgram) {
    MenuBar bar(ui);
    EXPECT_EQ(exitCodeOf([&] { runMenuBar(bar, {}, {}, {}, ui.menuColours); }), 211);
}

// Two items share the letter b in different case, and the longest name sets an interior width of
// 7.
const std::array<std::string, 4> kItems = {"Alpha", "bravo", "Beta", "Charlie"};

TEST_F(MenuTest, PullDownDrawsItsItemsInTheThreeColourPairs) {
    fillPattern();
    const CellGrid before = ui.cells;
    PullDownMenu menu(ui);
    // This first run ends with the selection on item 2. The second run also presses Down once and
    // gets item 2, so a menu object starts again from item 1 each time it is run.
    term.press({keys::Down, keys::Esc});
    bool seen = false;
    runPullDown(menu, 10, 3, kItems, {}, {}, ui.menuColours);
    EXPECT_EQ(ui.cells, before);
    EXPECT_EQ(ui.viewport, Viewport{});

    term.press({keys::Down, keys::Enter});
    runPullDown(
        menu, 10, 3, kItems,
        [&](int item) {
            seen = true;
            EXPECT_EQ(item, 2);
            EXPECT_EQ(row(2, 9, 17), "┌───────┐");
            EXPECT_EQ(row(3, 9, 18), "│Alpha  │░");
            EXPECT_EQ(row(4, 9, 18), "│bravo  │░");
            EXPECT_EQ(row(7, 9, 18), "└───────┘░");
            EXPECT_EQ(row(8, 10, 18), "░░░░░░░░░");
            EXPECT_EQ(attrAt(10, 3), firstLetter);
            EXPECT_EQ(attrAt(11, 3), normal);
            // The selected colours run across the full width of the menu, the blanks after the
            // name included.
            for (int x = 10; x <= 16; ++x) EXPECT_EQ(attrAt(x, 4), selected) << x;
            EXPECT_EQ(attrAt(9, 2), normal);
            EXPECT_EQ(attrAt(18, 5), normal);  // the shadow
            EXPECT_EQ(row(25), centred("F1: aide   Esc: menu précédent ↑ ↓: déplacements   "
                                       "<─┘: validation"));
            EXPECT_EQ(attrAt(8, 25), attr(1, 11));
            int column = 0, r = 0;
            menu.itemPosition(column, r);
            EXPECT_EQ(std::pair(column, r), std::pair(10, 4));
            // Handlers run with the viewport on the menu's interior.
            EXPECT_EQ(ui.viewport, (Viewport{10, 3, 16, 6}));
            return true;
        },
        {}, ui.menuColours);
    // The checks stand inside the handler and would pass unnoticed if it were never called.
    EXPECT_TRUE(seen);
    EXPECT_EQ(ui.cells, before);
}

TEST_F(MenuTest, FirstLetterChoosesTheNextItemWithThatLetter) {
    PullDownMenu menu(ui);
    term.type("bBbcczC").press(keys::Esc);
    runPullDown(menu, 10, 3, kItems, recordAndStay(), {}, ui.menuColours);
    // A letter chooses at once, without Enter, and the search starts after the current item: b
    // goes from 1 to 2, then to 3, then round to 2. With a single match c finds item 4 again, and
    // z matches nothing.
    EXPECT_EQ(chosen, (std::vector<int>{2, 3, 2, 4, 4, 4}));
}

TEST_F(MenuTest, UpAndDownWrapAround) {
    PullDownMenu menu(ui);
    term.press({keys::Up, keys::Enter, keys::Down, keys::Enter, keys::Down, keys::PgDn, keys::Enter,
                keys::Backspace, keys::Esc});
    runPullDown(menu, 10, 3, kItems, recordAndStay(), {}, ui.menuColours);
    // Up from the first item reaches the last and Down returns to the first. PgDn and Backspace do
    // nothing.
    EXPECT_EQ(chosen, (std::vector<int>{4, 1, 2}));
}

TEST_F(MenuTest, HelpShowsTheCurrentItemWithoutChoosingIt) {
    PullDownMenu menu(ui);
    term.press({keys::Down, keys::F1, keys::Down, keys::F1, keys::Esc});
    runPullDown(menu, 10, 3, kItems, recordAndStay(), recordHelp(), ui.menuColours);
    EXPECT_EQ(helped, (std::vector<int>{2, 3}));
    EXPECT_TRUE(chosen.empty());
}

TEST_F(MenuTest, HandlerThatStaysLeavesTheMenuAsItIsUntilTheNextRedraw) {
    std::array<std::string, 3> items = {"Un", "Deux", "Trois"};
    PullDownMenu menu(ui);
    term.press({keys::Enter, keys::Enter, keys::Down, keys::Esc});
    runPullDown(
        menu, 10, 3, items,
        [&](int item) {
            if (chosen.empty()) {
                items[0] = "Zero";
                // The handler is called with the cursor on the first cell of the current item, so
                // the mark covers the U of "Un".
                writeText(ui, "X");  // the handler's mark in the menu
            } else {
                // The new text "Zero" is not shown either: after a handler that stays, the menu
                // goes straight on to the next key.
                EXPECT_EQ(row(3, 10, 14), "Xn   ");  // no redraw since
            }
            chosen.push_back(item);
            return false;
        },
        {}, ui.menuColours);
    EXPECT_EQ(chosen, (std::vector<int>{1, 1}));
}

TEST_F(MenuTest, ChangedItemTextShowsAtTheNextItemRedraw) {
    std::array<std::string, 3> items = {"Un", "Deux", "Trois"};
    PullDownMenu menu(ui);
    // Down redraws item 1 as it loses the selection, reading its text afresh from the caller's
    // array. F1 then serves only to look at the screen while the menu is open.
    term.press({keys::Enter, keys::Down, keys::F1, keys::Esc});
    runPullDown(
        menu, 10, 3, items,
        [&](int) {
            items[0] = "Zero";
            return false;
        },
        [&](int) { EXPECT_EQ(row(3, 10, 14), "Zero "); }, ui.menuColours);
}

TEST_F(MenuTest, EscInANestedPickListClosesOnlyThePickList) {
    fillPattern();
    const CellGrid original = ui.cells;
    const std::array<std::string, 2> picks = {"Premier choix de la liste", "Second"};
    PullDownMenu menu(ui);
    PickList pick(ui);
    CellGrid underPick{};
    // Enter opens the pick list on item 2, and Down and Esc are read by the list. The second Enter
    // reaches the menu again and opens the list once more, so two Escs are needed to leave both.
    term.press({keys::Down, keys::Enter, keys::Down, keys::Esc, keys::Enter, keys::Esc, keys::Esc});
    runPullDown(
        menu, 10, 3, kItems,
        [&](int item) {
            chosen.push_back(item);
            // Taken anew at each call, with the menu open, so the comparison below covers the
            // list's box and its status text.
            underPick = ui.cells;
            int column = 0, r = 0;
            menu.itemPosition(column, r);
            runPickList(pick, column + 4, r + 1, picks, recordAndStay(), {}, ui.menuColours);
            EXPECT_EQ(ui.cells, underPick);
            return false;
        },
        {}, ui.menuColours);
    // Both entries come from the menu's own handler. The list shares the same vector, but Esc adds
    // nothing to it.
    EXPECT_EQ(chosen, (std::vector<int>{2, 2}));
    EXPECT_EQ(ui.cells, original);
}

TEST_F(MenuTest, PickListItemsHoldThirtyCharactersAndNoShadow) {
    const std::array<std::string, 2> picks = {std::string(35, 'p'), "q"};
    PickList pick(ui);
    term.press(keys::Enter);
    runPickList(
        pick, 10, 5, picks,
        [&](int) {
            // The 35 characters are cut to 30, columns 10 to 39. The blank in column 41, next to
            // the frame, shows that there is no shadow.
            EXPECT_EQ(row(5, 9, 41), "│" + std::string(30, 'p') + "│ ");
            EXPECT_EQ(
                row(7, 9, 41), "└" + [] {
                    std::string s;
                    for (int i = 0; i < 30; ++i) s += "─";
                    return s;
                }() + "┘ ");
            return true;
        },
        {}, ui.menuColours);
}

TEST_F(MenuTest, ChoiceListHasNoHelpAndItsOwnStatusText) {
    const std::array<std::string, 2> yesNo = {"OUI", "NON"};
    ChoiceList choice(ui);
    // F1 has no effect here, and Down and Enter then choose item 2.
    term.press({keys::F1, keys::Down, keys::Enter});
    runChoiceList(
        choice, 20, 10, yesNo,
        [&](int item) {
            chosen.push_back(item);
            EXPECT_EQ(row(25), centred("Esc: annulation   ↑ ↓: déplacements   <─┘: validation"));
            EXPECT_EQ(attrAt(20, 11), attr(5, 14));
            EXPECT_EQ(attrAt(20, 10), attr(2, 11));
            return true;
        },
        ui.choiceColours);
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    term.press(keys::Esc);
    runChoiceList(choice, 20, 10, yesNo, recordAndStay(), ui.choiceColours);
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(MenuTest, ShadowOnTheStatusRowLeavesTheParentStatusLineIntact) {
    // The list opened at row 23 has its frame on row 24 and its shadow on row 25, where its own
    // status text goes as well. Both must be undone to bring this line back.
    StatusLine outer(ui, "outer");
    const std::string outerRow = row(25);
    const std::array<std::string, 1> one = {"OUI"};
    ChoiceList choice(ui);
    term.press(keys::Esc);
    runChoiceList(choice, 20, 23, one, {}, ui.choiceColours);  // shadow on row 25
    EXPECT_EQ(row(25), outerRow);
    // The text comparison sees only glyphs, so the colours the shadow may have changed are checked
    // cell by cell.
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(attrAt(x, 25), attr(1, 14)) << x;
}

TEST_F(MenuTest, MenuThatDoesNotFitEndsTheProgram) {
    PullDownMenu menu(ui);
    // The interior would be 73 to 79 with the frame at 80, which pushes the shadow to column 81.
    // In the next case the frame is on row 25 and the shadow would need row 26.
    EXPECT_EQ(exitCodeOf([&] { runPullDown(menu, 73, 3, kItems, {}, {}, ui.menuColours); }), 200);
    EXPECT_EQ(exitCodeOf([&] { runPullDown(menu, 10, 21, kItems, {}, {}, ui.menuColours); }), 200);
    EXPECT_EQ(row(25), std::string(80, ' '));  // closed on the way out
}

// A menu from a table: it opens on the item asked for, its help goes
// through the Ui's hook with the item's keyword (none for an item without
// one), and a pick that is left with Esc says so rather than passing for an
// item.
constexpr std::array kTableEntries{MenuEntry{"Alpha", "*A"}, MenuEntry{"Beta", ""},
                                   MenuEntry{"Gamma", "*G"}};

TEST_F(MenuTest, TableMenusOpenOnTheirItemAndShowTheKeywordsHelp) {
    const MenuTable table(kTableEntries);
    std::vector<std::string> topics;
    // The menu gets no help handler of its own; F1 passes the current entry's keyword to this
    // hook.
    ui.helpTopic = [&](std::string_view keyword) { topics.emplace_back(keyword); };
    PickList list(ui);
    const CellGrid before = ui.cells;

    term.press({keys::F1, keys::Down, keys::F1, keys::Down, keys::F1, keys::Enter});
    EXPECT_EQ(pickItem(list, 10, 5, table, 2), 1);  // opened on "Beta": Down wraps to 1
    // The first F1, on "Beta", leaves no topic because that entry has no keyword.
    EXPECT_EQ(topics, (std::vector<std::string>{"*G", "*A"}));
    EXPECT_TRUE(ui.cells == before);

    term.press(keys::Esc);
    EXPECT_EQ(pickItem(list, 10, 5, table, 3), std::nullopt);
    term.press(keys::Enter);
    // The first key is Enter, so the answer is the item the list was told to open on.
    EXPECT_EQ(pickItem(list, 10, 5, table, 3), 3);

    ChoiceList choices(ui);
    term.press(keys::Esc);
    EXPECT_EQ(chooseItem(choices, 10, 5, table), std::nullopt);
    // Opening on item 4 of a table of three ends the program with the same code as a bar without
    // items.
    EXPECT_EQ(exitCodeOf([&] { pickItem(list, 10, 5, table, 4); }), 211);
}

}  // namespace
}  // namespace kt3::test
