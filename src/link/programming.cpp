#include <cstdint>
#include <string>

#include "link/link_io.h"
#include "link/radio_link.h"
#include "link/srecord.h"
#include "model/image_codec.h"
#include "platform/cp437.h"
#include "ui/dialog_window.h"
#include "ui/error_box.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

constexpr int kRecordBytes = 16;
constexpr int kRecordsPerDot = 3;
constexpr int kProgAnswerMs = 40;
constexpr int kEndAnswerTries = 10;
constexpr int kEndAnswerPauseMs = 100;
constexpr std::uint8_t kCarriageReturn = 0x0D;
// Where the link's alerts stand.
constexpr int kAlertColumn = 15;
constexpr int kAlertRow = 5;

}  // namespace

void programmingScreen(RadioLink& link, int x, int y) {
    Ui& ui = link.ui;
    LinkState& state = link.state;
    startExchange(link);
    state.checksPassed = true;
    if (state.consistencyChecks) state.checksPassed = state.consistencyChecks();
    if (!state.checksPassed) return;

    state.linkAborted = false;
    DialogWindow dialog(ui, Rect{x - 5, y + 2, x + 21, y + 4}, WindowStyle::information,
                        "\0Esc\1 : abandon de la programmation"_cp);
    writeText(ui, "programmation en cours"_cp);
    newLine(ui);

    encodeImage(link.settings, link.image);
    programSet(link);
}

ProgramOutcome programSet(RadioLink& link) {
    LinkState& state = link.state;
    SerialPort& port = state.serialPort;
    // Answers to the connection calls may still be on their way in; one of
    // them must not pass for the set's answer to "PROG".
    emptyReceiveRing(link);
    sendCommandLine(link, '0', "PROG");
    pauseLink(link, kProgAnswerMs);
    if (!checkAnswer(port) || !port.lineReceived) {
        showLinkFailure(link);
        return ProgramOutcome::notStarted;
    }
    lineTaken(port);
    state.progressCount = 0;
    startRecords(link);

    for (std::size_t address = kImageFirstAddress; address <= kImageLastAddress;
         address += kRecordBytes)
        sendDataRecord(link, kRecordBytes, static_cast<std::uint16_t>(address));

    sendCommandLine(link, '9', "FIN");
    bool confirmed = false;
    for (int i = 0; i < kEndAnswerTries && !confirmed && port.fault == SerialFault::none; ++i) {
        pauseLink(link, kEndAnswerPauseMs);
        if (port.lineReceived) {
            confirmed = checkAnswer(port);
            lineTaken(port);
        }
    }

    // Only a confirmed end is a programming: a port that failed, an Esc and
    // a set that refused or never confirmed the end each leave it holding
    // what nobody knows, and each is said.
    if (reportPortFault(link)) return ProgramOutcome::aborted;
    if (state.linkAborted) {
        showErrorBox(link.ui, kAlertColumn, kAlertRow, "Programmation abandonnée"_cp,
                     "Le poste doit être reprogrammé"_cp);
        return ProgramOutcome::aborted;
    }
    if (!confirmed) {
        showLinkFailure(link);
        return ProgramOutcome::failed;
    }
    return ProgramOutcome::completed;
}

void sendDataRecord(RadioLink& link, int count, std::uint16_t address) {
    LinkState& state = link.state;
    SerialPort& port = state.serialPort;
    countRecord(link, kRecordsPerDot);

    const std::size_t from = address - kImageFirstAddress;
    const std::string record =
        dataRecord(address, link.image.bytes().subspan(from, static_cast<std::size_t>(count)));

    resetRing(port.transmitRing);
    emptyReceiveRing(link);
    bool sent = false;
    if (openPort(port)) {
        for (char c : record) ringPut(port.transmitRing, static_cast<std::uint8_t>(c));
        ringPut(port.transmitRing, kCarriageReturn);
        sendPending(port);
        sent = port.fault == SerialFault::none;
    }

    // A negative answer is not followed by a second sending: the set is
    // given the time to send a positive one, and only Esc ends the wait.
    bool positive = false;
    for (;;) {
        if (port.lineReceived) {
            positive = checkAnswer(port);
            lineTaken(port);
        }
        keyboardTest(link);
        if (positive || state.linkAborted) break;
        waitForLineOrKey(link);
    }
    // After Esc a record that went out is done unanswered; one that a
    // failing port never sent, or cut off, is not.
    if (positive || (sent && port.fault == SerialFault::none)) recordFinished(link);
}

}  // namespace kt3
