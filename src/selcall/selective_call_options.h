/*
 * Supplies the texts and help topics of the selective-call option lists, and declares the
 * functions that draw the matching windows and act on a chosen item. A handler receives the item's
 * number counted from 1, which is the position in the list plus one, so reordering a list changes
 * what its items do unless the handler's own table is reordered with it. The lists are
 * compile-time constants, and kSelectiveCallOptionMenus gathers them all for code that has to go
 * through them.
 */
#pragma once
// The selective-call options: decoding and calls, fleets, call memory and
// the abbreviated numbers.
#include <array>
#include <span>

#include "editors/editor_context.h"
#include "platform/cp437.h"
#include "ui/menu_table.h"

namespace kt3 {

// Must stay in step with kOptionQuestions: the tenth entry opens the fleet question and the
// eleventh the transfer question.
inline constexpr std::array kSelectiveCallOptionEntries{
    MenuEntry{"Décodage mode téléphone"_cp, "*DECOD_TELE"},
    MenuEntry{"Décodage identité seule"_cp, "*DECOD_IDENT"},
    MenuEntry{"Décodage en cours de COM"_cp, "*DECOD_COM"},
    MenuEntry{"Appel de groupe"_cp, "*GROUPE"},
    MenuEntry{"Appel général"_cp, "*GENERAL"},
    MenuEntry{"Appel mode téléphone"_cp, "*APPEL_TELE"},
    MenuEntry{"Suite Séq. fin de COM"_cp, "*SEQ_FINCOM"},
    MenuEntry{"Suite Séq. alternat hors COM"_cp, "*SEQ_ALTERNATHS"},
    MenuEntry{"Suite Séq. alternat en COM"_cp, "*SEQ_ALTERNAT_EN"},
    MenuEntry{"Flottes dans le réseau"_cp, "*FLOTTE_RESEAU"},
    MenuEntry{"Transfert autorisé"_cp, "*TRANSFERT_AUTORISE"},
    MenuEntry{"Tempo émission-appel"_cp, "*TEMPO_TX_RX"},
    MenuEntry{"Tonalité de groupe"_cp, "*TONALITE_GROUPE"},
    MenuEntry{"Fonction répondeur"_cp, "*PAROLE"},
};
// The position, counted from 0, is the value stored in endComSequence: "Par appui sur touche HP"
// is stored as 2.
inline constexpr std::array kEndComSequenceEntries{
    MenuEntry{"Absence"_cp, "*ABSENCE"},
    MenuEntry{"Systèmatique"_cp, "*SYSTEMATIQUE"},
    MenuEntry{"Par appui sur touche HP"_cp, "*TOUCHE_HP"},
};
// Opened by askFleets from the tenth option; the choice goes to fleetPresenceHandler.
inline constexpr std::array kFleetPresenceEntries{
    MenuEntry{"OUI"_cp, "*FLOTTE_OUI"},
    MenuEntry{"NON"_cp, "*FLOTTE_NON"},
};
inline constexpr std::array kFleetMenuEntries{
    MenuEntry{"Appartenance"_cp, "*APPARTENANCE"},
    MenuEntry{"Appel"_cp, "*FLOTTE_APPEL"},
};
// "Aucune" comes first, so fleet n is item n + 2: "Flotte 0" is item 2 and "Flotte 9" item 11. All
// eleven share one help topic.
inline constexpr std::array kFleetEntries{
    MenuEntry{"Aucune"_cp, "*AUCUNE"},   MenuEntry{"Flotte 0"_cp, "*AUCUNE"},
    MenuEntry{"Flotte 1"_cp, "*AUCUNE"}, MenuEntry{"Flotte 2"_cp, "*AUCUNE"},
    MenuEntry{"Flotte 3"_cp, "*AUCUNE"}, MenuEntry{"Flotte 4"_cp, "*AUCUNE"},
    MenuEntry{"Flotte 5"_cp, "*AUCUNE"}, MenuEntry{"Flotte 6"_cp, "*AUCUNE"},
    MenuEntry{"Flotte 7"_cp, "*AUCUNE"}, MenuEntry{"Flotte 8"_cp, "*AUCUNE"},
    MenuEntry{"Flotte 9"_cp, "*AUCUNE"},
};
// In step with kMemoryLines, which ties each item to its setting; a static_assert there compares
// the counts.
inline constexpr std::array kMemoryEntries{
    MenuEntry{"des appels de groupe"_cp, "*MMGROUPE"},
    MenuEntry{"de l'appel général"_cp, "*MMGENERAL"},
    MenuEntry{"des appels de flotte"_cp, "*MMFLOTTE"},
    MenuEntry{"des appels individuels"_cp, "*MMAPPEL"},
    MenuEntry{"en fonctio. mode renvoi"_cp, "*MMRENVOI"},
    MenuEntry{"en fonctio état et parole"_cp, "*MMETAT"},
    MenuEntry{"du canal d'appel"_cp, "*MMCANAL"},
    MenuEntry{"du relais d'appel"_cp, "*MMRELAIS"},
};
// Item n is number n, and the nine share one help topic.
inline constexpr std::array kShortNumberEntries{
    MenuEntry{"Numéro 1"_cp, "*N*"}, MenuEntry{"Numéro 2"_cp, "*N*"},
    MenuEntry{"Numéro 3"_cp, "*N*"}, MenuEntry{"Numéro 4"_cp, "*N*"},
    MenuEntry{"Numéro 5"_cp, "*N*"}, MenuEntry{"Numéro 6"_cp, "*N*"},
    MenuEntry{"Numéro 7"_cp, "*N*"}, MenuEntry{"Numéro 8"_cp, "*N*"},
    MenuEntry{"Numéro 9"_cp, "*N*"},
};
inline constexpr std::array kShortNumberFieldEntries{
    MenuEntry{"Canal"_cp, "*NCANAL"},
    MenuEntry{"Relais"_cp, "*NRELAIS"},
    MenuEntry{"Appel"_cp, "*NAPPEL"},
};
// The spans point into the arrays above, which last as long as the program. A further list needs
// the count raised; a count too high would leave empty spans at the end.
inline constexpr std::array<std::span<const MenuEntry>, 8> kSelectiveCallOptionMenus{
    kSelectiveCallOptionEntries,
    kEndComSequenceEntries,
    kFleetPresenceEntries,
    kFleetMenuEntries,
    kFleetEntries,
    kMemoryEntries,
    kShortNumberEntries,
    kShortNumberFieldEntries,
};

// The one-row window beside "OUI" / "NON".
void showSelectiveCallPresence(FramedWindow& window, const Settings& settings);
// The options window and its fourteen items; the list stays open.
void showSelectiveCallOptions(FramedWindow& window, const Settings& settings);
// Returns false whatever was answered; items outside 1 to 14 are ignored.
bool optionsHandler(EditorContext& editor, int item);
// "mise en mémoire".
void showMemoryOptions(FramedWindow& window, const Settings& settings);
// Items 1 to 8, each a yes/no question; returns false in every case.
bool memoryHandler(EditorContext& editor, int item);
// "numéros abrégés".
void showShortNumbers(FramedWindow& window, const Settings& settings);
bool shortNumberChoiceHandler(EditorContext& editor, int item);

}  // namespace kt3
