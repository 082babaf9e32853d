// The link's soak: programming, verification and reading against kt3sim,
// cycle after cycle, through the program's own link code as the "EEPROM"
// menu runs it (the connection screen, then its three items), on a screen
// nobody watches. Each cycle sends an image of its own and must end
// without an alert, the verification must find the set right and the
// reading must bring back exactly the image sent. The process's memory is
// sampled along the way and must not grow after the warm-up.
//
// The program's drain waits out the wire time of each line at 9600 bit/s
// even on a pseudo-terminal, 10 s a cycle; the run leaves that wait out
// unless asked for it (--wire-time 1: 500 cycles take an hour and a half).
//
//   soak_link [--cycles 500] [--seed N] [--allowance-kb 256] [--wire-time 1]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "files/config_file.h"
#include "files/default_image.h"
#include "link/consistency_checks.h"
#include "link/radio_link.h"
#include "link/serial_port.h"
#include "memory_probe.h"
#include "model/image_codec.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/serial_device.h"
#include "sim_process.h"
#include "soak_options.h"
#include "ui/keyboard.h"
#include "ui/ui.h"
#include "watchdog.h"

namespace {

using namespace kt3;
using namespace kt3::soak;
namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

// Where the menu's windows open: the connection screen beside the bar's
// "EEPROM", the items' windows under its pull-down.
constexpr int kItemColumn = 30;
constexpr int kBarRow = 1;
constexpr int kProgrammingRow = 3;
constexpr int kReadingRow = 4;
constexpr int kVerificationRow = 5;
constexpr std::size_t kAccessCodeDigits = 8;
constexpr std::uint64_t kWarmUpCycles = 10;
constexpr std::chrono::seconds kStallLimit{60};

// Nobody sits at this screen: no key is ever waiting. An alert, which waits
// for one, is read off the screen (the interior of its window is the
// viewport while it waits) and answered with Enter.
class UnwatchedScreen final : public Terminal {
  public:
    void watch(const Ui& ui) { ui_ = &ui; }
    // The first alert since the last call.
    std::optional<std::string> takeAlert() { return std::exchange(alert_, std::nullopt); }

    void present(const CellGrid&, int, int, std::uint16_t) override {}
    bool keyReady(int timeoutMs) override { return timeoutMs < 0; }
    int takeKey() override {
        if (!alert_) alert_ = viewportText();
        return key::Enter;
    }
    void bell() override {}
    void sound(int) override {}
    bool monochrome() const override { return false; }
    void restore() override {}

  private:
    std::string viewportText() const {
        if (ui_ == nullptr) return "(no screen)";
        const Viewport& v = ui_->viewport;
        std::string text;
        for (int row = v.top; row <= v.bottom; ++row) {
            std::string line;
            for (int column = v.left; column <= v.right; ++column)
                line.push_back(static_cast<char>(
                    ui_->cells[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)]
                        .ch));
            const auto first = line.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            line = line.substr(first, line.find_last_not_of(' ') - first + 1);
            text += (text.empty() ? "" : " / ") + cp437ToUtf8(line);
        }
        return text;
    }

    const Ui* ui_ = nullptr;
    std::optional<std::string> alert_;
};

// The program's own serial device, but for the wire time of 9600 bit/s that
// its drain waits out after each line: 8 s a programming, most of a cycle,
// spent asleep. On a pseudo-terminal the bytes are on the other side as soon
// as they are written.
class LineWithoutWireTime final : public SerialDevice {
  public:
    SerialFault open(const std::string& path, const SerialLineSettings& line) override {
        return device_.open(path, line);
    }
    void close() override { device_.close(); }
    bool isOpen() const override { return device_.isOpen(); }
    int lastError() const override { return device_.lastError(); }
    SerialFault readAvailable(std::vector<std::uint8_t>& bytes) override {
        return device_.readAvailable(bytes);
    }
    SerialFault write(std::span<const std::uint8_t> bytes) override { return device_.write(bytes); }
    SerialFault drain() override { return SerialFault::none; }
    SerialFault setRts(bool on) override { return device_.setRts(on); }
    SerialFault setDtr(bool on) override { return device_.setDtr(on); }
    bool hasModemLines() const override { return device_.hasModemLines(); }
    Wake wait(Terminal* keyboard, int timeoutMs) override {
        return device_.wait(keyboard, timeoutMs);
    }

  private:
    TermiosSerialDevice device_;
};

