#pragma once
// The channel plan editor: one channel, a band of channels, the list.
#include <array>
#include <span>

#include "editors/editor_context.h"
#include "platform/cp437.h"
#include "ui/menu_table.h"

namespace kt3 {

inline constexpr std::array kChannelsEntries{
    MenuEntry{"Modification canal"_cp, "*CANAL*"},
    MenuEntry{"Bande de canaux"_cp, "*CANAL*"},
    MenuEntry{"Liste des canaux"_cp, "*CANAL*"},
};
// The fields of a channel or of a band.
inline constexpr std::array kChannelItemEntries{
    MenuEntry{"Fréquence émission"_cp, "*FREQ"},
    MenuEntry{"Fréquence réception"_cp, "*FREQ"},
    MenuEntry{"CTCSS émission"_cp, "*CTCSS"},
    MenuEntry{"CTCSS réception"_cp, "*CTCSS"},
    MenuEntry{"Puissance d'émission"_cp, "*PUISSANCE"},
    MenuEntry{"Num. ouverte DTMF"_cp, "*NUMOUVERTE"},
    MenuEntry{"Shift quartz"_cp, "*QUARTZ"},
    MenuEntry{"Scanning"_cp, "*SCANNING"},
    MenuEntry{"Suppression canal"_cp, ""},
};
inline constexpr std::array kPowerEntries{
    MenuEntry{"2,5 watts"_cp, "*WATT"},
    MenuEntry{"5   watts"_cp, "*WATT"},
    MenuEntry{"10  watts"_cp, "*WATT"},
    MenuEntry{"25  watts"_cp, "*WATT"},
};
inline constexpr std::array<std::span<const MenuEntry>, 3> kChannelEditorMenus{
    kChannelsEntries, kChannelItemEntries, kPowerEntries};

// "Canaux": the channel dialogs; the menu stays open.
bool channelsMenuHandler(EditorContext& editor, int item);

}  // namespace kt3
