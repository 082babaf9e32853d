/*
 * Turns the channels of the settings into CSV text and back. Reading goes through splitRecords,
 * which cuts the text into cells, then RowReader, which maps the header's columns and checks each
 * row cell by cell; the first refusal empties the rows and sets badLine. The settings are only
 * consulted while reading: applyChannelPlan changes them, in a separate call the caller makes once
 * the whole plan has been accepted.
 */
#include "cli/channel_plan_csv.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace kt3 {

namespace {

// These values index kColumnNames, position_ and the cells channelPlanCsv writes, so the three
// must keep one order. kColumnCount also serves in position_ as the mark of a column not found
// yet.
enum Column : std::size_t {
    kChannel,
    kTransmit,
    kReceive,
    kCtcssTx,
    kCtcssRx,
    kPower,
    kDtmf,
    kShift,
    kScanned,
    kColumnCount
};

// In the order of Column, and the same names as kChannelPlanHeader: an export begins with that
// header, and readHeader refuses a name that is not listed here.
constexpr std::array<std::string_view, kColumnCount> kColumnNames{
    "channel", "txMHz",        "rxMHz",       "ctcssTx", "ctcssRx",
    "powerW",  "dtmfDialling", "shiftQuartz", "scanned",
};

// Watts as the CSV writes them, for power 1..4; "," is read as well.
constexpr std::array<std::string_view, kPowerLevels> kWatts{"2.5", "5", "10", "25"};

// Both words must stay in kFlagWords too, or an exported plan could not be read back.
constexpr std::string_view kYes = "oui";
constexpr std::string_view kNo = "non";
struct FlagWord {
    std::string_view word;
    bool value;
};
// Compared with a lower-cased cell, so a word added here must be in lower case. There is no empty
// word: an empty flag cell is refused, not taken as "non".
constexpr std::array kFlagWords{
    FlagWord{"oui", true},  FlagWord{"non", false},  FlagWord{"1", true},
    FlagWord{"0", false},   FlagWord{"true", true},  FlagWord{"false", false},
    FlagWord{"dtmf", true}, FlagWord{"ccir", false},
};

// The UTF-8 byte order mark. Left in place, it would become part of the first column name, which
// would then be refused as unknown.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// the bytes of accented letters can be where char is signed.
std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The result is a view into the argument and must not outlive it. Text made of blanks alone gives
// an empty view; " 12 " has its first character at 1 and its last at 2, hence a length of 2.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string quoted(std::string_view text) {
    return "« " + std::string(text) + " »";
}

// ------------------------------------------------------------ CSV cells

struct Record {
    // 1-based line of the record's first character; a record with line feeds inside quotes covers
    // several lines.
    std::size_t line = 0;
    std::vector<std::string> cells;
};

struct Records {
    std::vector<Record> records;
    std::size_t badLine = 0;  // a quote left open from this line on
};

// Splits the text into records of cells. A record ends at a line end
// outside quotes; a blank line holds no record.
Records splitRecords(std::string_view text, char separator) {
    Records out;
    Record record;
    std::string cell;
    bool inQuotes = false;
    // Stays set after the closing quote, until the cell ends, so that endCell knows the cell was
    // quoted.
    bool cellQuoted = false;
    // Stays false after the last line feed of the text, so the final endRecord adds no empty
    // record.
    bool recordStarted = false;
    std::size_t line = 1;
    std::size_t quoteLine = 0;
    const auto endCell = [&] {
        // Blanks around an unquoted cell are dropped; those inside quotes are part of the value.
        record.cells.push_back(cellQuoted ? cell : std::string(trimmed(cell)));
        cell.clear();
        cellQuoted = false;
    };
    const auto endRecord = [&] {
        if (recordStarted) {
            endCell();
            // An empty line still yields one empty cell, which is how it is recognised. A line
            // holding just a separator yields two cells, so it is kept and later refused for its
            // cell count.
            const bool blank = record.cells.size() == 1 && record.cells.front().empty();
            if (!blank) out.records.push_back(std::move(record));
        }
        // Gives the moved-from record a known state, and drops the cells of a blank one.
        record = Record{};
        recordStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!recordStarted) {
            record.line = line;
            recordStarted = true;
        }
        if (inQuotes) {
            // A doubled quote stands for one: "a""b" in the file becomes a"b. The index moves past
            // the second quote so that it does not close the cell.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                // Line feeds inside quotes belong to the cell but are still counted, or the line
                // numbers in later messages would be too low.
                if (c == '\n') ++line;
                cell += c;
            }
        } else if (c == '"' && trimmed(cell).empty()) {
            // A quote opens a quoted cell only while nothing but blanks came before it, and those
            // blanks are dropped. Anywhere later, as in 5", it is an ordinary character.
            cell.clear();
            inQuotes = true;
            cellQuoted = true;
            quoteLine = line;
        } else if (c == separator) {
            endCell();
        } else if (c == '\n') {
            endRecord();
            ++line;
        } else if (c != '\r') {
            // Carriage returns outside quotes are skipped, so files with CR LF line ends read like
            // those with LF alone.
            cell += c;
        }
    }
    // An unclosed quote swallows the rest of the text, so the line where it opened is reported,
    // not the last one.
    if (inQuotes) {
        out.badLine = quoteLine;
        return out;
    }
    // The last line may lack its line feed.
    endRecord();
    return out;
}

