/*
 * Turns one channel's settings into nine lines of text and writes them into its window.
 * showChannel refreshes the channel's defined flag, has the small helpers build each finished
 * line, and only then touches the screen. The helpers are pure functions from values to strings,
 * so what a line says can be changed without regard to the cursor. The drawing loop relies on the
 * window having as many rows as there are lines.
 */
#include "editors/channel_window.h"

#include <array>
#include <string_view>

#include "model/channel_plan.h"
#include "platform/cp437.h"
#include "ui/choice_dialogs.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

constexpr std::string_view kNumberCaption = "               canal n°"_cp;
constexpr std::string_view kTransmitCaption = "Fréquence d'émission en Mhz   : "_cp;
constexpr std::string_view kReceiveCaption = "Fréquence de réception en Mhz : "_cp;
constexpr std::string_view kNoTransmitCtcss = "Absence du CTCSS en émission."_cp;
constexpr std::string_view kTransmitCtcss = "CTCSS en émission             : "_cp;
constexpr std::string_view kNoReceiveCtcss = "Absence du CTCSS en réception."_cp;
constexpr std::string_view kReceiveCtcss = "CTCSS en réception            : "_cp;
constexpr std::string_view kPowerCaption = "Puissance d'émission          : "_cp;
constexpr std::string_view kDiallingCaption = "Numérotation ouverte          : "_cp;
constexpr std::string_view kShiftCaption = "Présence du SHIFT QUARTZ      : "_cp;
constexpr std::string_view kScanningCaption = "Présence du SCANNING          : "_cp;

// Indexed by power 1..4; any other value shows as blanks of the same width.
constexpr std::array<std::string_view, 4> kPowerTexts{"2,5 W", "5 W  ", "10 W ", "25 W "};
constexpr std::string_view kNoPowerText = "     ";

// The range is tested before the subtraction, because power 0 would otherwise give an index far
// outside the table.
std::string_view powerText(std::uint8_t power) {
    return power >= 1 && power <= kPowerTexts.size() ? kPowerTexts[power - 1U] : kNoPowerText;
}

// Pads on the left only: 5 becomes "005" and 25 becomes "025", while a value of four or more
// digits passes through unchanged.
std::string threeDigits(std::uint16_t fine) {
    std::string digits = std::to_string(fine);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

// A channel without a frequency shows the bare caption, and its fine part is then not looked at.
std::string frequencyLine(std::string_view caption, std::uint16_t coarse, std::uint16_t fine) {
    std::string line(caption);
    if (coarse != kNoFrequency) line += channelWindowFrequency(coarse, fine);
    return line;
}

std::string ctcssLine(bool on, std::uint8_t number, std::string_view absent,
                      std::string_view caption) {
    // The off state wins over a stored number, which stays in the settings but is not shown.
    if (!on) return std::string(absent);
    std::string line(caption);
    // Switched on but no number chosen yet.
    if (number != kNoCtcss) line += std::to_string(number);
    return line;
}

std::string withValue(std::string_view caption, std::string_view value) {
    return std::string(caption) + std::string(value);
}

}  // namespace

// The coarse part counts tenths of a MHz and the fine part units of 100 Hz. Coarse 4501 with fine
// 125 gives "450", ",", "1" and "125", so 450,1125; with fine 0 it gives 450,10. The zero padding
// matters: fine 25 must read 450,1025, not 450,125.
std::string channelWindowFrequency(std::uint16_t coarse, std::uint16_t fine) {
    return std::to_string(coarse / 10) + "," + std::to_string(coarse % 10) +
           (fine == 0 ? std::string("0") : threeDigits(fine));
}

// The settings are not const because the defined flag is recomputed here. The number indexes the
// channel table directly, so the caller must pass an existing channel.
void showChannel(FramedWindow& window, Settings& settings, std::uint8_t number) {
    Channel& channel = settings.channels[number];
    updateDefined(channel);

    const std::array lines{
        withValue(kNumberCaption, std::to_string(number)),
        frequencyLine(kTransmitCaption, channel.txCoarse, channel.txFine),
        frequencyLine(kReceiveCaption, channel.rxCoarse, channel.rxFine),
        ctcssLine(channel.ctcssTxOn, channel.ctcssTx, kNoTransmitCtcss, kTransmitCtcss),
        ctcssLine(channel.ctcssRxOn, channel.ctcssRx, kNoReceiveCtcss, kReceiveCtcss),
        withValue(kPowerCaption, powerText(channel.power)),
        withValue(kDiallingCaption, channel.dtmfDialling ? "DTMF" : "CCIR"),
        withValue(kShiftCaption, yesNoText(channel.shiftQuartz)),
        withValue(kScanningCaption, yesNoText(channel.scanned)),
    };

    Ui& ui = window.ui();
    // The cursor and text calls below take only the Ui, so the window has to be selected before
    // them.
    reselectWindow(window);
    moveCursor(ui, 1, 1);
    // The window has exactly one row per line: a new line after the last
    // would scroll it, and so would a line that wraps (frequencies of a
    // strange loaded file can be long).
    const auto width = static_cast<std::size_t>(window.interiorWidth());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The line feed comes before each line except the first: nine lines need eight feeds,
        // which leaves the cursor on the last row.
        if (i > 0) newLine(ui);
        clearLine(ui);
        // Stops one column short of the interior width, so the last column stays free. Clearing
        // the row first removes what a longer earlier text left behind.
        writeText(ui, std::string_view(lines[i]).substr(0, width - 1));
    }
}

}  // namespace kt3
