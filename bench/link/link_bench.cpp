// The radio link against the simulated set at 9600 bit/s, kt3prog and
// kt3sim each a real process on its pseudo-terminal:
// - Programming, Reading: from the menu key to the program's last screen
//   output, against the bound of the exchange: the wire time of every byte
//   both sides send (10 bits each at 9600 bit/s) plus the program's fixed
//   waits (40 ms after "S0PROG" and the first 100 ms after "S9FIN"; 20 ms
//   after "S0LECTURE"). Counters: seconds, bound_s, ratio (goal <= 1.03),
//   cpu_s (the program's CPU time over the exchange).
// - ConnectionScreenCpu: the program's CPU time over 10 s calling a set that
//   never answers (goal <= 0.1 s); MenuIdleCpu: over 10 s in an open
//   pull-down menu (goal < 0.02 s).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "bench_processes.h"

namespace {

using namespace kt3::bench;
namespace fs = std::filesystem;

constexpr double kByteSeconds = 10.0 / 9600.0;
constexpr std::size_t kRecords = 160;
constexpr std::size_t kProgramRecordBytes = 43;  // 42 characters and CR
constexpr std::size_t kSetRecordBytes = 44;      // 42 characters, CR and LF
constexpr std::size_t kSetAnswerBytes = 6;       // "S0OK" CR LF
constexpr std::size_t kProgramAnswerBytes = 5;   // "S0OK" CR

// "S0PROG" CR, the records, "S9FIN" CR; an answer to each of the 162.
constexpr double kProgrammingBound =
    (7 + kRecords * kProgramRecordBytes + 6 + (kRecords + 2) * kSetAnswerBytes) * kByteSeconds +
    0.040 + 0.100;
// "S0LECTURE" CR and its answer, the records and their answers, "S9" CR LF.
constexpr double kReadingBound =
    (10 + kSetAnswerBytes + kRecords * (kSetRecordBytes + kProgramAnswerBytes) + 4) * kByteSeconds +
    0.020;

constexpr int kQuietAfterExchangeMs = 1500;
constexpr int kMeasureMs = 10000;

// Starts the program on the set and leaves the introduction for the bar.
bool reachMenuBar(ProgramOnPty& program) {
    if (!program.readUntil("AIDE", 5000)) return false;
    program.readUntilQuiet(200);
    program.send(" ");
    if (!program.readUntil("Personnalisa.", 5000)) return false;
    program.readUntilQuiet(400);
    return true;
}

// Opens "EEPROM": the connection screen, then the pull-down once the set
// has answered.
bool connect(ProgramOnPty& program) {
    program.takeOutput();
    program.send("e");
    if (!program.readUntil("rification", 10000)) return false;
    program.readUntilQuiet(300);
    return true;
}

std::size_t countLines(const std::vector<std::string>& lines, bool (*which)(const std::string&)) {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), which));
}

// Runs one menu item of "EEPROM" to its end; false with the reason set.
bool timeExchange(benchmark::State& state, ProgramOnPty& program, const char* key, double bound) {
    program.takeOutput();
    const double cpuBefore = processCpuSeconds(program.pid());
    const auto start = BenchClock::now();
    program.send(key);
    const auto end = program.readUntilQuiet(kQuietAfterExchangeMs);
    const double cpu = processCpuSeconds(program.pid()) - cpuBefore;
    if (program.takeOutput().find("erreur") != std::string::npos) {
        state.SkipWithError("the exchange ended with an alert");
        return false;
    }
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    state.counters["seconds"] = seconds;
    state.counters["bound_s"] = bound;
    state.counters["ratio"] = seconds / bound;
    state.counters["cpu_s"] = cpu;
    return true;
}

void Programming(benchmark::State& state) {
    for (auto _ : state) {
        BenchFolder folder;
        SimProcess sim(folder.path(), {"--baud", "9600"});
        ProgramOnPty program(folder.path(), {"--com1", sim.pty()});
        if (!reachMenuBar(program) || !connect(program)) {
            state.SkipWithError("no EEPROM menu");
            return;
        }
        if (!timeExchange(state, program, "p", kProgrammingBound)) return;
        const auto lines = sim.receivedLines();
        if (countLines(lines, [](const std::string& l) { return l.starts_with("S1"); }) !=
                kRecords ||
            std::find(lines.begin(), lines.end(), "S9FIN") == lines.end())
            state.SkipWithError("the set did not get the 160 records and S9FIN");
    }
}
BENCHMARK(Programming)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void Reading(benchmark::State& state) {
    for (auto _ : state) {
        BenchFolder folder;
        fs::copy_file(folder.path() / "PROGDEF.KT3", folder.path() / "poste.KT3");
        SimProcess sim(folder.path(), {"--baud", "9600"});
        ProgramOnPty program(folder.path(), {"--com1", sim.pty()});
        if (!reachMenuBar(program) || !connect(program)) {
            state.SkipWithError("no EEPROM menu");
            return;
        }
        if (!timeExchange(state, program, "l", kReadingBound)) return;
        const auto lines = sim.receivedLines();
        if (countLines(lines, [](const std::string& l) { return l == "S0OK"; }) != kRecords)
            state.SkipWithError("the program did not take the 160 records");
    }
}
BENCHMARK(Reading)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The program's CPU time over kMeasureMs, its terminal read all along.
double cpuOver(ProgramOnPty& program) {
    const double before = processCpuSeconds(program.pid());
    program.readFor(kMeasureMs);
    return processCpuSeconds(program.pid()) - before;
}

void ConnectionScreenCpu(benchmark::State& state) {
    for (auto _ : state) {
        BenchFolder folder;
        SimProcess sim(folder.path(), {"--silent"});
        ProgramOnPty program(folder.path(), {"--com1", sim.pty()});
        if (!reachMenuBar(program)) {
            state.SkipWithError("no menu bar");
            return;
        }
        program.send("e");
        if (!program.readUntil("connexion", 5000)) {
            state.SkipWithError("no connection screen");
            return;
        }
        program.readFor(1500);  // the error tune and the 500 ms before the calls
        const std::size_t callsBefore = sim.receivedLines().size();
        const double cpu = cpuOver(program);
        state.counters["cpu_s"] = cpu;
        state.counters["goal_s"] = 0.1;
        state.counters["calls_per_s"] =
            static_cast<double>(sim.receivedLines().size() - callsBefore) / (kMeasureMs / 1000.0);
    }
}
BENCHMARK(ConnectionScreenCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

void MenuIdleCpu(benchmark::State& state) {
    for (auto _ : state) {
        BenchFolder folder;
        SimProcess sim(folder.path(), {});
        ProgramOnPty program(folder.path(), {"--com1", sim.pty()});
        if (!reachMenuBar(program)) {
            state.SkipWithError("no menu bar");
            return;
        }
        program.send("\r");  // "Personnalisa." opens its pull-down
        program.readUntilQuiet(500);
        state.counters["cpu_s"] = cpuOver(program);
        state.counters["goal_s"] = 0.02;
    }
}
BENCHMARK(MenuIdleCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
