// The random soak: key presses from a seeded stream through every menu of
// the whole program on the headless terminal, the start-up, the menu bar
// and the exit as the program runs them, with data/PROGDEF.KT3 and
// data/aide.hlp. The drives A:, B: and C: are folders of the run, which is
// made the root of the file system while it lasts; the serial ports lead
// to a fake set, a set that never answers or no device. Nothing may end the program but
// "Sortie" (it is then started again and the count goes on), no exception
// may come out of it, and its memory must not grow after the warm-up.
//
//   soak_keys [--presses 10000] [--seed N] [--allowance-kb 256] [--verbose 1]
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "confined_root.h"
#include "key_stream.h"
#include "memory_probe.h"
#include "menu_coverage.h"
#include "platform/headless_terminal.h"
#include "platform/program_exit.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "soak_keyboard.h"
#include "soak_options.h"
#include "soak_port.h"
#include "watchdog.h"

namespace {

using namespace kt3;
using namespace kt3::soak;
namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

constexpr std::chrono::seconds kStallLimit{60};

// Inside the run's root.
constexpr const char* kWorkFolder = "/C";
constexpr const char* kDriveA = "/A";
constexpr const char* kDriveB = "/B";
constexpr const char* kPrinterFile = "/LPT1.TXT";

// The devices standing for COM1 and COM2, a layout for each program in
// turn: the "EEPROM" menu meets a set, a missing port and a set that never
// answers without waiting for the keys to change the port.
const std::array<std::array<std::string, 2>, 3> kPortLayouts{{
    {kSetPort, kMissingPort},
    {kMissingPort, kSetPort},
    {kSilentPort, kSetPort},
}};

struct Options {
    std::uint64_t presses = 10000;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::uint64_t allowanceKb = 256;
    std::uint64_t verbose = 0;
};

fs::path prepareFolder() {
    const fs::path folder =
        fs::temp_directory_path() / ("kt3-soak-keys-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    for (const char* drive : {"A", "B", "C"}) fs::create_directories(folder / drive);
    for (const char* file : {"PROGDEF.KT3", "aide.hlp"})
        fs::copy_file(fs::path(KT3_SOURCE_DIR) / "data" / file, folder / "C" / file);
    return folder;
}

// What the run left in its folder: the files the dialogs saved (the data
// files aside), and how much of the report was printed.
std::string filesLeft(const fs::path& folder) {
    std::size_t configurations = 0;
    std::size_t others = 0;
    std::uintmax_t printed = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const fs::path relative = fs::relative(e.path(), folder);
        if (relative == "LPT1.TXT")
            printed = e.file_size();
        else if (relative == "C/PROGDEF.KT3" || relative == "C/aide.hlp")
            continue;
        else if (relative.extension() == ".KT3")
            ++configurations;
        else
            ++others;
    }
    return std::to_string(configurations) + " configurations and " + std::to_string(others) +
           " other files saved, " + kilobytes(printed) + " of reports printed";
}

bool isSortieKey(int key) {
    // The bar's first letter, or Enter on its current item.
    return key == 's' || key == 'S' || key == keys::Enter;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

struct Outcome {
    std::uint64_t restarts = 0;
    std::optional<std::string> failure;
};

// Programs one after the other until the presses run out or one fails.
Outcome runPrograms(SoakKeyboard& keyboard, VirtualClock& clock, PortOpenings& openings) {
    Outcome outcome;
    for (;;) {
        Program program(keyboard, clock, kWorkFolder);
        program.link.serialPort.devicePaths = kPortLayouts[outcome.restarts % kPortLayouts.size()];
        program.link.serialPort.device = std::make_unique<SoakPort>(clock, openings);
        program.drives.folderA = kDriveA;
        program.drives.folderB = kDriveB;
        program.printerName = kPrinterFile;
        try {
            runStartup(program);
        } catch (const PressesDone&) {
            exitHook(program);
            return outcome;
        } catch (const ProgramExit& stop) {
            exitHook(program);
            outcome.failure = "the program ended with exit code " + std::to_string(stop.code) +
                              (stop.message.empty() ? "" : ": " + stop.message);
            return outcome;
        } catch (const std::exception& e) {
            exitHook(program);
            outcome.failure = std::string("exception: ") + e.what();
            return outcome;
        }
        exitHook(program);
        if (const int code = finishProgram(program); code != 0) {
            outcome.failure = "the program ended with exit code " + std::to_string(code);
            return outcome;
        }
        // Only "Sortie" ends the menu bar.
        if (!isSortieKey(keyboard.lastKey())) {
            outcome.failure = "the program ended after " + keyName(keyboard.lastKey());
            return outcome;
        }
        ++outcome.restarts;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const NumberOption table[] = {
        {"--presses", &options.presses},
        {"--seed", &options.seed, &options.seedGiven},
        {"--allowance-kb", &options.allowanceKb},
        {"--verbose", &options.verbose},
    };
    if (auto error = parseNumberOptions(argc, argv, table)) {
        std::cerr << "soak_keys: " << *error
                  << "\nusage: soak_keys [--presses N] [--seed N] [--allowance-kb N] "
                     "[--verbose 1]\n";
        return 2;
    }
    if (!options.seedGiven) options.seed = std::random_device{}();
    if (options.presses == 0) options.presses = 1;

    const fs::path folder = prepareFolder();
    MemoryWatch memory("press", options.presses, std::max<std::uint64_t>(options.presses / 10, 1),
                       options.allowanceKb * 1024);
    std::set<std::string> statusLines;
    MenuCoverage coverage;
    PortOpenings openings;
    Outcome outcome;
    std::string failureScreen;
    std::string failureKeys;
    std::uint64_t taken = 0;
    const auto start = Steady::now();
    try {
        ConfinedRoot root(folder);
        std::cout << "soak keys: seed " << options.seed << ", " << options.presses
                  << " random presses through the whole program; drives A:, B:, C: in "
                  << folder.string() << ", the root of the file system for the run (" << root.how()
                  << ")\n"
                  << std::flush;
        Watchdog watchdog(kStallLimit, "keys, seed " + std::to_string(options.seed), "press");
        VirtualClock clock;
        KeyStream stream(static_cast<std::uint32_t>(options.seed));
        const SoakKeyboard* shown = nullptr;
        SoakKeyboard keyboard(clock, stream, options.presses, [&](std::uint64_t n, int) {
            memory.at(n);
            watchdog.progress(n);
            statusLines.insert(trimmed(shown->screen().rowText(kScreenRows)));
            coverage.look(shown->screen());
        });
        shown = &keyboard;
        outcome = runPrograms(keyboard, clock, openings);
        taken = keyboard.taken();
        if (outcome.failure) {
            failureScreen = keyboard.screen().screenText();
            failureKeys = keyboard.recentKeys();
        }
    } catch (const std::runtime_error& e) {
        std::cerr << "soak_keys: " << e.what() << "\n";
        fs::remove_all(folder);
        return 2;
    }
    const double seconds = std::chrono::duration<double>(Steady::now() - start).count();

    if (outcome.failure) {
        std::cout << "FAILED at press " << taken << " (seed " << options.seed
                  << "): " << *outcome.failure << "\nlast keys: " << failureKeys << "\nscreen:\n"
                  << failureScreen << "the run's folder is kept: " << folder.string() << "\n";
        return 1;
    }
    const std::string left = filesLeft(folder);
    fs::remove_all(folder);

    std::cout << taken << " presses, " << outcome.restarts << " restarts after \"Sortie\", "
              << coverage.shown() << " of the program's " << coverage.total() << " menus shown, "
              << statusLines.size() << " different status lines, " << seconds << " s\n"
              << "the run's drives: " << left << "; the serial port opened " << openings.set
              << " times on the set, " << openings.silent << " on a silent set, "
              << openings.missing << " on no device\n";
    if (options.verbose != 0) {
        for (const std::string& line : statusLines) std::cout << "  status | " << line << "\n";
        for (const std::string& item : coverage.notShown())
            std::cout << "  menu not shown | " << item << "\n";
    }
    memory.report(std::cout);
    bool ok = true;
    for (const std::string& grown : memory.excess()) {
        std::cout << "FAILED: " << grown << " after the warm-up\n";
        ok = false;
    }
    std::cout << (ok ? "soak keys: passed\n" : "soak keys: FAILED\n");
    return ok ? 0 : 1;
}