// ----------------------------------------------------------- the values

class RowReader {
  public:
    // Keeps references to both arguments, which must outlive the reader. readHeader must have
    // succeeded before the first readRow, because cell() finds its cells through position_.
    RowReader(const Settings& settings, ChannelPlanReading& result)
        : settings_(settings), result_(result) {}

    // Where each column of the file stands among the nine.
    bool readHeader(const Record& header) {
        // 0 is a real position, so kColumnCount marks the columns not seen yet.
        position_.fill(kColumnCount);
        for (std::size_t i = 0; i < header.cells.size(); ++i) {
            const std::string name = lowerCase(header.cells[i]);
            const auto column =
                std::find_if(kColumnNames.begin(), kColumnNames.end(),
                             [&name](std::string_view known) { return lowerCase(known) == name; });
            if (column == kColumnNames.end())
                return refuse(header.line,
                              "colonne inconnue " + quoted(header.cells[i]) +
                                  " (en-tête attendu : " + std::string(kChannelPlanHeader) + ")");
            const auto index = static_cast<std::size_t>(column - kColumnNames.begin());
            if (position_[index] != kColumnCount)
                return refuse(header.line, "colonne " + quoted(*column) + " donnée deux fois");
            position_[index] = i;
        }
        // Unknown and repeated names were refused above, so once no column is missing the header
        // has exactly nine cells and position_ holds each of 0..8 once.
        for (std::size_t c = 0; c < kColumnCount; ++c)
            if (position_[c] == kColumnCount)
                return refuse(header.line, "colonne " + quoted(kColumnNames[c]) + " manquante");
        return true;
    }

    bool readRow(const Record& record) {
        line_ = record.line;
        // With exactly nine cells, every position taken from the header is a valid index for
        // cell().
        if (record.cells.size() != kColumnCount)
            return refuse(line_, std::to_string(record.cells.size()) + " cellules au lieu de " +
                                     std::to_string(kColumnCount));
        cells_ = &record.cells;
        ChannelRow row;
        row.line = line_;
        // The chain stops at the first refused cell. The channel comes first because the later
        // messages quote it, and keep comes last so that a row is stored only when all its cells
        // were accepted.
        return readChannel(row) && readFrequency(kTransmit, "d'émission", row.transmit) &&
               readFrequency(kReceive, "de réception", row.receive) &&
               readCtcss(kCtcssTx, row.ctcssTx) && readCtcss(kCtcssRx, row.ctcssRx) &&
               readPower(row) && readFlag(kDtmf, row.dtmfDialling) &&
               readFlag(kShift, row.shiftQuartz) && readFlag(kScanned, row.scanned) && keep(row);
    }

  private:
    // Returns false so that callers can refuse and return in one statement. The rows accepted so
    // far are dropped: a refused plan never leaves a partial one behind.
    bool refuse(std::size_t line, std::string problem) {
        result_.badLine = line;
        result_.problem = std::move(problem);
        result_.rows.clear();
        return false;
    }
    // The message names the channel to help find the row, except when the channel cell itself is
    // the one refused.
    bool refuseCell(Column column, std::string_view expected) {
        const std::string channel = column == kChannel ? "" : "canal " + cell(kChannel) + " : ";
        return refuse(line_, channel + std::string(kColumnNames[column]) + " " +
                                 quoted(cell(column)) +
                                 " refusé (attendu : " + std::string(expected) + ")");
    }

    const std::string& cell(Column column) const { return (*cells_)[position_[column]]; }

