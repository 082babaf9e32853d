#include "selcall/trains.h"

namespace kt3 {

void showTrain(FramedWindow&, const Settings&, std::uint8_t) {}

void trainEditor(EditorContext&, std::uint8_t) {}

std::array<std::string, 5> refreshInterSequenceLabels(const Settings&) {
    return {};
}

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
