/*
 * Turns the program's arguments into a ParseResult and builds the help texts, both from the same
 * CommandSpec tables. parseArguments settles general help and the version, then looks for a
 * two-word command, a one-word command and a group, in that order. Once a command is found, Reader
 * takes the remaining arguments and collects operands and options until they run out, help is
 * asked for or one is refused.
 */
#include "cli/command_line.h"

#include <algorithm>

namespace kt3 {

namespace {

constexpr std::string_view kHelpName = "help";
constexpr char kHelpShort = 'h';
constexpr std::string_view kVersionName = "--version";
constexpr std::string_view kEndOfOptions = "--";

// Help lines keep their descriptions in one column.
constexpr std::size_t kHelpColumn = 26;

// "channels export" gives "channels"; a name without a space is returned whole.
std::string_view firstWord(std::string_view name) {
    return name.substr(0, name.find(' '));
}

bool isHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

// The pointer leads into the caller's table and ends up in the parse result, so the table must
// outlive both.
const CommandSpec* findCommand(std::span<const CommandSpec> commands, std::string_view name) {
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [name](const CommandSpec& c) { return c.name == name; });
    return found == commands.end() ? nullptr : &*found;
}

// The space test keeps a mere prefix from matching: "channels" is a group of "channels export",
// "chan" is not. The size test comes first so that the index stays inside the name.
bool isGroup(std::span<const CommandSpec> commands, std::string_view word) {
    return std::any_of(commands.begin(), commands.end(), [word](const CommandSpec& c) {
        return c.name.size() > word.size() && c.name.starts_with(word) &&
               c.name[word.size()] == ' ';
    });
}

const OptionSpec* findLong(const CommandSpec& command, std::string_view name) {
    for (const OptionSpec& option : command.options)
        if (option.name == name) return &option;
    return nullptr;
}

const OptionSpec* findShort(const CommandSpec& command, char name) {
    // A shortName of 0 means the option has no short form.
    for (const OptionSpec& option : command.options)
        if (option.shortName != 0 && option.shortName == name) return &option;
    return nullptr;
}

std::string optionText(const OptionSpec& option) {
    return "--" + std::string(option.name);
}

// Reads the arguments of one command in a single pass. read() and readValue() advance the same
// next_, so an option's value is consumed with it and never taken for an operand. Any outcome
// other than run ends the loop. The arguments and the command are held by reference and must
// outlive the reader.
class Reader {
  public:
    // `first` skips the words of the command itself, one or two.
    Reader(std::span<const std::string> args, const CommandSpec& command, std::size_t first)
        : args_(args), command_(command), next_(first) {
        result_.outcome = ParseOutcome::run;
        result_.arguments.command = &command;
    }

    ParseResult read() {
        bool optionsEnded = false;
        while (next_ < args_.size() && result_.outcome == ParseOutcome::run) {
            const std::string& arg = args_[next_++];
            // A lone "-" is an operand, and so is an empty argument or anything after "--".
            if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
                result_.arguments.operands.push_back(arg);
            } else if (arg == kEndOfOptions) {
                // Tested before the general "--" case, which would look for a long option with an
                // empty name.
                optionsEnded = true;
            } else if (isHelp(arg)) {
                // Ends the loop and skips the operand check, so help works without the operands
                // the command requires. A mistake earlier on the line has already ended the
                // reading and is reported instead.
                result_.outcome = ParseOutcome::commandHelp;
            } else if (arg.starts_with("--")) {
                readLong(std::string_view(arg).substr(2));
            } else {
                readShort(std::string_view(arg).substr(1));
            }
        }
        if (result_.outcome == ParseOutcome::run) checkOperands();
        // Moves the result out, so read() can be called once only.
        return std::move(result_);
    }

  private:
    void refuse(std::string message) {
        result_.outcome = ParseOutcome::usageError;
        result_.message = std::move(message);
    }

