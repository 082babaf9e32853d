#pragma once
// `kt3prog COMMAND ...`: the batch side of the program. A first argument
// that names a command (or --help, --version) runs it without a terminal
// and without the program's data files; any other command line starts the
// full-screen program as it always did ("memoire" and its options
// included).
#include <span>
#include <string>

#include "cli/command_line.h"
#include "cli/command_output.h"

namespace kt3 {

// Every command with its options, in the order --help lists them.
std::span<const CommandSpec> batchCommands();

// `args` are the arguments after the program's name.
bool isBatchCommandLine(std::span<const std::string> args);

// Reads the command line and runs the command; returns the exit code
// (exit_codes.h). A result that could not be written out counts as a
// failure.
int runBatchCommandLine(std::span<const std::string> args, CommandOutput& output);

}  // namespace kt3
