#pragma once
// The two display layouts, normal and telephone mode, built symbol by
// symbol.
#include <array>
#include <span>

#include "editors/editor_context.h"
#include "platform/cp437.h"
#include "ui/menu_table.h"

namespace kt3 {

inline constexpr std::array kDisplayModeEntries{
    MenuEntry{"Mode Normal"_cp, "*AFFNORMAL"},
    MenuEntry{"Mode Téléphone"_cp, "*AFFTELE"},
};
// The symbols of each mode; the letter (or arrow) a symbol shows stands in
// the last column.
inline constexpr std::array kStandardSymbolEntries{
    MenuEntry{"Espace  "_cp, "*ESPACE"},
    MenuEntry{"Mesure de champs \x18"_cp, "*MDC"},
    MenuEntry{"Numéro canal     C"_cp, "*AFFCANAL"},
    MenuEntry{"HP               H"_cp, "*AFFHP"},
    MenuEntry{"Code appel       A"_cp, "*AFFAPPEL"},
    MenuEntry{"Code relais      R"_cp, "*AFFRELAIS"},
    MenuEntry{"Indications      M"_cp, "*AFFINDIC"},
    MenuEntry{"Com en cours     \x19"_cp, "*AFFCOM"},
    MenuEntry{"Klaxon           K"_cp, "*AFFKLAXON"},
    MenuEntry{"Fin de saisie"_cp, "*AFFFIN"},
};
inline constexpr std::array kTelephoneSymbolEntries{
    MenuEntry{"Espace  "_cp, "*ESPACE"},
    MenuEntry{"numéro interface I"_cp, "*AFTINTER"},
    MenuEntry{"Numéro abonné    a"_cp, "*AFTABONNE"},
    MenuEntry{"Fin de saisie"_cp, "*AFFFIN"},
};
inline constexpr std::array<std::span<const MenuEntry>, 3> kDisplayMenus{
    kDisplayModeEntries, kStandardSymbolEntries, kTelephoneSymbolEntries};

// The "Affichage" window: both display lines.
void showDisplays(FramedWindow& window, const Settings& settings);
// "Mode Normal" / "Mode Téléphone": the layout built anew.
bool displayMenuHandler(EditorContext& editor, int item);

}  // namespace kt3
