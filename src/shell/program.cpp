#include "shell/program.h"

#include <string_view>
#include <utility>

namespace kt3 {

Program::Program(Terminal& terminal, Clock& clock, std::filesystem::path folder)
    : ui(terminal, clock), workDir(std::move(folder)) {}

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    if (argc > 1 && std::string_view(argv[1]) == "memoire") line.memoryReport = true;
    return line;
}

}  // namespace kt3