    // At most three digits are converted, so std::stoul can neither throw nor overflow. The range
    // is checked before the number is narrowed to eight bits, where 256 would become 0, and before
    // it indexes seenOn_.
    bool readChannel(ChannelRow& row) {
        const std::string& text = cell(kChannel);
        unsigned number = 0;
        const bool digits = !text.empty() && text.size() <= 3 &&
                            std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
        if (digits) number = static_cast<unsigned>(std::stoul(text));
        if (!digits || number < 1 || number > kChannelCount)
            return refuseCell(kChannel, "un numéro de 1 à 199");
        row.channel = static_cast<std::uint8_t>(number);
        // Lines count from 1, so 0 means not seen. The number is compared, not the text: "7" and
        // "007" are the same channel.
        if (seenOn_[number] != 0)
            return refuse(line_,
                          "canal " + text + " déjà donné ligne " + std::to_string(seenOn_[number]));
        seenOn_[number] = line_;
        return true;
    }

    // An empty cell has its own message because a channel needs both frequencies; any other text
    // is judged by parseFrequency with the limits of these settings.
    bool readFrequency(Column column, std::string_view which, Frequency& frequency) {
        const std::string& text = cell(column);
        if (text.empty())
            return refuse(line_, "canal " + cell(kChannel) + " : pas de fréquence " +
                                     std::string(which) +
                                     " (un canal est défini par ses deux fréquences)");
        const auto parsed = parseFrequency(text, settings_);
        if (!parsed)
            return refuse(line_, "canal " + cell(kChannel) + " : fréquence " + std::string(which) +
                                     " " + quoted(text) + " refusée (de " +
                                     settings_.minFrequencyText + " à moins de " +
                                     settings_.maxFrequencyText +
                                     " MHz, au pas de 5 ou de 6,25 kHz)");
        frequency = *parsed;
        return true;
    }

    // Empty, "aucun" and "-" mean no tone, whereas 0 is a tone number like the others. The empty
    // case returns early, so std::stoul below gets one or two digits.
    bool readCtcss(Column column, std::uint8_t& tone) {
        const std::string text = lowerCase(cell(column));
        if (text.empty() || text == "aucun" || text == "-") {
            tone = kNoCtcss;
            return true;
        }
        const bool digits =
            text.size() <= 2 && std::all_of(text.begin(), text.end(),
                                            [](unsigned char c) { return std::isdigit(c) != 0; });
        if (!digits || !isCtcssNumber(static_cast<unsigned>(std::stoul(text))))
            return refuseCell(column, "un numéro de 0 à 37, vide pour aucun CTCSS");
        tone = static_cast<std::uint8_t>(std::stoul(text));
        return true;
    }

    // "10 W" loses its unit, then its blank, and "2,5" becomes "2.5". The match is on the text,
    // not the value, so "5.0" is refused.
    bool readPower(ChannelRow& row) {
        std::string text = lowerCase(cell(kPower));
        if (text.ends_with('w')) text.pop_back();
        text = std::string(trimmed(text));
        std::replace(text.begin(), text.end(), ',', '.');
        const auto watts = std::find(kWatts.begin(), kWatts.end(), text);
        if (watts == kWatts.end()) return refuseCell(kPower, "2.5, 5, 10 ou 25 watts");
        // The list starts at index 0 and the power at 1: "2.5" gives 1 and "25" gives 4.
        row.power = static_cast<std::uint8_t>(watts - kWatts.begin() + 1);
        return true;
    }

    bool readFlag(Column column, bool& flag) {
        const std::string text = lowerCase(cell(column));
        const auto word = std::find_if(kFlagWords.begin(), kFlagWords.end(),
                                       [&text](const FlagWord& w) { return w.word == text; });
        if (word == kFlagWords.end()) return refuseCell(column, "oui ou non");
        flag = word->value;
        return true;
    }

    // Returns true so that it can end the chain in readRow.
    bool keep(const ChannelRow& row) {
        result_.rows.push_back(row);
        return true;
    }

    const Settings& settings_;
    ChannelPlanReading& result_;
    // For each Column, the index of its cell in the rows of this file.
    std::array<std::size_t, kColumnCount> position_{};
    // The line that gave each channel. One slot more than the channels, so that the channel number
    // is the index; slot 0 stays unused.
    std::array<std::size_t, kChannelCount + 1> seenOn_{};
    // Points into the record readRow was given, so it is valid only during that call.
    const std::vector<std::string>* cells_ = nullptr;
    std::size_t line_ = 0;
};

// Looks at the header alone, because in a ";" file the rows may hold decimal commas such as
// 450,1125. A header with both characters, or with neither, is split at ",".
char separatorOf(std::string_view text) {
    const std::string_view header = text.substr(0, text.find('\n'));
    return header.find(';') != std::string_view::npos && header.find(',') == std::string_view::npos
               ? ';'
               : ',';
}

std::string frequencyCell(std::uint16_t coarse, std::uint16_t fine) {
    return coarse == kNoFrequency ? std::string() : exactMegahertz(coarse, fine);
}

