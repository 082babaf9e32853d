/*
 * Compares two configuration files and gives the outcome three ways: the differing lines through
 * output.out, a one-line count through output.error, and the exit code. Equal configurations print
 * nothing and succeed.
 */
#include "cli/batch_commands.h"
#include "cli/command_files.h"
#include "cli/configuration_diff.h"
#include "cli/exit_codes.h"

namespace kt3 {

namespace {

std::string counted(std::size_t count, std::string_view singular, std::string_view plural) {
    // Zero takes the singular, as French does: 0 gives "0 réglage", 2 gives "2 réglages".
    return std::to_string(count) + " " + std::string(count > 1 ? plural : singular);
}

}  // namespace

int runDiffCommand(const DiffArgs& args, CommandOutput& output) {
    // Both files are read before either result is tested, so two unreadable files are both
    // reported in one run.
    const auto first = readConfiguration("diff", args.first, output);
    const auto second = readConfiguration("diff", args.second, output);
    if (!first || !second) return batch_exit::kFailure;
    const ConfigurationDifferences differences = compareConfigurations(*first, *second);
    if (differences.none()) return batch_exit::kSuccess;
    std::string text;
    for (const std::string& line : differences.settings) text += utf8Text(line) + "\n";
    for (const std::string& line : differences.bytes) text += line + "\n";
    output.out(text);
    output.error(
        "diff",
        args.first + " et " + args.second +
            " diffèrent : " + counted(differences.settings.size(), "réglage", "réglages") + ", " +
            counted(differences.bytes.size(), "octet hors réglages", "octets hors réglages"));
    return batch_exit::kFailure;
}

}  // namespace kt3
