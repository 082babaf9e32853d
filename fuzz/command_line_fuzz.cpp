// A command line of the batch commands, whatever the arguments (the bytes
// cut at each NUL): it is read, never run, into one of the outcomes the
// program knows, each with what it needs (a command run gets an operand
// count it takes and only its own options, with values they accept) and an
// exit code of 0, 1 or 2.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/batch_program.h"
#include "cli/exit_codes.h"
#include "fuzz_support.h"

namespace {

using kt3::ParseOutcome;
using kt3::fuzz::check;

// Pairs an outcome with the exit code it leads to. ParseOutcome::run has no row, since its code
// comes from the command itself.
struct OutcomeExit {
    ParseOutcome outcome;
    int exitCode;
};
// What the program answers without running a command.
constexpr std::array kOutcomeExits{
    OutcomeExit{ParseOutcome::notACommand, kt3::batch_exit::kSuccess},
    OutcomeExit{ParseOutcome::commandHelp, kt3::batch_exit::kSuccess},
    OutcomeExit{ParseOutcome::groupHelp, kt3::batch_exit::kSuccess},
    OutcomeExit{ParseOutcome::generalHelp, kt3::batch_exit::kSuccess},
    OutcomeExit{ParseOutcome::version, kt3::batch_exit::kSuccess},
    OutcomeExit{ParseOutcome::usageError, kt3::batch_exit::kUsage},
};

// Compares addresses, not contents: a copy of a table entry does not count, so the span must view
// the very entries the parser was given.
bool inTable(const kt3::CommandSpec* command, std::span<const kt3::CommandSpec> commands) {
    return std::any_of(commands.begin(), commands.end(),
                       [command](const kt3::CommandSpec& c) { return &c == command; });
}

// Needs arguments.command to be non-null, which the caller checks first. The runner is only
// compared with null here, so no command has any effect.
void checkRun(const kt3::ParsedArguments& arguments) {
    const kt3::CommandSpec& command = *arguments.command;
    check(command.run != nullptr, "a command to run without its runner");
    check(arguments.operands.size() >= command.minOperands &&
              arguments.operands.size() <= command.maxOperands,
          "a command run with an operand count it does not take");
    // Each option given is looked up by name among the command's own, then its value is held
    // against what that option declares.
    for (const auto& [name, value] : arguments.options) {
        const auto known =
            std::find_if(command.options.begin(), command.options.end(),
                         [name = name](const kt3::OptionSpec& o) { return o.name == name; });
        // Has to precede the lines below, which dereference known.
        check(known != command.options.end(), "a command run with another command's option");
        // An empty argument marks a flag, so a flag that arrives with the value "x" fails here.
        check(!known->argument.empty() || value.empty(), "a flag given a value");
        // Flags pass at once, as does an option without an accepts function; otherwise accepts
        // must approve the value.
        check(known->argument.empty() || known->accepts == nullptr || known->accepts(value),
              "an option run with a value it refuses");
        // The lookup by name has to agree with the list being walked.
        check(arguments.has(name), "an option given and not found");
    }
    check(!kt3::usageLine(command).empty(), "a command without a usage line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kt3::fuzz::Input input(data, size);
    // Empty arguments in the middle are kept, but a final NUL adds none: "a", NUL, NUL, "b" gives
    // "a", "" and "b", while "a", NUL gives just "a".
    std::vector<std::string> args;
    while (!input.empty()) args.emplace_back(input.upTo('\0'));

    const auto commands = kt3::batchCommands();
    const kt3::ParseResult result = kt3::parseArguments(args, commands);
    // Two separate functions judge the same arguments, and they must agree on whether these are a
    // batch command at all.
    check(kt3::isBatchCommandLine(args) == (result.outcome != ParseOutcome::notACommand),
          "a command line read two ways");
    // Null passes here, as not every outcome needs a command; the cases below insist on one where
    // it is used.
    check(result.arguments.command == nullptr || inTable(result.arguments.command, commands),
          "a command outside the table");

    switch (result.outcome) {
        case ParseOutcome::run:
            check(result.arguments.command != nullptr, "a run without a command");
            // Returns straight after this, because the exit code lookup below would find no row
            // for a run.
            checkRun(result.arguments);
            return 0;  // the command's own code, 0, 1 or 2, once it runs
        case ParseOutcome::commandHelp:
            check(result.arguments.command != nullptr, "a command's help without a command");
            check(!kt3::commandHelp(*result.arguments.command).empty(), "an empty command help");
            break;
        case ParseOutcome::groupHelp:
            check(!result.group.empty(), "a group's help without a group");
            check(!kt3::groupHelp(commands, result.group).empty(), "an empty group help");
            break;
        case ParseOutcome::usageError:
            check(!result.message.empty(), "a usage error without a message");
            break;
        case ParseOutcome::notACommand:
        case ParseOutcome::generalHelp:
        case ParseOutcome::version:
            break;
        // Catches a value outside the cases above; check aborts, so the lookup is not reached.
        default:
            check(false, "an outcome the program does not know");
    }
    const auto known =
        std::find_if(kOutcomeExits.begin(), kOutcomeExits.end(),
                     [&result](const OutcomeExit& o) { return o.outcome == result.outcome; });
    // Ensures known points at a row before its exit code is read.
    check(known != kOutcomeExits.end(), "an outcome without its exit code");
    check(
        known->exitCode >= kt3::batch_exit::kSuccess && known->exitCode <= kt3::batch_exit::kUsage,
        "an exit code other than 0, 1 or 2");
    return 0;
}
