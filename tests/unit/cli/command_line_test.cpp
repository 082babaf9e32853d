// The command line of the batch commands, read against the program's own
// table: what runs, what is help, what is a usage error (exit code 2), and
// what is left to the full-screen program.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/batch_program.h"
#include "cli/exit_codes.h"

namespace kt3 {
namespace {

using Args = std::vector<std::string>;

// Feeds argument lists to the parser through a table of cases, then runs the whole command line
// with captured output to check exit codes and messages. A case states the expected outcome, and
// each further field left empty is simply not checked, so the tables stay short. The parser works
// from the table that batchCommands returns, and the later tests walk that same table, so a
// command added there gets its help checked as well. A last group replaces the output with one
// that fails.
struct Case {
    Args args;
    ParseOutcome outcome;
    std::string command = {};  // for run and usage errors on a command
    Args operands = {};        // for run
    std::string option = {};   // an option expected with its value
    std::string value = {};
    std::string messagePart = {};  // for usage errors
};

// The quotes make empty arguments and arguments with spaces visible in a failure message.
void PrintTo(const Case& c, std::ostream* os) {
    for (const auto& a : c.args) *os << "'" << a << "' ";
}

class ParseTest : public testing::TestWithParam<Case> {};

TEST_P(ParseTest, ReadsAsExpected) {
    const Case& c = GetParam();
    const ParseResult result = parseArguments(c.args, batchCommands());
    // Stops here on a wrong outcome, because the checks below would then only add misleading
    // failures.
    ASSERT_EQ(result.outcome, c.outcome) << result.message;
    if (!c.command.empty()) {
        // Outcomes such as notACommand need not carry a command, so the pointer is tested before
        // its name is read.
        ASSERT_NE(result.arguments.command, nullptr);
        EXPECT_EQ(result.arguments.command->name, c.command);
    }
    if (c.outcome == ParseOutcome::run) {
        EXPECT_EQ(result.arguments.operands, c.operands);
    }
    if (!c.option.empty()) {
        // Options are looked up by their long name, even when the case gives "-o". A switch
        // without a value, such as --json, reads as an empty string.
        EXPECT_EQ(result.arguments.value(c.option), c.value);
    }
    if (!c.messagePart.empty()) {
        EXPECT_NE(result.message.find(c.messagePart), std::string::npos) << result.message;
    }
}

using enum ParseOutcome;

// A first word that names no command is not an error here but is left to the full-screen program.
// That includes options of its own, such as --com1.
INSTANTIATE_TEST_SUITE_P(FullScreenProgram, ParseTest,
                         testing::Values(Case{{}, notACommand}, Case{{"memoire"}, notACommand},
                                         Case{{"MEMOIRE"}, notACommand},
                                         Case{{"--com1", "/dev/ttyUSB0", "memoire"}, notACommand},
                                         Case{{"rapport.KT3"}, notACommand}));

// Help is recognised after operands too. "channels" is a group and not a command, so its help is a
// separate outcome; with a subcommand after it, the help is that command's.
INSTANTIATE_TEST_SUITE_P(
    Help, ParseTest,
    testing::Values(Case{{"--help"}, generalHelp}, Case{{"-h"}, generalHelp},
                    Case{{"--version"}, version}, Case{{"show", "--help"}, commandHelp, "show"},
                    Case{{"show", "a.KT3", "-h"}, commandHelp, "show"},
                    // Help wins over what is still missing.
                    Case{{"diff", "--help"}, commandHelp, "diff"},
                    Case{{"channels", "--help"}, groupHelp},
                    Case{{"channels", "import", "--help"}, commandHelp, "channels import"}));

// A value may follow its option, be joined to the short form as in -orapport.txt, or come after
// "=". After "--" everything is an operand, even "-a.KT3", and a lone "-" is an ordinary operand
// or value. --json takes no value, so the file name after it stays an operand. The serial number
// keeps its leading zero because it is text, and 3600 is the longest timeout accepted.
INSTANTIATE_TEST_SUITE_P(
    Runs, ParseTest,
    testing::Values(
        Case{{"show", "a.KT3"}, run, "show", {"a.KT3"}},
        Case{{"show", "--json", "a.KT3"}, run, "show", {"a.KT3"}, "json", ""},
        Case{{"diff", "a.KT3", "b.KT3"}, run, "diff", {"a.KT3", "b.KT3"}},
        Case{{"channels", "export", "a.KT3", "-o", "plan.csv"},
             run,
             "channels export",
             {"a.KT3"},
             "output",
             "plan.csv"},
        Case{{"channels", "import", "a.KT3", "plan.csv"},
             run,
             "channels import",
             {"a.KT3", "plan.csv"}},
        Case{{"report", "a.KT3", "-o", "-"}, run, "report", {"a.KT3"}, "output", "-"},
        Case{{"report", "a.KT3", "-orapport.txt"},
             run,
             "report",
             {"a.KT3"},
             "output",
             "rapport.txt"},
        Case{{"report", "--output=r.txt", "a.KT3"}, run, "report", {"a.KT3"}, "output", "r.txt"},
        Case{{"report", "a.KT3", "--serial", "012345"},
             run,
             "report",
             {"a.KT3"},
             "serial",
             "012345"},
        Case{{"report", "--", "-a.KT3"}, run, "report", {"-a.KT3"}},
        Case{{"report", "-"}, run, "report", {"-"}},
        Case{{"program", "a.KT3", "--verify", "--port", "/dev/ttyUSB0"},
             run,
             "program",
             {"a.KT3"},
             "port",
             "/dev/ttyUSB0"},
        Case{{"program", "a.KT3", "--timeout", "3600"},
             run,
             "program",
             {"a.KT3"},
             "timeout",
             "3600"},
        Case{{"read", "lu.KT3", "--timeout=5"}, run, "read", {"lu.KT3"}, "timeout", "5"},
        Case{{"init"}, run, "init", {}}, Case{{"init", "atelier"}, run, "init", {"atelier"}},
        Case{{"ports"}, run, "ports", {}}));

// Options belong to one command: --json is known to show but refused by check. The timeouts 0 and
// 3601 lie just outside the range, and "-5" is taken as the option's value and not as an unknown
// option, since the message speaks of seconds. Five and seven digits surround the six a serial
// number needs. "--port=" gives an empty value, which is refused differently from a missing one.
// For "channels" the message lists what may follow, and the command is left unchecked.
INSTANTIATE_TEST_SUITE_P(
    UsageErrors, ParseTest,
    testing::Values(
        Case{{"show"}, usageError, "show", {}, {}, {}, "argument manquant"},
        Case{{"diff", "a.KT3"}, usageError, "diff", {}, {}, {}, "argument manquant"},
        Case{{"show", "a.KT3", "b.KT3"}, usageError, "show", {}, {}, {}, "en trop : « b.KT3 »"},
        Case{{"ports", "x"}, usageError, "ports", {}, {}, {}, "en trop"},
        Case{{"show", "--frob", "a.KT3"}, usageError, "show", {}, {}, {}, "inconnue : --frob"},
        Case{{"show", "-x", "a.KT3"}, usageError, "show", {}, {}, {}, "inconnue : -x"},
        Case{{"check", "--json", "a.KT3"}, usageError, "check", {}, {}, {}, "--json"},
        Case{{"show", "--json=oui", "a.KT3"}, usageError, "show", {}, {}, {}, "pas de valeur"},
        Case{{"report", "a.KT3", "-o"}, usageError, "report", {}, {}, {}, "attend une valeur"},
        Case{{"report", "a.KT3", "--serial"}, usageError, "report", {}, {}, {}, "(N)"},
        Case{{"report", "a.KT3", "--serial", "12345"},
             usageError,
             "report",
             {},
             {},
             {},
             "six chiffres"},
        Case{{"report", "a.KT3", "--serial=1234567"},
             usageError,
             "report",
             {},
             {},
             {},
             "six chiffres"},
        Case{{"program", "a.KT3", "--timeout", "0"}, usageError, "program", {}, {}, {}, "secondes"},
        Case{{"program", "a.KT3", "--timeout", "3601"},
             usageError,
             "program",
             {},
             {},
             {},
             "secondes"},
        Case{{"verify", "a.KT3", "--timeout", "-5"}, usageError, "verify", {}, {}, {}, "secondes"},
        Case{{"program", "a.KT3", "--port"}, usageError, "program", {}, {}, {}, "DEV"},
        Case{{"program", "a.KT3", "--port="}, usageError, "program", {}, {}, {}, "refusée"},
        Case{{"channels"}, usageError, {}, {}, {}, {}, "export, import"},
        Case{{"channels", "exporter", "a.KT3"}, usageError, {}, {}, {}, {}, "« exporter »"}));

TEST(BatchCommandLine, UsageErrorsExitWithTwoAndSayWhatIsWrongOnStderrAlone) {
    for (const Args& args : {Args{"show"}, Args{"report", "a.KT3", "--cp"},
                             Args{"channels", "import", "a.KT3"}, Args{"channels"}}) {
        CapturedOutput output;
        EXPECT_EQ(runBatchCommandLine(args, output), batch_exit::kUsage) << args.front();
        // Standard output stays empty on a usage error, so a redirected result does not end up
        // holding an error text.
        EXPECT_TRUE(output.standardOutput().empty());
        EXPECT_TRUE(output.standardError().starts_with("kt3prog " + args.front()))
            << output.standardError();
        EXPECT_NE(output.standardError().find("--help"), std::string::npos);
    }
}

// No terminal and no data file: the help of every command, the list and the
// version come from the table alone.
TEST(BatchCommandLine, EveryHelpAndTheVersionNeedNothingButTheTable) {
    for (const CommandSpec& command : batchCommands()) {
        Args args;
        std::string words(command.name);
        // Splits a two-word name into separate arguments, as a shell would pass them. For
        // "channels import" the loop pushes "channels" and erases it with its space, and the rest,
        // "import", is pushed after the loop. A one-word name skips the loop.
        for (std::size_t space; (space = words.find(' ')) != std::string::npos;
             words.erase(0, space + 1))
            args.push_back(words.substr(0, space));
        args.push_back(words);
        args.push_back("--help");
        CapturedOutput output;
        EXPECT_EQ(runBatchCommandLine(args, output), batch_exit::kSuccess) << command.name;
        EXPECT_TRUE(
            output.standardOutput().starts_with("Usage : kt3prog " + std::string(command.name)));
        // Every option in the table must appear in its command's help, so the two cannot drift
        // apart.
        for (const OptionSpec& option : command.options)
            EXPECT_NE(output.standardOutput().find("--" + std::string(option.name)),
                      std::string::npos)
                << command.name << " --" << option.name;
    }
    CapturedOutput list;
    EXPECT_EQ(runBatchCommandLine(Args{"--help"}, list), batch_exit::kSuccess);
    for (const CommandSpec& command : batchCommands())
        EXPECT_NE(list.standardOutput().find(std::string(command.name)), std::string::npos);
    // This local name hides the outcome of the same name brought in by the using declaration
    // above.
    CapturedOutput version;
    EXPECT_EQ(runBatchCommandLine(Args{"--version"}, version), batch_exit::kSuccess);
    EXPECT_TRUE(version.standardOutput().starts_with("kt3prog "));
}

// A standard output behind a full disk or a closed pipe.
class FullOutput final : public CommandOutput {
  public:
    // Fails at the first write that has bytes in it and stays failed. Nothing is thrown: as with a
    // real stream, the caller learns of it only by asking outputFailed.
    void out(std::string_view bytes) override { failed_ = failed_ || !bytes.empty(); }
    void err(std::string_view text) override { errors += text; }
    bool errIsTerminal() const override { return false; }
    bool outputFailed() const override { return failed_; }
    std::string errors;

