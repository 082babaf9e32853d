/*
 * Holds the menu texts of the features editor and declares its summary window and handler. The
 * handlers know an item only by its position, counted from 1, so the order of each table is part
 * of its meaning. Some positions select a row in a question or preset table, others are stored in
 * the settings as they are. Inserting or moving an entry therefore means changing the code that
 * uses that table too.
 */
#pragma once
// The features editor: scanning and dual watch, timers, remote, power
// switch, carrier, secrets and the OPTION key.
#include <array>
#include <span>

#include "editors/editor_context.h"
#include "platform/cp437.h"
#include "ui/menu_table.h"

namespace kt3 {

// Runs parallel to kFeaturesQuestions, which supplies the question for each position, and to the
// rows of kFeaturesLines.
inline constexpr std::array kFeaturesEntries{
    MenuEntry{"Scanning"_cp, "*FSCANNING"},
    MenuEntry{"Canal préférentiel"_cp, "*PRIORITAIRE"},
    MenuEntry{"Tempo \"anti-bavard\""_cp, "*BAVARD"},
    MenuEntry{"Télécommande arrière"_cp, "*ARRIERE"},
    MenuEntry{"Sauvegarde RAM"_cp, "*RAM"},
    MenuEntry{"Marche/Arrêt"_cp, "*MARCHE"},
    MenuEntry{"Surpassement porteuse"_cp, "*SURPASSEMENT"},
    MenuEntry{"Mise en COM par OC"_cp, "*MISEOC"},
    MenuEntry{"Tempo de perte OC"_cp, "*TEMPOOC"},
    MenuEntry{"Fin de COM par touche HP"_cp, "*FINHP"},
    MenuEntry{"Numérotation ouverte"_cp, "*FNUM"},
    MenuEntry{"Mise en COM après sonnerie"_cp, "*COMSONNERIE"},
    MenuEntry{"Rogerbip"_cp, "*ROGERBIP"},
    MenuEntry{"Secrets"_cp, "*FSECRET"},
    MenuEntry{"Gestion touche OPTION en COM"_cp, "*OPTION"},
};
// Runs parallel to kDualWatchQuestions; the threshold, for instance, must stay sixth in both.
inline constexpr std::array kDualWatchEntries{
    MenuEntry{"Recherche double veille"_cp, "*SCRUTDBLE"},
    MenuEntry{"Pause double veille"_cp, "*PAUSEDBLE"},
    MenuEntry{"Présence à la mise ss tension"_cp, "*ACTIFSS"},
    MenuEntry{"Reprise du scanning en fin COM"_cp, "*REPRISEFIN"},
    MenuEntry{"Arrêt du scanning par alternat"_cp, "*ARRETALT"},
    MenuEntry{"Seuil MDC pour scanning"_cp, "*SEUIL"},
    MenuEntry{"Type de scanning"_cp, "*ASOC"},
};
// The setting behind this is a flag: the second entry stores true, the first false.
inline constexpr std::array kScanTypeEntries{
    MenuEntry{"Occupation canal"_cp, "*ASOC"},
    MenuEntry{"Appel sélectif"_cp, "*ASOC"},
};
// The position itself, 1 to 3, is stored in rearRemote. Reordering would give values already
// stored another meaning, and the names in kFeaturesLines follow the same order.
inline constexpr std::array kRearRemoteEntries{
    MenuEntry{"Absence"_cp, "*ARABSENCE"},
    MenuEntry{"Sur l'éclairage clavier"_cp, "*ARCLAVIER"},
    MenuEntry{"Sur le klaxon"_cp, "*ARKLAXON"},
};
// Stored by position like the rear remote: choosing "Sous commande du bouton" stores 3.
inline constexpr std::array kPowerSwitchEntries{
    MenuEntry{"Non validé"_cp, "*MANON"},
    MenuEntry{"Mise en route automatique"_cp, "*MAAUTOM"},
    MenuEntry{"Sous commande du bouton"_cp, "*MABOUTON"},
};
// The positions are named kPresetsItem and kOneByOneItem where the choice is handled.
inline constexpr std::array kSecretsModeEntries{
    MenuEntry{"Simplifiés "_cp, "*SECSIMP"},
    MenuEntry{"Avancés"_cp, "*SECAVANC"},
};
// Each position selects the row of kSecretsPresets with the same number, so a new preset needs an
// entry here and a row there.
inline constexpr std::array kSecretPresetEntries{
    MenuEntry{"Secret 1 avec RA"_cp, "*SEC1"}, MenuEntry{"Secret 1 sans RA"_cp, "*SEC1"},
    MenuEntry{"Secret 2 avec RA"_cp, "*SEC2"}, MenuEntry{"Secret 2 sans RA"_cp, "*SEC2"},
    MenuEntry{"Secret 3"_cp, "*SEC3"},
};
// Runs parallel to kAdvancedQuestions. The last entry leads on to a second list when answered OUI.
inline constexpr std::array kAdvancedSecretsEntries{
    MenuEntry{"Alternat en veille"_cp, "*ALTERNATVEILLE"},
    MenuEntry{"Contrôle ouverture BF"_cp, "*OUVERTURE"},
    MenuEntry{"Fin de COM par seq. reçue"_cp, "*FIN_SEQ"},
    MenuEntry{"COM après lancement appel ind."_cp, "*COM_INDIV"},
    MenuEntry{"Retour d'appel"_cp, "*RETOUR"},
};
// The position is stored in afControl; the presets rely on 2 being "Par COM".
inline constexpr std::array kAfControlEntries{
    MenuEntry{"Libre"_cp, "*LIBRE"},
    MenuEntry{"Par COM"_cp, "*PARCOM"},
    MenuEntry{"Par appel reçu"_cp, "*PARAPPEL"},
};
// Only the first entry sets decodingRequiredForCom; the other one clears it.
inline constexpr std::array kDecodingForComEntries{
    MenuEntry{"Décod. obligatoire pour COM"_cp, "*OBLIGATOIRE"},
    MenuEntry{"Décod. non obligat. pour COM"_cp, "*OBLIGATOIRE"},
};
// The spans point at the tables above, which last as long as the program. The count is written
// out: an eleventh menu does not compile until it is raised, while too high a count would leave
// empty spans at the end.
inline constexpr std::array<std::span<const MenuEntry>, 10> kFeaturesEditorMenus{
    kFeaturesEntries,    kDualWatchEntries,      kScanTypeEntries,     kRearRemoteEntries,
    kPowerSwitchEntries, kSecretsModeEntries,    kSecretPresetEntries, kAdvancedSecretsEntries,
    kAfControlEntries,   kDecodingForComEntries,
};

// The "Fonctionnalités" window.
void showFeatures(FramedWindow& window, const Settings& settings);
// "Fonctionnalités": one question per feature; the list stays open.
bool featuresMenuHandler(EditorContext& editor, int item);

}  // namespace kt3
