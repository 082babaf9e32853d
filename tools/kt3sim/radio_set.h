#pragma once
// The set's side of the link, as lines in and lines out: the connection line,
// programming ("S0PROG", S1 records, "S9FIN") and reading ("S0LECTURE", then
// its image as S1 records, each sent after the program's "S0OK", and "S9").
// No device and no clock of its own: the caller hands it each received line
// with the moment it ended and sends what it answers.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kt3sim/sim_options.h"
#include "model/eeprom_image.h"

namespace kt3::sim {

using SimClock = std::chrono::steady_clock;

// Bytes per record the set sends when it is read, as the program sends them.
inline constexpr std::size_t kRecordBytes = 16;
inline constexpr std::size_t kRecordsPerImage = kImageSize / kRecordBytes;  // 160

// After its "S0OK" to "S0LECTURE" the set holds back its first record: the
// program looks for that answer only once its own 20 ms have passed and then
// forgets any line that came with it.
inline constexpr std::chrono::milliseconds kFirstRecordPause{50};

// Connection lines that keep coming closer together than this after one was
// answered are the same call, already answered.
inline constexpr std::chrono::milliseconds kSameCallGap{100};

// One line the set sends, without its CR LF.
struct OutgoingLine {
    std::string text;
    std::chrono::milliseconds pauseBefore{0};  // silence on the wire before it
    // The program keeps waiting after a negative line at this point (the
    // answers to the connection line, to records and to "S9FIN"), so noise
    // lines may go before it without failing the exchange.
    bool junkTolerated = false;
};

struct SetResponse {
    std::vector<OutgoingLine> lines;
    bool saveImage = false;  // programming has ended: the EEPROM goes to its file
    bool hangUp = false;     // once these lines are out, the adapter is pulled
    std::string event;       // what happened, for the set's own log; empty: nothing
};

struct SetFaults {
    bool nook = false;
    bool silent = false;
    bool connectOnly = false;
    unsigned badChecksum = 0;  // 1-based record of each reading; 0 none
    unsigned skipRecord = 0;   // 1-based record of each reading left out; 0 none
    unsigned shortRecord = 0;  // 1-based record of each reading a character short; 0 none
    EndAnswer endAnswer = EndAnswer::positive;
    std::optional<unsigned> unplugAfter;
    RecordOrder order = RecordOrder::ascending;
    std::uint32_t seed = 1;
};

class RadioSet {
  public:
    RadioSet(const EepromImage& image, SetFaults faults);

    // One line from the program, without its line end.
    SetResponse receiveLine(std::string_view line, SimClock::time_point at);

    // Called at each "S0LECTURE" before the image is sent, so that the set
    // sends what its file holds now.
    void onReadingStart(std::function<void(EepromImage&)> refresh) {
        refresh_ = std::move(refresh);
    }

    const EepromImage& image() const { return image_; }
    // Records have been stored since the image was last saved.
    bool dirty() const { return dirty_; }
    void markSaved() { dirty_ = false; }

  private:
    enum class Mode { idle, programming, reading };

    SetResponse connectionLine(SimClock::time_point at);
    SetResponse startProgramming();
    SetResponse programmingRecord(std::string_view line);
    SetResponse endProgramming();
    SetResponse startReading();
    SetResponse readingAnswer(std::string_view line);
    SetResponse nextReadingLine();
    // Counts one record through the link; true when the adapter is pulled now.
    bool countRecord();

    EepromImage image_;
    SetFaults faults_;
    std::function<void(EepromImage&)> refresh_;
    Mode mode_ = Mode::idle;
    bool dirty_ = false;

    std::optional<SimClock::time_point> lastCallLine_;  // set while a call is answered
    unsigned recordsProgrammed_ = 0;
    unsigned recordsRefused_ = 0;
    std::vector<std::uint16_t> readingOrder_;
    std::size_t nextRecord_ = 0;  // in readingOrder_
    std::size_t recordsSent_ = 0;
    unsigned recordsThroughLink_ = 0;
    std::uint32_t readings_ = 0;
};

// Reads a programming line as a record the set can store: "S1", upper-case
// hexadecimal only, exactly as long as its count says, the right checksum and
// every byte inside the image. Returns its address and data, or nothing.
struct StoredRecord {
    std::uint16_t address = 0;
    std::vector<std::uint8_t> data;
};
std::optional<StoredRecord> acceptRecord(std::string_view line);

// The order in which the set sends its 160 records.
std::vector<std::uint16_t> recordAddresses(RecordOrder order, std::uint32_t seed);

}  // namespace kt3::sim
