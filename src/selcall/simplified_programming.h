#pragma once
// Simplified programming: one standard and one tone duration for every
// sequence, and the trains built from a few choices.
#include <array>
#include <span>

#include "editors/editor_context.h"
#include "platform/cp437.h"
#include "ui/menu_table.h"

namespace kt3 {

inline constexpr std::array kStandardChoiceEntries{
    MenuEntry{"CCIR"_cp, "*CCIR"},    MenuEntry{"ZVEI 1"_cp, "*ZVEI1"},
    MenuEntry{"ZVEI 2"_cp, "*ZVEI2"}, MenuEntry{"ZVEI 3"_cp, "*ZVEI3"},
    MenuEntry{"EEA"_cp, "*EEA"},
};
// "Suites de séquences" of simplified programming.
inline constexpr std::array kSimplifiedTrainEntries{
    MenuEntry{"Appel standard"_cp, "*SEMIS"},
    MenuEntry{"Appel téléphone"_cp, "*NXC4"},
    MenuEntry{"Transfert d'appel"_cp, "*TRAIN_TRANSFERT"},
    MenuEntry{"Emission lors d'appui alt."_cp, "*TRAIN_ALTERNAT"},
    MenuEntry{"Emission en fin COM"_cp, "*TRAIN_FIN"},
};
inline constexpr std::array kRelayChoiceEntries{
    MenuEntry{"Avec relais"_cp, "*AVEC_RELAIS"},
    MenuEntry{"Sans relais"_cp, "*SANS_RELAIS"},
};
inline constexpr std::array kSignatureChoiceEntries{
    MenuEntry{"Sans Signature"_cp, "*SANS_SIGNATURE"},
    MenuEntry{"Appel + Signature"_cp, "*APP_SIGN"},
    MenuEntry{"Signature + Appel"_cp, "*SIGN_APP"},
};
inline constexpr std::array kTelephoneChoiceEntries{
    MenuEntry{"NX4 VORLA"_cp, "*NXC4"},
    MenuEntry{"Autre"_cp, "*AUTRE"},
};
inline constexpr std::array<std::span<const MenuEntry>, 5> kSimplifiedProgrammingMenus{
    kStandardChoiceEntries,  kSimplifiedTrainEntries, kRelayChoiceEntries,
    kSignatureChoiceEntries, kTelephoneChoiceEntries,
};

// The standard window: the common standard and tone duration.
void showSimplifiedStandard(FramedWindow& window, const Settings& settings);
// Asked on "Prog. simplifiée", beside its item, with the standard window
// open as the editor's information window: the common standard (chosen
// for the first time, or changed on request) and the common tone duration.
// Leaves editor.state.standardChoicePending set when the standard was to be
// chosen and the choice was left with Esc.
void simplifiedStandardDialog(EditorContext& editor);
// Trains 5 and 6 (status) as simplified programming sends them.
void presetStatusTrains(Settings& settings);

// "Suites de séquences" of simplified programming, with the trains window
// as the editor's information window; the list stays open. The standard
// call and the telephone call are built from choices, the other three
// trains edited position by position.
bool simplifiedTrainMenuHandler(EditorContext& editor, int item);
// "Avec relais" / "Sans relais", then the place of the signature; closes.
bool relayChoiceHandler(EditorContext& editor, int item);
// "Sans Signature", "Appel + Signature", "Signature + Appel": trains 1 and
// 2 built after the relay chosen just before; closes.
bool signatureChoiceHandler(EditorContext& editor, int item);
// "NX4 VORLA" (the telephone-interface trains preset) or "Autre" (a
// reminder that advanced programming builds them); closes.
bool telephoneChoiceHandler(EditorContext& editor, int item);
// The trains window: trains 1 and 2 when they are in a simplified form.
void showStandardCallTrains(FramedWindow& window, const Settings& settings);
// The trains window: whether the telephone trains are "NX4 VORLA".
void showTelephoneCallMode(FramedWindow& window, const Settings& settings);

}  // namespace kt3
