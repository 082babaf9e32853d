/*
 * Turns the command line into a SimOptions, or into an error text, in one left-to-right pass that
 * stops at the first mistake. An argument is either the device path or an option looked up in a
 * table, which says whether a value must follow; numbers are converted before apply stores them.
 * Rules about how options combine are checked after the pass, so the order of the arguments does
 * not matter to them.
 */
#include "kt3sim/sim_options.h"

#include <array>
#include <charconv>
#include <string_view>

namespace kt3::sim {

namespace {

// A flag refuses a value given with "=", while text and number require one. A number must also get
// through toNumber before apply sees it.
enum class Kind { flag, text, number };

struct OptionRule {
    std::string_view name;
    Kind kind;
};

// An option added here also needs its branch in apply, which accepts a name it does not know
// without storing anything, and its line in simUsage.
constexpr std::array<OptionRule, 17> kOptions{{
    {"--pty", Kind::flag},
    {"--image", Kind::text},
    {"--baud", Kind::number},
    {"--log", Kind::text},
    {"--quiet", Kind::flag},
    {"--nook", Kind::flag},
    {"--silent", Kind::flag},
    {"--connect-only", Kind::flag},
    {"--bad-checksum", Kind::number},
    {"--skip-record", Kind::number},
    {"--short-record", Kind::number},
    {"--fin-answer", Kind::text},
    {"--garbage", Kind::flag},
    {"--unplug-after", Kind::number},
    {"--order", Kind::text},
    {"--seed", Kind::number},
    {"--help", Kind::flag},
}};

// Takes unsigned decimal digits over the whole text. "12" gives 12, while "", "-1", " 12" and a
// value too large for unsigned make from_chars fail; "12x" parses as 12 but is refused because the
// end was not reached.
std::optional<unsigned> toNumber(std::string_view text) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct OrderName {
    std::string_view name;
    RecordOrder order;
};
// Matched exactly, case included. A name added here must also go into the error text in apply and
// into the usage text.
constexpr std::array<OrderName, 3> kOrders{{
    {"asc", RecordOrder::ascending},
    {"desc", RecordOrder::descending},
    {"shuffle", RecordOrder::shuffled},
}};

struct EndAnswerName {
    std::string_view name;
    EndAnswer answer;
};
constexpr std::array<EndAnswerName, 3> kEndAnswers{{
    {"ok", EndAnswer::positive},
    {"nook", EndAnswer::negative},
    {"none", EndAnswer::none},
}};

// Stores one option's value; returns an error text or nothing.
std::string apply(SimOptions& o, std::string_view name, std::string_view text, unsigned number) {
    // The text and number arguments are both passed every time, and each branch uses the one that
    // fits its option. "--help" has no branch because the parser returns before calling this. A
    // repeated option overwrites its earlier value, so the last one wins.
    if (name == "--pty")
        o.pty = true;
    else if (name == "--image")
        o.imagePath = text;
    else if (name == "--baud") {
        // Zero is the stored default meaning no wire time, so it cannot be asked for as a rate.
        if (number == 0) return "--baud attend un débit positif";
        o.baud = number;
    } else if (name == "--log")
        o.logPath = text;
    else if (name == "--quiet")
        o.quiet = true;
    else if (name == "--nook")
        o.nook = true;
    else if (name == "--silent")
        o.silent = true;
    else if (name == "--connect-only")
        o.connectOnly = true;
    else if (name == "--bad-checksum") {
        // Records count from 1, and zero already stands for "no fault" in SimOptions.
        // "--unplug-after" needs no such check: its field is optional, so 0 remains distinct from
        // not given.
        if (number == 0)
            return "--bad-checksum attend un numéro d'enregistrement (1 pour le premier)";
        o.badChecksum = number;
    } else if (name == "--skip-record" || name == "--short-record") {
        if (number == 0)
            return std::string(name) + " attend un numéro d'enregistrement (1 pour le premier)";
        (name == "--skip-record" ? o.skipRecord : o.shortRecord) = number;
    } else if (name == "--fin-answer") {
        for (const EndAnswerName& entry : kEndAnswers)
            if (entry.name == text) {
                o.endAnswer = entry.answer;
                return {};
            }
        return "--fin-answer attend ok, nook ou none";
    } else if (name == "--garbage")
        o.garbage = true;
    else if (name == "--unplug-after")
        o.unplugAfter = number;
    else if (name == "--seed")
        o.seed = number;
    else if (name == "--order") {
        for (const OrderName& entry : kOrders)
            if (entry.name == text) {
                o.order = entry.order;
                return {};
            }
        return "--order attend asc, desc ou shuffle";
    }
    return {};
}

}  // namespace

ParsedOptions parseSimOptions(const std::vector<std::string>& args) {
    SimOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view inlineValue;
        bool hasInline = false;
        // The split is at the first "=", so "--image=a=b.KT3" gives the value "a=b.KT3". A device
        // path containing "=" stays whole, since it does not start with "--". The views point into
        // args, which outlives the loop.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        // Whatever lacks the two dashes counts as the device, even "-x" with a single one.
        if (!arg.starts_with("--")) {
            if (!o.device.empty()) return {std::nullopt, "un seul périphérique : " + args[i]};
            o.device = arg;
            continue;
        }
        const OptionRule* rule = nullptr;
        for (const OptionRule& s : kOptions)
            if (s.name == arg) rule = &s;
        if (!rule) return {std::nullopt, "option inconnue : " + std::string(arg)};
        // No options and no error text together mean that help was asked for. Mistakes in earlier
        // arguments have already been returned by then.
        if (arg == "--help") return {std::nullopt, {}};
        std::string_view value = inlineValue;
        if (rule->kind == Kind::flag) {
            if (hasInline) return {std::nullopt, std::string(arg) + " ne prend pas de valeur"};
        } else if (!hasInline) {
            if (i + 1 >= args.size())
                return {std::nullopt, std::string(arg) + " attend une valeur"};
            // The next argument is taken as it stands, even if it starts with "--", and the
            // increment keeps the loop from reading it again as an option.
            value = args[++i];
        }
        unsigned number = 0;
        if (rule->kind == Kind::number) {
            const auto n = toNumber(value);
            if (!n)
                return {std::nullopt,
                        std::string(arg) + " attend un nombre : " + std::string(value)};
            number = *n;
        }
        if (std::string error = apply(o, arg, value, number); !error.empty())
            return {std::nullopt, error};
    }
    // True when both are given or neither is: with "--pty" and a device both sides are true, with
    // nothing both are false. Exactly one of the two passes.
    if (o.pty == !o.device.empty())
        return {std::nullopt, "indiquez soit un périphérique, soit --pty"};
    // Also catches "--image=", whose value is present but empty.
    if (o.imagePath.empty()) return {std::nullopt, "--image FICHIER.KT3 manque"};
    if (o.silent && o.connectOnly) return {std::nullopt, "--silent et --connect-only s'excluent"};
    return {o, {}};
}

