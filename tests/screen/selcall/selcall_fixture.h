#pragma once
// What the selective-call screen tests share: the headless toolkit with
// something under every window, an editor's list run beside its
// information window where the settings menus open them, key scripts, and
// the texts and trains the cases are written with.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "editors/editor_context.h"
#include "editors/editor_state.h"
#include "model/tone_sequences.h"
#include "screen/ui/picker_fixture.h"
#include "ui/menu_table.h"
#include "ui/screen.h"
#include "ui/vertical_menus.h"

namespace kt3::test {

// A text padded with blanks to a width, counted in screen cells.
inline std::string padded(const std::string& utf8, std::size_t width) {
    std::string s = utf8;
    const std::size_t shown = utf8ToCp437(utf8).size();
    if (shown < width) s.append(width - shown, ' ');
    return s;
}

// A status text as shown, centred on the bottom row.
inline std::string centred(const std::string& utf8) {
    const int visible = static_cast<int>(utf8ToCp437(utf8).size());
    const int before = (80 - visible) / 2;
    return std::string(static_cast<std::size_t>(before), ' ') + utf8 +
           std::string(static_cast<std::size_t>(80 - before - visible), ' ');
}

inline std::string repeated(const std::string& utf8, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += utf8;
    return s;
}

// Variable tones from a pattern of five: "v" variable, anything else fixed.
inline TonePositions flags(std::string_view pattern) {
    TonePositions f{};
    for (std::size_t i = 1; i <= 5; ++i) f[i] = pattern.at(i - 1) == 'v';
    return f;
}

// A train from its (sequence, inter-sequence) positions, empty after them.
inline SequenceTrain train(std::initializer_list<std::pair<int, int>> positions) {
    SequenceTrain t;
    std::size_t j = 1;
    for (auto [seq, param] : positions) {
        t.seq[j] = static_cast<std::uint8_t>(seq);
        t.param[j] = static_cast<std::uint8_t>(param);
        ++j;
    }
    for (; j <= 10; ++j) {
        t.seq[j] = kNoSequence;
        t.param[j] = 15;
    }
    t.count = static_cast<std::uint8_t>(positions.size());
    return t;
}

// Keys as written in the cases: `down` stands for the Down key, `up` (when
// given) for Up; any other character is typed as it is (a letter picks the
// next item that starts with it).
inline void script(HeadlessTerminal& term, std::string_view keys, char down = '~', char up = '\0') {
    for (const char c : keys) {
        if (c == down)
            term.press(keys::Down);
        else if (up != '\0' && c == up)
            term.press(keys::Up);
        else
            term.type(std::string_view(&c, 1));
    }
}

// Row r (from 1) of a window's interior, as UTF-8.
inline std::string windowRow(const CellGrid& screen, const Rect& window, int r) {
    return shotText(screen, window.top + r - 1, window.left, window.right);
}

// A list of an editor and its information window, where the settings menus
// put them.
struct EditorPlace {
    std::span<const MenuEntry> entries;
    EditorHandler handler;
    int column;
    int row;
    Rect window;
    DisplayRoutine show;
};

class SelcallTest : public RecordingUiTest {
  protected:
    static constexpr int kErrorTuneHighHz = 782;  // five times in each error tune

    Settings settings;
    EditorState state;
    // The screen as the list opened, its window filled, and as it closed.
    CellGrid beforeList{};
    CellGrid afterList{};

    // What stands under the windows: letters on one colour, or in colours
    // that change from cell to cell.
    static Cell plainUnder(int x, int y) {
        return Cell{static_cast<std::uint8_t>('a' + (x * 3 + y) % 26), 0x1F};
    }
    static Cell colouredUnder(int x, int y) {
        return Cell{static_cast<std::uint8_t>('a' + (x * 3 + y) % 26),
                    static_cast<std::uint8_t>((x + y * 5) & 0x7F)};
    }
    // Something under every window, so that what a window gives back shows.
    void fillUnder(Cell (*under)(int x, int y)) {
        for (int y = 1; y <= kScreenRows; ++y)
            for (int x = 1; x <= kScreenColumns; ++x) {
                const Cell c = under(x, y);
                putCell(ui, x, y, c.ch, c.attr);
            }
    }

    // A list with its window open beside it (filled by `show` unless it is
    // null), as the settings menus run them, on item `first`. The keys are
    // scripted already and must leave the list.
    void runList(const Rect& window, DisplayRoutine show, std::span<const MenuEntry> entries,
                 int column, int row, int first,
                 const std::function<bool(EditorContext&, int)>& handler) {
        FramedWindow info(ui, window, WindowStyle::information);
        if (show != nullptr) show(info, settings);
        beforeList = ui.cells;
        PickList list(ui);
        const MenuTable table(entries);
        try {
            runPickList(
                list, column, row, table,
                [&](int item) {
                    EditorContext editor{ui, settings, state, list, &info};
                    return handler(editor, item);
                },
                first);
        } catch (const ScriptExhausted&) {
            ADD_FAILURE() << "the list was still open after the keys:\n" << shotScreen(ui.cells);
        }
        afterList = ui.cells;
        EXPECT_TRUE(term.scriptDone()) << term.keysLeft() << " keys left unread";
    }
    void runList(const EditorPlace& place, int first = 1) {
        runList(place.window, place.show, place.entries, place.column, place.row, first,
                place.handler);
    }

    // Only the window differs from the screen as the list opened.
    void expectOnlyTheWindowChanged(const Rect& window) const {
        int differing = 0;
        for (int y = 1; y <= kScreenRows; ++y)
            for (int x = 1; x <= kScreenColumns; ++x) {
                const bool inWindow =
                    x >= window.left && x <= window.right && y >= window.top && y <= window.bottom;
                const auto i = static_cast<std::size_t>((y - 1) * 80 + x - 1);
                if (!inWindow && !(beforeList[i] == afterList[i])) ++differing;
            }
        EXPECT_EQ(differing, 0) << shotScreen(afterList);
    }

    int errorTunes() const {
        const auto& sounds = term.sounds();
        return static_cast<int>(
                   std::count_if(sounds.begin(), sounds.end(),
                                 [](const SoundEvent& e) { return e.hz == kErrorTuneHighHz; })) /
               5;
    }
};

}  // namespace kt3::test
