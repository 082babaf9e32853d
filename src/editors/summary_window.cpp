/*
 * Turns a table of line descriptions into window text: showSummary visits each entry with
 * LineText, whose overloads fetch the value through a pointer to a Settings member and format it.
 * The settings are only read, and a new kind of line needs its own overload or the visit does not
 * compile.
 */
#include "editors/summary_window.h"

#include <string>

#include "ui/choice_dialogs.h"
#include "ui/conversions.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

// What one line shows, label included.
struct LineText {
    const Settings& settings;

    std::string operator()(const FlagLine& line) const {
        const bool set = settings.*line.field;
        std::string_view word = set ? line.whenSet : line.whenClear;
        // Each word falls back separately: a line giving whenSet alone still shows the standard
        // word when the flag is clear.
        if (word.empty()) word = yesNoText(set);
        return std::string(line.label) + std::string(word);
    }
    std::string operator()(const NumberLine& line) const {
        const int value = settings.*line.field;
        if (value == 0 && !line.whenZero.empty()) return std::string(line.whenZero);
        return std::string(line.label) + rightAligned(value, line.columns);
    }
    std::string operator()(const NamedLine& line) const {
        const int value = settings.*line.field;
        // Names count from 1: value 3 shows names[2], while 0 and 4 show otherwise.
        const bool named = value >= 1 && value <= static_cast<int>(line.names.size());
        return std::string(line.label) +
               std::string(named ? line.names[static_cast<std::size_t>(value - 1)]
                                 : line.otherwise);
    }
    std::string operator()(const TextLine& line) const { return std::string(line.text); }
};

}  // namespace

void showSummary(FramedWindow& window, const Settings& settings,
                 std::span<const SummaryLine> lines) {
    Ui& ui = window.ui();
    reselectWindow(window);
    clearViewport(ui);
    int row = 1;
    for (const SummaryLine& line : lines) {
        moveCursor(ui, 1, row++);
        writeText(ui, std::visit(LineText{settings}, line));
    }
}

}  // namespace kt3
