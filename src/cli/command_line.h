#pragma once
// The command line of the batch commands, read against one table of
// commands and their options: `kt3prog COMMAND [OPERAND...] [OPTION...]`.
//
// Options as usual: `--output FILE`, `--output=FILE`, `-o FILE`, `-oFILE`,
// flags alone (`--json`), anywhere among the operands; `--` ends the
// options; a lone `-` is an operand. `--help` (or `-h`) after any command
// asks for its help. A command may have two words (`channels export`); the
// first word with --help lists its second words.
//
// Reading is a pure function of the arguments and the table: nothing is
// printed, nothing is run.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kt3 {

class CommandOutput;
struct ParsedArguments;

struct OptionSpec {
    std::string_view name;      // long form without its dashes: "output"
    char shortName = 0;         // 'o' for -o, 0 for none
    std::string_view argument;  // the value's name in the help ("FICHIER"); empty: a flag
    std::string_view help;      // UTF-8, one line
    // Whether a value is acceptable; nullptr takes any. A refused value is
    // a usage error that says `expected`.
    bool (*accepts)(std::string_view value) = nullptr;
    std::string_view expected = {};
};

// Runs a command whose arguments have been read; returns the exit code.
using CommandRunner = int (*)(const ParsedArguments& arguments, CommandOutput& output);

struct CommandSpec {
    std::string_view name;      // "show", "channels export"
    std::string_view operands;  // as the usage line names them: "A.KT3 B.KT3"
    std::size_t minOperands = 0;
    std::size_t maxOperands = 0;
    std::span<const OptionSpec> options;
    std::string_view summary;  // one line for the list of commands
    std::string_view details;  // the rest of its --help, lines ended by "\n"
    CommandRunner run = nullptr;
};

struct ParsedArguments {
    const CommandSpec* command = nullptr;
    std::vector<std::string> operands;
    // The options given, in order, by their long name; a flag holds "".
    std::vector<std::pair<std::string_view, std::string>> options;

    bool has(std::string_view name) const;
    // The value given last for the option.
    std::optional<std::string> value(std::string_view name) const;
};

enum class ParseOutcome {
    notACommand,  // the first argument names no command: the full-screen program runs
    run,          // arguments.command with its operands and options
    commandHelp,  // arguments.command's --help
    groupHelp,    // the first word of two-word commands with --help: `group`
    generalHelp,  // kt3prog --help
    version,      // kt3prog --version
    usageError,   // `message` says what is wrong; arguments.command when one was named
};

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::notACommand;
    ParsedArguments arguments;
    std::string group;
    std::string message;  // UTF-8, for usageError
};

// `args` are the arguments after the program's name.
ParseResult parseArguments(std::span<const std::string> args,
                           std::span<const CommandSpec> commands);

// "Usage : kt3prog show FICHIER.KT3 [--json]"
std::string usageLine(const CommandSpec& command);
// The usage line, the details and the options, one per line.
std::string commandHelp(const CommandSpec& command);
// The commands whose first word is `group`.
std::string groupHelp(std::span<const CommandSpec> commands, std::string_view group);
// Every command with its operands and summary, one per line.
std::string commandList(std::span<const CommandSpec> commands);

}  // namespace kt3
