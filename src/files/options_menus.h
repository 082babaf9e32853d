#pragma once
// The sub-menus of "Options": what each colour setting colours, and the
// serial port.
#include <array>
#include <span>

#include "platform/cp437.h"
#include "ui/menu_table.h"

namespace kt3 {

inline constexpr std::array kColourItemEntries{
    MenuEntry{"Item non actif"_cp, "*ITEM NON ACTIF"},
    MenuEntry{"Item actif"_cp, "*ITEM ACTIF"},
    MenuEntry{"1 lettre"_cp, "*PREMIERE LETTRE"},
    MenuEntry{"Fenêtre alerte"_cp, "*FENETRE ALERTE"},
};
inline constexpr std::array kSerialPortEntries{
    MenuEntry{"COM 1"_cp, "*PORTX"},
    MenuEntry{"COM 2"_cp, "*PORTX"},
};
inline constexpr std::array<std::span<const MenuEntry>, 2> kOptionsMenus{kColourItemEntries,
                                                                         kSerialPortEntries};

}  // namespace kt3
