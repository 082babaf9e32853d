// What the curses backend puts on the wire: the bytes it writes to a
// pseudo-terminal for the first full screen and for one step in a pull-down
// menu (two rows of 15 cells trade colours, the status line stays), and the
// time present() takes for them. The byte counts are the figures to watch:
// over a serial console or a slow ssh link they are the delay the user sees.
#include <benchmark/benchmark.h>

#include <string>

#include "../../tests/unit/platform/pseudo_terminal.h"
#include "platform/cp437.h"
#include "platform/curses_terminal.h"

using namespace kt3;
using kt3::testutil::PseudoTerminal;

namespace {

constexpr std::uint8_t kMenu = 0x1E;      // yellow on blue
constexpr std::uint8_t kSelected = 0x5E;  // yellow on magenta
constexpr std::uint8_t kLetter = 0x1B;    // light cyan on blue
constexpr std::uint8_t kDesk = 0x17;      // grey on blue
constexpr int kMenuLeft = 10, kMenuTop = 2, kMenuWidth = 17, kItems = 8;

void put(CellGrid& g, int x, int y, std::string_view text, std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i)
        g[static_cast<std::size_t>((y - 1) * kScreenColumns + x - 1) + i] =
            Cell{static_cast<std::uint8_t>(text[i]), attr};
}

void setAttr(CellGrid& g, int x, int y, int width, std::uint8_t attr) {
    for (int i = 0; i < width; ++i)
        g[static_cast<std::size_t>((y - 1) * kScreenColumns + x - 1 + i)].attr = attr;
}

// The menu bar, the shaded desk, an open pull-down menu with its frame and
// the status line: the screen the program shows most.
CellGrid menuScreen() {
    CellGrid g;
    for (int y = 2; y <= 24; ++y) put(g, 1, y, std::string(80, '\xB0'), kDesk);
    put(g, 1, 1, std::string(80, ' '), kMenu);
    const char* bar[] = {"Fichier", "EEPROM", "Canaux", "Options", "Appel", "Impression"};
    int x = 2;
    for (const char* item : bar) {
        put(g, x, 1, item, kMenu);
        put(g, x, 1, std::string_view(item, 1), kLetter);
        x += static_cast<int>(std::string_view(item).size()) + 3;
    }
    put(g, kMenuLeft, kMenuTop, "\xDA" + std::string(kMenuWidth - 2, '\xC4') + "\xBF", kMenu);
    for (int i = 0; i < kItems; ++i) {
        std::string line = std::string("│ Choix numéro "_cp) + std::to_string(i + 1);
        line.resize(kMenuWidth - 1, ' ');
        put(g, kMenuLeft, kMenuTop + 1 + i, line + "\xB3", kMenu);
    }
    put(g, kMenuLeft, kMenuTop + 1 + kItems, "\xC0" + std::string(kMenuWidth - 2, '\xC4') + "\xD9",
        kMenu);
    setAttr(g, kMenuLeft + 1, kMenuTop + 1, kMenuWidth - 2, kSelected);
    put(g, 1, 25, std::string(80, ' '), kMenu);
    put(g, 6, 25, "F1: aide   Esc: menu précédent ↑ ↓: déplacements   <─┘: validation"_cp, kMenu);
    return g;
}

// The same screen with the selection one item further down.
CellGrid nextItem(CellGrid g) {
    setAttr(g, kMenuLeft + 1, kMenuTop + 1, kMenuWidth - 2, kMenu);
    setAttr(g, kMenuLeft + 1, kMenuTop + 2, kMenuWidth - 2, kSelected);
    return g;
}

void firstScreen(benchmark::State& state, const char* type) {
    const CellGrid screen = menuScreen();
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            PseudoTerminal pty;
            CursesTerminal terminal(pty.slave(), pty.slave(), type);
            pty.drain(5);  // the start-up sequence is not the screen's
            state.ResumeTiming();
            terminal.present(screen, 1, 1, kCursorHidden);
            state.PauseTiming();
            bytes = pty.drain(5).size();
            terminal.restore();
        }
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void menuStep(benchmark::State& state, const char* type) {
    const CellGrid screens[2] = {menuScreen(), nextItem(menuScreen())};
    PseudoTerminal pty;
    CursesTerminal terminal(pty.slave(), pty.slave(), type);
    terminal.present(screens[0], 1, 1, kCursorHidden);
    pty.drain(5);
    std::size_t bytes = 0;
    std::size_t steps = 0;
    for (auto _ : state) {
        terminal.present(screens[++steps % 2], 1, 1, kCursorHidden);
        state.PauseTiming();
        bytes += pty.drain(2).size();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(steps);
}

}  // namespace

BENCHMARK_CAPTURE(firstScreen, xterm_256color, "xterm-256color")->Iterations(20);
BENCHMARK_CAPTURE(firstScreen, tmux_256color, "tmux-256color")->Iterations(20);
BENCHMARK_CAPTURE(firstScreen, linux_console, "linux")->Iterations(20);
BENCHMARK_CAPTURE(menuStep, xterm_256color, "xterm-256color")->Iterations(200);
BENCHMARK_CAPTURE(menuStep, tmux_256color, "tmux-256color")->Iterations(200);
BENCHMARK_CAPTURE(menuStep, linux_console, "linux")->Iterations(200);

BENCHMARK_MAIN();
