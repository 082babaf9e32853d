#pragma once
// The "Options" pull-down of the menu bar: the colours, the serial port and
// the saving of OPTIONS.3KT.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "ui/menu_window.h"
#include "ui/ui.h"
#include "ui/vertical_menus.h"

namespace kt3 {

struct OptionsMenuContext {
    Ui& ui;
    // Redrawn in the new colours after each change: the bar, and the
    // "Options" pull-down under it.
    MenuWindow& bar;
    PullDownMenu& optionsMenu;
    std::uint8_t& comPort;
    // Gives the chosen port to the serial driver (0 COM1, 1 COM2).
    std::function<void(std::uint8_t)> portChanged;
    // Where OPTIONS.3KT is saved.
    const std::filesystem::path& folder;
};

// The handler of the "Options" pull-down: 1 "Couleurs", 2 "Port série",
// 3 "Sauvegarde" (which closes it).
bool optionsMenuHandler(OptionsMenuContext& options, int item);

}  // namespace kt3
