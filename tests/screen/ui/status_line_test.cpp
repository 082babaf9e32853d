// Status texts with highlighted words, and status lines that stack.
#include "ui/status_line.h"
#include "ui/dialog_window.h"
#include "ui/framed_window.h"
#include "ui/status_text.h"
#include "ui_fixture.h"

namespace kt3::test {
namespace {

// Builds status lines on the headless screen and reads row 25 back, characters and attributes, to
// pin down centring, markers, stacking and replacement. In a text, \0 switches to the highlight
// colours and \1 back to the normal ones; neither takes a column. Closing relies on scope: an
// object leaving its block must give back the cells it covered, so the inner braces in the tests
// matter. The two members hold the colours expected while a test sets no others.
class StatusLineTest : public UiTest {
  protected:
    const std::uint8_t normal = attr(1, 14);
    const std::uint8_t highlighted = attr(1, 11);
};

TEST_F(StatusLineTest, LongestTextHasOneBlankBeforeIt) {
    // The length argument keeps the zero byte, at which a plain C string would end. With 78
    // visible characters the text starts at 1 + (80 - 78) / 2 = column 2, which leaves one blank
    // at each end of the row.
    const std::string text = std::string("\0", 1) + "F1\1" + std::string(76, 'x');  // 78 visible
    StatusLine status(ui, text);
    EXPECT_EQ(row(25), " F1" + std::string(76, 'x') + " ");
    EXPECT_EQ(attrAt(2, 25), highlighted);
    EXPECT_EQ(attrAt(3, 25), highlighted);
    EXPECT_EQ(attrAt(4, 25), normal);
    EXPECT_EQ(attrAt(80, 25), normal);
    EXPECT_EQ(ui.viewport, (Viewport{1, 25, 80, 25}));
    EXPECT_EQ(ui.attribute, normal);
}

TEST_F(StatusLineTest, TooLongOrUnpairedTextsEndTheProgram) {
    EXPECT_EQ(exitCodeOf([&] { StatusLine s(ui, std::string(79, 'x')); }), 210);
    EXPECT_EQ(exitCodeOf([&] {
                  StatusLine s(ui,
                               "\0"
                               "F1: aide"_cp);
              }),
              210);
    // The second \0 has no \1 after it; a complete pair earlier in the text does not make up for
    // that.
    EXPECT_EQ(exitCodeOf([&] { StatusLine s(ui, "\0F1\1 \0Esc"_cp); }), 210);
    EXPECT_EQ(exitCodeOf([&] { StatusLine s(ui, std::string(76, 'x') + "\0ab\1"_cp.data()); }), -1);
}

TEST_F(StatusLineTest, TextWithoutMarkersIsCentredInTheNormalColours) {
    StatusLine status(ui, "Appuyez sur une touche");
    EXPECT_EQ(row(25), std::string(29, ' ') + "Appuyez sur une touche" + std::string(29, ' '));
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(attrAt(x, 25), normal) << x;
}

TEST_F(StatusLineTest, HighlightedRunsTakeTheHighlightColours) {
    StatusLine status(ui, "\0Esc\1: menu précédent  \0E\1ntrez"_cp);
    const std::string shown = "Esc: menu précédent  Entrez";
    // 27 visible characters leave 53 blanks: 26 go to the left, so the text starts at column 27,
    // and the odd one goes to the right. The lit columns are then 27 to 29 for Esc and 48 for the
    // E.
    const int start = 1 + (80 - 27) / 2;
    EXPECT_EQ(row(25, start, start + 26), shown);
    for (int x = start; x < start + 27; ++x) {
        const bool lit = x < start + 3 || x == start + 21;
        EXPECT_EQ(attrAt(x, 25), lit ? highlighted : normal) << x;
    }
}

TEST_F(StatusLineTest, NestedStatusLinesComeBackInOrder) {
    fillPattern();
    const std::string original = row(25);
    FramedWindow outer(ui, Rect{10, 5, 40, 10},
                       WindowStyle{true, FrameLine::single, true, {15, 0}});
    {
        StatusLine outerStatus(ui, "outer");
        reselectWindow(outer);
        EXPECT_EQ(ui.viewport, (Viewport{10, 5, 40, 10}));
        // The window's style asks for background 15, but the selected attribute carries 7.
        EXPECT_EQ(ui.attribute, attr(7, 0));
        const std::string outerRow = row(25);
        {
            StatusLine innerStatus(ui, "inner");
            EXPECT_NE(row(25).find("inner"), std::string::npos);
        }
        EXPECT_EQ(row(25), outerRow);
        // "outer" starts at 1 + (80 - 5) / 2 = column 38, so this is its first letter: the colours
        // must come back along with the characters.
        EXPECT_EQ(attrAt(38, 25), normal);
    }
    EXPECT_EQ(row(25), original);
}

// A dialog's status line takes a new text in place: the row shows it, the
// dialog's viewport, cursor and colours stay, and closing gives back the
// screen as it was before the dialog.
TEST_F(StatusLineTest, TextChangedInPlace) {
    fillPattern();
    const CellGrid before = ui.cells;
    {
        DialogWindow dialog(ui, Rect{10, 18, 20, 21}, WindowStyle::menu({1, 14}, true),
                            "Chargement"_cp);
        moveCursor(ui, 2, 3);
        dialog.setStatusText("\0Appuyez\1 sur une touche"_cp);
        EXPECT_NE(row(25).find("Appuyez sur une touche"), std::string::npos);
        EXPECT_EQ(row(25).find("Chargement"), std::string::npos);
        EXPECT_EQ(ui.viewport, (Viewport{10, 18, 20, 21}));
        EXPECT_EQ(cursorColumn(ui), 2);
        EXPECT_EQ(cursorRow(ui), 3);
        EXPECT_EQ(ui.attribute, attr(1, 14));
    }
    EXPECT_EQ(ui.cells, before);
}

TEST_F(StatusLineTest, TextChangedUnderADialogBoxOnTheBottomRows) {
    // The box's frame lies on the status row: the new text must neither
    // overwrite the frame nor leave the old text under it.
    fillPattern();
    const CellGrid before = ui.cells;
    {
        DialogWindow dialog(ui, Rect::row(10, 30, 24), WindowStyle::dialogBox, "Ancien texte"_cp);
        dialog.setStatusText("Nouveau texte"_cp);
        // Content on row 24 and columns 10 to 30 puts the frame one cell further out, with its
        // bottom edge on row 25.
        EXPECT_EQ(row(25, 9, 31), "└─────────────────────┘");
        EXPECT_EQ(row(24, 9, 9), "│");
        EXPECT_EQ(row(25).find("Ancien"), std::string::npos);
        // This closes the box alone, while the status line stays. The cells the box gives back on
        // row 25 must therefore already hold the new text.
        dialog.window().closeWindow();
        EXPECT_NE(row(25).find("Nouveau texte"), std::string::npos);
    }
    EXPECT_EQ(ui.cells, before);
}

TEST_F(StatusLineTest, RedrawFollowsChangedColours) {
    StatusLine status(ui, "\0F1\1: aide"_cp);
    ui.statusColours = StatusColours{{0, 7}, {0, 15}};
    // The colours are taken when the line is drawn, not kept from its construction. Eight visible
    // characters start at column 37, so 37 is the F and 39 the colon.
    status.drawWindow();
    EXPECT_EQ(attrAt(37, 25), attr(0, 15));
    EXPECT_EQ(attrAt(39, 25), attr(0, 7));
}

}  // namespace
}  // namespace kt3::test
