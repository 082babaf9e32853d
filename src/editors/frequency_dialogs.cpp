/*
 * Runs two modal entries over one loop: each opens its box, then hands askUntilTaken a prompt, a
 * length limit and a callback that both parses the text and keeps the result. The loop knows only
 * "taken" or "refused", so what makes a good number is decided in the callbacks. Box, status line
 * and cursor belong to local objects and are put back however the entry ends.
 */
#include "editors/frequency_dialogs.h"

#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "ui/dialog_window.h"
#include "ui/line_editor.h"
#include "ui/screen.h"
#include "ui/sound.h"
#include "ui/status_text.h"

namespace kt3 {

namespace {

// Offsets from the caller's position: x = 10 and y = 5 put the frequency box on row 7, columns 9
// to 45.
constexpr int kBoxRow = 2;
constexpr int kFrequencyLeft = -1, kFrequencyRight = 35;
constexpr int kSpacingLeft = -5, kSpacingRight = 25;

constexpr std::string_view kFrequencyPrompt = "Nouvelle fréquence en Mhz : "_cp;
constexpr int kFrequencyLength = 8;
constexpr std::string_view kSpacingPrompt = "Espacement canaux en Hz: ";
constexpr std::string_view kSpacingStatus = "Espacement canaux en Hz";
constexpr int kSpacingLength = 5;

const CharSet kNumberCharacters = charRange('0', '9') | charSet(",.");

std::string highlighted(std::string_view word) {
    return kHighlightStart + std::string(word) + kHighlightEnd;
}

// Shorter than the toolkit's dialogs say it: "Esc:" and "préc.".
std::string frequencyStatus(const Settings& settings) {
    return highlighted("Esc") + std::string(": menu préc. "_cp) + highlighted("E") +
           "ntrez un nombre entre " + highlighted(settings.minFrequencyText) + " et " +
           highlighted(settings.maxFrequencyText);
}

// The cursor shows while the entry is asked.
class ShownCursor {
  public:
    explicit ShownCursor(Ui& ui) : ui_(ui) { showCursor(ui_); }
    ~ShownCursor() { hideCursor(ui_); }
    // A copy's destructor would hide the cursor while the entry is still being asked.
    ShownCursor(const ShownCursor&) = delete;
    ShownCursor& operator=(const ShownCursor&) = delete;

  private:
    Ui& ui_;
};

// Asks on the box's cleared row until `take` accepts the entry (true) or
// the entry is empty; every refusal plays the error tune first.
void askUntilTaken(Ui& ui, std::string_view prompt, int maxLength,
                   const std::function<bool(const std::string&)>& take) {
    const ShownCursor cursor(ui);
    for (;;) {
        clearLine(ui);
        writeText(ui, prompt);
        // A fresh string each round, so a refused text is not carried into the next one.
        std::string entry;
        editLine(ui, entry, kNumberCharacters, maxLength, false, false, false);
        // The empty test comes first, so take is not called for an abandoned entry.
        if (entry.empty() || take(entry)) return;
        errorTune(ui);
    }
}

}  // namespace

std::optional<Frequency> askFrequency(Ui& ui, int x, int y, const Settings& settings,
                                      const std::function<bool(Frequency)>& fits) {
    const DialogWindow box(ui, Rect::row(x + kFrequencyLeft, x + kFrequencyRight, y + kBoxRow),
                           WindowStyle::dialogBox, frequencyStatus(settings));
    std::optional<Frequency> answer;
    askUntilTaken(ui, kFrequencyPrompt, kFrequencyLength, [&](const std::string& entry) {
        answer = parseFrequency(entry, settings);
        // A frequency that parses but does not fit is dropped at once. Otherwise an empty entry on
        // the next round would return the refused value.
        if (answer && fits && !fits(*answer)) answer.reset();
        return answer.has_value();
    });
    return answer;
}

void askSpacing(Ui& ui, int a, int b, std::uint16_t& spacing) {
    const DialogWindow box(ui, Rect::row(a + kSpacingLeft, a + kSpacingRight, b + kBoxRow),
                           WindowStyle::dialogBox, kSpacingStatus);
    askUntilTaken(ui, kSpacingPrompt, kSpacingLength, [&spacing](const std::string& entry) {
        const auto answer = parseSpacing(entry);
        // Written on acceptance alone, which is what keeps the caller's spacing through refusals
        // and Esc.
        if (answer) spacing = *answer;
        return answer.has_value();
    });
}

}  // namespace kt3
