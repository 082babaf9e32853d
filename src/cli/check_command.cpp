/*
 * Checks a configuration against the consistency rules and prints those that fail, either the
 * first one or, with args.all, the whole list. The rule texts go to the output and a one-line
 * verdict to the errors, and the exit code is a success only when nothing fails.
 */
#include <string>
#include <vector>

#include "cli/batch_commands.h"
#include "cli/command_files.h"
#include "cli/configuration_checks.h"
#include "cli/exit_codes.h"

namespace kt3 {

namespace {

// Strips the spaces at both ends, so that the indent failingRuleText adds is the only one.
std::string withoutBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

std::string failingRuleText(const ConsistencyRule& rule) {
    // For rule 7 the lead takes 11 bytes but 10 columns, so the second line is indented by 10
    // spaces.
    const std::string lead = "règle " + std::to_string(rule.number) + " : ";
    // The second line starts under the first line's text.
    const std::size_t leadColumns = lead.size() - 1;  // "è" is two bytes, one column
    return lead + utf8Text(withoutBlanks(rule.first)) + "\n" + std::string(leadColumns, ' ') +
           utf8Text(withoutBlanks(rule.second)) + "\n";
}

int runCheckCommand(const CheckArgs& args, CommandOutput& output) {
    const auto configuration = readConfiguration("check", args.file, output);
    if (!configuration) return batch_exit::kFailure;
    std::vector<const ConsistencyRule*> failing;
    if (args.all) {
        failing = failingRules(configuration->settings);
    } else if (const ConsistencyRule* first = firstFailingRule(configuration->settings)) {
        failing.push_back(first);
    }
    if (failing.empty()) {
        output.out(args.file + " : la configuration peut être programmée\n");
        return batch_exit::kSuccess;
    }
    for (const ConsistencyRule* rule : failing) output.out(failingRuleText(*rule));
    // With args.all the verdict gives a count, as in "3 règles non respectées"; otherwise it names
    // the rule. The list is not empty here, so front() is valid.
    const std::string count =
        args.all ? std::to_string(failing.size()) + (failing.size() > 1 ? " règles" : " règle") +
                       " non respectée" + (failing.size() > 1 ? "s" : "")
                 : "règle " + std::to_string(failing.front()->number) + " non respectée";
    output.error("check", args.file + " ne peut pas être programmée (" + count + ")");
    return batch_exit::kFailure;
}

}  // namespace kt3