struct Options {
    std::uint64_t cycles = 500;
    std::uint64_t wireTime = 0;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::uint64_t allowanceKb = 256;
};

// The link of the program with the state the "EEPROM" menu gives it, on
// the set's pseudo-terminal.
struct LinkRun {
    LinkRun(const std::string& pty, bool wireTime) {
        initSerial(state.serialPort, 0);
        state.serialPort.devicePaths = {pty, ""};
        if (wireTime)
            state.serialPort.device = std::make_unique<TermiosSerialDevice>();
        else
            state.serialPort.device = std::make_unique<LineWithoutWireTime>();
        state.consistencyChecks = [this] { return checkConfiguration(ui, settings); };
        state.configurationRead = [this] { configurationRead = true; };
        screen.watch(ui);
    }
    ~LinkRun() { closePort(state.serialPort); }
    LinkRun(const LinkRun&) = delete;
    LinkRun& operator=(const LinkRun&) = delete;

    UnwatchedScreen screen;
    UnattendedClock clock;
    Ui ui{screen, clock};
    EepromImage image;
    Settings settings;
    LinkState state;
    RadioLink link{ui, image, settings, state, 0};
    bool configurationRead = false;
};

// The bytes no setting covers keep whatever the image held: a fresh image
// of random bytes each cycle, under the default configuration's settings
// (so that the consistency checks pass) with an access code of its own.
void newCycleImage(LinkRun& run, const Settings& base, std::mt19937& random) {
    for (std::uint8_t& b : run.image.bytes()) b = static_cast<std::uint8_t>(random());
    run.settings = base;
    run.settings.accessCode.clear();
    for (std::size_t i = 0; i < kAccessCodeDigits; ++i)
        run.settings.accessCode.push_back(static_cast<char>('0' + random() % 10));
}

std::size_t bytesNotCoveredBySettings(const Settings& settings) {
    EepromImage zeros;
    EepromImage ones;
    ones.fill(0xFF);
    encodeImage(settings, zeros);
    encodeImage(settings, ones);
    std::size_t n = 0;
    for (std::size_t i = 0; i < kImageSize; ++i) n += zeros.bytes()[i] != ones.bytes()[i];
    return n;
}

// One cycle; the reason when it failed.
std::optional<std::string> cycle(LinkRun& run, const Settings& base, std::mt19937& random) {
    const auto alerted = [&run](const char* step) -> std::optional<std::string> {
        if (auto alert = run.screen.takeAlert())
            return std::string(step) + ": the program showed \"" + *alert + "\"";
        return std::nullopt;
    };
    newCycleImage(run, base, random);

    run.state.linkConnected = false;
    connectSet(run.link, kItemColumn, kBarRow);
    if (auto why = alerted("connection")) return why;
    if (!run.state.linkConnected) return "connection: the set did not answer";

    programmingScreen(run.link, kItemColumn, kProgrammingRow);
    if (auto why = alerted("programming")) return why;
    if (run.state.recordsDone != kImageRecords)
        return "programming: " + std::to_string(run.state.recordsDone) + " records sent";
    const EepromImage programmed = run.image;

    // As the menu's "Vérification": the image encoded from the settings,
    // then compared with the set.
    encodeImage(run.settings, run.image);
    verifySet(run.link, kItemColumn, kVerificationRow);
    if (auto why = alerted("verification")) return why;
    if (run.state.setMatchesImage != true) return "verification: the set was not found right";

    run.image.fill(0);
    run.configurationRead = false;
    readingScreen(run.link, kItemColumn, kReadingRow);
    if (auto why = alerted("reading")) return why;
    if (!run.configurationRead) return "reading: it did not complete";
    if (run.image != programmed) {
        std::size_t first = 0;
        while (run.image.bytes()[first] == programmed.bytes()[first]) ++first;
        return "reading: the image read differs from the one programmed, first at address " +
               std::to_string(kImageFirstAddress + first);
    }
    return std::nullopt;
}

