/*
 * Plays the set's side of the link one line at a time: receiveLine takes a line and returns what
 * to send, what to log, and whether to hang up or save; the sending and saving are left to the
 * caller. mode_ decides which lines count: records are stored only while programming, and "S0OK"
 * asks for the next record only while reading. A call from the program returns the set to idle
 * from either mode.
 */
#include "kt3sim/radio_set.h"

#include <algorithm>
#include <random>

#include "link/srecord.h"

namespace kt3::sim {

namespace {

// Calls are matched by this beginning alone; the other commands must match as whole lines.
constexpr std::string_view kCallPrefix = "S0ktSYS";
constexpr std::string_view kProgramming = "S0PROG";
constexpr std::string_view kProgrammingEnd = "S9FIN";
constexpr std::string_view kReading = "S0LECTURE";
constexpr std::string_view kPositive = "S0OK";
constexpr std::string_view kNegative = "S0NOOK";
constexpr std::string_view kReadingEnd = "S9";
// Where --short-record loses its character: in the data bytes.
constexpr std::size_t kShortRecordLostAt = 21;

std::string hexByte(std::uint8_t b) {
    // High half first: A7h gives "A7".
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[b >> 4], kDigits[b & 0x0F]};
}

SetResponse answer(std::string_view text, bool junkTolerated, std::string event = {}) {
    SetResponse r;
    r.lines.push_back({std::string(text), {}, junkTolerated});
    r.event = std::move(event);
    return r;
}

}  // namespace

// Takes the line without its CR LF; one with a line end left on is refused.
std::optional<StoredRecord> acceptRecord(std::string_view line) {
    if (line.ends_with('\n') || line.ends_with('\r') || !wellFormedRecord(line))
        return std::nullopt;
    const ReceivedRecord r = parseRecord(line);
    if (!r.checksumMatches()) return std::nullopt;
    // The first and the last byte must both lie in the image. A record without data skips the
    // test, since size() - 1 would wrap around at zero.
    if (!r.data.empty() && (!EepromImage::contains(r.address) ||
                            !EepromImage::contains(r.address + r.data.size() - 1)))
        return std::nullopt;
    return StoredRecord{r.address, r.data};
}

std::vector<std::uint16_t> recordAddresses(RecordOrder order, std::uint32_t seed) {
    std::vector<std::uint16_t> addresses(kRecordsPerImage);
    for (std::size_t i = 0; i < addresses.size(); ++i)
        addresses[i] = static_cast<std::uint16_t>(kImageFirstAddress + i * kRecordBytes);
    if (order == RecordOrder::descending) std::reverse(addresses.begin(), addresses.end());
    if (order == RecordOrder::shuffled) {
        // The same seed gives the same order, so a shuffled reading can be repeated.
        std::mt19937 random(seed);
        std::shuffle(addresses.begin(), addresses.end(), random);
    }
    return addresses;
}

RadioSet::RadioSet(const EepromImage& image, SetFaults faults) : image_(image), faults_(faults) {}

SetResponse RadioSet::receiveLine(std::string_view line, SimClock::time_point at) {
    if (line.starts_with(kCallPrefix)) return connectionLine(at);
    // Any other line ends the run of calls, so the next call is answered even if it comes within
    // kSameCallGap.
    lastCallLine_.reset();
    // Stands after the calls: with connectOnly the set still answers those, and nothing else.
    if (faults_.silent || faults_.connectOnly) return {};
    if (mode_ == Mode::reading && (line == kPositive || line == kNegative))
        return readingAnswer(line);
    if (line == kProgramming) return startProgramming();
    if (line == kReading) return startReading();
    if (line == kProgrammingEnd) return endProgramming();
    if (line.starts_with("S1") && mode_ == Mode::programming) return programmingRecord(line);
    SetResponse ignored;
    ignored.event = "ligne inattendue ignorée : " + std::string(line);
    return ignored;
}

SetResponse RadioSet::connectionLine(SimClock::time_point at) {
    // The program calls every 10 to 25 ms until it hears the set: the calls
    // queued behind the one answered are the same call, and answering each
    // would leave stale "S0OK" lines for its next command.
    const bool sameCall = lastCallLine_ && at - *lastCallLine_ < kSameCallGap;
    // Updated for unanswered calls too: the gap is measured from the previous call, not from the
    // answered one, so a steady run gets one answer however long it lasts.
    lastCallLine_ = at;
    if (faults_.silent || sameCall) return {};
    mode_ = Mode::idle;
    return answer(kPositive, true, "connexion");
}

SetResponse RadioSet::startProgramming() {
    mode_ = Mode::programming;
    recordsProgrammed_ = 0;
    recordsRefused_ = 0;
    SetResponse r = answer(kPositive, false, "programmation commencée");
    // Zero needs its own test, because countRecord counts before it compares and so never sees 0.
    // An unset unplugAfter is not equal to 0.
    if (faults_.unplugAfter == 0u) r.hangUp = true;
    return r;
}

