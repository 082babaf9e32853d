/*
 * Declares the batch commands as one constant table and runs the one a command line names. An
 * entry ties a name to its operand limits, options, help texts and a small runner; the options
 * carry the checks of their values. A line is first read against the table. Help, the version and
 * usage errors are answered here; otherwise the runner turns the arguments into a request for the
 * function that does the work, counting on the table's limits and checks. Whatever went to the
 * standard output is tested before its exit code is returned.
 */
#include <algorithm>
#include <array>
#include <cctype>

#include "cli/batch_commands.h"
#include "cli/batch_program.h"
#include "cli/exit_codes.h"
#include "cli/link_commands.h"
#include "platform/native_text.h"
#include "report/report_text.h"

namespace kt3 {

namespace {

// ------------------------------------------------------- value checks

bool allDigits(std::string_view value) {
    // all_of is true over an empty range, so emptiness is tested first. The lambda takes an
    // unsigned char because isdigit is undefined for the negative values a UTF-8 byte can have as
    // a plain char.
    return !value.empty() && std::all_of(value.begin(), value.end(),
                                         [](unsigned char c) { return std::isdigit(c) != 0; });
}

// kSerialNumberDigits decides the length; the option's help and refusal texts say six in words and
// have to follow it.
bool isSerialNumber(std::string_view value) {
    return value.size() == kSerialNumberDigits && allDigits(value);
}

// The tests run from left to right: digits only, at most four of them, and just then stoi, which
// can therefore neither throw nor overflow. "0030" passes as 30, "0" fails the lower bound,
// "00030" is refused for its length. A longest timeout of five digits would need the length test
// widened too.
bool isTimeout(std::string_view value) {
    return allDigits(value) && value.size() <= 4 && std::stoi(std::string(value)) >= 1 &&
           std::stoi(std::string(value)) <= kLongestLinkTimeoutSeconds;
}

// Refuses `--port=` or `--output=` with nothing behind it, which a runner would otherwise take for
// a value.
bool isNotEmpty(std::string_view value) {
    return !value.empty();
}

// ------------------------------------------------------------ options

constexpr OptionSpec kPortOption{
    "port",     0,
    "DEV",      "le port série du poste (sinon KT3_COM1, ou le premier trouvé)",
    isNotEmpty, "un chemin de périphérique"};
// The default and the range are plain text here, while kDefaultLinkTimeoutSeconds and
// kLongestLinkTimeoutSeconds decide what happens: change them together.
constexpr OptionSpec kTimeoutOption{
    "timeout", 0,
    "S",       "attente de la réponse du poste, en secondes (30 par défaut)",
    isTimeout, "un nombre de secondes de 1 à 3600"};

constexpr std::array kShowOptions{
    OptionSpec{"json", 0, "", "en JSON, sous les noms de champs du programme"},
};
constexpr std::array kCheckOptions{
    OptionSpec{"all", 0, "", "toutes les règles non respectées, pas seulement la première"},
};
constexpr std::array kExportOptions{
    OptionSpec{"output", 'o', "PLAN.csv", "dans ce fichier (sinon sur la sortie standard)",
               isNotEmpty, "un nom de fichier"},
};
constexpr std::array kReportOptions{
    OptionSpec{"output", 'o', "SORTIE", "dans ce fichier (sinon sur la sortie standard)",
               isNotEmpty, "un nom de fichier"},
    OptionSpec{"serial", 0, "N", "le numéro de série du poste, six chiffres", isSerialNumber,
               "six chiffres"},
    OptionSpec{"cp437", 0, "", "les octets de l'imprimante (code page 437, CR LF) au lieu d'UTF-8"},
};
constexpr std::array kProgramOptions{
    kPortOption,
    OptionSpec{"verify", 0, "", "relit le poste après la programmation et le compare"},
    kTimeoutOption,
};
constexpr std::array kLinkOptions{kPortOption, kTimeoutOption};

// ------------------------------------------------------------ runners

std::string portFor(const ParsedArguments& a) {
    // The option wins over the environment. Since it refuses an empty value, `--port=` cannot hide
    // KT3_COM1.
    if (auto port = a.value("port")) return *port;
    return environmentValue("KT3_COM1");
}

int timeoutFor(const ParsedArguments& a) {
    // stoi needs no guard here as long as the option keeps isTimeout as its check: text that is
    // not a number would make it throw.
    const auto value = a.value("timeout");
    return value ? std::stoi(*value) : kDefaultLinkTimeoutSeconds;
}

// Indexes operands without looking at their number, as the other runners with operands do, init
// excepted: the table's minimum of 1, or of 2 for diff and channelsImport, is what makes the index
// valid. Lowering a minimum there needs a test here.
int show(const ParsedArguments& a, CommandOutput& out) {
    return runShowCommand({a.operands[0], a.has("json")}, out);
}
int check(const ParsedArguments& a, CommandOutput& out) {
    return runCheckCommand({a.operands[0], a.has("all")}, out);
}
int diff(const ParsedArguments& a, CommandOutput& out) {
    return runDiffCommand({a.operands[0], a.operands[1]}, out);
}
// The optional is handed on as it is, so the command can tell a missing --output, which means the
// standard output, from a file name.
int channelsExport(const ParsedArguments& a, CommandOutput& out) {
    return runChannelsExportCommand({a.operands[0], a.value("output")}, out);
}
int channelsImport(const ParsedArguments& a, CommandOutput& out) {
    return runChannelsImportCommand({a.operands[0], a.operands[1]}, out);
}
int report(const ParsedArguments& a, CommandOutput& out) {
    return runReportCommand(
        {a.operands[0], a.value("output"), a.value("serial").value_or(""), a.has("cp437")}, out);
}
int program(const ParsedArguments& a, CommandOutput& out) {
    return runProgramCommand({a.operands[0], portFor(a), a.has("verify"), timeoutFor(a)}, out);
}
int read(const ParsedArguments& a, CommandOutput& out) {
    return runReadCommand({a.operands[0], portFor(a), timeoutFor(a)}, out);
}
int verify(const ParsedArguments& a, CommandOutput& out) {
    return runVerifyCommand({a.operands[0], portFor(a), timeoutFor(a)}, out);
}
int ports(const ParsedArguments&, CommandOutput& out) {
    return runPortsCommand({{}, {environmentValue("KT3_COM1"), environmentValue("KT3_COM2")}}, out);
}
// The one command whose operand may be left out (minimum 0, maximum 1), hence the test before
// operands[0]; "." is the current folder.
int init(const ParsedArguments& a, CommandOutput& out) {
    return runInitCommand({a.operands.empty() ? "." : a.operands[0], shippedDataFolders()}, out);
}

// ------------------------------------------------------------- table

constexpr std::array kCommands{
    CommandSpec{"show", "FICHIER.KT3", 1, 1, kShowOptions,
                "affiche la configuration décodée, groupée comme les menus",
                "Canaux (fréquences en MHz), appel sélectif, séquences, suites, temporisations,\n"
                "numéros abrégés, fonctionnalités, affichage, sonneries. Avec --json, les mêmes\n"
                "réglages sous les noms de champs du programme (accessCode, highestChannel,\n"
                "channels[].txMHz avec txCoarse et txFine, ...), toujours le même texte pour\n"
                "le même fichier.\n",
                show},
    CommandSpec{"check", "FICHIER.KT3", 1, 1, kCheckOptions,
                "passe la configuration aux règles de cohérence de « Programmation »",
                "Affiche les deux lignes de la première règle non respectée (toutes avec --all),\n"
                "ou une ligne qui dit que la configuration peut être programmée. Code de sortie 1\n"
                "quand une règle n'est pas respectée.\n",
                check},
    CommandSpec{"diff",
                "A.KT3 B.KT3",
                2,
                2,
                {},
                "les réglages qui diffèrent entre deux configurations",
                "Une ligne par réglage différent avec ses deux valeurs (A / B), puis les octets\n"
                "qu'aucun réglage ne couvre et qui diffèrent, avec leur ligne dans le fichier.\n"
                "Rien du tout et code de sortie 0 pour deux configurations égales, 1 sinon.\n",
                diff},
    CommandSpec{"channels export", "FICHIER.KT3", 1, 1, kExportOptions, "le plan de canaux en CSV",
                "Une ligne d'en-tête, puis une ligne par canal qui a une fréquence :\n"
                "channel,txMHz,rxMHz,ctcssTx,ctcssRx,powerW,dtmfDialling,shiftQuartz,scanned\n"
                "(fréquences en MHz, CTCSS de 0 à 37 ou vide, puissance 2.5, 5, 10 ou 25 W,\n"
                "indicateurs oui ou non).\n",
                channelsExport},
    CommandSpec{"channels import",
                "FICHIER.KT3 PLAN.csv",
                2,
                2,
                {},
                "remplace le plan de canaux de FICHIER.KT3 par celui du CSV",
                "Le CSV a la forme qu'écrit « channels export » (colonnes dans n'importe quel\n"
                "ordre, « , » ou « ; » entre les cellules). Chaque valeur est vérifiée comme dans\n"
                "l'éditeur de canaux ; les canaux absents du CSV sont supprimés. Une ligne\n"
                "refusée est signalée avec son numéro et FICHIER.KT3 n'est pas touché ; sinon il\n"
                "est réécrit comme « Sauvegarde » l'écrit (un fichier complet ou l'ancien).\n",
                channelsImport},
    CommandSpec{"report", "FICHIER.KT3", 1, 1, kReportOptions,
                "le rapport d'« Impression », sur la sortie standard ou dans un fichier",
                "En UTF-8 par défaut ; avec --cp437, exactement les octets que reçoit\n"
                "l'imprimante (code page 437, CR LF, un saut de page par page).\n",
                report},
    CommandSpec{"program", "FICHIER.KT3", 1, 1, kProgramOptions,
                "programme le poste avec FICHIER.KT3",
                "Comme « EEPROM » puis « Programmation » : les règles de cohérence d'abord\n"
                "(une configuration qui en enfreint une est refusée), la connexion, puis les\n"
                "160 enregistrements. Avec --verify, le poste est relu et comparé ensuite.\n"
                "Ctrl-C arrête proprement, comme Échap.\n",
                program},
    CommandSpec{"read", "SORTIE.KT3", 1, 1, kLinkOptions,
                "lit la configuration du poste dans SORTIE.KT3",
                "Comme « EEPROM » puis « Lecture ». Le fichier n'est écrit qu'une fois toute\n"
                "l'image reçue : une lecture interrompue ne laisse aucun fichier.\n",
                read},
    CommandSpec{"verify", "FICHIER.KT3", 1, 1, kLinkOptions, "compare le poste avec FICHIER.KT3",
                "Comme « EEPROM » puis « Vérification » : code de sortie 0 quand le poste\n"
                "contient la configuration, 1 sinon.\n",
                verify},
    CommandSpec{"ports",
                "",
                0,
                0,
                {},
                "les ports série de la machine et qui peut les ouvrir",
                "Pour un adaptateur USB : fabricant, produit et numéro de série ; pour chaque\n"
                "port, si vous pouvez l'ouvrir ou le groupe à rejoindre. Puis les ports qui\n"
                "tiennent lieu de COM1 et de COM2 (KT3_COM1, KT3_COM2, sinon les premiers\n"
                "trouvés).\n",
                ports},
    CommandSpec{"init",
                "[DOSSIER]",
                0,
                1,
                {},
                "copie PROGDEF.KT3 et aide.hlp livrés dans DOSSIER (le dossier courant)",
                "Les fichiers dont le programme plein écran a besoin au démarrage. Un fichier\n"
                "déjà présent n'est jamais remplacé.\n",
                init},
};

// The list of commands is drawn from kCommands, so a new entry shows up by itself. The options of
// the full-screen program and the exit codes are written by hand and must be kept in step.
std::string generalHelp() {
    return "Usage : kt3prog [COMMANDE [ARGUMENTS...]]\n"
           "\n"
           "Sans commande, kt3prog ouvre le programme de personnalisation plein écran\n"
           "(kt3prog memoire, --com1 DEV, --com2 DEV, --drive-a DOSSIER, --drive-b DOSSIER,\n"
           "--printer DEST).\n"
           "\n"
           "Commandes :\n" +
           commandList(kCommands) +
           "\n"
           "Codes de sortie : 0 réussite, 1 refus ou échec (dit sur la sortie d'erreur),\n"
           "2 ligne de commande incorrecte.\n"
           "Aide d'une commande : kt3prog COMMANDE --help\n";
}

// A result, the help and the version alike, counts only once it has
// reached the standard output: `kt3prog --version >/dev/full` is no success.
int written(std::string_view command, int code, CommandOutput& output) {
    // Must be called after the last write of the result, since outputFailed() flushes what is
    // still buffered and a full disk may show only then. A failure replaces the command's own
    // code: a diff that found no difference but could not write ends with kFailure, not 0.
    if (!output.outputFailed()) return code;
    output.error(command, "écriture impossible sur la sortie standard");
    return batch_exit::kFailure;
}

}  // namespace

// The span stays valid for the whole run, as kCommands has static storage.
std::span<const CommandSpec> batchCommands() {
    return kCommands;
}

// Reads the line only to classify it and drops the result; runBatchCommandLine reads it again and
// gets the same answer. A command with a wrong option is a usageError, so it still counts as a
// batch line and does not open the full-screen program.
bool isBatchCommandLine(std::span<const std::string> args) {
    return parseArguments(args, kCommands).outcome != ParseOutcome::notACommand;
}

int runBatchCommandLine(std::span<const std::string> args, CommandOutput& output) {
    ParseResult parsed = parseArguments(args, kCommands);
    switch (parsed.outcome) {
        // A caller that did not ask isBatchCommandLine first gets the general help here, instead
        // of reaching the run below with no command.
        case ParseOutcome::notACommand:
        case ParseOutcome::generalHelp:
            output.out(generalHelp());
            return written("--help", batch_exit::kSuccess, output);
        case ParseOutcome::version:
            output.out("kt3prog " KT3_VERSION "\n");
            return written("--version", batch_exit::kSuccess, output);
        case ParseOutcome::commandHelp:
            output.out(commandHelp(*parsed.arguments.command));
            return written(parsed.arguments.command->name, batch_exit::kSuccess, output);
        case ParseOutcome::groupHelp:
            output.out(groupHelp(kCommands, parsed.group));
            return written(parsed.group, batch_exit::kSuccess, output);
        case ParseOutcome::usageError: {
            // Without a recognised command the pointer is null and the group names the culprit.
            // The copy into a std::string lets the hint below be joined with +.
            const std::string name = parsed.arguments.command != nullptr
                                         ? std::string(parsed.arguments.command->name)
                                         : parsed.group;
            output.error(name, parsed.message);
            output.err("Essayez « kt3prog " + name + " --help ».\n");
            // Nothing went to the standard output on this path, so written() has nothing to test.
            return batch_exit::kUsage;
        }
        case ParseOutcome::run:
            break;
    }
    // Reached by the run outcome alone, every other case having returned. The pointer leads into
    // kCommands, where each entry has a runner, so neither it nor `run` is null. The runner is
    // called while the arguments of written() are evaluated, so the test of the output comes after
    // all the command wrote.
    const CommandSpec& command = *parsed.arguments.command;
    return written(command.name, command.run(parsed.arguments, output), output);
}

}  // namespace kt3
