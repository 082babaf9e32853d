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

constexpr int kRecordBytes = 16;
constexpr int kRecordsPerDot = 3;
constexpr int kProgAnswerMs = 40;
constexpr int kEndAnswerTries = 10;
constexpr int kEndAnswerPauseMs = 100;
constexpr std::uint8_t kCarriageReturn = 0x0D;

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
    // Programming ends without a message, but a port that failed under it
    // has left the set half programmed: that must be said.
    reportPortFault(link);
}

void programSet(RadioLink& link) {
    LinkState& state = link.state;
    SerialPort& port = state.serialPort;
    // Answers to the connection calls may still be on their way in; one of
    // them must not pass for the set's answer to "PROG".
    emptyReceiveRing(link);
    sendCommandLine(link, '0', "PROG");
    pauseLink(link, kProgAnswerMs);
    if (!checkAnswer(port) || !port.lineReceived) {
        showLinkFailure(link);
        return;
    }
    lineTaken(port);
    state.progressCount = 0;

    for (std::size_t address = kImageFirstAddress; address <= kImageLastAddress;
         address += kRecordBytes)
        sendDataRecord(link, kRecordBytes, static_cast<std::uint16_t>(address));

    sendCommandLine(link, '9', "FIN");
    for (int i = 0; i < kEndAnswerTries && port.fault == SerialFault::none; ++i) {
        pauseLink(link, kEndAnswerPauseMs);
        if (port.lineReceived) {
            const bool positive = checkAnswer(port);
            lineTaken(port);
            if (positive) break;
        }
    }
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
    if (openPort(port)) {
        for (char c : record) ringPut(port.transmitRing, static_cast<std::uint8_t>(c));
        ringPut(port.transmitRing, kCarriageReturn);
        sendPending(port);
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
        if (positive || state.linkAborted) return;
        waitForLineOrKey(link);
    }
}

}  // namespace kt3