struct TempFolder {
    TempFolder()
        : path(fs::temp_directory_path() / ("kt3-soak-link-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const NumberOption table[] = {
        {"--cycles", &options.cycles},
        {"--seed", &options.seed, &options.seedGiven},
        {"--allowance-kb", &options.allowanceKb},
        {"--wire-time", &options.wireTime},
    };
    if (auto error = parseNumberOptions(argc, argv, table)) {
        std::cerr
            << "soak_link: " << *error
            << "\nusage: soak_link [--cycles N] [--seed N] [--allowance-kb N] [--wire-time 1]\n";
        return 2;
    }
    if (!options.seedGiven) options.seed = std::random_device{}();
    if (options.cycles == 0) options.cycles = 1;

    TempFolder folder;
    EepromImage baseImage;
    Settings base;
    if (loadDefaultImage(fs::path(KT3_SOURCE_DIR) / "data", baseImage, base).status !=
        DefaultImageStatus::loaded) {
        std::cerr << "soak_link: cannot read data/PROGDEF.KT3\n";
        return 2;
    }

    std::cout << "soak link: " << options.cycles
              << " cycles of connection, programming, verification and reading against kt3sim ("
              << (options.wireTime != 0 ? "the program waiting out the wire time of 9600 bit/s"
                                        : "no wire time")
              << "), seed " << options.seed << "; " << bytesNotCoveredBySettings(base)
              << " bytes that no setting covers are random in each cycle's image\n"
              << std::flush;

    SimProcess sim(fs::path(KT3_BUILD_DIR) / "kt3sim", folder.path / "poste.KT3");
    std::mt19937 random(static_cast<std::uint32_t>(options.seed));
    MemoryWatch memory("cycle", options.cycles, std::min(kWarmUpCycles, options.cycles),
                       options.allowanceKb * 1024);
    std::vector<std::pair<std::uint64_t, SimProcess::Resident>> simResident;
    Watchdog watchdog(kStallLimit, "link, seed " + std::to_string(options.seed), "cycle");

    const auto start = Steady::now();
    EepromImage lastProgrammed;
    {
        LinkRun run(sim.pty(), options.wireTime != 0);
        for (std::uint64_t c = 1; c <= options.cycles; ++c) {
            if (auto why = cycle(run, base, random)) {
                std::cout << "FAILED at cycle " << c << " (seed " << options.seed << "): " << *why
                          << '\n';
                return 1;
            }
            lastProgrammed = run.image;
            memory.at(c);
            if (!memory.samples().empty() && memory.samples().back().at == c)
                simResident.emplace_back(c, sim.resident());
            watchdog.progress(c);
        }
    }
    const double seconds = std::chrono::duration<double>(Steady::now() - start).count();

    const int simExit = sim.stop();
    EepromImage saved;
    Settings savedSettings;
    const bool savedRight =
        loadConfigFile((folder.path / "poste.KT3").string(), saved, savedSettings).ok() &&
        saved == lastProgrammed;

    std::cout << options.cycles << " cycles passed in " << seconds << " s ("
              << seconds * 1000 / static_cast<double>(options.cycles) << " ms a cycle)\n";
    memory.report(std::cout);
    std::cout << "kt3sim's resident size (anonymous part):";
    for (const auto& [c, r] : simResident)
        std::cout << (c == 1 ? " cycle " : ", ") << c << ": " << kilobytes(r.bytes) << " ("
                  << kilobytes(r.anonymousBytes) << ")";
    std::cout << "\n";

    bool ok = true;
    // The set's process is judged as the program's is, after the same
    // warm-up; in a sanitizer build it is sanitized too.
    const auto simWarm = std::find_if(simResident.begin(), simResident.end(), [&](const auto& s) {
        return s.first == std::min(kWarmUpCycles, options.cycles);
    });
    if (!MemoryProbe::sanitized() && simWarm != simResident.end() &&
        simResident.back().second.anonymousBytes >
            simWarm->second.anonymousBytes + options.allowanceKb * 1024) {
        std::cout << "FAILED: kt3sim's anonymous resident size grew by "
                  << kilobytes(simResident.back().second.anonymousBytes -
                               simWarm->second.anonymousBytes)
                  << " after the warm-up\n";
        ok = false;
    }
    for (const std::string& grown : memory.excess()) {
        std::cout << "FAILED: " << grown << " after the warm-up\n";
        ok = false;
    }
    if (simExit != 0) {
        std::cout << "FAILED: kt3sim ended with " << simExit << "\n";
        ok = false;
    }
    if (!savedRight) {
        std::cout << "FAILED: kt3sim's saved EEPROM is not the last image programmed\n";
        ok = false;
    }
    std::cout << (ok ? "soak link: passed\n" : "soak link: FAILED\n");
    return ok ? 0 : 1;
}
