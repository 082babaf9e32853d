// Text output into the viewport, attributes, rectangles, modes, cursor.
#include <vector>

#include "ui_fixture.h"

namespace kt3::test {
namespace {

using ScreenTest = UiTest;

TEST_F(ScreenTest, ForegroundAndBackgroundFoldAsTheAttributeByteDoes) {
    struct Case {
        std::uint8_t before;
        bool foreground;
        int colour;
        std::uint8_t after;
    };
    // A foreground sets the low four bits and blink, a background only bits 4 to 6: 5 on 0x8E
    // gives 0x80 + 0x50 + 0x0E = 0xDE, and 9 folds to 9 & 7 = 1, so 0x0E becomes 0x1E.
    const Case cases[] = {
        {0x17, true, 14, 0x1E},   // yellow on blue
        {0x9E, true, 4, 0x14},    // a plain foreground clears blink
        {0x17, true, 20, 0x94},   // 16 + 4: blinking red, background kept
        {0x17, true, 31, 0x9F},   //
        {0x8E, false, 5, 0xDE},   // background keeps blink and foreground
        {0x0E, false, 15, 0x7E},  // 15 folds to light grey
        {0x0E, false, 9, 0x1E},
    };
    for (const Case& c : cases) {
        ui.attribute = c.before;
        if (c.foreground)
            setForeground(ui, c.colour);
        else
            setBackground(ui, c.colour);
        // The cast to int is needed: a std::uint8_t would be printed as a character, even after
        // std::hex.
        EXPECT_EQ(ui.attribute, c.after)
            << std::hex << int(c.before) << " colour " << std::dec << c.colour;
    }
}

TEST_F(ScreenTest, ViewportOutsideTheScreenIsIgnoredAndCursorMovesStayInside) {
    setViewport(ui, 10, 5, 20, 8);
    moveCursor(ui, 3, 2);
    // Each of the four breaks one rule: left below 1, right above 80, left beyond right, bottom
    // above 25.
    for (auto [x1, y1, x2, y2] : {std::array{0, 1, 10, 10}, std::array{5, 5, 81, 10},
                                  std::array{5, 5, 4, 10}, std::array{1, 20, 80, 26}})
        setViewport(ui, x1, y1, x2, y2);
    EXPECT_EQ(ui.viewport, (Viewport{10, 5, 20, 8}));
    // ui.cursor holds screen coordinates: column 3, row 2 of a viewport at (10, 5) is 10 + 3 - 1 =
    // 12 and 5 + 2 - 1 = 6. cursorColumn and cursorRow count from the viewport's corner.
    EXPECT_EQ(ui.cursor, (CursorPosition{12, 6}));
    moveCursor(ui, 12, 1);  // the viewport is 11 wide
    moveCursor(ui, 1, 5);
    moveCursor(ui, 0, 1);
    EXPECT_EQ(cursorColumn(ui), 3);
    EXPECT_EQ(cursorRow(ui), 2);
}

TEST_F(ScreenTest, WritingWrapsAtTheRightEdgeAndScrollsPastTheBottomRightCell) {
    setViewport(ui, 11, 3, 14, 4);  // 4 x 2
    ui.attribute = 0x1E;
    writeText(ui, "abcdefg");
    EXPECT_EQ(row(3, 11, 14), "abcd");
    EXPECT_EQ(row(4, 11, 14), "efg ");
    EXPECT_EQ(cursorColumn(ui), 4);
    writeChar(ui, 'h');  // the bottom-right cell: the viewport moves up at once
    EXPECT_EQ(row(3, 11, 14), "efgh");
    EXPECT_EQ(row(4, 11, 14), "    ");
    // The row that scrolls in is blanked in the current attribute.
    EXPECT_EQ(attrAt(11, 4), 0x1E);
    EXPECT_EQ(cursorColumn(ui), 1);
    EXPECT_EQ(cursorRow(ui), 2);
    EXPECT_EQ(row(3, 10, 10), " ");  // outside untouched
    EXPECT_EQ(row(3, 15, 15), " ");
}

TEST_F(ScreenTest, BellRingsAndTakesNoCell) {
    // The escape ends before the b, so the string is a, bell, b, and the b lands right beside the
    // a.
    writeText(ui, "a\ab");
    EXPECT_EQ(row(1, 1, 3), "ab ");
    EXPECT_EQ(term.bellCount(), 1);
}

TEST_F(ScreenTest, ClearingFillsTheViewportOrTheRestOfTheRowInTheCurrentAttribute) {
    fillPattern();
    setViewport(ui, 5, 5, 9, 6);
    ui.attribute = 0x4F;
    clearViewport(ui);
    EXPECT_EQ(row(5, 5, 9), "     ");
    EXPECT_EQ(row(6, 5, 9), "     ");
    EXPECT_EQ(attrAt(9, 6), 0x4F);
    EXPECT_NE(row(5, 4, 4), " ");
    EXPECT_NE(row(7, 5, 5), " ");
    writeText(ui, "abcde");  // fills row 1, cursor to row 2
    writeText(ui, "xyz");
    // This is screen column 6, row 5, so the a in column 5 survives the clearing and the cursor
    // stays put. clearLine further down takes the whole row and moves the cursor to column 1.
    moveCursor(ui, 2, 1);
    ui.attribute = 0x2A;
    clearToEndOfRow(ui);
    EXPECT_EQ(row(5, 5, 9), "a    ");
    EXPECT_EQ(attrAt(6, 5), 0x2A);
    EXPECT_EQ(cursorColumn(ui), 2);
    moveCursor(ui, 3, 2);
    clearLine(ui);
    EXPECT_EQ(row(6, 5, 9), "     ");
    EXPECT_EQ(cursorColumn(ui), 1);
}

TEST_F(ScreenTest, BlanksAndWriteInPlace) {
    EXPECT_EQ(blanks(0), "");
    EXPECT_EQ(blanks(3), "   ");
    EXPECT_EQ(blanks(255).size(), 255u);
    setViewport(ui, 3, 2, 7, 4);
    ui.attribute = 0x1E;
    writeText(ui, "12345");
    moveCursor(ui, 2, 1);
    ui.attribute = 0x70;
    // From the cursor to the viewport's right edge, never over the cells
    // beyond it (the old count of the viewport's width reached column 8).
    writeInPlace(ui, "abcdefgh");
    EXPECT_EQ(row(2, 3, 9), "1abcd  ");
    EXPECT_EQ(attrAt(8, 2), 0x07);
    // Only characters are replaced: the cells keep the 0x1E of the first text although the current
    // attribute is 0x70 by now.
    EXPECT_EQ(attrAt(4, 2), 0x1E);
    EXPECT_EQ(cursorColumn(ui), 2);
    EXPECT_EQ(cursorRow(ui), 1);
}

TEST_F(ScreenTest, RectanglesCopyRowByRowWithAttributes) {
    fillPattern();
    std::vector<Cell> saved(3 * 4);
    // The bounds are top, left, bottom, right, while setViewport takes columns first. Cells are
    // stored row by row, 4 to a row here: index 4 is column 10 of row 6, index 11 column 13 of row
    // 7.
    saveScreenRect(ui, saved, 5, 10, 7, 13);
    EXPECT_EQ(saved[4], cellAt(ui, 10, 6));
    EXPECT_EQ(saved[11], cellAt(ui, 13, 7));
    const CellGrid before = ui.cells;
    setViewport(ui, 1, 1, 80, 25);
    clearViewport(ui);
    restoreScreenRect(ui, saved, 5, 10, 7, 13);
    for (int y = 5; y <= 7; ++y)
        for (int x = 10; x <= 13; ++x) EXPECT_EQ(cellAt(ui, x, y), before[(y - 1) * 80 + x - 1]);
    EXPECT_EQ(cellAt(ui, 14, 6), Cell{});
    // Also 3 x 4 cells, so the buffer is large enough and it is row 26 and column 81 that are
    // refused. The next rectangle lies on the screen but needs 16 cells where saved has 12.
    EXPECT_EQ(exitCodeOf([&] { saveScreenRect(ui, saved, 24, 78, 26, 81); }), 200);
    EXPECT_EQ(exitCodeOf([&] { saveScreenRect(ui, saved, 1, 1, 4, 4); }), 200);  // too small
}

TEST_F(ScreenTest, ScreenModesAndCursorShapes) {
    for (int mode : {20, 85, 254, 255})
        EXPECT_EQ(exitCodeOf([&] { setScreenMode(ui, mode); }), 200);
    setViewport(ui, 5, 5, 10, 10);
    ui.attribute = 0x1E;
    writeText(ui, "x");
    hideCursor(ui);
    restoreScreenMode(ui);
    EXPECT_EQ(ui.screenColumns, 80);
    EXPECT_EQ(ui.screenRows, 25);
    EXPECT_EQ(ui.viewport, Viewport{});
    EXPECT_EQ(row(5, 5, 5), " ");
    // The cursor was hidden when the mode was restored; the saved shape must still be the
    // underline, because showCursor goes by it.
    EXPECT_EQ(ui.savedCursorShape, kCursorUnderline);
    hideCursor(ui);
    EXPECT_EQ(ui.cursorShape, kCursorHidden);
    showCursor(ui);
    EXPECT_EQ(ui.cursorShape, kCursorUnderline);
    // A shape other than the underline shows that showCursor brings back the saved shape and not a
    // fixed one.
    ui.cursorShape = 0x0007;
    saveCursorShape(ui);
    hideCursor(ui);
    showCursor(ui);
    EXPECT_EQ(ui.cursorShape, 0x0007);
}

TEST(ColourRecords, StartValuesAndMonochrome) {
    VirtualClock clock;
    HeadlessTerminal term(clock);
    term.setMonochrome(true);
    Ui ui(term, clock);
    // Pairs are background, then foreground. Building the Ui on a monochrome terminal still gives
    // the colour values; applyMonochromeColours is what replaces them.
    EXPECT_EQ(ui.menuColours, (MenuColours{{1, 14}, {5, 14}, {1, 11}}));
    EXPECT_EQ(ui.choiceColours, (MenuColours{{2, 14}, {5, 14}, {2, 11}}));
    EXPECT_EQ(ui.statusColours, (StatusColours{{1, 14}, {1, 11}}));
    EXPECT_EQ(ui.listColours, (ListColours{{15, 0}, {5, 14}}));
    EXPECT_EQ(ui.alertColours, (ColourPair{12, 15}));
    EXPECT_FALSE(ui.insertMode);
    EXPECT_TRUE(isMonochrome(ui));
    EXPECT_EQ(ui.startMode, kMonochromeTextMode);
    applyMonochromeColours(ui);
    EXPECT_EQ(ui.menuColours, (MenuColours{{0, 7}, {7, 0}, {0, 15}}));
    EXPECT_EQ(ui.choiceColours, ui.menuColours);
    EXPECT_EQ(ui.statusColours, (StatusColours{{0, 7}, {0, 15}}));
    EXPECT_EQ(ui.listColours, (ListColours{{0, 7}, {15, 0}}));
    EXPECT_EQ(ui.alertColours, (ColourPair{15, 0}));
}

}  // namespace
}  // namespace kt3::test
