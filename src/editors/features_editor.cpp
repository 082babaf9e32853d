#include "editors/features_editor.h"

namespace kt3 {

void showFeatures(FramedWindow&, const Settings&) {}

bool featuresMenuHandler(EditorContext&, int) {
    return false;
}

}  // namespace kt3
