#include "ui/colour_picker.h"

#include <array>

#include "platform/cp437.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

constexpr std::string_view kPickerStatus =
    "\0Esc\1: sortie sans modification   \0↑\1 \0↓\1 \0←\1 \0→\1: déplacements   "
    "\0<─┘\1: validation"_cp;
constexpr std::string_view kGridTitle = "Couleurs disponibles";
constexpr std::size_t kSubtitleLength = 33;

constexpr int kGridForeground = 3;       // cyan
constexpr int kSubtitleForeground = 11;  // light cyan
constexpr WindowStyle kGridStyle{true, FrameLine::doubleLine, true, {0, kGridForeground}};
constexpr WindowStyle kCursorStyle{true, FrameLine::single, false, {0, 15}};

constexpr int kColumns = 16;  // foregrounds
constexpr int kRows = 8;      // backgrounds (no blink)

// The sample under the cursor.
struct Sample {
    int foreground = 0;
    int background = 0;

    std::uint8_t attribute() const {
        return static_cast<std::uint8_t>(background << 4 | foreground);
    }
    void up() { background = (background + kRows - 1) % kRows; }
    void down() { background = (background + 1) % kRows; }
    // Right past the last foreground goes on to the next background's
    // first one, Left before the first back to the previous background's
    // last one: the samples read as one list round the grid.
    void right() {
        if (++foreground == kColumns) {
            foreground = 0;
            down();
        }
    }
    void left() {
        if (--foreground < 0) {
            foreground = kColumns - 1;
            up();
        }
    }
};

struct KeyMove {
    int scanCode;
    void (*move)(Sample&);
};
constexpr std::array<KeyMove, 6> kMoves{{
    {scan::Up, [](Sample& s) { s.up(); }},
    {scan::Down, [](Sample& s) { s.down(); }},
    {scan::Right, [](Sample& s) { s.right(); }},
    {scan::Left, [](Sample& s) { s.left(); }},
    {scan::Home,
     [](Sample& s) {
         s = Sample{0, 0};
     }},
    {scan::End,
     [](Sample& s) {
         s = Sample{kColumns - 1, kRows - 1};
     }},
}};

}  // namespace

ColourPicker::ColourPicker(Ui& ui) : FramedWindow(ui), preview_(ui), cursor_(ui), statusLine_(ui) {}

ColourPicker::~ColourPicker() {
    // Left early (the program ending), the small windows go first so that
    // none puts grid cells back over the restored screen.
    cursor_.closeWindow();
    preview_.closeWindow();
    ColourPicker::closeWindow();
}

void ColourPicker::closeWindow() {
    statusLine_.closeWindow();
    FramedWindow::closeWindow();
}

bool ColourPicker::pickColours(const ColourPreview& preview, std::uint8_t& colour,
                               std::string_view subtitle) {
    Ui& u = ui();
    statusLine_.openStatusLine(kPickerStatus);
    openWindow(kGrid, kGridStyle);
    setTopTitle(kGridTitle);
    setForeground(u, kSubtitleForeground);
    setBottomTitle(subtitle.substr(0, kSubtitleLength));
    setForeground(u, kGridForeground);

    for (int b = 0; b < kRows; ++b) {
        moveCursor(u, 2, b + 2);
        for (int f = 0; f < kColumns; ++f) {
            setForeground(u, f);
            setBackground(u, b);
            writeText(u, " x");
        }
        // One blank more, so that the band of the background is as wide on
        // both sides of the letters.
        writeChar(u, ' ');
    }

    Sample sample{colour & 15, (colour & 0x70) >> 4};
    const int x = getX();
    const int y = getY();
    bool first = true;
    int code = 0;
    do {
        const int column = x + 2 * sample.foreground + 2;
        const int row = y + sample.background + 1;
        cursor_.openWindow(Rect{column, row, column, row}, kCursorStyle);
        setForeground(u, sample.foreground);
        setBackground(u, sample.background);
        clearViewport(u);
        writeInPlace(u, "x");

        const std::uint8_t attribute = u.attribute;
        if (preview) preview(preview_, attribute, first);
        u.attribute = attribute;

        code = readKey(u);
        if (code == key::Extended) {
            const int scanCode = readKey(u);
            for (const KeyMove& k : kMoves)
                if (k.scanCode == scanCode) k.move(sample);
        }
        cursor_.closeWindow();
    } while (code != key::Enter && code != key::Esc);

    preview_.closeWindow();
    const bool chosen = code == key::Enter;
    if (chosen) colour = sample.attribute();
    closeWindow();
    return chosen;
}

std::uint8_t pickColours(Ui& ui, std::uint8_t colour, std::string_view subtitle,
                         const ColourPreview& preview) {
    ColourPicker picker(ui);
    picker.pickColours(preview, colour, subtitle);
    return colour;
}

}  // namespace kt3
