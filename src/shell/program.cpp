/*
 * Sets up the program state with its help callback, and turns environment and parameters into a
 * CommandLine. Parsing is driven by one table of options, so a new valued option needs a field and
 * a row there.
 */
#include "shell/program.h"

#include <array>
#include <string_view>
#include <utility>

#include "files/help.h"
#include "platform/native_text.h"

namespace kt3 {

Program::Program(Terminal& terminal, Clock& clock, std::filesystem::path folder)
    : ui(terminal, clock), workDir(std::move(folder)) {
    // Captures this, so a Program must stay at its address once built. The folder is read at each
    // call, not fixed here.
    ui.helpTopic = [this](std::string_view keyword) { showHelpTopic(ui, workDir, keyword); };
}

namespace {

// The member pointer tells which CommandLine field the option fills, letting the same loops serve
// them all.
struct ValueOption {
    std::string_view flag;
    const char* variable;
    std::string CommandLine::*field;
};

constexpr std::array<ValueOption, 5> kValueOptions{{
    {"--com1", "KT3_COM1", &CommandLine::com1Device},
    {"--com2", "KT3_COM2", &CommandLine::com2Device},
    {"--drive-a", "KT3_DRIVE_A", &CommandLine::driveA},
    {"--drive-b", "KT3_DRIVE_B", &CommandLine::driveB},
    {"--printer", "KT3_PRINTER", &CommandLine::printer},
}};

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv,
                             std::string (*environment)(const char* name)) {
    CommandLine line;
    // The environment goes in first, so that parameters read later overwrite it.
    for (const ValueOption& option : kValueOptions)
        line.*option.field = environment(option.variable);
    // Only the first parameter counts; the loop below passes over the word, as it matches no flag.
    if (argc > 1 && std::string_view(argv[1]) == "memoire") line.memoryReport = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        for (const ValueOption& option : kValueOptions) {
            // A flag in last place has no value to take and leaves the field as it was. Otherwise
            // the increment consumes the value, so it is not read as an option itself.
            if (arg == option.flag && i + 1 < argc) {
                line.*option.field = argv[++i];
            } else if (arg.size() > option.flag.size() && arg.starts_with(option.flag) &&
                       arg[option.flag.size()] == '=') {
                // For "--com1=X" the flag has 6 characters, so the value starts at index 7.
                // "--com1=" alone gives an empty value, which replaces one from the environment.
                line.*option.field = std::string(arg.substr(option.flag.size() + 1));
            }
        }
    }
    return line;
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
    return parseCommandLine(argc, argv, environmentValue);
}

}  // namespace kt3
