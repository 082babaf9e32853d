#pragma once
// The tone sequences: the eight general and four special sequences, their
// windows and item menus in both programming modes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "editors/editor_context.h"
#include "platform/cp437.h"
#include "ui/menu_table.h"

namespace kt3 {

inline constexpr std::array kSequenceChoiceEntries{
    MenuEntry{"Générales"_cp, "*SEQ_GENERALE"},
    MenuEntry{"Spéciales"_cp, "*SEQ_SPECIALE"},
};
inline constexpr std::array kGeneralSequenceEntries{
    MenuEntry{"Identité"_cp, "*IDENTITE"},    MenuEntry{"Etat"_cp, "*ETAT"},
    MenuEntry{"Relais"_cp, "*RELAIS"},        MenuEntry{"Appel"_cp, "*APPEL"},
    MenuEntry{"Interface"_cp, "*INTERFACE"},  MenuEntry{"Abonné"_cp, "*ABONNE"},
    MenuEntry{"Transfert"_cp, "*STRANSFERT"}, MenuEntry{"Flotte"_cp, "*FLOTTE"},
};
inline constexpr std::array kSpecialSequenceEntries{
    MenuEntry{"Spéciale n°1"_cp, "*SPECIALE"},
    MenuEntry{"Spéciale n°2"_cp, "*SPECIALE"},
    MenuEntry{"Spéciale n°3"_cp, "*SPECIALE"},
    MenuEntry{"Spéciale n°4"_cp, "*SPECIALE"},
};
// The item menus of one sequence.
inline constexpr std::array kAdvancedGeneralItemEntries{
    MenuEntry{"Standard"_cp, "*STANDARD"},
    MenuEntry{"tons"_cp, "*TON"},
    MenuEntry{"Durées"_cp, "*DUREE"},
    MenuEntry{"Variables"_cp, "*VARIABLE"},
};
inline constexpr std::array kAdvancedSpecialItemEntries{
    MenuEntry{"Standard"_cp, "*STANDARD"},
    MenuEntry{"tons"_cp, "*TON"},
    MenuEntry{"Durées"_cp, "*DUREE"},
    MenuEntry{"Suppression"_cp, "*SSUPPRESSION"},
};
inline constexpr std::array kSimplifiedGeneralItemEntries{
    MenuEntry{"tons"_cp, "*TON"},
    MenuEntry{"Variables"_cp, "*VARIABLE"},
};
inline constexpr std::array kSimplifiedSpecialItemEntries{
    MenuEntry{"tons"_cp, "*TON"},
    MenuEntry{"Suppression"_cp, "*SSUPPRESSION"},
};
inline constexpr std::array<std::span<const MenuEntry>, 7> kSequenceMenus{
    kSequenceChoiceEntries,        kGeneralSequenceEntries,     kSpecialSequenceEntries,
    kAdvancedGeneralItemEntries,   kAdvancedSpecialItemEntries, kSimplifiedGeneralItemEntries,
    kSimplifiedSpecialItemEntries,
};

// The seven-character label of a ToneStandard (" EEA   "), seven blanks for
// any other value.
std::string_view standardLabel(std::uint8_t standard);
// The tone duration (10 ms units) a standard brings when it becomes the
// first common standard of simplified programming.
std::uint8_t standardToneDuration(std::uint8_t standard);

// Sequence number n of trains and call-back choices: 1..8 the general
// sequences, 9..12 the special ones (any other number throws
// std::out_of_range).
const ToneSequence& sequenceByNumber(const Settings& settings, std::uint8_t number);
// At the cursor of the current window: three blanks, the name, "   +   ",
// end of line, the new line cleared (the train listings).
void showSequenceName(Ui& ui, const ToneSequence& sequence);

// Tone i (1..5) of a general sequence in a five-column cell, in the
// colours of a variable or a fixed tone; the window's black on white after.
void showTone(Ui& ui, const VariableToneSequence& sequence, std::size_t i);
// A sequence on two lines from the cursor: the name, the standard and the
// tones (a general sequence's in their colours), then the durations in ms;
// newLine ends the second line.
void showSequence(Ui& ui, const ToneSequence& sequence, bool newLine);
void showSequence(Ui& ui, const VariableToneSequence& sequence, bool newLine);
// showSequence of sequence number n (1..8 general, 9..12 special; any
// other number throws std::out_of_range).
void showNumberedSequence(Ui& ui, const Settings& settings, std::uint8_t number, bool newLine);

// Every position of all twelve sequences gets duration d (10 ms units).
void setAllToneDurations(Settings& settings, std::uint8_t duration);
// All twelve sequences get standard s.
void setAllStandards(Settings& settings, std::uint8_t standard);

// The windows of the general and of the special sequences.
void showGeneralSequences(FramedWindow& window, const Settings& settings);
void showSpecialSequences(FramedWindow& window, const Settings& settings);

// The sequence lists record the sequence chosen (and go on to its menu).
bool chooseGeneralSequence(EditorContext& editor, int item);
bool chooseSpecialSequence(EditorContext& editor, int item);

// The item menus of the current sequence; they stay open.
bool generalSequenceMenuHandler(EditorContext& editor, int item);
bool specialSequenceMenuHandler(EditorContext& editor, int item);
bool simplifiedGeneralSequenceHandler(EditorContext& editor, int item);
bool simplifiedSpecialSequenceHandler(EditorContext& editor, int item);

}  // namespace kt3
