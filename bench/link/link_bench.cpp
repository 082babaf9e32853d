// The radio link against the simulated set at 9600 bit/s, kt3prog and
// kt3sim each a real process on its pseudo-terminal:
// - Programming, Reading: from the menu key to the program's last screen
//   output, against the bound of the exchange: the wire time of every byte
//   both sides send (10 bits each at 9600 bit/s) plus the program's fixed
//   waits (40 ms after "S0PROG" and the first 100 ms after "S9FIN"; 20 ms
//   after "S0LECTURE"). Counters: seconds, bound_s, ratio (goal <= 1.03),
//   cpu_s (the program's CPU time over the exchange).
// - ProgrammingOnAdapter, ReadingOnAdapter: the same exchanges run by the
//   link itself in this process, on a termios device to the simulated set,
//   once with the kernel's driver and once with a driver that overcounts its
//   output queue as cdc-acm adapters do (1280 bytes for a 43-byte record):
//   the line must not be held for what the driver says it holds. From the
//   exchange's first line to its end; same bounds and goal.
// - ConnectionScreenCpu: the program's CPU time over 10 s calling a set that
//   never answers (goal <= 0.1 s); MenuIdleCpu: over 10 s in an open
//   pull-down menu (goal < 0.02 s).
#include <poll.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "../../tests/unit/link/adapter_drivers.h"
#include "bench_processes.h"
#include "link/radio_link.h"
#include "link/serial_port.h"
#include "model/eeprom_image.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "platform/serial_device.h"
#include "platform/terminal.h"
#include "ui/ui.h"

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

// A terminal nobody sits at: nothing shown, no key ever.
class NobodyAtTheKeyboard final : public kt3::Terminal {
  public:
    void present(const kt3::CellGrid&, int, int, std::uint16_t) override {}
    bool keyReady(int timeoutMs) override {
        ::poll(nullptr, 0, std::max(timeoutMs, 0));
        return false;
    }
    int takeKey() override { return kt3::kNoKey; }
    void bell() override {}
    void sound(int) override {}
    bool monochrome() const override { return false; }
    void restore() override {}
};

enum Driver { kKernelDriver, kOvercountingDriver };

// The link of the program, in this process, on the set's pseudo-terminal.
struct LinkOnAdapter {
    LinkOnAdapter(const std::string& pty, Driver driver) {
        kt3::initSerial(state.serialPort, 0);
        state.serialPort.devicePaths = {pty, ""};
        std::shared_ptr<kt3::SerialDriver> calls;
        if (driver == kOvercountingDriver)
            calls = std::make_shared<kt3::test::OvercountingDriver>();
        state.serialPort.device = std::make_unique<kt3::TermiosSerialDevice>(calls);
        for (std::size_t i = 0; i < kt3::kImageSize; ++i)
            image.bytes()[i] = static_cast<std::uint8_t>(i * 13 + 1);
    }
    ~LinkOnAdapter() { kt3::closePort(state.serialPort); }

    kt3::SystemClock clock;
    NobodyAtTheKeyboard terminal;
    kt3::Ui ui{terminal, clock};
    kt3::EepromImage image;
    kt3::Settings settings;
    kt3::LinkState state;
    kt3::RadioLink link{ui, image, settings, state, 0};
};

template <typename Exchange>
void timeInProcess(benchmark::State& state, double bound, Exchange exchange) {
    const double cpuBefore = processCpuSeconds(::getpid());
    const auto start = BenchClock::now();
    const bool ok = exchange();
    const double seconds = std::chrono::duration<double>(BenchClock::now() - start).count();
    if (!ok) {
        state.SkipWithError("the exchange did not complete");
        return;
    }
    state.SetIterationTime(seconds);
    state.counters["seconds"] = seconds;
    state.counters["bound_s"] = bound;
    state.counters["ratio"] = seconds / bound;
    state.counters["cpu_s"] = processCpuSeconds(::getpid()) - cpuBefore;
}

void ProgrammingOnAdapter(benchmark::State& state) {
    const auto driver = static_cast<Driver>(state.range(0));
    state.SetLabel(driver == kOvercountingDriver ? "overcounting queue" : "kernel driver");
    for (auto _ : state) {
        BenchFolder folder;
        SimProcess sim(folder.path(), {"--baud", "9600"});
        LinkOnAdapter adapter(sim.pty(), driver);
        timeInProcess(state, kProgrammingBound, [&] {
            return kt3::programSet(adapter.link) == kt3::ProgramOutcome::completed;
        });
        const auto lines = sim.receivedLines();
        if (countLines(lines, [](const std::string& l) { return l.starts_with("S1"); }) != kRecords)
            state.SkipWithError("the set did not get the 160 records");
    }
}
BENCHMARK(ProgrammingOnAdapter)
    ->Arg(kKernelDriver)
    ->Arg(kOvercountingDriver)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void ReadingOnAdapter(benchmark::State& state) {
    const auto driver = static_cast<Driver>(state.range(0));
    state.SetLabel(driver == kOvercountingDriver ? "overcounting queue" : "kernel driver");
    for (auto _ : state) {
        BenchFolder folder;
        fs::copy_file(folder.path() / "PROGDEF.KT3", folder.path() / "poste.KT3");
        SimProcess sim(folder.path(), {"--baud", "9600"});
        LinkOnAdapter adapter(sim.pty(), driver);
        timeInProcess(state, kReadingBound, [&] {
            return kt3::readSet(adapter.link, adapter.image) == kt3::ReadOutcome::completed;
        });
    }
}
BENCHMARK(ReadingOnAdapter)
    ->Arg(kKernelDriver)
    ->Arg(kOvercountingDriver)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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
