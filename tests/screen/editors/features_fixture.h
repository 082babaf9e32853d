#pragma once
// What the features editor's screen tests share: the features list and
// window where the settings menus open them (under "Fonctionnalités" of the
// "Personnalisa." pull-down), a key script run through the list, and the
// screens the technician saw at each key.
#include <algorithm>
#include <string>
#include <vector>

#include "editors/editor_state.h"
#include "editors/features_editor.h"
#include "screen/ui/picker_fixture.h"
#include "ui/menu_table.h"
#include "ui/screen.h"
#include "ui/vertical_menus.h"

namespace kt3::test {

// The list's item k stands at column 5, row 7 + k.
inline constexpr int kFeaturesListColumn = 5;
inline constexpr int kFeaturesListRow = 8;
inline constexpr Rect kFeaturesWindow{44, 3, 79, 17};
inline constexpr Rect kDualWatchArea{42, 7, 78, 13};
inline constexpr Rect kSecretsArea{41, 6, 78, 11};

inline constexpr std::uint8_t kWindowColours = 0x70;  // black on white
inline constexpr std::uint8_t kChoiceSelected = 0x5E;
inline constexpr std::uint8_t kMenuSelected = 0x5E;
inline constexpr int kErrorTuneHighHz = 782;  // five times in each error tune

// One part of a key script: a key code, or each byte of a text as a key
// ("\r" is Enter, "\033" Esc).
struct Keys {
    std::vector<int> codes;
    // Implicit, so that a script reads as a list of keys and texts.
    Keys(int code) : codes{code} {}
    Keys(const char* text) {
        for (const char* c = text; *c != '\0'; ++c) codes.push_back(static_cast<unsigned char>(*c));
    }
};
using Script = std::vector<Keys>;

// Down n times (n may be 0).
inline Keys downs(int n) {
    Keys k("");
    k.codes.assign(static_cast<std::size_t>(n), keys::Down);
    return k;
}
inline std::size_t keyCount(const Script& script) {
    std::size_t n = 0;
    for (const Keys& k : script) n += k.codes.size();
    return n;
}

// Columns of a row of a screen as UTF-8, padded with blanks to the width.
inline std::string padded(const std::string& utf8, int width) {
    std::string s = utf8;
    const int shown = static_cast<int>(utf8ToCp437(utf8).size());
    if (shown < width) s.append(static_cast<std::size_t>(width - shown), ' ');
    return s;
}

class FeaturesTest : public RecordingUiTest {
  protected:
    Settings settings;
    EditorState state;
    CellGrid beforeList{};
    CellGrid afterList{};  // the list closed, the features window still open

    void SetUp() override {
        // Something under every window, so that what a window gives back shows.
        for (int y = 1; y <= kScreenRows; ++y)
            for (int x = 1; x <= kScreenColumns; ++x)
                putCell(ui, x, y, static_cast<std::uint8_t>('a' + (x * 3 + y) % 26),
                        static_cast<std::uint8_t>((x + y * 5) & 0x7F));
    }

    // The features window opened and filled, the list opened on `item`:
    // Enter chooses it, then the script, then Esc leaves the list. shot(0)
    // is the list before Enter; lastShot() the screen as that Esc arrives.
    void runItem(int item, const Script& script) {
        term.press(keys::Enter);
        for (const Keys& k : script)
            for (int code : k.codes) term.press(code);
        term.press(keys::Esc);
        FramedWindow info(ui, kFeaturesWindow, WindowStyle::information);
        showFeatures(info, settings);
        beforeList = ui.cells;
        PickList list(ui);
        const MenuTable table(kFeaturesEntries);
        runPickList(
            list, kFeaturesListColumn, kFeaturesListRow, table,
            [&](int chosen) {
                EditorContext editor{ui, settings, state, list, &info};
                return featuresMenuHandler(editor, chosen);
            },
            item);
        afterList = ui.cells;
        EXPECT_TRUE(term.scriptDone()) << term.keysLeft() << " keys left unread";
        expectOnlyTheFeaturesWindowChanged();
    }

    // Every window the questions opened has given its cells back.
    void expectOnlyTheFeaturesWindowChanged() const {
        int differing = 0;
        for (int y = 1; y <= kScreenRows; ++y)
            for (int x = 1; x <= kScreenColumns; ++x) {
                const bool inside = x >= kFeaturesWindow.left && x <= kFeaturesWindow.right &&
                                    y >= kFeaturesWindow.top && y <= kFeaturesWindow.bottom;
                const auto i = static_cast<std::size_t>((y - 1) * 80 + x - 1);
                if (!inside && !(beforeList[i] == afterList[i])) ++differing;
            }
        EXPECT_EQ(differing, 0) << "before:\n"
                                << shotScreen(beforeList) << "after:\n"
                                << shotScreen(afterList);
    }

    // Row r of a window's interior.
    static std::string windowRow(const CellGrid& screen, const Rect& area, int r) {
        return shotText(screen, area.top + r - 1, area.left, area.right);
    }
    static std::string featuresRow(const CellGrid& screen, int r) {
        return windowRow(screen, kFeaturesWindow, r);
    }

    // The status row as "[Esc] : menu ...": the highlighted runs in
    // brackets, the centring blanks left out.
    static std::string statusShown(const CellGrid& screen) {
        const std::uint8_t highlighted = 0x1B;
        std::string bytes;
        bool lit = false;
        for (int x = 1; x <= kScreenColumns; ++x) {
            const std::uint8_t attr = shotAttr(screen, x, kScreenRows);
            if ((attr == highlighted) != lit) {
                lit = !lit;
                bytes.push_back(lit ? '[' : ']');
            }
            bytes.push_back(static_cast<char>(
                screen[static_cast<std::size_t>((kScreenRows - 1) * 80 + x - 1)].ch));
        }
        if (lit) bytes.push_back(']');
        const std::size_t first = bytes.find_first_not_of(' ');
        const std::size_t last = bytes.find_last_not_of(' ');
        return cp437ToUtf8(first == std::string::npos ? "" : bytes.substr(first, last - first + 1));
    }

    int errorTunes() const {
        const auto& sounds = term.sounds();
        return static_cast<int>(
                   std::count_if(sounds.begin(), sounds.end(),
                                 [](const SoundEvent& e) { return e.hz == kErrorTuneHighHz; })) /
               5;
    }
};

// A status text as shown, centred on the bottom row.
inline std::string centred(const std::string& utf8) {
    const int visible = static_cast<int>(utf8ToCp437(utf8).size());
    const int before = (80 - visible) / 2;
    return std::string(static_cast<std::size_t>(before), ' ') + utf8 +
           std::string(static_cast<std::size_t>(80 - before - visible), ' ');
}

}  // namespace kt3::test
