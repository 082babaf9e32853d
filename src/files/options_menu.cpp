#include "files/options_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "files/file_dialogs.h"
#include "files/options_file.h"
#include "files/options_menus.h"
#include "platform/cp437.h"
#include "ui/colour_picker.h"
#include "ui/menu_table.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

enum OptionsItem { kColours = 1, kSerialPort, kSave };

// Sub-menus open under their item: its column, two rows below.
constexpr int kRowsBelowItem = 2;

// The samples beside the picker.
constexpr int kSampleLeft = 50;
constexpr int kSampleRight = 56;
constexpr int kSampleLines = 4;
constexpr int kSelectedSampleLine = 3;
constexpr Rect kAlertSample = Rect::row(50, 60, 8);
constexpr std::string_view kAlertSampleText = "   erreur";

// The attribute the picker works on (backgrounds 0-7), and back.
std::uint8_t attributeOf(ColourPair pair) {
    return static_cast<std::uint8_t>(((pair.background & 0x07) << 4) | (pair.foreground & 0x0F));
}

ColourPair pairOf(std::uint8_t attribute) {
    return ColourPair{static_cast<std::uint8_t>((attribute >> 4) & 0x07),
                      static_cast<std::uint8_t>(attribute & 0x0F)};
}

Rect sampleMenuRect(int top) {
    return Rect{kSampleLeft, top, kSampleRight, top + kSampleLines - 1};
}

// Opens the sample window on the first call, draws it again in its colours
// on the later ones.
void openOrRedraw(Ui& ui, FramedWindow& preview, bool& first, Rect rect, WindowStyle style) {
    if (first) {
        preview.openWindow(rect, style);
        first = false;
    } else {
        setColours(ui, style.colours);
        preview.drawWindow();
    }
    moveCursor(ui, 1, 1);
}

struct SampleMenuColours {
    ColourPair window;
    ColourPair firstLetter;
    ColourPair selected;
};

// A four-line menu, line 3 current. Line 4 goes in place, so that writing
// up to the window's last cell does not scroll it.
void drawSampleMenu(Ui& ui, FramedWindow& preview, bool& first, int top,
                    const SampleMenuColours& c) {
    openOrRedraw(ui, preview, first, sampleMenuRect(top), WindowStyle::menu(c.window, true));
    for (int line = 1; line <= kSampleLines; ++line) {
        const std::string rest = "hoix " + std::to_string(line);
        moveCursor(ui, 1, line);
        if (line == kSelectedSampleLine) {
            setColours(ui, c.selected);
            writeText(ui, "C" + rest);
            continue;
        }
        setColours(ui, c.firstLetter);
        writeChar(ui, 'C');
        setColours(ui, c.window);
        if (line == kSampleLines)
            writeInPlace(ui, rest);
        else
            writeText(ui, rest);
    }
}

void sampleNormal(Ui& ui, FramedWindow& preview, ColourPair candidate, bool& first) {
    drawSampleMenu(ui, preview, first, 5,
                   {candidate, ui.menuColours.firstLetter, ui.menuColours.selected});
}
void sampleSelected(Ui& ui, FramedWindow& preview, ColourPair candidate, bool& first) {
    drawSampleMenu(ui, preview, first, 6,
                   {ui.menuColours.normal, ui.menuColours.firstLetter, candidate});
}
void sampleFirstLetter(Ui& ui, FramedWindow& preview, ColourPair candidate, bool& first) {
    drawSampleMenu(ui, preview, first, 7,
                   {ui.menuColours.normal, candidate, ui.menuColours.selected});
}
void sampleAlert(Ui& ui, FramedWindow& preview, ColourPair candidate, bool& first) {
    openOrRedraw(ui, preview, first, kAlertSample, WindowStyle::alert(candidate));
    writeText(ui, kAlertSampleText);
}

// The colour records an item sets; the first one gives the colour the
// picker starts from.
using RoleTargets = std::array<ColourPair*, 3>;

struct ColourRole {
    std::string_view title;  // CP437
    RoleTargets (*targets)(Ui&);
    void (*sample)(Ui&, FramedWindow&, ColourPair candidate, bool& first);
};

const std::array<ColourRole, 4> kColourRoles{{
    {"Couleurs des items non actifs"_cp,
     [](Ui& u) {
         return RoleTargets{&u.menuColours.normal, &u.choiceColours.normal,
                            &u.statusColours.normal};
     },
     sampleNormal},
    {"Couleurs des items actifs"_cp,
     [](Ui& u) {
         return RoleTargets{&u.menuColours.selected, &u.choiceColours.selected,
                            &u.listColours.selected};
     },
     sampleSelected},
    {"Couleurs de la première lettre"_cp,
     [](Ui& u) {
         return RoleTargets{&u.menuColours.firstLetter, &u.choiceColours.firstLetter,
                            &u.statusColours.highlighted};
     },
     sampleFirstLetter},
    {"Couleurs de la fenêtre alerte"_cp,
     [](Ui& u) {
         return RoleTargets{&u.alertColours, nullptr, nullptr};
     },
     sampleAlert},
}};

// Esc leaves the colours exactly as they were: a background the grid does
// not offer (the alert's 12) must not be cut down to one it does.
void chooseColour(Ui& ui, const ColourRole& role) {
    const RoleTargets targets = role.targets(ui);
    std::uint8_t chosen = attributeOf(*targets.front());
    ColourPicker picker(ui);
    const bool picked = picker.pickColours(
        [&ui, &role](FramedWindow& preview, std::uint8_t attribute, bool& first) {
            role.sample(ui, preview, pairOf(attribute), first);
        },
        chosen, role.title);
    if (!picked) return;
    for (ColourPair* target : targets)
        if (target) *target = pairOf(chosen);
}

void runColoursMenu(OptionsMenuContext& options) {
    Ui& ui = options.ui;
    int column = 0;
    int row = 0;
    options.optionsMenu.itemPosition(column, row);
    const MenuTable table(kColourItemEntries);
    PullDownMenu coloursMenu(ui);
    runPullDown(coloursMenu, column, row + kRowsBelowItem, table, [&](int item) {
        chooseColour(ui, kColourRoles.at(static_cast<std::size_t>(item - 1)));
        // The pull-down under this one first: this one lies over it.
        options.optionsMenu.drawWindow();
        coloursMenu.drawWindow();
        coloursMenu.statusLine().drawWindow();
        return false;
    });
    // What the colours pull-down kept under it is in the old colours.
    options.bar.drawWindow();
    options.optionsMenu.drawWindow();
    options.optionsMenu.statusLine().drawWindow();
}

void runSerialPortMenu(OptionsMenuContext& options) {
    int column = 0;
    int row = 0;
    options.optionsMenu.itemPosition(column, row);
    const MenuTable table(kSerialPortEntries);
    PullDownMenu portMenu(options.ui);
    runPullDown(portMenu, column, row + kRowsBelowItem, table, [&](int item) {
        options.comPort = static_cast<std::uint8_t>(item - 1);
        if (options.portChanged) options.portChanged(options.comPort);
        return true;
    });
}

void saveOptions(OptionsMenuContext& options) {
    if (!saveOptionsFile(options.folder, currentOptions(options.ui, options.comPort)))
        showDriveNotReady(options.ui);
}

}  // namespace

bool optionsMenuHandler(OptionsMenuContext& options, int item) {
    switch (item) {
        case kColours:
            runColoursMenu(options);
            return false;
        case kSerialPort:
            runSerialPortMenu(options);
            return false;
        case kSave:
            saveOptions(options);
            return true;
        default:
            return false;
    }
}

}  // namespace kt3