  private:
    bool failed_ = false;
};

TEST(BatchCommandLine, HelpOrVersionThatCannotBeWrittenOutIsAFailure) {
    for (const Args& args :
         {Args{"--help"}, Args{"--version"}, Args{"show", "--help"}, Args{"channels", "--help"}}) {
        FullOutput output;
        // The text has been produced correctly by this point, so success may be returned only
        // after asking whether the output took it. Otherwise a script would accept an empty help
        // or version file.
        EXPECT_EQ(runBatchCommandLine(args, output), batch_exit::kFailure) << args.front();
        EXPECT_NE(output.errors.find("écriture impossible"), std::string::npos) << output.errors;
    }
}

TEST(BatchCommandLine, LinkCommandsCarryTheirOptions) {
    // Lists a command's option names in table order. An unknown command gives an empty list, so a
    // renamed command fails the comparison below instead of being skipped.
    const auto options = [](std::string_view name) {
        for (const CommandSpec& command : batchCommands())
            if (command.name == name) {
                std::vector<std::string_view> names;
                for (const OptionSpec& option : command.options) names.push_back(option.name);
                return names;
            }
        return std::vector<std::string_view>{};
    };
    // The comparison includes the order, so moving an option in the table fails here too. Among
    // these three, only program has the verify option; verify is also a command of its own.
    EXPECT_EQ(options("program"), (std::vector<std::string_view>{"port", "verify", "timeout"}));
    EXPECT_EQ(options("read"), (std::vector<std::string_view>{"port", "timeout"}));
    EXPECT_EQ(options("verify"), (std::vector<std::string_view>{"port", "timeout"}));
}

}  // namespace
}  // namespace kt3