SetResponse RadioSet::programmingRecord(std::string_view line) {
    SetResponse r;
    const std::optional<StoredRecord> record = acceptRecord(line);
    // With nook a good record is refused as well and nothing of it is stored; the event text is
    // then empty, as the record itself had no fault.
    if (!record || faults_.nook) {
        ++recordsRefused_;
        r = answer(kNegative, true, record ? "" : "enregistrement refusé : " + std::string(line));
    } else {
        for (std::size_t i = 0; i < record->data.size(); ++i)
            image_.setByte(record->address + i, record->data[i]);
        dirty_ = true;
        ++recordsProgrammed_;
        r = answer(kPositive, true);
    }
    // Set last, since answer() replaces the whole response. Refused records count towards the
    // unplugging too.
    r.hangUp = countRecord();
    return r;
}

SetResponse RadioSet::endProgramming() {
    // An end without a start is still answered positively, but asks for no save.
    if (mode_ != Mode::programming)
        return answer(kPositive, true, "fin de programmation hors programmation");
    mode_ = Mode::idle;
    const std::string done = "programmation terminée : " + std::to_string(recordsProgrammed_) +
                             " enregistrements écrits, " + std::to_string(recordsRefused_) +
                             " refusés";
    // What was stored stays stored, whatever the set answers.
    SetResponse r;
    if (faults_.endAnswer == EndAnswer::none)
        r.event = done + " ; fin laissée sans réponse";
    else if (faults_.endAnswer == EndAnswer::negative)
        r = answer(kNegative, true, done + " ; fin refusée");
    else
        r = answer(kPositive, true, done);
    r.saveImage = true;
    return r;
}

SetResponse RadioSet::startReading() {
    // Before the first record is built, so that the whole reading comes from the refreshed image.
    if (refresh_) refresh_(image_);
    mode_ = Mode::reading;
    // Each reading adds one to the seed: shuffled orders differ from one reading to the next but
    // repeat from run to run.
    readingOrder_ = recordAddresses(faults_.order, faults_.seed + readings_++);
    nextRecord_ = 0;
    recordsSent_ = 0;
    SetResponse r = answer(kPositive, false, "lecture commencée");
    if (faults_.unplugAfter == 0u) {
        r.hangUp = true;
        return r;
    }
    // The first record follows "S0OK" without waiting for a line from the program; the later ones
    // each wait for its "S0OK".
    SetResponse first = nextReadingLine();
    first.lines.front().pauseBefore = kFirstRecordPause;
    r.lines.insert(r.lines.end(), first.lines.begin(), first.lines.end());
    r.hangUp = first.hangUp;
    return r;
}

SetResponse RadioSet::readingAnswer(std::string_view line) {
    // A refusal ends the reading; the record is not sent again.
    if (line == kNegative) {
        mode_ = Mode::idle;
        SetResponse r;
        r.event = "lecture refusée par le programme après " + std::to_string(recordsSent_) +
                  " enregistrements";
        return r;
    }
    return nextReadingLine();
}

SetResponse RadioSet::nextReadingLine() {
    // Records count from 1 in the order of the reading, the one left out
    // too.
    if (nextRecord_ < readingOrder_.size() && nextRecord_ + 1 == faults_.skipRecord) ++nextRecord_;
    if (nextRecord_ == readingOrder_.size()) {
        mode_ = Mode::idle;
        return answer(
            kReadingEnd, false,
            "lecture terminée : " + std::to_string(recordsSent_) + " enregistrements envoyés");
    }
    const std::size_t number = ++nextRecord_;
    ++recordsSent_;
    const std::uint16_t address = readingOrder_[number - 1];
    const auto bytes = image_.bytes().subspan(address - kImageFirstAddress, kRecordBytes);
    std::string text = dataRecord(address, bytes);
    if (number == faults_.badChecksum) {
        // One more than the right checksum, in one byte: FFh becomes 00h. It always differs, so
        // the record stays well formed but fails the check.
        const auto wrong =
            static_cast<std::uint8_t>(recordByte(text[text.size() - 2], text[text.size() - 1]) + 1);
        text.replace(text.size() - 2, 2, hexByte(wrong));
    }
    // A character lost in the middle of the data, as a framing error that
    // arrives as 00h (which the program's ring drops) leaves it.
    if (number == faults_.shortRecord) text.erase(kShortRecordLostAt, 1);
    SetResponse r = answer(text, false);
    r.hangUp = countRecord();
    return r;
}

bool RadioSet::countRecord() {
    // Programming and reading share this count, and starting either does not reset it: with
    // unplugAfter 5, three records written and two read hang up at the fifth. The comparison is
    // for equality, so later records do not hang up again.
    ++recordsThroughLink_;
    return faults_.unplugAfter && recordsThroughLink_ == *faults_.unplugAfter;
}

}  // namespace kt3::sim
