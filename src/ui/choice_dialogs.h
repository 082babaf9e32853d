#pragma once
// The small choice lists of the editors, OUI/NON and the ring level, and
// what their answers do to a setting.
#include <string_view>

#include "ui/ui.h"

namespace kt3 {

// askOuiNon's answers.
inline constexpr int kOui = 1;
inline constexpr int kNon = 2;
inline constexpr int kOuiNonCancelled = 3;

// askRingLevel's answers.
inline constexpr int kRingLoud = 1;  // "Sonnerie forte"
inline constexpr int kRingSoft = 2;  // "Sonnerie faible"
inline constexpr int kRingOff = 3;   // "Suppression"
inline constexpr int kRingLevelCancelled = 4;

// A choice list "OUI", "NON" at (x, y), in the choice colours: the item
// chosen, or kOuiNonCancelled after Esc.
int askOuiNon(Ui& ui, int x, int y);

// A choice list "Sonnerie forte", "Sonnerie faible", "Suppression" at
// (x, y), in the choice colours: the item chosen, or kRingLevelCancelled
// after Esc.
int askRingLevel(Ui& ui, int x, int y);

// OUI sets value, NON clears it, both set changed; a cancelled answer
// clears changed and keeps value; any other number changes nothing.
void applyOuiNon(int answer, bool& value, bool& changed);
// OUI sets value, NON clears it, anything else keeps it.
void applyOuiNonFlag(int answer, bool& value);

// "oui" or "non".
std::string_view yesNoText(bool b);

}  // namespace kt3
