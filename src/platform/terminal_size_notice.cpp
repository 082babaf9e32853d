#include "platform/terminal_size.h"

#include <algorithm>
#include <string_view>

#include "platform/cp437.h"
#include "platform/terminal.h"

// The notice is the same on every system: only the size of a window is found
// a different way (terminal_size.cpp, win32/terminal_size.cpp).
namespace kt3 {

namespace {

constexpr std::string_view kTooSmall = "Fenêtre trop petite :"_cp;
constexpr std::string_view kNeeded = " lignes nécessaires"_cp;

// Words are kept whole where the width allows; a word longer than a line is
// cut, so even a very narrow window shows the whole text.
void wrapInto(std::vector<std::string>& lines, std::string_view text, std::size_t width) {
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = std::min(text.find(' ', i), text.size());
        std::string_view word = text.substr(i, end - i);
        i = end + 1;
        while (!word.empty()) {
            const std::size_t room =
                line.empty() ? width : width - std::min(width, line.size() + 1);
            if (word.size() <= room) {
                if (!line.empty()) line += ' ';
                line += word;
                word = {};
            } else if (line.empty()) {
                line = word.substr(0, width);
                word.remove_prefix(width);
                lines.push_back(std::move(line));
                line.clear();
            } else {
                lines.push_back(std::move(line));
                line.clear();
            }
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

bool holdsScreen(TerminalSize size) {
    return size.columns >= kScreenColumns && size.rows >= kScreenRows;
}

std::vector<std::string> tooSmallNotice(TerminalSize size) {
    const std::string needed = std::string(kTooSmall) + " " + std::to_string(kScreenColumns) +
                               " colonnes sur " + std::to_string(kScreenRows) +
                               std::string(kNeeded);
    const std::string current = "Taille actuelle : " + std::to_string(size.columns) +
                                " colonnes sur " + std::to_string(size.rows) + " lignes";
    const auto width = static_cast<std::size_t>(std::max(1, size.columns));
    std::vector<std::string> lines;
    wrapInto(lines, needed, width);
    wrapInto(lines, current, width);
    return lines;
}

}  // namespace kt3
