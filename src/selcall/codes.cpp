#include "selcall/codes.h"

namespace kt3 {

void showCodes(FramedWindow&, const Settings&) {}

bool codesMenuHandler(EditorContext&, int) {
    return false;
}

}  // namespace kt3
