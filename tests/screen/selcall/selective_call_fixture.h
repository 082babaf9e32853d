#pragma once
// What the selective-call options' screen tests share: the editor's lists
// run where the settings menus open them, beside their information window,
// with a key script, and the window's rows read back.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editors/editor_context.h"
#include "editors/editor_state.h"
#include "screen/ui/picker_fixture.h"
#include "ui/menu_table.h"
#include "ui/screen.h"
#include "ui/vertical_menus.h"

namespace kt3::test {

// A list of the editor and its window, where the settings menus put them.
struct EditorPlace {
    std::span<const MenuEntry> entries;
    EditorHandler handler;
    int column;
    int row;
    Rect window;
    DisplayRoutine show;
};

inline std::string padded(const std::string& utf8, std::size_t width) {
    std::string s = utf8;
    const std::size_t shown = utf8ToCp437(utf8).size();
    if (shown < width) s.append(width - shown, ' ');
    return s;
}

class SelectiveCallTest : public RecordingUiTest {
  protected:
    static constexpr int kErrorTuneHighHz = 782;  // five times in each error tune

    Settings settings;
    EditorState state;

    void SetUp() override {
        // Something under every window, so that what a window gives back shows.
        for (int y = 1; y <= kScreenRows; ++y)
            for (int x = 1; x <= kScreenColumns; ++x)
                putCell(ui, x, y, static_cast<std::uint8_t>('a' + (x * 3 + y) % 26),
                        static_cast<std::uint8_t>((x + y * 5) & 0x7F));
    }

    // The keys, "D" standing for Down and "U" for Up, then one Esc that
    // leaves the editor's list. The window's rows are kept as the list
    // leaves them, before the window closes.
    void run(const EditorPlace& place, std::string_view keys) {
        for (char k : keys) {
            if (k == 'D')
                term.press(keys::Down);
            else if (k == 'U')
                term.press(keys::Up);
            else
                term.type(std::string_view(&k, 1));
        }
        term.press(keys::Esc);
        FramedWindow info(ui, place.window, WindowStyle::information);
        place.show(info, settings);
        PickList list(ui);
        const MenuTable table(place.entries);
        try {
            runPickList(list, place.column, place.row, table, [&](int item) {
                EditorContext editor{ui, settings, state, list, &info};
                return place.handler(editor, item);
            });
        } catch (const ScriptExhausted&) {
            ADD_FAILURE() << "the list was still open after the keys:\n" << shotScreen(ui.cells);
        }
        EXPECT_TRUE(term.scriptDone()) << term.keysLeft() << " keys left unread";
        windowAtEnd = windowRows(ui.cells, place.window);
        rowsAtEnd.clear();
        for (int y = place.window.top; y <= place.window.bottom; ++y)
            rowsAtEnd.push_back(shotText(ui.cells, y, place.window.left, place.window.right));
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

    int errorTunes() const {
        const auto& sounds = term.sounds();
        return static_cast<int>(
                   std::count_if(sounds.begin(), sounds.end(),
                                 [](const SoundEvent& e) { return e.hz == kErrorTuneHighHz; })) /
               5;
    }

    std::string windowAtEnd;
    std::vector<std::string> rowsAtEnd;  // the window's rows 1.. at index 0..
};

}  // namespace kt3::test
