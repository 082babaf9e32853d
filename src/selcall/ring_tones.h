#pragma once
// The rings: loud, soft or none for each event, and the ring durations.
#include <array>
#include <span>

#include "editors/editor_context.h"
#include "platform/cp437.h"
#include "ui/menu_table.h"

namespace kt3 {

// Only the first item has a help topic.
inline constexpr std::array kRingEntries{
    MenuEntry{"Durées sonneries"_cp, "*SONNERIE"}, MenuEntry{"Appel individuel"_cp, ""},
    MenuEntry{"Appel de groupe"_cp, ""},           MenuEntry{"Appel général"_cp, ""},
    MenuEntry{"Réception d'un état"_cp, ""},       MenuEntry{"Sonnerie d'appui touche"_cp, ""},
    MenuEntry{"Sonnerie d'erreur"_cp, ""},         MenuEntry{"Sonnerie d'acheminement"_cp, ""},
    MenuEntry{"Sonnerie d'avertissement"_cp, ""},
};
inline constexpr std::array kRingDurationEntries{
    MenuEntry{"Appel individuel"_cp, "*APPEL_INDIV"},
    MenuEntry{"Appel collectif"_cp, "*APPEL_COLLECTIF"},
};
inline constexpr std::array<std::span<const MenuEntry>, 2> kRingMenus{kRingEntries,
                                                                      kRingDurationEntries};

// The "Sonneries" window.
void showRingTones(FramedWindow& window, const Settings& settings);
// "Sonneries": the list stays open.
bool ringToneHandler(EditorContext& editor, int item);
// "Durées sonneries": a new individual (item 1) or group (item 2) ring
// duration; the list stays open.
bool ringDurationHandler(EditorContext& editor, int item);

}  // namespace kt3
