#pragma once
// The size of the terminal's window, and the notice shown in place of the
// screen while the window is too small for it.
#include <optional>
#include <string>
#include <vector>

namespace kt3 {

struct TerminalSize {
    int columns = 0;
    int rows = 0;
    friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The window size of the terminal on fd; nothing when fd is no terminal or
// the terminal does not say.
std::optional<TerminalSize> terminalSize(int fd);

// True when the 80 x 25 screen fits.
bool holdsScreen(TerminalSize size);

// "Fenêtre trop petite ..." with the size needed and the current one, in CP437,
// cut at word boundaries into lines of at most size.columns characters.
std::vector<std::string> tooSmallNotice(TerminalSize size);

}  // namespace kt3
