#pragma once
// The menu bar and the pull-down menus it opens.
#include "shell/program.h"

namespace kt3 {

// Runs the bar until "Sortie".
void runMainMenu(Program& program);

}  // namespace kt3
