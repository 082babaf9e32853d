#pragma once
// The two-line alert: a window titled "erreur" in the alert colours under
// the status line "Appuyez sur une touche", the error tune, and a wait for
// any key. Used for link failures, failed consistency rules and the display
// editor's refusals.
#include <string_view>

#include "ui/ui.h"

namespace kt3 {

// The interior runs from column x - 5 to x + L - 5, rows y + 2 and y + 3,
// L being the length of the longer text (CP437).
void showErrorBox(Ui& ui, int x, int y, std::string_view first, std::string_view second);

}  // namespace kt3
