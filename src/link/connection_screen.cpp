/*
 * Calls the set by sending the same command line again and again until a positive answer, Esc or a
 * port fault ends the loop. The outcome is left in linkConnected and linkAborted for the caller to
 * read.
 */
#include <string>

#include "link/link_io.h"
#include "link/radio_link.h"
#include "platform/cp437.h"
#include "ui/framed_window.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/sound.h"
#include "ui/status_line.h"

namespace kt3 {

namespace {

constexpr std::string_view kConnectionLine = "ktSYS V3.xx";
constexpr int kPauseAfterTuneMs = 500;
constexpr int kAnswerWaitMs = 10;

}  // namespace

void connectSet(RadioLink& link, int x, int y) {
    Ui& ui = link.ui;
    LinkState& state = link.state;
    // Comes before the loop because keyboardTest turns a fault still standing from an earlier
    // exchange into an abort.
    startExchange(link);
    StatusLine status(ui, "liaison avec la eeprom"_cp);
    FramedWindow window(ui, Rect{x - 3, y + 2, x + 29, y + 7}, WindowStyle::alert(ui.alertColours));
    window.setTopTitle("connexion"_cp);
    for (std::string_view line :
         {"Branchez le poste"_cp, "Entrez en mode personnalisation"_cp,
          " en composant la clef d'accès"_cp, "Esc : abandon de la liaison"_cp, ""_cp}) {
        writeText(ui, line);
        newLine(ui);
    }
    writeText(ui, "  Port    : COM "_cp);
    writeText(ui, link.comPort == 0 ? "1" : "2");

    errorTune(ui);
    delay(ui, kPauseAfterTuneMs);

    state.linkAborted = false;
    // A line left over from before the call could otherwise pass for its answer.
    emptyReceiveRing(link);
    bool answered = false;
    do {
        keyboardTest(link);
        // Sent in the pass that saw Esc too: the set may be waiting for it.
        sendCommandLine(link, '0', kConnectionLine);
        answered = false;
        if (!state.linkAborted) {
            // The pause also polls the port, which is how lineReceived can change within this
            // pass.
            pauseLink(link, kAnswerWaitMs);
            if (state.serialPort.lineReceived) {
                answered = checkAnswer(state.serialPort);
                lineTaken(state.serialPort);
            }
        }
        // A port that cannot be used ends the calling at once.
        if (state.serialPort.fault != SerialFault::none) state.linkAborted = true;
    } while (!answered && !state.linkAborted);
    // Abort wins: a positive answer in a pass that also met a port fault does not count as
    // connected.
    state.linkConnected = !state.linkAborted;

    reportPortFault(link);
    flushKeyboard(ui);
    window.closeWindow();
    status.closeWindow();
}

}  // namespace kt3
