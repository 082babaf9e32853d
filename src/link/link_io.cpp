/*
 * Carries the exchange of commands and answers over the serial port. A command leaves through the
 * transmit ring; pauseLink and waitForLineOrKey poll the port while an answer gathers in the
 * receive ring. Once lineReceived is set, checkAnswer takes the line out, and lineTaken must
 * follow to bring the flag up to date. A fault stays in the port's state: keyboardTest turns it
 * into an abort, and reportPortFault shows it once per startExchange.
 */
#include "link/link_io.h"

#include <algorithm>

#include "link/port_fault.h"
#include "platform/cp437.h"
#include "ui/error_box.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::size_t kMaxCommandText = 11;

bool portFailed(const RadioLink& link) {
    return link.state.serialPort.fault != SerialFault::none;
}

}  // namespace

void sendCommandLine(RadioLink& link, char code, std::string_view text) {
    SerialPort& port = link.state.serialPort;
    // Drops whatever an earlier command left unsent, so that two lines never run together.
    resetRing(port.transmitRing);
    if (!openPort(port)) return;
    ringPut(port.transmitRing, 'S');
    ringPut(port.transmitRing, static_cast<std::uint8_t>(code));
    // At most 14 bytes go out: 'S', the code, 11 characters of text and the carriage return.
    for (char c : text.substr(0, kMaxCommandText))
        ringPut(port.transmitRing, static_cast<std::uint8_t>(c));
    ringPut(port.transmitRing, kCarriageReturn);
    sendPending(port);
}

bool checkAnswer(SerialPort& port) {
    // The third character decides; the rest of the line goes, and never
    // more than the line.
    bool positive = false;
    // "xyO" and a line feed give true; a line feed among the first two bytes gives false. Bytes
    // 00h and FFh are skipped by ringGet and do not count as characters.
    for (int taken = 1; taken <= 3; ++taken) {
        const auto b = ringGet(port.receiveRing);
        if (!b) return false;
        if (taken == 3) positive = *b == 'O';
        if (*b == kLineFeed) return positive;
    }
    while (const auto b = ringGet(port.receiveRing))
        if (*b == kLineFeed) break;
    return positive;
}

void keyboardTest(RadioLink& link) {
    if (portFailed(link)) link.state.linkAborted = true;
    if (!keyPressed(link.ui)) return;
    const int code = readKey(link.ui);
    // An extended key comes as two codes; the second is read here so that it is not taken for a
    // key of its own next time.
    if (code == key::Extended)
        readKey(link.ui);
    else if (code == key::Esc)
        link.state.linkAborted = true;
}

void pauseLink(RadioLink& link, int ms) {
    present(link.ui);
    SerialPort& port = link.state.serialPort;
    if (!port.device) {
        link.ui.clock.sleepMs(ms);
        return;
    }
    // A negative ms counts as 0, since the cast to unsigned would make it an enormous wait.
    const std::uint64_t end = link.ui.clock.nowMs() + static_cast<std::uint64_t>(std::max(ms, 0));
    for (;;) {
        // Polling before the time check means that even a pause of 0 ms serves the port once.
        pollPort(port);
        const std::uint64_t now = link.ui.clock.nowMs();
        if (now >= end) return;
        port.device->wait(nullptr, static_cast<int>(end - now));
    }
}

void waitForLineOrKey(RadioLink& link) {
    SerialPort& port = link.state.serialPort;
    pollPort(port);
    if (port.lineReceived || portFailed(link) || keyPressed(link.ui)) return;
    present(link.ui);
    if (port.device)
        port.device->wait(&link.ui.terminal, -1);
    else
        link.ui.terminal.keyReady(-1);
    pollPort(port);
}

void emptyReceiveRing(RadioLink& link) {
    // Polled first, so that bytes already waiting are discarded along with the ring's contents.
    pollPort(link.state.serialPort);
    resetReceiveRing(link.state.serialPort);
}

void lineTaken(SerialPort& port) {
    // Not simply cleared: a second whole line may already be in the ring.
    port.lineReceived = ringHolds(port.receiveRing, kLineFeed);
}

void countRecord(RadioLink& link, int every) {
    // With every at 4, three calls only count; the fourth writes the dot and starts again from 0.
    if (++link.state.progressCount < every) return;
    writeText(link.ui, ".");
    link.state.progressCount = 0;
}

void startRecords(RadioLink& link) {
    link.state.recordsDone = 0;
}

void recordFinished(RadioLink& link) {
    ++link.state.recordsDone;
    if (link.state.recordDone) link.state.recordDone(link.state.recordsDone);
}

bool reportPortFault(RadioLink& link) {
    if (!portFailed(link)) return false;
    // Still true, so that showLinkFailure does not add its general message to a fault already
    // shown.
    if (link.state.faultShown) return true;
    link.state.faultShown = true;
    const PortFaultText text = portFaultText(link.state.serialPort);
    showErrorBox(link.ui, kPortFaultColumn, kPortFaultRow, text.first, text.second);
    return true;
}

void startExchange(RadioLink& link) {
    clearPortFault(link.state.serialPort);
    link.state.faultShown = false;
}

void showLinkFailure(RadioLink& link) {
    if (!reportPortFault(link)) showErrorBox(link.ui, 15, 5, "Echec"_cp, "dans la liaison"_cp);
}

}  // namespace kt3
