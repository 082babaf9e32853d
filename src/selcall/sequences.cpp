#include "selcall/sequences.h"

#include <array>

namespace kt3 {

namespace {

struct StandardTraits {
    std::string_view label;
    std::uint8_t toneDuration;  // 10 ms
};
constexpr std::array<StandardTraits, 5> kStandards{{
    {" CCIR  "_cp, 10},
    {" ZVEI1 "_cp, 7},
    {" ZVEI2 "_cp, 7},
    {" ZVEI3 "_cp, 7},
    {" EEA   "_cp, 4},
}};
constexpr std::string_view kNoStandardLabel = "       ";

}  // namespace

std::string_view standardLabel(std::uint8_t standard) {
    return standard < kStandards.size() ? kStandards[standard].label : kNoStandardLabel;
}

std::uint8_t standardToneDuration(std::uint8_t standard) {
    return kStandards.at(standard).toneDuration;
}

const ToneSequence& sequenceByNumber(const Settings& settings, std::uint8_t number) {
    if (number > kGeneralSequenceCount)
        return settings.specialSequences[number - kGeneralSequenceCount];
    return settings.sequences[number];
}

void showSequenceName(Ui&, const ToneSequence&) {}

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
