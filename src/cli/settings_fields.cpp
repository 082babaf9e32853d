/*
 * Turns a Settings value into a flat, ordered list of fields, each with a JSON place and value
 * and, unless it is for JSON alone, a label and a readable text. Plain members are described by
 * constexpr tables of variant rows that FieldList visits, while channels, sequences and other
 * records have functions of their own. FieldList holds the current section and record as state and
 * copies them into each field it adds, so section() and beginRecord() must come before the entries
 * they cover. settingFields() fixes the order of the list, and fieldTitle() makes a full title
 * from a finished field.
 */
#include "cli/settings_fields.h"

#include <algorithm>
#include <array>
#include <span>
#include <type_traits>

#include "cli/channel_plan_csv.h"
#include "cli/json_text.h"
#include "editors/channel_window.h"
#include "editors/features_editor.h"
#include "model/channel_plan.h"
#include "model/image_map.h"
#include "platform/cp437.h"
#include "selcall/selective_call_options.h"
#include "selcall/sequences.h"
#include "selcall/trains.h"
#include "ui/choice_dialogs.h"
#include "ui/menu_table.h"

namespace kt3 {

namespace {

// ------------------------------------------------------------- sections

constexpr std::string_view kCodesSection = "Divers"_cp;
constexpr std::string_view kChannelsSection = "Canaux (fréquences en MHz)"_cp;
constexpr std::string_view kFeaturesSection = "Fonctionnalités"_cp;
constexpr std::string_view kSelectiveCallSection = "Appel sélectif"_cp;
constexpr std::string_view kProgrammingSection = "Programmation de l'appel sélectif"_cp;
constexpr std::string_view kShortNumbersSection = "Numéros abrégés"_cp;
constexpr std::string_view kDisplaySection = "Affichage"_cp;
constexpr std::string_view kRingsSection = "Sonneries"_cp;

// Two genders of the same word: each caller picks the one that agrees with its label, "canal" with
// the first and "fréquence" or "séquence" with the second.
constexpr std::string_view kNone = "aucun";
constexpr std::string_view kNoneFeminine = "aucune";

// ------------------------------------------------------- value readings

std::string number(unsigned value) {
    return std::to_string(value);
}

std::string jsonBool(bool value) {
    return value ? "true" : "false";
}

// Strips spaces only, not tabs or line ends, from both ends.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // Text that is empty or all spaces has no first character to keep. Without this return,
    // substr() would be called with npos and throw.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// What one step of a stored value is worth. The JSON text keeps the raw count; only the readable
// text goes through withUnit().
enum class Unit { none, seconds, tenthsOfSecond, tensOfMs };

std::string withUnit(unsigned value, Unit unit) {
    switch (unit) {
        case Unit::seconds:
            return number(value) + " s";
        case Unit::tenthsOfSecond:
            // Whole seconds and the remaining tenth are printed apart, with a decimal comma: 25
            // gives "2,5 s" and 7 gives "0,7 s".
            return number(value / 10) + "," + number(value % 10) + " s";
        case Unit::tensOfMs:
            // The product is taken on an unsigned, so a full byte does not wrap: 255 gives "2550
            // ms".
            return number(value * 10) + " ms";
        case Unit::none:
            break;
    }
    return number(value);
}

// Item `value` (counted from `first`) of a menu, or the number itself when
// the menu has no such item (an image no editor wrote).
std::string menuName(std::span<const MenuEntry> names, unsigned value, unsigned first) {
    // The lower bound is tested first because the subtraction is unsigned and would wrap below
    // `first`. With first = 1, value 2 reads names[1], while value 0 falls through and shows as
    // "0".
    if (value >= first && value - first < names.size()) return trimmed(names[value - first].text);
    return number(value);
}

std::string standardName(std::uint8_t standard) {
    const std::string label = trimmed(standardLabel(standard));
    // An empty label means that the standard has no name; the number stays visible so that two
    // unknown values still read differently.
    return label.empty() ? "inconnu (" + number(standard) + ")" : label;
}

// A sequence number as the trains and the call-back choices name it.
std::string sequenceName(std::uint8_t sequence) {
    // One numbering covers two tables: 1 to kGeneralSequenceCount are the general sequences and
    // the special ones follow directly. So kGeneralSequenceCount + 1 reads
    // kSpecialSequenceEntries[0]. Numbers beyond both tables, and 0, end in the "inconnue" text.
    if (sequence == kNoSequence) return std::string(kNoneFeminine);
    if (sequence >= 1 && sequence <= kGeneralSequenceCount)
        return std::string(kGeneralSequenceEntries[sequence - 1U].text);
    if (sequence > kGeneralSequenceCount &&
        sequence <= kGeneralSequenceCount + kSpecialSequenceCount)
        return std::string(kSpecialSequenceEntries[sequence - kGeneralSequenceCount - 1U].text);
    return "inconnue (" + number(sequence) + ")";
}

// A frequency as the channel editor shows it, or none.
std::string frequencyReading(std::uint16_t coarse, std::uint16_t fine) {
    // The coarse part alone marks an absent frequency, and the fine part is then ignored.
    // frequencyJson() applies the same test, so "aucune" in the text goes with null in JSON.
    return coarse == kNoFrequency ? std::string(kNoneFeminine)
                                  : channelWindowFrequency(coarse, fine);
}

// The same frequency as a JSON number of MHz, exact.
std::string frequencyJson(std::uint16_t coarse, std::uint16_t fine) {
    return coarse == kNoFrequency ? "null" : exactMegahertz(coarse, fine);
}

std::string ctcssReading(bool on, std::uint8_t tone) {
    // The flag wins over the number: a tone that is stored but switched off reads "aucun". Its
    // number is not lost, since addChannels() writes tone and flag as separate JSON values.
    if (!on) return std::string(kNone);
    return tone == kNoCtcss ? std::string("sans numéro"_cp) : number(tone);
}

// Indexed by level minus one: level 1 reads "2,5 W" and level 4 reads "25 W". powerReading() shows
// a value that isPowerLevel() rejects as its bare number instead of indexing the array with it.
constexpr std::array<std::string_view, kPowerLevels> kPowerReadings{"2,5 W", "5 W", "10 W", "25 W"};

std::string powerReading(std::uint8_t power) {
    return isPowerLevel(power) ? std::string(kPowerReadings[power - 1U]) : number(power);
}

// Positions 1..5 whose flag is set, "aucune" for none.
std::string positionsReading(const NumberedArray<bool, 5>& flags) {
    // The separator is added only once something has been written, so flags set at 1 and 3 give "1
    // 3" with no leading space.
    std::string text;
    for (std::size_t i = 1; i <= flags.size(); ++i)
        if (flags[i]) text += (text.empty() ? "" : " ") + number(static_cast<unsigned>(i));
    return text.empty() ? std::string(kNoneFeminine) : text;
}

template <typename T, std::size_t N>
std::string jsonArray(const NumberedArray<T, N>& values) {
    // NumberedArray counts from 1 and JSON from 0, so values[1] becomes the first element. The
    // bool case needs its own branch: number() would accept a bool and write 1 instead of true.
    std::string text = "[";
    for (std::size_t i = 1; i <= N; ++i) {
        if (i > 1) text += ", ";
        if constexpr (std::is_same_v<T, bool>)
            text += jsonBool(values[i]);
        else
            text += number(values[i]);
    }
    return text + "]";
}

// The pauses a train slot may name: interSequenceDelays[1..5].
constexpr std::size_t kPauses = decltype(Settings::interSequenceDelays)::size();

// A train's slots as the technician reads them: the sequences in order,
// each followed by its pause, "(vide)" for an empty slot before the last one
// used. The editor leaves a used slot without a pause at 0 and an empty
// slot at 15 (its image byte 0xFF): those show nothing more, any other
// value of a slot shows in brackets, so that every image reads its own way.
std::string trainReading(const SequenceTrain& train) {
    // The param value that says nothing for slot j: 0 beside a sequence, kNoSequence beside an
    // empty slot. It decides both which slots are worth showing and which params need brackets.
    const auto plainPause = [&train](std::size_t j) -> std::uint8_t {
        return train.seq[j] == kNoSequence ? kNoSequence : 0;
    };
    // Finds the last slot that holds a sequence or an unusual param. Plain empty slots after it
    // are dropped, and a train made only of those reads "vide".
    std::size_t last = 0;
    for (std::size_t j = 1; j <= train.seq.size(); ++j)
        if (train.seq[j] != kNoSequence || train.param[j] != plainPause(j)) last = j;
    if (last == 0) return "vide";
    std::string text;
    for (std::size_t j = 1; j <= last; ++j) {
        if (j > 1) text += " + ";
        const std::uint8_t param = train.param[j];
        text += train.seq[j] == kNoSequence ? "(vide)" : sequenceName(train.seq[j]);
        // A valid pause number is named even on an empty slot. Slots (1, param 3), (empty, 15),
        // (2, 0) read as the first name, " + pause n°3 + (vide) + ", then the second name. A used
        // slot with param 9 gets " [9]", and an empty one with param 0 reads "(vide) [0]".
        if (param >= 1 && param <= kPauses)
            text += std::string(" + pause n°"_cp) + number(param);
        else if (param != plainPause(j))
            text += " [" + number(param) + "]";
    }
    return text;
}

std::string displayReading(const Settings& settings, const DisplayLine& line) {
    std::string text = "[";
    // Each cell gives exactly one character, so positions in the text match cells of the display.
    // The contains() test comes before the lookup because the codes come from the settings and may
    // have no entry in symbolTable; those show as '?'.
    for (const std::uint8_t code : line)
        text += SymbolTable::contains(code) ? settings.symbolTable[code].glyph : '?';
    return text + "]";
}

// --------------------------------------------- settings of their own

struct Flag {
    std::string_view key;
    std::string_view label;
    // A pointer to member, not a value: the tables are compile-time constants shared by all
    // Settings objects, and scalar() applies the pointer to the one being listed.
    bool Settings::*field;
    // Each of the two wordings is optional by itself; an empty one falls back to yesNoText(). They
    // change the readable text only, JSON stays true or false.
    std::string_view whenSet = {};
    std::string_view whenClear = {};
};

// A count stored in one byte. When whenZero is given it replaces the text for 0, unit included;
// without it 0 is printed like any other value.
struct Number {
    std::string_view key;
    std::string_view label;
    std::uint8_t Settings::*field;
    Unit unit = Unit::none;
    std::string_view whenZero = {};
};

// A byte that selects a menu item. `first` is the value of the menu's first item, 1 unless the row
// says otherwise; a wrong one would shift every name by a place.
struct Named {
    std::string_view key;
    std::string_view label;
    std::uint8_t Settings::*field;
    std::span<const MenuEntry> names;
    unsigned first = 1;
};

struct Text {
    std::string_view key;
    std::string_view label;
    std::string Settings::*field;
    std::string_view whenEmpty = {};
};

// A single character where 0 means no tone.
struct Tone {
    std::string_view key;
    std::string_view label;
    char Settings::*field;
};

// This type, Standard and Hidden have compatible members but must stay distinct: the type of the
// row is what makes FieldList choose how to read the byte.
struct SequenceChoice {
    std::string_view key;
    std::string_view label;
    std::uint8_t Settings::*field;
};

struct Standard {
    std::string_view key;
    std::string_view label;
    std::uint8_t Settings::*field;
};

// A value kept for the JSON text alone: derived, or shown by another entry.
struct Hidden {
    std::string_view key;
    std::uint8_t Settings::*field;
};
// Separate from Hidden because the member is a bool, which has to come out as true or false and
// not as a number.
struct HiddenFlag {
    std::string_view key;
    bool Settings::*field;
};

using Scalar =
    std::variant<Flag, Number, Named, Text, Tone, SequenceChoice, Standard, Hidden, HiddenFlag>;

// Item 0 is the wording for a clear scanBySelectiveCall and item 1 for a set one; the row in
// kFeatures picks them by index, so their order matters.
constexpr std::array<MenuEntry, 2> kScanTypes{MenuEntry{"Occupation canal"_cp, ""},
                                              MenuEntry{"Appel sélectif"_cp, ""}};

// Rows are listed in table order, here and in the tables below, so moving a row moves its field in
// the result. An empty powerOnCode reads "aucun", while an empty accessCode keeps an empty text.
constexpr auto kCodes = std::to_array<Scalar>({
    Text{"accessCode", "Code d'accès"_cp, &Settings::accessCode},
    Text{"powerOnCode", "Code à la MST"_cp, &Settings::powerOnCode, kNone},
});

// The digit count goes to JSON alone; a highestChannel of 0 reads "aucun" in the text and stays 0
// in JSON.
constexpr auto kChannelPlan = std::to_array<Scalar>({
    Number{"highestChannel", "Canal le plus haut"_cp, &Settings::highestChannel, Unit::none, kNone},
    Hidden{"channelDigits", &Settings::channelDigits},
});

// Units differ from row to row: an antiTalkDelay of 15 reads "15 s", an ocLossDelay of 15 reads
// "1,5 s". The three Named rows here count their menu items from 1.
constexpr auto kFeatures = std::to_array<Scalar>({
    Flag{"scanning", "Scanning"_cp, &Settings::scanning},
    Flag{"dualWatchScan", "Recherche double veille"_cp, &Settings::dualWatchScan},
    Flag{"dualWatchPause", "Pause double veille"_cp, &Settings::dualWatchPause},
    Flag{"presenceAtPowerOn", "Présence à la mise ss tension"_cp, &Settings::presenceAtPowerOn},
    Flag{"resumeScanAtEndOfCom", "Reprise du scanning en fin COM"_cp,
         &Settings::resumeScanAtEndOfCom},
    Flag{"stopScanByPtt", "Arrêt du scanning par alternat"_cp, &Settings::stopScanByPtt},
    Number{"mdcScanThreshold", "Seuil MDC pour scanning"_cp, &Settings::mdcScanThreshold},
    Flag{"scanBySelectiveCall", "Type de scanning"_cp, &Settings::scanBySelectiveCall,
         kScanTypes[1].text, kScanTypes[0].text},
    Number{"preferredChannel", "Canal préférentiel"_cp, &Settings::preferredChannel, Unit::none,
           kNone},
    Number{"antiTalkDelay", "Tempo \"anti-bavard\""_cp, &Settings::antiTalkDelay, Unit::seconds,
           kNoneFeminine},
    Named{"rearRemote", "Télécommande arrière"_cp, &Settings::rearRemote, kRearRemoteEntries},
    Flag{"ramBackup", "Sauvegarde RAM"_cp, &Settings::ramBackup},
    Named{"powerSwitchMode", "Marche/Arrêt"_cp, &Settings::powerSwitchMode, kPowerSwitchEntries},
    Flag{"carrierOverride", "Surpassement porteuse"_cp, &Settings::carrierOverride},
    Flag{"comByOc", "Mise en COM par OC"_cp, &Settings::comByOc},
    Number{"ocLossDelay", "Tempo de perte OC"_cp, &Settings::ocLossDelay, Unit::tenthsOfSecond},
    Flag{"endComByLoudspeakerKey", "Fin de COM par touche HP"_cp,
         &Settings::endComByLoudspeakerKey},
    Flag{"openDialling", "Numérotation ouverte"_cp, &Settings::openDialling},
    Flag{"comAfterRinging", "Mise en COM après sonnerie"_cp, &Settings::comAfterRinging},
    Flag{"rogerBeep", "Rogerbip"_cp, &Settings::rogerBeep},
    Flag{"pttInStandby", "Alternat en veille"_cp, &Settings::pttInStandby},
    Named{"afControl", "Contrôle ouverture BF"_cp, &Settings::afControl, kAfControlEntries},
    Flag{"endComBySequence", "Fin de COM par seq. reçue"_cp, &Settings::endComBySequence},
    Flag{"comAfterIndividualCall", "COM après lancement appel ind."_cp,
         &Settings::comAfterIndividualCall},
    Flag{"callBack", "Retour d'appel"_cp, &Settings::callBack},
    Flag{"decodingRequiredForCom", "Décod. obligatoire pour COM"_cp,
         &Settings::decodingRequiredForCom},
    Flag{"optionKeyInCom", "Gestion touche OPTION en COM"_cp, &Settings::optionKeyInCom},
});

// endComSequence passes 0 as its first value, unlike the Named rows of kFeatures: a stored 0 is
// the first menu item here, not an unknown value.
constexpr auto kSelectiveCallOptions = std::to_array<Scalar>({
    Flag{"selectiveCallPresent", "Appel sélectif"_cp, &Settings::selectiveCallPresent},
    Flag{"decodeTelephoneMode", "Décodage mode téléphone"_cp, &Settings::decodeTelephoneMode},
    Flag{"decodeIdentityOnly", "Décodage identité seule"_cp, &Settings::decodeIdentityOnly},
    Flag{"decodeDuringCom", "Décodage en cours de COM"_cp, &Settings::decodeDuringCom},
    Flag{"groupCall", "Appel de groupe"_cp, &Settings::groupCall},
    Flag{"generalCall", "Appel général"_cp, &Settings::generalCall},
    Flag{"telephoneModeCall", "Appel mode téléphone"_cp, &Settings::telephoneModeCall},
    Named{"endComSequence", "Suite Séq. fin de COM"_cp, &Settings::endComSequence,
          kEndComSequenceEntries, 0},
    Flag{"pttSequenceOutsideCom", "Suite Séq. alternat hors COM"_cp,
         &Settings::pttSequenceOutsideCom},
    Flag{"pttSequenceInCom", "Suite Séq. alternat en COM"_cp, &Settings::pttSequenceInCom},
    Flag{"fleetInNetwork", "Flottes dans le réseau"_cp, &Settings::fleetInNetwork},
    Flag{"fleetCall", "Appel de flotte"_cp, &Settings::fleetCall},
});

// After the fleets the selective-call options go on.
constexpr auto kSelectiveCallOptionsAfterFleets = std::to_array<Scalar>({
    Flag{"transferAllowed", "Transfert autorisé"_cp, &Settings::transferAllowed},
    Number{"transferChannel", "Canal de transfert"_cp, &Settings::transferChannel},
    Number{"callDelay", "Tempo émission-appel"_cp, &Settings::callDelay, Unit::tensOfMs},
    Tone{"groupTone", "Tonalité de groupe"_cp, &Settings::groupTone},
    Flag{"answeringFunction", "Fonction répondeur"_cp, &Settings::answeringFunction},
    Flag{"memorizeGroupCalls", "Mémoire des appels de groupe"_cp, &Settings::memorizeGroupCalls},
    Flag{"memorizeGeneralCall", "Mémoire de l'appel général"_cp, &Settings::memorizeGeneralCall},
    Flag{"memorizeFleetCalls", "Mémoire des appels de flotte"_cp, &Settings::memorizeFleetCalls},
    Flag{"memorizeIndividualCalls", "Mémoire des appels individuels"_cp,
         &Settings::memorizeIndividualCalls},
    Flag{"memorizeInForwarding", "Mémoire en fonctio. mode renvoi"_cp,
         &Settings::memorizeInForwarding},
    Flag{"memorizeInStatusAndSpeech", "Mémoire en fonctio état et parole"_cp,
         &Settings::memorizeInStatusAndSpeech},
    Flag{"memorizeCallChannel", "Mémoire du canal d'appel"_cp, &Settings::memorizeCallChannel},
    Flag{"memorizeCallRelay", "Mémoire du relais d'appel"_cp, &Settings::memorizeCallRelay},
});

// Only the common standard has a readable entry; the other three rows exist so that the JSON text
// carries their values too.
constexpr auto kSimplifiedProgramming = std::to_array<Scalar>({
    Standard{"simplifiedStandard", "Standard commun (prog. simplifiée)"_cp,
             &Settings::simplifiedStandard},
    Hidden{"simplifiedToneDuration", &Settings::simplifiedToneDuration},
    Hidden{"standardCallLayout", &Settings::standardCallLayout},
    HiddenFlag{"telephoneInterfacePreset", &Settings::telephoneInterfacePreset},
});

// A zero reads differently by row: relayCheckDelay has a wording and gives "aucune", callbackDelay
// has none and gives "0 ms".
constexpr auto kTimers = std::to_array<Scalar>({
    Number{"callbackDelay", "Recep appel et envoi RA"_cp, &Settings::callbackDelay, Unit::tensOfMs},
    Number{"statusToInterfaceDelay", "Envoi état et envoi inter."_cp,
           &Settings::statusToInterfaceDelay, Unit::seconds},
    Number{"relayCheckDelay", "Vérif. du déclenchement relais"_cp, &Settings::relayCheckDelay,
           Unit::tensOfMs, kNoneFeminine},
    SequenceChoice{"emissionSequence", "Séquence à l'émission (RA)"_cp,
                   &Settings::emissionSequence},
    SequenceChoice{"receptionSequence", "Séquence à la réception (RA)"_cp,
                   &Settings::receptionSequence},
});

// Listed by addRings() ahead of the rings themselves, as these durations belong to no single ring
// record.
constexpr auto kRingDurations = std::to_array<Scalar>({
    Number{"individualRingDuration", "Durée sonnerie appel individuel"_cp,
           &Settings::individualRingDuration, Unit::seconds},
    Number{"groupRingDuration", "Durée sonnerie appel collectif"_cp, &Settings::groupRingDuration,
           Unit::seconds},
});

// Ring kinds in the order of ringOn and ringLoud.
constexpr std::array<std::string_view, kRingCount> kRingNames{
    "Appel individuel"_cp,        "Appel de groupe"_cp,     "Appel général"_cp,
    "Sonnerie d'acheminement"_cp, "Sonnerie d'erreur"_cp,   "Sonnerie d'avertissement"_cp,
    "Sonnerie d'appui touche"_cp, "Réception d'un état"_cp,
};

// The symbols whose width the image holds, and how the display section
// names their widths.
struct WidthLabel {
    // A code in symbolTable, compared with the loop index in addDisplays().
    std::uint8_t symbol;
    std::string_view label;
};
// A symbol without a row here still gets its width into JSON, only without label or text. Adding a
// row is enough to make that width readable.
constexpr std::array kWidthLabels{
    WidthLabel{kSymbolChannel, "Largeur du numéro canal (C)"_cp},
    WidthLabel{kSymbolCallCode, "Largeur du code appel (A)"_cp},
    WidthLabel{kSymbolRelayCode, "Largeur du code relais (R)"_cp},
    WidthLabel{kSymbolSubscriber, "Largeur du numéro abonné (a)"_cp},
};

// The size of this array is also the limit that addInterSequenceDelays() uses to separate readable
// delays from JSON-only ones.
constexpr std::array<std::string_view, image_map::kStoredInterSequenceDelays> kInterSequenceLabels{
    "Interséquence n°1"_cp,
    "Interséquence n°2"_cp,
    "Interséquence n°3"_cp,
    "Interséquence n°4"_cp,
};

// ---------------------------------------------------------- the list

class FieldList {
  public:
    // Only a reference is kept, so the settings must outlive the list object.
    explicit FieldList(const Settings& settings) : settings_(settings) {}

