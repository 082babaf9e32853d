#pragma once
// What the selective-call options' screen tests share: the editor's lists
// run where the settings menus open them, beside their information window,
// with a key script, and the window's rows read back.
#include <string>
#include <string_view>
#include <vector>

#include "screen/selcall/selcall_fixture.h"

namespace kt3::test {

class SelectiveCallTest : public SelcallTest {
  protected:
    void SetUp() override { fillUnder(colouredUnder); }

    // The keys, "D" standing for Down and "U" for Up, then one Esc that
    // leaves the editor's list. The window's rows are kept as the list
    // leaves them, before the window closes.
    void run(const EditorPlace& place, std::string_view keys) {
        script(term, keys, 'D', 'U');
        term.press(keys::Esc);
        runList(place);
        windowAtEnd = windowRows(afterList, place.window);
        rowsAtEnd.clear();
        for (int r = 1; r <= place.window.height(); ++r)
            rowsAtEnd.push_back(windowRow(afterList, place.window, r));
    }

    static std::string windowRows(const CellGrid& screen, const Rect& window) {
        std::string rows;
        for (int y = window.top; y <= window.bottom; ++y)
            rows += shotText(screen, y, window.left, window.right) + "\n";
        return rows;
    }

    // The window drawn afresh from the settings.
    std::string freshWindow(const EditorPlace& place) {
        FramedWindow fresh(ui, place.window, WindowStyle::information);
        place.show(fresh, settings);
        return windowRows(ui.cells, place.window);
    }

    std::string windowAtEnd;
    std::vector<std::string> rowsAtEnd;  // the window's rows 1.. at index 0..
};

}  // namespace kt3::test
