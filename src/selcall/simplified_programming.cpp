#include "selcall/simplified_programming.h"

namespace kt3 {

void showSimplifiedStandard(FramedWindow&, const Settings&) {}

void simplifiedStandardDialog(EditorContext&) {}

void presetStatusTrains(Settings&) {}

bool simplifiedTrainMenuHandler(EditorContext&, int) {
    return false;
}

}  // namespace kt3
