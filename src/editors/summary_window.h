#pragma once
// The editors' summary windows as data: one line per setting, a label and
// how the setting reads after it (the features, the call memory, ...).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "model/settings.h"
#include "ui/framed_window.h"

namespace kt3 {

// A flag after its label: "oui"/"non", or the two words given.
struct FlagLine {
    std::string_view label;
    bool Settings::*field;
    std::string_view whenSet = {};
    std::string_view whenClear = {};
};

// A number right-aligned in its columns after its label; when whenZero is
// given, a 0 shows that text alone on the line instead.
struct NumberLine {
    std::string_view label;
    std::uint8_t Settings::*field;
    int columns;
    std::string_view whenZero = {};
};

// A setting numbered 1..3 shown by its name; any other value shows
// `otherwise`.
struct NamedLine {
    std::string_view label;
    std::uint8_t Settings::*field;
    std::array<std::string_view, 3> names;
    std::string_view otherwise = {};
};

// Words alone.
struct TextLine {
    std::string_view text;
};

using SummaryLine = std::variant<FlagLine, NumberLine, NamedLine, TextLine>;

// The window cleared (a shorter reading never leaves the end of a longer
// one behind), then line i of the table on row i.
void showSummary(FramedWindow& window, const Settings& settings,
                 std::span<const SummaryLine> lines);

}  // namespace kt3
