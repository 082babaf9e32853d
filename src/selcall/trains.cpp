#include "selcall/trains.h"

namespace kt3 {

bool trainMenuHandler(EditorContext&, int) {
    return false;
}

void showInterSequenceDelays(FramedWindow&, const Settings&) {}

bool interSequenceHandler(EditorContext&, int) {
    return false;
}

void showTimers(FramedWindow&, const Settings&) {}

bool timerHandler(EditorContext&, int) {
    return false;
}

void showCallBackSequences(FramedWindow&, const Settings&) {}

bool callBackSideHandler(EditorContext&, int) {
    return false;
}

}  // namespace kt3
