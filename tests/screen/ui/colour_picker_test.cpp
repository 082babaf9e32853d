// The colour picker: the grid and its titles, the frame round the sample,
// the moves and their wrap-around, Enter and Esc, the caller's preview.
#include "ui/colour_picker.h"

#include <utility>
#include <vector>

#include "picker_fixture.h"
#include "ui/screen.h"

namespace kt3::test {
namespace {

// The grid's interior is 10..44 x 5..14; the sample of foreground f on
// background b has its blank at column 11 + 2f and its letter at 12 + 2f,
// on row 6 + b.
constexpr int letterColumn(int f) {
    return 12 + 2 * f;
}
constexpr int sampleRow(int b) {
    return 6 + b;
}
constexpr std::uint8_t attribute(int b, int f) {
    return static_cast<std::uint8_t>(b << 4 | f);
}

struct PreviewCall {
    std::uint8_t attribute;
    bool first;
    friend bool operator==(const PreviewCall&, const PreviewCall&) = default;
};

class ColourPickerTest : public RecordingUiTest {
  protected:
    std::vector<PreviewCall> calls;

    // What the options menu does: a small window beside the grid with a
    // text in the colours under the cursor.
    ColourPreview preview() {
        return [this](FramedWindow& window, std::uint8_t colour, bool& first) {
            calls.push_back({colour, first});
            if (first) {
                window.openWindow(Rect{55, 5, 65, 5}, WindowStyle::information);
                first = false;
            } else {
                reselectWindow(window);
            }
            ui.attribute = colour;
            clearViewport(ui);
            writeText(ui, "Exemple");
        };
    }

    void fillScreen() {
        for (int y = 1; y <= kScreenRows; ++y)
            for (int x = 1; x <= kScreenColumns; ++x)
                putCell(ui, x, y, static_cast<std::uint8_t>('a' + (x + y) % 26),
                        static_cast<std::uint8_t>((x * 7 + y) & 0x7F));
    }

