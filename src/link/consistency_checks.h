#pragma once
// The checks "Programmation" runs before anything is sent: the first rule
// the configuration breaks shows its message in the "erreur" window, and
// the set is not programmed.
#include "model/settings.h"
#include "ui/ui.h"

namespace kt3 {

// True when the settings pass every rule. Otherwise the first failing
// rule's two lines are shown at (10, 10) until a key is pressed; false.
bool checkConfiguration(Ui& ui, const Settings& settings);

}  // namespace kt3
