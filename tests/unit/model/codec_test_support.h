#pragma once
// Small helpers shared by the codec tests.
#include <initializer_list>
#include <string>
#include <utility>

#include "model/eeprom_image.h"
#include "model/settings.h"

namespace kt3::test {

inline EepromImage filledImage(std::uint8_t value) {
    EepromImage image;
    image.fill(value);
    return image;
}

// One character per cell: "." space, "^" field strength, "v" in COM, and the
// symbols' own letters otherwise.
inline std::string displayText(const DisplayLine& line) {
    static constexpr char kLetters[] = "?.^CHARMvKIa";
    std::string text;
    for (const std::uint8_t code : line) text += code <= 11 ? kLetters[code] : '?';
    return text;
}

inline DisplayLine displayFromText(const std::string& text) {
    static const std::string kLetters = "?.^CHARMvKIa";
    DisplayLine line{};
    for (std::size_t cell = 1; cell <= kDisplayCells; ++cell)
        line[cell] = static_cast<std::uint8_t>(kLetters.find(text.at(cell - 1)));
    return line;
}

// A train of the given (sequence, inter-sequence) slots, the rest empty as
// the train editor leaves them.
inline SequenceTrain makeTrain(std::initializer_list<std::pair<int, int>> slots) {
    SequenceTrain train;
    std::size_t j = 1;
    for (const auto& [seq, param] : slots) {
        train.seq[j] = static_cast<std::uint8_t>(seq);
        train.param[j] = static_cast<std::uint8_t>(param);
        ++j;
    }
    for (; j <= 10; ++j) train.seq[j] = train.param[j] = kNoSequence;
    train.count = static_cast<std::uint8_t>(slots.size());
    return train;
}

}  // namespace kt3::test
