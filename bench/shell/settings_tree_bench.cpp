// What the terminal receives when the deepest settings menus open and close,
// the built kt3prog on a pseudo-terminal of 80 x 25 (counters in bytes):
// - GeneralSequencesWindow: "Générales" under advanced programming, its
//   37-79 x 3-19 window and the eight sequences, opened and left;
// - GeneralSequenceItems: the item menu of "Identité" beside that window,
//   the deepest menu of the tree, opened and left;
// - TrainsWindow: "Suites de séquences", its 31-79 x 3-23 window (the
//   largest of the tree) and the ten trains, opened and left.
// Each opening is checked to show its first item, so a count never stands
// for a menu that did not open.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_processes.h"

namespace {

using kt3::bench::BenchFolder;
using kt3::bench::ProgramOnPty;

const std::string kEnter = "\r";
const std::string kDown = "\x1b[B";
const std::string kEsc = "\x1b";

// From the bar: "Personnalisa.", "Appel Sélectif", "OUI", "Programmation",
// "Prog. avancée"; the advanced programming list is then open.
const std::string kToAdvancedProgramming =
    kEnter + kDown + kDown + kEnter + kEnter + kDown + kEnter + kEnter;

// An Esc is the key only once nothing has followed it for 50 ms.
constexpr int kAfterEnterMs = 80;
constexpr int kAfterEscMs = 150;

// The program past its introduction, then `keys`, all drawn.
bool reach(ProgramOnPty& program, const std::string& keys) {
    if (!program.readUntil("AIDE", 5000)) return false;
    program.readUntilQuiet(100);
    program.send(" ");
    program.readUntilQuiet(300);  // the bar drops keys typed ahead of it
    program.send(keys);
    program.readUntilQuiet(300);
    program.takeOutput();
    return true;
}

// Enter on the current item, then Esc, once per iteration; the bytes of
// each half averaged into the counters.
void openAndLeave(benchmark::State& state, const std::string& path, const std::string& shown) {
    const BenchFolder folder;
    ProgramOnPty program(folder.path(), {});
    if (!reach(program, path)) {
        state.SkipWithError("no introduction within 5 s");
        return;
    }
    std::size_t opened = 0;
    std::size_t closed = 0;
    std::size_t rounds = 0;
    for (auto _ : state) {
        program.send(kEnter);
        program.readUntilQuiet(kAfterEnterMs);
        const std::string open = program.takeOutput();
        if (open.find(shown) == std::string::npos) {
            state.SkipWithError(("the menu did not open: no " + shown).c_str());
            return;
        }
        program.send(kEsc);
        program.readUntilQuiet(kAfterEscMs);
        opened += open.size();
        closed += program.takeOutput().size();
        ++rounds;
    }
    const auto perRound = [rounds](std::size_t bytes) {
        return rounds ? static_cast<double>(bytes) / static_cast<double>(rounds) : 0.0;
    };
    state.counters["open_bytes"] = perRound(opened);
    state.counters["close_bytes"] = perRound(closed);
}

void GeneralSequencesWindow(benchmark::State& state) {
    // "Séquences", then "Générales" is current.
    openAndLeave(state, kToAdvancedProgramming + kEnter, "Identit");
}
BENCHMARK(GeneralSequencesWindow)->Iterations(10)->Unit(benchmark::kMillisecond);

void GeneralSequenceItems(benchmark::State& state) {
    // "Séquences", "Générales", then "Identité" is current.
    openAndLeave(state, kToAdvancedProgramming + kEnter + kEnter, "Standard");
}
BENCHMARK(GeneralSequenceItems)->Iterations(10)->Unit(benchmark::kMillisecond);

void TrainsWindow(benchmark::State& state) {
    openAndLeave(state, kToAdvancedProgramming + kDown + kDown, "Appel standard");
}
BENCHMARK(TrainsWindow)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

// BENCHMARK_MAIN comes with the other benchmarks of this folder.
