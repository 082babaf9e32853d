#include "selcall/ring_tones.h"

namespace kt3 {

void showRingTones(FramedWindow&, const Settings&) {}

bool ringToneHandler(EditorContext&, int) {
    return false;
}

}  // namespace kt3