    // Moves the fields out, so it is the last call on a list; what remains inside must not be
    // relied on.
    std::vector<SettingField> take() { return std::move(fields_); }

    // Stores a view, not a copy, so the title must outlive its use; the callers pass constants. It
    // stays current until the next call, and endRecord() does not reset it.
    void section(std::string_view title) { section_ = title; }

    // The entries up to endRecord belong to one record, at `prefix`.
    void beginRecord(std::string_view kind, std::string name, std::vector<JsonStep> prefix,
                     bool inUse = true) {
        // All four values are replaced together, so records cannot nest: a second call drops the
        // first record's prefix.
        recordKind_ = kind;
        recordName_ = std::move(name);
        prefix_ = std::move(prefix);
        inUse_ = inUse;
    }
    // Empty values and the default inUse return the list to top level. If it were left out, the
    // entries that follow would land under the last record's JSON place and title.
    void endRecord() { beginRecord({}, {}, {}); }

    // `heading` is an optional shorter form of the label, such as "puiss." for "puissance"; it
    // stays empty when the caller gives none.
    void shown(std::vector<JsonStep> steps, std::string json, std::string_view label,
               std::string text, std::string_view heading = {}) {
        add(std::move(steps), std::move(json), label, std::move(text), heading, false);
    }
    // Adds a field with empty label, heading and text, marked jsonOnly. It still takes the current
    // section and record.
    void hidden(std::vector<JsonStep> steps, std::string json) {
        add(std::move(steps), std::move(json), {}, {}, {}, true);
    }

