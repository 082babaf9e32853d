// A window object opened again while it is open (the dialogs move their
// box this way): the screen under its first place must come back before it
// is drawn at the second, or the first frame stays behind and the cells
// saved under it are lost for good.
#include "ui/framed_window.h"
#include "ui_fixture.h"

namespace kt3::test {
namespace {

using WindowReopenTest = UiTest;

TEST_F(WindowReopenTest, TheFirstPlaceIsGivenBackBeforeTheSecondIsDrawn) {
    struct Case {
        const char* what;
        Rect first;
        WindowStyle firstStyle;
        Rect second;
        WindowStyle secondStyle;
    };
    const WindowStyle shadowed{true, FrameLine::single, true, {1, 14}};
    const WindowStyle flat{true, FrameLine::doubleLine, false, {4, 15}};
    const Case cases[] = {
        {"elsewhere", Rect{10, 5, 14, 7}, shadowed, Rect{40, 12, 50, 14}, flat},
        {"overlapping", Rect{10, 5, 20, 9}, shadowed, Rect{15, 7, 25, 11}, shadowed},
        {"same place, shadow added", Rect{10, 5, 14, 7}, flat, Rect{10, 5, 14, 7}, shadowed},
        {"inside the first", Rect{10, 5, 30, 15}, flat, Rect{15, 8, 20, 10}, flat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillPattern();
        const CellGrid before = ui.cells;
        CellGrid secondAlone{};
        {
            FramedWindow alone(ui, c.second, c.secondStyle);
            secondAlone = ui.cells;
        }
        ASSERT_TRUE(ui.cells == before);

        FramedWindow window(ui, c.first, c.firstStyle);
        window.openWindow(c.second, c.secondStyle);
        EXPECT_TRUE(ui.cells == secondAlone) << "the first place was not given back";
        window.closeWindow();
        EXPECT_TRUE(ui.cells == before) << "closing did not give the whole screen back";
    }
}

}  // namespace
}  // namespace kt3::test
