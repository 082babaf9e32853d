/*
 * Asks for a serial number, builds the whole report once in memory, then tries to send it until
 * the printer opens or the user gives up. Each attempt uses a new PrinterJob, and its status
 * steers the loop: notReady is tried again, anything else ends it, and failed leads to an error
 * box. The dialog windows live in scopes, so each is destroyed before the next is opened.
 */
#include "report/print_report.h"

#include <optional>

#include "platform/cp437.h"
#include "report/report_text.h"
#include "ui/dialog_window.h"
#include "ui/error_box.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/screen.h"
#include "ui/sound.h"

namespace kt3 {

namespace {

constexpr int kDialogRow = 7;
constexpr int kSerialLeft = 17;
constexpr int kSerialRight = 51;
constexpr int kWarningLeft = 15;
constexpr int kWarningRight = 55;

constexpr std::string_view kSerialStatus =
    "\0Esc\1 : pas de numéro de série \0E\1ntrez un nombre à 6 chiffres"_cp;
constexpr std::string_view kSerialPrompt = "Numéro de série : "_cp;
constexpr std::string_view kWarningStatus = "\0Esc\1 : abandon de l'impression"_cp;
constexpr std::string_view kNotReady = "           imprimante non prête"_cp;

// The alert of a printer that failed in the middle: its interior starts
// under the printer warning's.
constexpr int kFailureColumn = kWarningLeft + 5;
constexpr int kFailureRow = kDialogRow - 2;
constexpr std::string_view kFailureFirst = "L'impression a échoué :"_cp;
constexpr std::string_view kFailureSecond = "le rapport n'est pas complet"_cp;

// How often a printer that is not ready is asked again. The wait sleeps on
// the keyboard, so Esc is taken at once.
constexpr int kRetryMs = 1000;

// One attempt: the printer check, then the report line by line.
PrintStatus sendReport(const PrinterDestination& printer, std::string_view report) {
    PrinterJob job;
    if (!job.open(printer)) return PrintStatus::notReady;
    while (!report.empty()) {
        const std::size_t end = report.find('\n');
        // The newline goes out with its line; a last piece without one is sent whole.
        const std::size_t length = end == std::string_view::npos ? report.size() : end + 1;
        // A refused line stops the sending but not the job: finish() still runs and gives the
        // status.
        if (!job.send(report.substr(0, length))) break;
        report.remove_prefix(length);
    }
    return job.finish();
}

bool keyWithin(Ui& ui, int ms) {
    // A key already waiting needs no sleep. Otherwise the screen is presented first, so that what
    // was just drawn is up while the keyboard is waited on.
    if (keyPressed(ui)) return true;
    present(ui);
    return ui.terminal.keyReady(ms);
}

}  // namespace

std::string askSerialNumber(Ui& ui) {
    std::string serial;
    DialogWindow dialog(ui, Rect::row(kSerialLeft, kSerialRight, kDialogRow),
                        WindowStyle::dialogBox, kSerialStatus);
    writeText(ui, kSerialPrompt);
    showCursor(ui);
    editLine(ui, serial, charRange('0', '9'), static_cast<int>(kSerialNumberDigits), true, false,
             false);
    hideCursor(ui);
    return serial;
}

void printReport(Ui& ui, const EepromImage& image, const Settings& settings,
                 std::string_view fileName, const PrinterDestination& printer) {
    const std::string serial = askSerialNumber(ui);
    // Built before the loop, so every retry sends the same text and the serial number is asked
    // once.
    const std::string report = configurationReport(image, settings, fileName, serial);
    PrintStatus status = PrintStatus::notReady;
    {
        std::optional<DialogWindow> warning;
        for (;;) {
            status = sendReport(printer, report);
            if (status != PrintStatus::notReady) break;
            // The first notReady opens the window and plays the tune; later ones find the optional
            // filled and stay quiet.
            if (!warning) {
                errorTune(ui);
                warning.emplace(ui, Rect::row(kWarningLeft, kWarningRight, kDialogRow),
                                WindowStyle::dialogBox.withColours(ui.alertColours),
                                kWarningStatus);
                writeText(ui, kNotReady);
            }
            // Any other key is consumed here and brings the next attempt forward; without a key it
            // comes after kRetryMs.
            if (keyWithin(ui, kRetryMs) && readKey(ui) == key::Esc) return;
        }
    }
    if (status == PrintStatus::failed)
        showErrorBox(ui, kFailureColumn, kFailureRow, kFailureFirst, kFailureSecond);
}

}  // namespace kt3
