#pragma once
// The menu bar and the pull-downs under it other than "Personnalisa."
// (which opens the settings tree).
#include <array>

#include "platform/cp437.h"
#include "ui/menu_table.h"

namespace kt3 {

inline constexpr std::array kBarEntries{
    MenuEntry{"Personnalisa."_cp, "*PERSO"}, MenuEntry{"Fichier"_cp, "*FICHIER"},
    MenuEntry{"EEPROM"_cp, "*EEPROM"},       MenuEntry{"Options"_cp, "*OPTIONS"},
    MenuEntry{"Sortie"_cp, "*SORTIE"},
};
inline constexpr std::array kFileEntries{
    MenuEntry{"Chargement"_cp, "*CHARGE"},
    MenuEntry{"Sauvegarde"_cp, "*SAUVE"},
    MenuEntry{"Impression"_cp, "*IMPRIME"},
};
inline constexpr std::array kEepromEntries{
    MenuEntry{"Programmation"_cp, "*PROG"},
    MenuEntry{"Lecture"_cp, "*LECTURE"},
    MenuEntry{"Vérification"_cp, "*VERIF"},
};
inline constexpr std::array kOptionsEntries{
    MenuEntry{"Couleurs"_cp, "*COULEUR"},
    MenuEntry{"Port série"_cp, "*PORT"},
    MenuEntry{"Sauvegarde"_cp, "*SAUV OPTION"},
};

}  // namespace kt3
