#include <cstdint>
#include <string>

#include "link/link_io.h"
#include "link/radio_link.h"
#include "link/srecord.h"
#include "model/image_codec.h"
#include "platform/cp437.h"
#include "ui/dialog_window.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

constexpr int kLectureAnswerMs = 20;
constexpr int kRecordsPerDot = 4;
constexpr std::uint8_t kLineFeed = 0x0A;
// What a set sends in one record at most; more is no record of a set.
constexpr std::size_t kMaxSetRecordData = 16;

// The line at the front of the receive ring, its line feed included (all
// that is there when no line feed has come).
std::string takeLine(SerialPort& port) {
    std::string line;
    while (const auto b = ringGet(port.receiveRing)) {
        line.push_back(static_cast<char>(*b));
        if (*b == kLineFeed) break;
    }
    return line;
}

// A record whose bytes all fall inside the image, in the size a set sends.
bool fitsImage(const ReceivedRecord& record) {
    if (record.data.size() > kMaxSetRecordData) return false;
    if (record.data.empty()) return true;
    const std::size_t first = record.address;
    const std::size_t last = first + record.data.size() - 1;
    return EepromImage::contains(first) && EepromImage::contains(last);
}

bool reject(RadioLink& link) {
    sendCommandLine(link, '0', "NOOK");
    link.state.linkAborted = true;
    return false;
}

}  // namespace

void readingScreen(RadioLink& link, int x, int y) {
    Ui& ui = link.ui;
    LinkState& state = link.state;
    startExchange(link);
    DialogWindow dialog(ui, Rect{x - 3, y + 2, x + 16, y + 4}, WindowStyle::information,
                        "\0Esc\1 : abandon de la lecture"_cp);
    writeText(ui, "lecture en cours"_cp);
    newLine(ui);

    emptyReceiveRing(link);
    state.linkAborted = false;
    switch (readSet(link, link.image)) {
        case ReadOutcome::completed:
            decodeImage(link.image, link.settings);
            if (state.configurationRead) state.configurationRead();
            break;
        case ReadOutcome::aborted:
        case ReadOutcome::failed:
            // The image may hold part of the set's data: nothing is decoded,
            // the next encoding rebuilds it from the settings.
            showLinkFailure(link);
            break;
        case ReadOutcome::notStarted:
            break;
    }
}

ReadOutcome readSet(RadioLink& link, EepromImage& destination) {
    LinkState& state = link.state;
    SerialPort& port = state.serialPort;
    sendCommandLine(link, '0', "LECTURE");
    pauseLink(link, kLectureAnswerMs);
    if (!checkAnswer(port) || !port.lineReceived) {
        showLinkFailure(link);
        return ReadOutcome::notStarted;
    }
    lineTaken(port);
    state.progressCount = 0;
    state.readingFinished = false;
    state.addressesRead.reset();
    startRecords(link);

    bool refused = false;
    while (!state.readingFinished && !state.linkAborted) {
        keyboardTest(link);
        if (port.lineReceived) {
            port.lineReceived = false;
            refused = !receiveRecord(link, destination) || refused;
            lineTaken(port);
        } else if (!state.linkAborted) {
            waitForLineOrKey(link);
        }
    }
    if (refused) return ReadOutcome::failed;
    if (!state.readingFinished) return ReadOutcome::aborted;
    // The set ends with "S9" whatever it has sent: a record lost on the way
    // would leave bytes of whatever the image held before.
    return state.addressesRead.all() ? ReadOutcome::completed : ReadOutcome::failed;
}

bool receiveRecord(RadioLink& link, EepromImage& destination) {
    SerialPort& port = link.state.serialPort;
    const std::string line = takeLine(port);
    const std::string_view type = std::string_view(line).substr(0, 2);
    if (type == "S9") {
        link.state.readingFinished = true;
        emptyReceiveRing(link);
        openPort(port);
        return true;
    }
    // A line that is not exactly a record is refused before its fields are
    // believed: one character lost on the line shifts every byte after it.
    if (!wellFormedRecord(line)) return reject(link);
    const ReceivedRecord record = parseRecord(line);
    // A record that does not fit the image is refused whole rather than
    // stored in part: the image must come out as the set holds it or not
    // at all.
    if (!record.checksumMatches() || !fitsImage(record)) return reject(link);
    for (std::size_t i = 0; i < record.data.size(); ++i) {
        destination.setByte(record.address + i, record.data[i]);
        link.state.addressesRead.set(record.address + i - kImageFirstAddress);
    }
    countRecord(link, kRecordsPerDot);
    sendCommandLine(link, '0', "OK");
    recordFinished(link);
    return true;
}

}  // namespace kt3