    void scalars(std::span<const Scalar> table) {
        // Overload resolution on the row type picks the matching scalar(). A type added to Scalar
        // without an overload of its own fails to compile here unless it converts to an existing
        // one.
        for (const Scalar& entry : table) std::visit([this](const auto& s) { scalar(s); }, entry);
    }

  private:
    void add(std::vector<JsonStep> steps, std::string json, std::string_view label,
             std::string text, std::string_view heading, bool jsonOnly) {
        SettingField field;
        field.place = prefix_;
        // The full place is the record's prefix followed by the entry's own steps: prefix
        // ("channels", 0) and step ("txMHz") lead to txMHz in the first channel. Outside a record
        // the prefix is empty and the steps must be the whole path.
        field.place.insert(field.place.end(), steps.begin(), steps.end());
        field.json = std::move(json);
        field.section = section_;
        field.recordKind = recordKind_;
        field.recordName = recordName_;
        field.label = label;
        field.heading = heading;
        field.text = std::move(text);
        field.jsonOnly = jsonOnly;
        field.inUse = inUse_;
        fields_.push_back(std::move(field));
    }

    void scalar(const Flag& f) {
        const bool value = settings_.*f.field;
        // Chosen before the fallback, so a row may word one state and leave the other to yes or
        // no.
        const std::string_view words = value ? f.whenSet : f.whenClear;
        shown({f.key}, jsonBool(value), f.label,
              std::string(words.empty() ? yesNoText(value) : words));
    }
    void scalar(const Number& n) {
        const unsigned value = settings_.*n.field;
        // The special wording replaces the text only; JSON gets the plain 0, from which the value
        // can be told exactly.
        shown(
            {n.key}, number(value), n.label,
            value == 0 && !n.whenZero.empty() ? std::string(n.whenZero) : withUnit(value, n.unit));
    }
    void scalar(const Named& n) {
        const unsigned value = settings_.*n.field;
        // The raw number goes to JSON, so a value outside the menu is kept there as well as in the
        // text.
        shown({n.key}, number(value), n.label, menuName(n.names, value, n.first));
    }
    void scalar(const Text& t) {
        const std::string& value = settings_.*t.field;
        shown({t.key}, jsonString(value), t.label,
              value.empty() && !t.whenEmpty.empty() ? std::string(t.whenEmpty) : value);
    }
    void scalar(const Tone& t) {
        const char value = settings_.*t.field;
        // Zero needs its own case: std::string(1, value) would otherwise hold one NUL character,
        // count as non-empty and miss the "aucune" wording.
        const std::string text = value == 0 ? std::string() : std::string(1, value);
        shown({t.key}, jsonString(text), t.label, text.empty() ? std::string(kNoneFeminine) : text);
    }
    void scalar(const SequenceChoice& s) {
        const std::uint8_t value = settings_.*s.field;
        shown({s.key}, number(value), s.label, sequenceName(value));
    }
    void scalar(const Standard& s) {
        const std::uint8_t value = settings_.*s.field;
        // The marker for no common standard is tested before the lookup, otherwise it would be
        // passed to standardLabel() as if it were a real standard.
        shown({s.key}, number(value), s.label,
              value == kNoSimplifiedStandard ? "non" : standardName(value));
    }
    void scalar(const Hidden& h) { hidden({h.key}, number(settings_.*h.field)); }
    void scalar(const HiddenFlag& h) { hidden({h.key}, jsonBool(settings_.*h.field)); }

