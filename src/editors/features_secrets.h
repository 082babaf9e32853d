#pragma once
// "Secrets": who may transmit in standby, what opens the audio, what ends a
// communication, call-back; set in one go from a preset or one by one.
#include "editors/editor_context.h"

namespace kt3 {

// The secrets window's interior.
inline constexpr Rect kSecretsWindow{41, 6, 78, 11};

// The secrets window.
void showSecrets(FramedWindow& window, const Settings& settings);
// "Simplifiés " / "Avancés": the presets or the five settings, beside the
// chosen item; the two-item list stays open.
bool secretsModeHandler(EditorContext& editor, int item);
// The five settings of "Avancés"; the list stays open.
bool advancedSecretsHandler(EditorContext& editor, int item);
// "Secrets": its window and the two-item list, until that list is left.
void askSecrets(EditorContext& editor);

}  // namespace kt3
