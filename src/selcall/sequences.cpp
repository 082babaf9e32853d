#include "selcall/sequences.h"

namespace kt3 {

void setAllToneDurations(Settings& settings, std::uint8_t duration) {
    for (auto& s : settings.sequences) s.toneDurations.items.fill(duration);
    for (auto& s : settings.specialSequences) s.toneDurations.items.fill(duration);
}

void setAllStandards(Settings& settings, std::uint8_t standard) {
    for (auto& s : settings.sequences) s.standard = standard;
    for (auto& s : settings.specialSequences) s.standard = standard;
}

void showGeneralSequences(FramedWindow&, const Settings&) {}
void showSpecialSequences(FramedWindow&, const Settings&) {}

bool chooseGeneralSequence(EditorContext& editor, int item) {
    editor.state.currentGeneralSequence = static_cast<std::uint8_t>(item);
    return true;
}

bool chooseSpecialSequence(EditorContext& editor, int item) {
    editor.state.currentSpecialSequence = static_cast<std::uint8_t>(item);
    return true;
}

bool generalSequenceMenuHandler(EditorContext&, int) {
    return false;
}
bool specialSequenceMenuHandler(EditorContext&, int) {
    return false;
}
bool simplifiedGeneralSequenceHandler(EditorContext&, int) {
    return false;
}
bool simplifiedSpecialSequenceHandler(EditorContext&, int) {
    return false;
}

}  // namespace kt3
