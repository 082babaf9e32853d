// The built kt3prog on a pseudo-terminal of 80 x 25, as a user starts it:
// - StartupToFirstScreen: from fork to the introduction drawn on the
//   terminal (its "AIDE" title has arrived);
// - ArrowKeyInPullDown: bytes the program writes for one Down key in the
//   "Personnalisa." pull-down (counter "bytes").
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_processes.h"

namespace {

using kt3::bench::BenchClock;
using kt3::bench::BenchFolder;
using kt3::bench::ProgramOnPty;

void StartupToFirstScreen(benchmark::State& state) {
    const BenchFolder folder;
    for (auto _ : state) {
        const auto start = BenchClock::now();
        ProgramOnPty program(folder.path(), {});
        if (!program.readUntil("AIDE", 5000)) {
            state.SkipWithError("no introduction within 5 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(BenchClock::now() - start).count());
    }
}
BENCHMARK(StartupToFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void ArrowKeyInPullDown(benchmark::State& state) {
    const BenchFolder folder;
    ProgramOnPty program(folder.path(), {});
    if (!program.readUntil("AIDE", 5000)) {
        state.SkipWithError("no introduction");
        return;
    }
    program.readUntilQuiet(100);
    program.send(" ");  // leave the introduction
    program.readUntilQuiet(300);
    program.send("\r");  // open "Personnalisa."
    program.readUntilQuiet(200);
    program.takeOutput();
    std::size_t bytes = 0;
    std::size_t keys = 0;
    for (auto _ : state) {
        program.send("\x1b[B");
        program.readUntilQuiet(60);
        bytes += program.takeOutput().size();
        ++keys;
    }
    state.counters["bytes"] = keys ? static_cast<double>(bytes) / static_cast<double>(keys) : 0;
}
BENCHMARK(ArrowKeyInPullDown)->Iterations(24)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