    // Splits at the first "=" alone: "--name=a=b" gives the value "a=b". "--name=" passes an empty
    // value, which is not the same as giving none.
    void readLong(std::string_view text) {
        const std::size_t equals = text.find('=');
        const std::string_view name = text.substr(0, equals);
        const OptionSpec* option = findLong(command_, name);
        if (option == nullptr) return refuse("option inconnue : --" + std::string(name));
        if (equals != std::string_view::npos) {
            if (option->argument.empty())
                return refuse("l'option " + optionText(*option) + " ne prend pas de valeur");
            return take(*option, std::string(text.substr(equals + 1)));
        }
        readValue(*option);
    }

    // Whatever follows the letter is its value: "-ofile" gives "file", and "-o=x" gives "=x".
    // Letters cannot be grouped, so "-ab" is refused when -a takes no value. The text is never
    // empty, since a lone "-" was taken as an operand.
    void readShort(std::string_view text) {
        const OptionSpec* option = findShort(command_, text.front());
        if (option == nullptr)
            return refuse("option inconnue : -" + std::string(text.substr(0, 1)));
        const std::string_view rest = text.substr(1);
        if (rest.empty()) return readValue(*option);
        if (option->argument.empty())
            return refuse("l'option -" + std::string(1, option->shortName) +
                          " ne prend pas de valeur");
        take(*option, std::string(rest));
    }

    // The value of an option given without "=": the next argument, whatever
    // it looks like ("-o -" writes on the standard output).
    void readValue(const OptionSpec& option) {
        // An option without an argument is recorded with an empty value, and the next argument is
        // left for the loop.
        if (option.argument.empty()) return take(option, {});
        if (next_ >= args_.size())
            return refuse("l'option " + optionText(option) + " attend une valeur (" +
                          std::string(option.argument) + ")");
        take(option, args_[next_++]);
    }

    // Every accepted option passes through here. Repeated ones are all kept, in the order given,
    // and ParsedArguments::value picks among them.
    void take(const OptionSpec& option, std::string value) {
        if (option.accepts != nullptr && !option.accepts(value))
            return refuse("valeur refusée pour " + optionText(option) + " : « " + value + " » (" +
                          std::string(option.expected) + ")");
        result_.arguments.options.emplace_back(option.name, std::move(value));
    }

    void checkOperands() {
        const auto& operands = result_.arguments.operands;
        if (operands.size() < command_.minOperands)
            return refuse("argument manquant (attendu : " + std::string(command_.operands) + ")");
        // Index maxOperands is the first operand beyond the limit: with a maximum of 1 and the
        // operands a and b, the message names b.
        if (operands.size() > command_.maxOperands)
            refuse("argument en trop : « " + operands[command_.maxOperands] + " »");
    }

    std::span<const std::string> args_;
    const CommandSpec& command_;
    // Index of the next argument to read.
    std::size_t next_;
    ParseResult result_;
};

// The description starts after 26 columns: a left part of 10 characters gets 2 spaces before it
// and 14 after. One of 23 still leaves a single space; from 24 on, the description moves to the
// next line.
void appendHelpLine(std::string& text, std::string left, std::string_view help) {
    text += "  ";
    text += left;
    // Counted in characters: the option names and values are ASCII. A left
    // part too long for its column puts the description on a line of its own.
    if (left.size() + 2 < kHelpColumn)
        text += std::string(kHelpColumn - 2 - left.size(), ' ');
    else
        text += "\n" + std::string(kHelpColumn, ' ');
    text += help;
    text += '\n';
}

}  // namespace

bool ParsedArguments::has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(),
                       [name](const auto& option) { return option.first == name; });
}

std::optional<std::string> ParsedArguments::value(std::string_view name) const {
    // Searched from the end, so the last one given wins when an option is repeated.
    for (auto option = options.rbegin(); option != options.rend(); ++option)
        if (option->first == name) return option->second;
    return std::nullopt;
}

