/*
 * Draws one centred line of text in which marker characters switch between the normal and
 * highlighted colours. The markers take no room on the screen, so the centring relies on
 * visibleLength rather than on the text's size.
 */
#include "ui/status_text.h"

#include <algorithm>

#include "platform/program_exit.h"
#include "ui/screen.h"

namespace kt3 {

std::size_t visibleLength(std::string_view text) {
    return text.size() -
           static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
               return c == kHighlightStart || c == kHighlightEnd;
           }));
}

void drawStatusText(Ui& ui, std::string_view text, const StatusColours& colours) {
    setColours(ui, colours.normal);
    clearViewport(ui);
    const auto visible = static_cast<int>(visibleLength(text));
    // Leaves at least one blank on each side: 78 characters fit on 80 columns. The last cell is
    // never written, which would scroll the row away.
    if (visible > ui.screenColumns - 2) throw ProgramExit(exit_code::kStatusText);
    // 61 visible characters on 80 columns get 9 blanks in front.
    writeText(ui, blanks((ui.screenColumns - visible) / 2));
    for (;;) {
        const auto start = text.find(kHighlightStart);
        if (start == std::string_view::npos) {
            writeText(ui, text);
            return;
        }
        writeText(ui, text.substr(0, start));
        text.remove_prefix(start + 1);
        setColours(ui, colours.highlighted);
        const auto end = text.find(kHighlightEnd);
        // Each start marker needs its end marker; without one the program ends, with the text
        // before it already drawn.
        if (end == std::string_view::npos) throw ProgramExit(exit_code::kStatusText);
        writeText(ui, text.substr(0, end));
        setColours(ui, colours.normal);
        text.remove_prefix(end + 1);
    }
}

}  // namespace kt3