// A tone number stored while the tone is off leaves the cell empty, as if there were none.
std::string ctcssCell(bool on, std::uint8_t tone) {
    return on && tone != kNoCtcss ? std::to_string(tone) : std::string();
}

std::string_view flagCell(bool flag) {
    return flag ? kYes : kNo;
}

}  // namespace

// The sum is in units of 100 Hz: coarse 4501 and fine 125 give 4501125, which splits into 450 and
// 1125, so "450.1125". No floating point is involved, hence no rounding.
std::string exactMegahertz(std::uint16_t coarse, std::uint16_t fine) {
    const std::uint64_t hundredsOfHz = std::uint64_t{coarse} * 1000 + fine;
    std::string decimals = std::to_string(hundredsOfHz % 10000);
    // Restores the leading zeros: 4500 and 125 leave a remainder of 125, which must read
    // "450.0125" and not "450.125".
    decimals.insert(0, 4 - decimals.size(), '0');
    return std::to_string(hundredsOfHz / 10000) + "." + decimals;
}

std::string channelPlanCsv(const Settings& settings) {
    std::string text(kChannelPlanHeader);
    text += "\n";
    for (std::size_t n = 1; n <= kChannelCount; ++n) {
        const Channel& c = settings.channels[n];
        if (c.txCoarse == kNoFrequency && c.rxCoarse == kNoFrequency) continue;
        // In the order of Column, as in the header. No cell needs quotes, since the values are
        // digits, points and the flag words.
        const std::array<std::string, kColumnCount> cells{
            std::to_string(n),
            frequencyCell(c.txCoarse, c.txFine),
            frequencyCell(c.rxCoarse, c.rxFine),
            ctcssCell(c.ctcssTxOn, c.ctcssTx),
            ctcssCell(c.ctcssRxOn, c.ctcssRx),
            // A power no editor writes leaves its cell empty, to be chosen.
            isPowerLevel(c.power) ? std::string(kWatts[c.power - 1U]) : std::string(),
            std::string(flagCell(c.dtmfDialling)),
            std::string(flagCell(c.shiftQuartz)),
            std::string(flagCell(c.scanned)),
        };
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) text += ',';
            text += cells[i];
        }
        text += "\n";
    }
    return text;
}

ChannelPlanReading readChannelPlanCsv(std::string_view text, const Settings& settings) {
    ChannelPlanReading result;
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    const Records split = splitRecords(text, separatorOf(text));
    if (split.badLine != 0) {
        result.badLine = split.badLine;
        result.problem = "guillemet ouvert jamais refermé";
        return result;
    }
    if (split.records.empty()) {
        // There is no line to blame, but badLine must not be 0 or ok() would accept the file.
        result.badLine = 1;
        result.problem = "fichier vide (en-tête attendu : " + std::string(kChannelPlanHeader) + ")";
        return result;
    }
    RowReader reader(settings, result);
    if (!reader.readHeader(split.records.front())) return result;
    // A header without rows is accepted, and applying that plan deletes every channel.
    for (std::size_t i = 1; i < split.records.size(); ++i)
        if (!reader.readRow(split.records[i])) return result;
    return result;
}

// Expects rows from an accepted reading: the channel is used as an index unchecked, and if a
// channel came twice the last row would win.
void applyChannelPlan(Settings& settings, std::span<const ChannelRow> rows) {
    std::array<const ChannelRow*, kChannelCount + 1> planned{};
    for (const ChannelRow& row : rows) planned[row.channel] = &row;
    for (std::size_t n = 1; n <= kChannelCount; ++n) {
        Channel& channel = settings.channels[n];
        const ChannelRow* row = planned[n];
        if (row == nullptr) {
            deleteChannel(channel);
            continue;
        }
        channel.txCoarse = row->transmit.tenths;
        channel.txFine = row->transmit.fine;
        channel.rxCoarse = row->receive.tenths;
        channel.rxFine = row->receive.fine;
        channel.ctcssTx = row->ctcssTx;
        // The rows carry no on/off flag for the tone, so it is derived from the number.
        channel.ctcssTxOn = row->ctcssTx != kNoCtcss;
        channel.ctcssRx = row->ctcssRx;
        channel.ctcssRxOn = row->ctcssRx != kNoCtcss;
        channel.power = row->power;
        channel.dtmfDialling = row->dtmfDialling;
        channel.shiftQuartz = row->shiftQuartz;
        channel.scanned = row->scanned;
    }
    // Run after the loop, once every channel has its final values.
    updateAllDefined(settings);
    updateHighestChannel(settings);
}

}  // namespace kt3
