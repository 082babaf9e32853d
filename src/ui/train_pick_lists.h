#pragma once
// The two pick lists of the sequence-train editor: the kind of sequence at
// a position of a train, and the inter-sequence that follows it. Both run
// on the caller's PickList, the one the settings menus' other pick lists
// share (they are never open at the same time), in the menu colours, with
// F1 showing the help topic "*TRAIN" or "*INTERSEQUENCE".
#include <array>
#include <cstdint>
#include <string>

#include "platform/cp437.h"
#include "ui/menu_table.h"
#include "ui/vertical_menus.h"

namespace kt3 {

// The kinds of sequence a train position may hold, and the code of each
// (kind 8 is none a train may hold: the list skips it).
inline constexpr std::array kTrainSequenceChoiceEntries{
    MenuEntry{"Identité"_cp, "*TRAIN"},     MenuEntry{"Etat"_cp, "*TRAIN"},
    MenuEntry{"Relais"_cp, "*TRAIN"},       MenuEntry{"Appel"_cp, "*TRAIN"},
    MenuEntry{"Interface"_cp, "*TRAIN"},    MenuEntry{"Abonné"_cp, "*TRAIN"},
    MenuEntry{"Transfert"_cp, "*TRAIN"},    MenuEntry{"Spéciale n°1"_cp, "*TRAIN"},
    MenuEntry{"Spéciale n°2"_cp, "*TRAIN"}, MenuEntry{"Spéciale n°3"_cp, "*TRAIN"},
    MenuEntry{"Spéciale n°4"_cp, "*TRAIN"}, MenuEntry{"Plus de séquence"_cp, "*TRAIN"},
};
inline constexpr std::array<std::uint8_t, 12> kTrainSequenceChoiceKinds{1, 2, 3,  4,  5,  6,
                                                                        7, 9, 10, 11, 12, 0};
// The inter-sequences 1..5 as first labelled, then none; item k gives k
// modulo 6.
inline constexpr std::array kInterSequenceChoiceEntries{
    MenuEntry{"n°1"_cp, "*INTERSEQUENCE"}, MenuEntry{"n°2"_cp, "*INTERSEQUENCE"},
    MenuEntry{"n°3"_cp, "*INTERSEQUENCE"}, MenuEntry{"n°4"_cp, "*INTERSEQUENCE"},
    MenuEntry{"n°5"_cp, "*INTERSEQUENCE"}, MenuEntry{"Pas d'inter."_cp, "*INTERSEQUENCE"},
};

// The kinds of sequence on row 5 at column x: "Identité" .. "Transfert"
// (1..7), "Spéciale n°1" .. "Spéciale n°4" (9..12), "Plus de séquence"
// (0). The list starts from kind, or from no kind with reset. True when a
// kind results, which kind then holds; false leaves kind as it was
// ("Plus de séquence", or Esc after a reset or on no kind).
bool pickTrainSequence(PickList& list, int x, bool reset, std::uint8_t& kind);

// The labels "n°1" .. "n°5" (CP437) of the inter-sequences 1..5.
std::array<std::string, 5> interSequenceLabels();

// The inter-sequences at (x, y): the five labels (the train editor adds
// each one's delay to them), then "Pas d'inter.", giving 1..5 and 0. Esc
// keeps choice, or gives 0 with reset. choice is always written; true when
// it is not 0.
bool pickInterSequence(PickList& list, int x, int y, bool reset, std::uint8_t& choice,
                       const std::array<std::string, 5>& labels = interSequenceLabels());

}  // namespace kt3