    const Settings& settings_;
    std::vector<SettingField> fields_;
    std::string_view section_;
    std::string_view recordKind_;
    // Owned, unlike the section and the record kind, because names are often built on the spot
    // from a number and would not outlive the call as views.
    std::string recordName_;
    std::vector<JsonStep> prefix_;
    // True outside records, so top-level entries always count as in use.
    bool inUse_ = true;
};

// Place of one element in a JSON array. The index counts from 0, so callers that loop from 1
// subtract one.
std::vector<JsonStep> at(std::string_view array, std::size_t index) {
    return {array, index};
}

// Lists each channel up to kChannelCount, undefined ones included, so that array positions in JSON
// never shift.
void addChannels(FieldList& list, const Settings& settings) {
    for (std::size_t n = 1; n <= kChannelCount; ++n) {
        const Channel& c = settings.channels[n];
        const std::string name = number(static_cast<unsigned>(n));
        // Channel 1 goes to index 0 of "channels". Passing c.defined as inUse marks the fields of
        // an undefined channel instead of leaving them out.
        list.beginRecord("canal", name, at("channels", n - 1), c.defined);
        list.hidden({"number"}, name);
        list.hidden({"defined"}, jsonBool(c.defined));
        // The frequency appears twice in JSON: as MHz here, and as the raw coarse and fine parts
        // below. The raw parts also keep what null hides, such as a fine part stored beside
        // kNoFrequency.
        list.shown({"txMHz"}, frequencyJson(c.txCoarse, c.txFine), "émission"_cp,
                   frequencyReading(c.txCoarse, c.txFine));
        list.hidden({"txCoarse"}, number(c.txCoarse));
        list.hidden({"txFine"}, number(c.txFine));
        list.shown({"rxMHz"}, frequencyJson(c.rxCoarse, c.rxFine), "réception"_cp,
                   frequencyReading(c.rxCoarse, c.rxFine));
        list.hidden({"rxCoarse"}, number(c.rxCoarse));
        list.hidden({"rxFine"}, number(c.rxFine));
        // JSON gets the tone number whatever the flag says. A stored 12 that is switched off gives
        // 12 in JSON and "aucun" in the text, so the hidden flag is needed to read the number
        // properly.
        list.shown({"ctcssTx"}, number(c.ctcssTx), "CTCSS en émission"_cp,
                   ctcssReading(c.ctcssTxOn, c.ctcssTx), "CTCSS ém."_cp);
        list.hidden({"ctcssTxOn"}, jsonBool(c.ctcssTxOn));
        list.shown({"ctcssRx"}, number(c.ctcssRx), "CTCSS en réception"_cp,
                   ctcssReading(c.ctcssRxOn, c.ctcssRx), "CTCSS réc."_cp);
        list.hidden({"ctcssRxOn"}, jsonBool(c.ctcssRxOn));
        list.shown({"power"}, number(c.power), "puissance"_cp, powerReading(c.power), "puiss."_cp);
        // The flag chooses between two signalling names in the text, while JSON keeps it as a
        // bool.
        list.shown({"dtmfDialling"}, jsonBool(c.dtmfDialling), "numérotation ouverte"_cp,
                   c.dtmfDialling ? "DTMF" : "CCIR", "num."_cp);
        list.shown({"shiftQuartz"}, jsonBool(c.shiftQuartz), "shift quartz"_cp,
                   std::string(yesNoText(c.shiftQuartz)), "shift"_cp);
        list.shown({"scanned"}, jsonBool(c.scanned), "scanning"_cp,
                   std::string(yesNoText(c.scanned)), "scan"_cp);
        list.endRecord();
    }
}

// The part common to general and special sequences. Its keys are relative, so it must run between
// beginRecord() and endRecord(), which supply the array and index.
void addSequence(FieldList& list, const ToneSequence& sequence) {
    list.hidden({"number"}, number(sequence.number));
    list.hidden({"name"}, jsonString(trimmed(sequence.name)));
    list.shown({"standard"}, number(sequence.standard), "standard"_cp,
               standardName(sequence.standard));
    list.shown({"code"}, jsonString(sequence.code), "tons"_cp, sequence.code);
    std::string durations;
    // Durations are stored in steps of 10 ms: 7 reads "70" here and stays 7 in the JSON array.
    for (const std::uint8_t d : sequence.toneDurations)
        durations += (durations.empty() ? "" : " ") + number(d * 10U);
    list.shown({"toneDurations"}, jsonArray(sequence.toneDurations), "durées (ms)"_cp, durations);
    list.hidden({"digitCount"}, number(sequence.digitCount));
}

void addSequences(FieldList& list, const Settings& settings) {
    for (std::size_t i = 1; i <= kGeneralSequenceCount; ++i) {
        const VariableToneSequence& sequence = settings.sequences[i];
        // The settings count sequences from 1, while the menu table and the JSON array count from
        // 0, hence the two i - 1.
        list.beginRecord("séquence"_cp, std::string(kGeneralSequenceEntries[i - 1].text),
                         at("sequences", i - 1));
        addSequence(list, sequence);
        // Added after the common part and only in this loop: the special sequences below have no
        // variable digits to list.
        list.shown({"variableDigit"}, jsonArray(sequence.variableDigit), "tons variables"_cp,
                   positionsReading(sequence.variableDigit), "variables"_cp);
        list.endRecord();
    }
    for (std::size_t i = 1; i <= kSpecialSequenceCount; ++i) {
        // The same record kind as above but another JSON array, with indexes starting again at 0.
        list.beginRecord("séquence"_cp, std::string(kSpecialSequenceEntries[i - 1].text),
                         at("specialSequences", i - 1));
        addSequence(list, settings.specialSequences[i]);
        list.endRecord();
    }
}

void addInterSequenceDelays(FieldList& list, const Settings& settings) {
    for (std::size_t i = 1; i <= settings.interSequenceDelays.size(); ++i) {
        // No record is opened here, so each delay is a top-level entry whose steps give the whole
        // path. A stored 12 reads "120 ms".
        const unsigned delay = settings.interSequenceDelays[i];
        // The fifth follows the call-back delay, shown with the timers.
        if (i > kInterSequenceLabels.size())
            list.hidden(at("interSequenceDelays", i - 1), number(delay));
        else
            list.shown(at("interSequenceDelays", i - 1), number(delay), kInterSequenceLabels[i - 1],
                       withUnit(delay, Unit::tensOfMs));
    }
}

void addTrains(FieldList& list, const Settings& settings) {
    for (std::size_t k = 1; k <= kTrainCount; ++k) {
        const SequenceTrain& train = settings.trains[k];
        // The menu may name fewer trains than the settings hold; those beyond it are called by
        // number, as in "n°" followed by k.
        std::string name = k <= kTrainEntries.size()
                               ? trimmed(kTrainEntries[k - 1].text)
                               : std::string("n°"_cp) + number(static_cast<unsigned>(k));
        list.beginRecord("suite"_cp, std::move(name), at("trains", k - 1));
        list.hidden({"number"}, number(static_cast<unsigned>(k)));
        // The readable text covers both seq and param, which is why param follows as a JSON-only
        // value instead of being shown a second time.
        list.shown({"seq"}, jsonArray(train.seq), "séquences"_cp, trainReading(train));
        list.hidden({"param"}, jsonArray(train.param));
        list.hidden({"count"}, number(train.count));
        list.endRecord();
    }
}

// All memberships form one field: JSON holds a bool for each fleet, the text only the numbers of
// those that are set. Fleets count from 0, so membership of the first and fourth reads "0 3".
void addFleets(FieldList& list, const Settings& settings) {
    std::string json = "[";
    std::string text;
    for (std::size_t fleet = 0; fleet < settings.fleetMember.size(); ++fleet) {
        const bool member = settings.fleetMember[fleet];
        json += (fleet == 0 ? "" : ", ") + jsonBool(member);
        if (member) text += (text.empty() ? "" : " ") + number(static_cast<unsigned>(fleet));
    }
    list.shown({"fleetMember"}, json + "]", "Appartenance aux flottes"_cp,
               text.empty() ? std::string(kNoneFeminine) : text);
}

// Each record keeps the default inUse; whether the entry is defined is told by the JSON value
// alone.
void addShortNumbers(FieldList& list, const Settings& settings) {
    for (std::size_t i = 1; i <= kShortNumberCount; ++i) {
        const ShortNumber& n = settings.shortNumbers[i];
        const std::string name = number(static_cast<unsigned>(i));
        list.beginRecord("numéro abrégé"_cp, name, at("shortNumbers", i - 1));
        list.hidden({"number"}, name);
        list.hidden({"defined"}, jsonBool(n.defined));
        // kNoChannel reads "aucun" but goes to JSON as the stored number, so the reader of the
        // JSON has to know the marker.
        list.shown({"channel"}, number(n.channel), "canal"_cp,
                   n.channel == kNoChannel ? std::string(kNone) : number(n.channel));
        list.shown({"relayCode"}, jsonString(n.relayCode), "code relais"_cp, n.relayCode,
                   "relais"_cp);
        list.shown({"callCode"}, jsonString(n.callCode), "code appel"_cp, n.callCode, "appel"_cp);
        list.hidden({"relayWidth"}, number(n.relayWidth));
        list.hidden({"callWidth"}, number(n.callWidth));
        list.hidden({"relayDigits"}, number(n.relayDigits));
        list.hidden({"callDigits"}, number(n.callDigits));
        list.endRecord();
    }
}

void addDisplays(FieldList& list, const Settings& settings) {
    // Writes the raw symbol codes of a line, with cell 1 as JSON element 0. displayReading() turns
    // the same codes into glyphs for the text, so JSON still tells apart two symbols that share a
    // glyph.
    const auto cells = [](const DisplayLine& line) {
        std::string json = "[";
        for (std::size_t cell = 1; cell <= line.size(); ++cell)
            json += (cell == 1 ? "" : ", ") + number(line[cell]);
        return json + "]";
    };
    list.shown({"standardDisplay"}, cells(settings.standardDisplay), "Affichage standard"_cp,
               displayReading(settings, settings.standardDisplay));
    list.shown({"telephoneDisplay"}, cells(settings.telephoneDisplay), "Aff. mode Tél."_cp,
               displayReading(settings, settings.telephoneDisplay));
    for (std::size_t code = 1; code <= kSymbolCount; ++code) {
        const DisplaySymbol& symbol = settings.symbolTable[code];
        const std::vector<JsonStep> place = at("symbolTable", code - 1);
        // Copies `place` on each call, so the shared prefix is never changed: code 3 with "glyph"
        // gives symbolTable, 2, glyph. Symbols open no record, so a shown width is titled by its
        // label alone.
        const auto step = [&place](std::string_view key) {
            std::vector<JsonStep> steps = place;
            steps.push_back(key);
            return steps;
        };
        list.hidden(step("glyph"), jsonString(std::string(1, symbol.glyph)));
        const auto label = std::find_if(kWidthLabels.begin(), kWidthLabels.end(),
                                        [code](const WidthLabel& w) { return w.symbol == code; });
        // The width is written in both branches; the table only decides whether it also gets a
        // label and a text.
        if (label == kWidthLabels.end())
            list.hidden(step("width"), number(symbol.width));
        else
            list.shown(step("width"), number(symbol.width), label->label, number(symbol.width));
        list.hidden(step("mandatory"), jsonBool(symbol.mandatory));
        list.hidden(step("used"), jsonBool(symbol.used));
    }
}

void addRings(FieldList& list, const Settings& settings) {
    list.scalars(kRingDurations);
    for (std::size_t kind = 0; kind < kRingCount; ++kind) {
        // The record has a name but an empty prefix, because its two values lie in separate
        // top-level arrays, ringOn and ringLoud. Both count from 0 like kRingNames, so `kind` is
        // used as it is.
        list.beginRecord("sonnerie"_cp, std::string(kRingNames[kind]), {});
        list.shown(at("ringOn", kind), jsonBool(settings.ringOn[kind]), "active"_cp,
                   std::string(yesNoText(settings.ringOn[kind])));
        list.shown(at("ringLoud", kind), jsonBool(settings.ringLoud[kind]), "forte"_cp,
                   std::string(yesNoText(settings.ringLoud[kind])));
        list.endRecord();
    }
}

}  // namespace

// The order of the calls is the order of the result. Each section() must precede its entries,
// since a field takes the section that is current when it is added.
std::vector<SettingField> settingFields(const Settings& settings) {
    FieldList list(settings);
    list.section(kCodesSection);
    list.scalars(kCodes);

    list.section(kChannelsSection);
    list.scalars(kChannelPlan);
    addChannels(list, settings);

    list.section(kSelectiveCallSection);
    list.scalars(kSelectiveCallOptions);
    // The selective-call options are split into two tables so that the single fleet entry can be
    // placed between them.
    addFleets(list, settings);
    list.scalars(kSelectiveCallOptionsAfterFleets);

    list.section(kProgrammingSection);
    list.scalars(kSimplifiedProgramming);
    addSequences(list, settings);
    addInterSequenceDelays(list, settings);
    addTrains(list, settings);
    // Called after endRecord() has closed the last train, so the timers are top-level values of
    // the same section.
    list.scalars(kTimers);

    list.section(kShortNumbersSection);
    addShortNumbers(list, settings);

    list.section(kFeaturesSection);
    list.scalars(kFeatures);

    list.section(kDisplaySection);
    addDisplays(list, settings);

    list.section(kRingsSection);
    addRings(list, settings);
    return list.take();
}

// A field outside a record is titled by its label alone. Inside one the record comes first: kind
// "canal", name "12" and label "puissance" give "canal 12, puissance".
std::string fieldTitle(const SettingField& field) {
    if (field.recordKind.empty()) return std::string(field.label);
    return std::string(field.recordKind) + " " + field.recordName + ", " + std::string(field.label);
}

}  // namespace kt3
