// Windows: limits, frame and shadow, saved background, titles.
#include "ui/framed_window.h"
#include "ui_fixture.h"

namespace kt3::test {
namespace {

using WindowTest = UiTest;

// The corners given are those of the interior. A frame adds one cell on each side, and a shadow
// one more column on the right and one more row below. So 2,2-79,24 with a frame takes 1,1-80,25
// and just fits, while its shadow would need column 81 and row 26.
TEST_F(WindowTest, OpeningChecksTheScreenLimits) {
    struct Case {
        int x1, y1, x2, y2;
        bool framed, shadow;
        // -1 is expected where the window opens, 200 where the constructor ends the program.
        int exitCode;
    };
    const Case cases[] = {
        {2, 2, 79, 24, true, false, -1},   // the frame reaches row 25 and column 80
        {2, 2, 79, 24, true, true, 200},   // the shadow would not fit
        {2, 2, 78, 23, true, true, -1},    //
        {2, 2, 78, 24, true, true, 200},   //
        {1, 5, 10, 6, true, false, 200},   // frame off the left edge
        {5, 1, 10, 6, true, false, 200},   // off the top
        {5, 5, 80, 6, true, false, 200},   // off the right
        {5, 5, 10, 25, true, false, 200},  // off the bottom
        {1, 24, 14, 24, false, false, -1}, {1, 1, 80, 25, false, false, -1},
        {10, 5, 9, 6, false, false, 200},  // crossed corners
        {10, 5, 12, 4, false, false, 200}, {5, 5, 81, 6, false, false, 200},
        {5, 5, 6, 26, false, false, 200},  {0, 5, 6, 6, false, false, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exitCodeOf([&] {
                      FramedWindow w(ui, Rect{c.x1, c.y1, c.x2, c.y2}, WindowStyle{true, c.framed ? FrameLine::single : FrameLine::none, c.shadow, {1, 14}});
                  }),
                  c.exitCode)
            << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
}

TEST_F(WindowTest, FrameAndShadowAreDrawnRoundTheInterior) {
    fillPattern();
    // Both cells must be read before the window opens. The shadow starts one row below the frame's
    // top and one column right of its left edge, so it must leave these two alone.
    const Cell untouchedTop = cellAt(ui, 16, 4);
    const Cell untouchedBottom = cellAt(ui, 9, 9);
    FramedWindow w(ui, Rect{10, 5, 14, 7}, WindowStyle{true, FrameLine::single, true, {1, 14}});
    EXPECT_EQ(row(4, 9, 15), "┌─────┐");
    for (int y = 5; y <= 7; ++y) EXPECT_EQ(row(y, 9, 16), "│     │░") << y;
    EXPECT_EQ(row(8, 9, 16), "└─────┘░");
    EXPECT_EQ(row(9, 10, 16), "░░░░░░░");
    EXPECT_EQ(cellAt(ui, 16, 4), untouchedTop);
    EXPECT_EQ(cellAt(ui, 9, 9), untouchedBottom);
    for (auto [x, y] : {std::pair{9, 4}, {12, 6}, {16, 9}, {16, 5}}) EXPECT_EQ(attrAt(x, y), 0x1E);
    EXPECT_EQ(ui.viewport, (Viewport{10, 5, 14, 7}));
    EXPECT_EQ(ui.attribute, 0x1E);
    EXPECT_EQ(ui.cursor, (CursorPosition{10, 5}));
    EXPECT_EQ(w.frameTopLeft().getX(), 9);
    // Row 9 and not 8: the corner reported here takes in the shadow, 7 + 1 for the frame + 1 for
    // the shadow.
    EXPECT_EQ(w.frameBottomRight().getY(), 9);

    // Foreground 20 is 16 + 4. The 16 becomes the blink bit 0x80, the 4 stays the colour, and
    // background 4 gives 0x40, together 0xC4.
    FramedWindow d(ui, Rect{30, 5, 32, 6}, WindowStyle{false, FrameLine::doubleLine, false, {4, 20}});
    EXPECT_EQ(row(4, 29, 33), "╔═══╗");
    EXPECT_EQ(row(6, 29, 33), "║   ║");
    EXPECT_EQ(row(7, 29, 33), "╚═══╝");
    EXPECT_EQ(attrAt(29, 4), 0xC4);  // blinking red on red
}

TEST_F(WindowTest, FrameInTheBottomRightCellDoesNotScroll) {
    fillPattern();
    FramedWindow w(ui, Rect{2, 2, 79, 24}, WindowStyle{false, FrameLine::single, false, {7, 0}});
    EXPECT_EQ(glyphAt(80, 25), U'┘');
    EXPECT_EQ(glyphAt(1, 1), U'┌');  // a scroll would have moved it away
    // After a scroll the bottom left corner from row 25 would stand here instead.
    EXPECT_EQ(glyphAt(1, 24), U'│');
}

TEST_F(WindowTest, ClosingRestoresEverythingOnceAndTheDestructorCloses) {
    fillPattern();
    const CellGrid before = ui.cells;
    {
        FramedWindow w(ui, Rect{10, 5, 20, 8}, WindowStyle{true, FrameLine::single, true, {2, 15}});
        writeText(ui, "inside");
        w.closeWindow();
        EXPECT_EQ(ui.cells, before);
        EXPECT_FALSE(w.isOpen());
        setViewport(ui, 1, 1, 80, 25);
        writeText(ui, "later");
        const CellGrid later = ui.cells;
        // A second close must not put the saved cells back over what was written since the first,
        // and neither must the destructor at the end of the block.
        w.closeWindow();
        EXPECT_EQ(ui.cells, later);
    }
    {
        FramedWindow w(ui, Rect{30, 10, 40, 12}, WindowStyle{true, FrameLine::doubleLine, false, {3, 0}});
        FramedWindow unsaved(ui, Rect{50, 10, 52, 12}, WindowStyle{false, FrameLine::none, false, {3, 0}});
    }
    // The grid holds rows of 80 cells and coordinates start at 1, so column 29 of row 9 is index 8
    // * 80 + 28 = 668. The range covers the interior and its frame.
    for (int y = 9; y <= 13; ++y)
        for (int x = 29; x <= 41; ++x) EXPECT_EQ(cellAt(ui, x, y), before[(y - 1) * 80 + x - 1]);
    EXPECT_EQ(row(10, 50, 52), "   ");  // nothing was saved under the other
}

std::string line(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "─";
    return s;
}

TEST_F(WindowTest, TitlesAreCentredInTheColoursCurrentAtTheCall) {
    FramedWindow w(ui, Rect{10, 5, 29, 8}, WindowStyle{true, FrameLine::single, true, {7, 0}});  // interior width 20
    moveCursor(ui, 3, 2);
    setColours(ui, ColourPair{1, 14});
    w.setTopTitle("abc");
    // The text starts at 10 + (20 - 3) / 2 = 18 with a blank on either side, so 7 + 5 + 8 cells
    // fill the interior width of 20.
    EXPECT_EQ(row(4, 9, 30), "┌" + line(7) + " abc " + line(8) + "┐");
    EXPECT_EQ(glyphAt(18, 4), U'a');  // x + (w - n) div 2
    for (int x = 17; x <= 21; ++x) EXPECT_EQ(attrAt(x, 4), attr(1, 14)) << x;
    EXPECT_EQ(attrAt(16, 4), attr(7, 0));
    // Writing a title must leave the caller's attribute, viewport and cursor as they were. The
    // cursor position 3,2 counts from the viewport's corner.
    EXPECT_EQ(ui.attribute, attr(1, 14));
    EXPECT_EQ(ui.viewport, (Viewport{10, 5, 29, 8}));
    EXPECT_EQ(cursorColumn(ui), 3);
    EXPECT_EQ(cursorRow(ui), 2);

    w.setBottomTitle("fin");
    EXPECT_EQ(row(9, 9, 31), "└" + line(7) + " fin " + line(8) + "┘░");
    // An empty title brings back the plain line in the frame's own colours, although 1 and 14 are
    // still the current ones.
    w.setTopTitle("");
    w.setBottomTitle("");
    EXPECT_EQ(row(4, 9, 30), "┌" + line(20) + "┐");
    EXPECT_EQ(row(9, 9, 31), "└" + line(20) + "┘░");
    EXPECT_EQ(row(10, 10, 31), "░░░░░░░░░░░░░░░░░░░░░░");
    EXPECT_EQ(attrAt(18, 4), attr(7, 0));

    // An odd difference rounds toward the left; a title wider than the
    // interior is cut to its width, its blanks on the corners at most.
    w.setTopTitle("abcd");
    EXPECT_EQ(glyphAt(18, 4), U'a');
    w.setTopTitle(std::string(22, 'x'));
    EXPECT_EQ(row(4, 9, 30), " " + std::string(20, 'x') + " ");

    FramedWindow plain(ui, Rect{40, 5, 45, 6}, WindowStyle{true, FrameLine::none, false, {7, 0}});
    EXPECT_EQ(exitCodeOf([&] { plain.setTopTitle("x"); }), 200);
}

// A title longer than the frame once wrote beyond the saved rectangle, and
// closing the window left those cells behind.
TEST_F(WindowTest, AnOverlongTitleLeavesNothingBehind) {
    fillPattern();
    // The whole grid is compared, not just the window's rectangle, so a cell written outside it
    // would show.
    const CellGrid before = ui.cells;
    {
        FramedWindow w(ui, Rect{10, 5, 14, 6}, WindowStyle::information);
        w.setTopTitle("much too long for it");
        w.setBottomTitle("also too long");
    }
    EXPECT_EQ(ui.cells, before);
}

}  // namespace
}  // namespace kt3::test