// Written by hand apart from kOptions, so the two must be kept in step, as must the defaults
// quoted here and those in SimOptions.
const char* simUsage() {
    return "usage : kt3sim (PÉRIPHÉRIQUE | --pty) --image FICHIER.KT3 [options]\n"
           "  --pty               crée un pseudo-terminal et écrit son chemin en première ligne\n"
           "  --image FICHIER     l'EEPROM du poste (.KT3) ; absent : EEPROM effacée (FFh)\n"
           "  --baud 9600         temps de ligne de 8N1 à ce débit, dans les deux sens\n"
           "  --log FICHIER       chaque ligne reçue, telle quelle\n"
           "  --quiet             aucun message sur stderr\n"
           "défauts :\n"
           "  --nook              répond S0NOOK à chaque enregistrement reçu\n"
           "  --silent            ne répond jamais\n"
           "  --connect-only      ne répond qu'à la ligne de connexion\n"
           "  --bad-checksum N    le N-ième enregistrement envoyé en lecture a un total faux\n"
           "  --skip-record N     le N-ième enregistrement d'une lecture n'est pas envoyé\n"
           "  --short-record N    le N-ième enregistrement d'une lecture perd un caractère\n"
           "  --fin-answer ok|nook|none  réponse à S9FIN (S0OK, S0NOOK ou aucune)\n"
           "  --garbage           octets 00h/FFh et lignes parasites parmi ses lignes\n"
           "  --unplug-after N    raccroche après N enregistrements (adaptateur débranché)\n"
           "  --order asc|desc|shuffle  ordre des enregistrements envoyés en lecture\n"
           "  --seed N            graine du mélange et du bruit (1 par défaut)\n";
}

}  // namespace kt3::sim
