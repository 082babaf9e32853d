#pragma once
// Scanning and its dual watch: the "Scanning" question of the features
// list, the dual-watch window and the seven questions beside it.
#include "editors/editor_context.h"

namespace kt3 {

// The dual-watch window's interior.
inline constexpr Rect kDualWatchWindow{42, 7, 78, 13};

// The dual-watch window.
void showDualWatch(FramedWindow& window, const Settings& settings);
// The seven-item dual-watch list; the list stays open.
bool dualWatchHandler(EditorContext& editor, int item);
// "Scanning": OUI / NON beside the chosen item; OUI goes on to the dual
// watch, NON leaves it as it is.
void askScanning(EditorContext& editor);

}  // namespace kt3
