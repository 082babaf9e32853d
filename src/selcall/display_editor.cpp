#include "selcall/display_editor.h"

namespace kt3 {

void showDisplays(FramedWindow&, const Settings&) {}

bool displayMenuHandler(EditorContext&, int) {
    return false;
}

}  // namespace kt3