ParseResult parseArguments(std::span<const std::string> args,
                           std::span<const CommandSpec> commands) {
    ParseResult result;
    if (args.empty()) return result;
    const std::string& first = args.front();
    if (isHelp(first) || first == "--" + std::string(kHelpName)) {
        result.outcome = ParseOutcome::generalHelp;
        return result;
    }
    if (first == kVersionName) {
        result.outcome = ParseOutcome::version;
        return result;
    }
    // Two-word names are tried first, so one would take precedence over a command named by its
    // first word alone.
    if (args.size() >= 2) {
        if (const CommandSpec* twoWords = findCommand(commands, first + " " + args[1]))
            return Reader(args, *twoWords, 2).read();
    }
    if (const CommandSpec* command = findCommand(commands, first))
        return Reader(args, *command, 1).read();
    // The first word is neither a command nor a group, so the result goes back with its initial
    // outcome and no message.
    if (!isGroup(commands, first)) return result;

    result.group = first;
    if (args.size() >= 2 && isHelp(args[1])) {
        result.outcome = ParseOutcome::groupHelp;
        return result;
    }
    result.outcome = ParseOutcome::usageError;
    if (args.size() == 1) {
        std::string words;
        // Lists what follows the group's name, such as "export, import". A name that passes the
        // test is longer than the group and has a space right after it, so the substring starts
        // within the name.
        for (const CommandSpec& command : commands)
            if (firstWord(command.name) == first && command.name != first)
                words += (words.empty() ? "" : ", ") +
                         std::string(command.name.substr(first.size() + 1));
        result.message = "sous-commande manquante (" + words + ")";
    } else {
        result.message = "sous-commande inconnue : « " + args[1] + " »";
    }
    return result;
}

std::string usageLine(const CommandSpec& command) {
    std::string line = "Usage : kt3prog " + std::string(command.name);
    if (!command.operands.empty()) line += " " + std::string(command.operands);
    for (const OptionSpec& option : command.options) {
        line += " [";
        // The short form is shown when there is one, which keeps the line short.
        line += option.shortName != 0 ? "-" + std::string(1, option.shortName) : optionText(option);
        if (!option.argument.empty()) line += " " + std::string(option.argument);
        line += "]";
    }
    return line + "\n";
}

std::string commandHelp(const CommandSpec& command) {
    std::string text = usageLine(command);
    text += "\n";
    text += command.summary;
    text += "\n";
    if (!command.details.empty()) {
        text += "\n";
        text += command.details;
    }
    text += "\nOptions :\n";
    for (const OptionSpec& option : command.options) {
        // Four spaces take the place of "-x, ", so that the long names line up.
        std::string left =
            option.shortName != 0 ? "-" + std::string(1, option.shortName) + ", " : "    ";
        left += optionText(option);
        if (!option.argument.empty()) left += " " + std::string(option.argument);
        appendHelpLine(text, std::move(left), option.help);
    }
    // Reader recognises this option by itself, without the command's table, so its line is added
    // by hand.
    appendHelpLine(text, "-h, --help", "cette aide");
    return text;
}

// Goes through the table twice, to put all the usage lines ahead of the summaries. A command whose
// whole name is the group's word is left out.
std::string groupHelp(std::span<const CommandSpec> commands, std::string_view group) {
    std::string text;
    for (const CommandSpec& command : commands)
        if (firstWord(command.name) == group && command.name != group) text += usageLine(command);
    text += "\n";
    for (const CommandSpec& command : commands)
        if (firstWord(command.name) == group && command.name != group)
            appendHelpLine(text, std::string(command.name), command.summary);
    text +=
        "\nAide d'une sous-commande : kt3prog " + std::string(group) + " SOUS-COMMANDE --help\n";
    return text;
}

// Follows the order of the table. Long operands are handled by appendHelpLine, which moves the
// summary to a line of its own.
std::string commandList(std::span<const CommandSpec> commands) {
    std::string text;
    for (const CommandSpec& command : commands) {
        std::string left(command.name);
        if (!command.operands.empty()) left += " " + std::string(command.operands);
        appendHelpLine(text, std::move(left), command.summary);
    }
    return text;
}

}  // namespace kt3