    // The frame round the sample as the shot shows it: its rows as text, and
    // the letter's attribute.
    static void expectCursorOn(const CellGrid& shot, int f, int b) {
        const int x = letterColumn(f);
        const int y = sampleRow(b);
        EXPECT_EQ(shotText(shot, y - 1, x - 1, x + 1), "┌─┐") << f << "/" << b;
        EXPECT_EQ(shotText(shot, y, x - 1, x + 1), "│x│") << f << "/" << b;
        EXPECT_EQ(shotText(shot, y + 1, x - 1, x + 1), "└─┘") << f << "/" << b;
        EXPECT_EQ(shotAttr(shot, x - 1, y - 1), 0x0F);
        EXPECT_EQ(shotAttr(shot, x, y), attribute(b, f));
    }
};

TEST_F(ColourPickerTest, DrawsTheGridTitlesAndStatusAndRestoresTheScreen) {
    fillScreen();
    const CellGrid before = ui.cells;
    term.press(keys::Esc);
    EXPECT_EQ(pickColours(ui, attribute(7, 15), "Item actif", preview()), attribute(7, 15));
    EXPECT_EQ(ui.cells, before);

    const CellGrid& s = shot(0);
    EXPECT_EQ(shotText(s, 4, 9, 45), "╔══════ Couleurs disponibles ═══════╗");
    EXPECT_EQ(shotText(s, 15, 9, 46), "╚═══════════ Item actif ════════════╝░");
    std::string shadow;
    for (int i = 0; i < 37; ++i) shadow += "░";
    EXPECT_EQ(shotText(s, 16, 10, 46), shadow);
    EXPECT_EQ(shotAttr(s, 20, 4), 0x03);   // top title in the grid's colours
    EXPECT_EQ(shotAttr(s, 25, 15), 0x0B);  // subtitle in light cyan
    EXPECT_EQ(shotAttr(s, 9, 15), 0x03);   // the frame stays cyan
    EXPECT_EQ(shotText(s, 25),
              "    Esc: sortie sans modification   ↑ ↓ ← →: déplacements   <─┘: validation" +
                  std::string(5, ' '));
    EXPECT_EQ(shotAttr(s, 5, 25), 0x1B);  // "Esc" highlighted
    EXPECT_EQ(shotAttr(s, 8, 25), 0x1E);

    // Every cell of the interior but those under the cursor's frame (on
    // the last sample, columns 41..43, rows 12..14).
    for (int y = 5; y <= 14; ++y)
        for (int x = 10; x <= 44; ++x) {
            if (x >= 41 && x <= 43 && y >= 12) continue;
            const int b = y - 6;
            std::uint8_t ch = ' ';
            std::uint8_t a = 0x03;  // the grid's blank rows and edge columns
            if (b >= 0 && b < 8 && x >= 11 && x <= 43) {
                const int f = x <= 42 ? (x - 11) / 2 : 15;  // 43: the band's last blank
                a = attribute(b, f);
                if (x <= 42 && (x - 11) % 2 == 1) ch = 'x';
            }
            EXPECT_EQ(s[static_cast<std::size_t>((y - 1) * 80 + x - 1)], (Cell{ch, a}))
                << x << "," << y;
        }
    expectCursorOn(s, 15, 7);
    EXPECT_EQ(shotText(s, 5, 55, 61), "Exemple");
    EXPECT_EQ(shotAttr(s, 55, 5), attribute(7, 15));
}

TEST_F(ColourPickerTest, KeysMoveAndWrapRoundTheGrid) {
    struct Case {
        std::uint8_t start;
        std::vector<int> keys;  // Enter follows
        std::uint8_t result;
    };
    const Case cases[] = {
        {0x7F, {keys::Right}, 0x00},              // last sample to the first
        {0x00, {keys::Left}, 0x7F},               // and back
        {0x7F, {keys::Right, keys::Left}, 0x7F},  //
        {0x1F, {keys::Right}, 0x20},              // end of a row: next background
        {0x20, {keys::Left}, 0x1F},               //
        {0x35, {keys::Up}, 0x25},                 //
        {0x05, {keys::Up}, 0x75},                 // top row to the bottom one
        {0x75, {keys::Down}, 0x05},               //
        {0x5A, {keys::Home}, 0x00},               //
        {0x5A, {keys::End}, 0x7F},                //
        {0x9E, {}, 0x1E},                         // blink dropped
        {0x12, {'M', 'H', 'x', keys::F1}, 0x12},  // typed letters and other keys do nothing
        {0x00, {keys::Down, keys::Down, keys::Right, keys::Right, keys::Right}, 0x23},
    };
    for (const Case& c : cases) {
        for (int k : c.keys) term.press(k);
        term.press(keys::Enter);
        EXPECT_EQ(pickColours(ui, c.start, "", {}), c.result) << int(c.start);
        EXPECT_TRUE(term.scriptDone());
    }
}

TEST_F(ColourPickerTest, EscAfterMovingKeepsTheColour) {
    term.press({keys::Right, keys::Down, keys::End, keys::Esc});
    ColourPicker picker(ui);
    std::uint8_t colour = 0x9E;
    EXPECT_FALSE(picker.pickColours(preview(), colour, "Fenêtre alerte"_cp));
    EXPECT_EQ(colour, 0x9E);

    term.press({keys::Right, keys::Enter});
    EXPECT_TRUE(picker.pickColours(preview(), colour, "Fenêtre alerte"_cp));
    EXPECT_EQ(colour, 0x1F);
}

TEST_F(ColourPickerTest, PreviewBeforeEveryKeyAndTheFrameFollowsTheSample) {
    const CellGrid before = ui.cells;
    term.press({keys::Right, keys::Left, keys::Up, keys::Enter});
    EXPECT_EQ(pickColours(ui, attribute(0, 15), "", preview()), attribute(7, 15));

    const std::vector<PreviewCall> expected{
        {attribute(0, 15), true},
        {attribute(1, 0), false},
        {attribute(0, 15), false},
        {attribute(7, 15), false},
    };
    EXPECT_EQ(calls, expected);
    ASSERT_EQ(recorder.shots.size(), 4u);
    const std::pair<int, int> samples[] = {{15, 0}, {0, 1}, {15, 0}, {15, 7}};
    for (std::size_t i = 0; i < 4; ++i) {
        expectCursorOn(shot(i), samples[i].first, samples[i].second);
        EXPECT_EQ(shotAttr(shot(i), 55, 5), calls[i].attribute) << i;
    }
    // The cell the frame left shows its sample again.
    EXPECT_EQ(shotText(shot(1), 5, 41, 43), "   ");
    EXPECT_EQ(shotText(shot(1), 6, 41, 43), " x ");
    EXPECT_EQ(shotAttr(shot(1), 42, 6), attribute(0, 15));
    EXPECT_EQ(ui.cells, before);
}

}  // namespace
}  // namespace kt3::test
