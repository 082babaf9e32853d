#include "ui/input_dialogs.h"

#include <algorithm>
#include <optional>

#include "platform/cp437.h"
#include "ui/conversions.h"
#include "ui/dialog_window.h"
#include "ui/line_editor.h"
#include "ui/screen.h"
#include "ui/sound.h"
#include "ui/status_text.h"

namespace kt3 {

namespace {

// The box's interior lies two rows under the reference position.
constexpr int kBoxRowOffset = 2;
// A unit stands this many columns right of where the entry starts.
constexpr int kUnitOffset = 5;

constexpr std::string_view kTenMsUnit = "* 10 ms";
constexpr std::string_view kSecondsUnit = "s";

constexpr std::uint8_t kShortestDuration = 1;
constexpr std::uint8_t kLongestDuration = 200;
constexpr int kDurationDigits = 3;

// Box columns as offsets from the reference column.
constexpr int kToneLeft = 5, kToneRight = 25;
constexpr int kDurationLeft = -8, kDurationRight = 32;
constexpr int kSequenceLeft = -5, kSequenceRight = 27;
constexpr int kFixedSequenceLeft = -5, kFixedSequenceRight = 20;
constexpr int kToneFlagLeft = -15, kToneFlagRight = 30;
// What a number's box holds beside its prompt: " : ", the entry and, for
// askNumber, the unit.
constexpr int kNumberExtra = 15;
constexpr int kNumberInRangeExtra = 8;

const CharSet kDigits = charRange('0', '9');
const CharSet kHexTones = kDigits | charRange('A', 'E') | charRange('a', 'e');

struct EntryRules {
    const CharSet& allowed;
    int maxLength;
    bool mustFill;
    bool upperCase;
};

std::string highlighted(std::string_view word) {
    std::string s(1, kHighlightStart);
    s += word;
    s += kHighlightEnd;
    return s;
}

// "Esc : <escAction>  Entrez <request>", the blank before the colon and
// the two before "Entrez" included.
std::string statusText(std::string_view escAction, std::string_view request) {
    return highlighted("Esc") + " : " + std::string(escAction) + "  " + highlighted("E") +
           "ntrez " + std::string(request);
}

std::string previousMenu(std::string_view request) {
    return statusText("menu précédent"_cp, request);
}

std::string numberRequest(std::string_view minText, std::string_view maxText) {
    return "un nombre entre " + highlighted(minText) + " et " + highlighted(maxText);
}

std::string toneRequest(std::string_view count, std::string_view lastTone) {
    return std::string(count) + " tons chaque ton entre " + highlighted("0") + " et " +
           highlighted(lastTone);
}

Rect boxRow(int left, int right, int y) {
    return Rect::row(left, right, y + kBoxRowOffset);
}

// A dialog's box and status line, with the cursor shown while the dialog
// asks; the cursor is hidden again before the box closes.
class AskBox {
  public:
    AskBox(Ui& ui, Rect interior, std::string_view status)
        : ui_(ui), dialog_(ui, interior, WindowStyle::dialogBox, status) {
        showCursor(ui_);
    }
    ~AskBox() { hideCursor(ui_); }
    AskBox(const AskBox&) = delete;
    AskBox& operator=(const AskBox&) = delete;

  private:
    Ui& ui_;
    DialogWindow dialog_;
};

// One entry on a cleared row: the prompt, the unit (if any) beside the
// field with the cursor put back at the field's start, then the text.
std::string readEntry(Ui& ui, std::string_view prompt, std::string_view unit,
                      const EntryRules& rules) {
    clearLine(ui);
    writeText(ui, prompt);
    if (!unit.empty()) {
        const int column = cursorColumn(ui);
        const int row = cursorRow(ui);
        moveCursor(ui, column + kUnitOffset, row);
        writeText(ui, unit);
        moveCursor(ui, column, row);
    }
    std::string entry;
    editLine(ui, entry, rules.allowed, rules.maxLength, rules.mustFill, rules.upperCase, false);
    return entry;
}

// Asks until the entry is empty (nothing) or a number in [min, max]. The
// result is a byte: whatever the bounds say, nothing above 255 is taken,
// so that a number is never stored cut to its low byte.
std::optional<std::uint8_t> readNumber(Ui& ui, std::string_view prompt, std::string_view unit,
                                       int maxLength, std::uint16_t min, std::uint16_t max) {
    const auto largest = std::min<std::uint16_t>(max, 255);
    for (;;) {
        const std::string entry = readEntry(ui, prompt, unit, {kDigits, maxLength, false, false});
        if (entry.empty()) return std::nullopt;
        if (const auto n = parseDecimalInRange(entry, min, largest))
            return static_cast<std::uint8_t>(*n);
        errorTune(ui);
    }
}

bool store(std::optional<std::uint8_t> number, std::uint8_t& value) {
    if (number) value = *number;
    return number.has_value();
}

std::string numberPrompt(std::string_view prompt) {
    return std::string(prompt) + " : ";
}

int length(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace

bool askNumber(Ui& ui, int x, int y, std::string_view prompt, bool seconds,
               std::string_view minText, std::string_view maxText, std::uint8_t min,
               std::uint8_t max, std::uint8_t& value) {
    const AskBox box(ui, boxRow(x, x + length(prompt) + kNumberExtra, y),
                     previousMenu(numberRequest(minText, maxText)));
    return store(readNumber(ui, numberPrompt(prompt), seconds ? kSecondsUnit : kTenMsUnit,
                            length(maxText), min, max),
                 value);
}

bool askNumberInRange(Ui& ui, int x, int y, std::string_view prompt, std::string_view minText,
                      std::string_view maxText, std::uint8_t& value) {
    // The bounds are the program's own texts, always digits.
    const std::uint16_t min = parseDecimal(minText).value_or(0);
    const std::uint16_t max = parseDecimal(maxText).value_or(0);
    const AskBox box(ui, boxRow(x, x + length(prompt) + kNumberInRangeExtra, y),
                     previousMenu(numberRequest(minText, maxText)));
    return store(readNumber(ui, numberPrompt(prompt), {}, length(maxText), min, max), value);
}

bool askTone(Ui& ui, int x, int y, bool allowF, char& tone) {
    const char last = allowF ? 'F' : 'E';
    const CharSet allowed =
        kDigits | charRange('A', last) | charRange('a', static_cast<char>(last - 'A' + 'a'));
    const std::string_view between = "la tonalité entre "_cp;
    const AskBox box(ui, boxRow(x + kToneLeft, x + kToneRight, y),
                     previousMenu(std::string(between) + highlighted("0") + " et " +
                                  highlighted(std::string_view(&last, 1))));
    const std::string entry = readEntry(ui, "Nouveau ton : ", {}, {allowed, 1, true, true});
    if (entry.empty()) return false;
    tone = entry.front();
    return true;
}

void askToneDurations(Ui& ui, int x, int y, int count, ToneFlags& entered,
                      ToneDurations& durations) {
    entered.fill(false);
    const int tones = std::min(count, kMaxTones);
    const std::string request = numberRequest("1", "200");
    for (int i = 1; i <= tones; ++i) {
        const AskBox box(
            ui, boxRow(x + kDurationLeft, x + kDurationRight, y),
            i < tones ? statusText("durée suivante"_cp, request) : previousMenu(request));
        const std::string_view nextTone = "Nouvelle durée du ton "_cp;
        const std::string prompt = std::string(nextTone) + std::to_string(i) + " : ";
        const auto duration = readNumber(ui, prompt, kTenMsUnit, kDurationDigits, kShortestDuration,
                                         kLongestDuration);
        const auto k = static_cast<std::size_t>(i - 1);
        entered[k] = store(duration, durations[k]);
    }
}

void askSequence(Ui& ui, int x, int y, bool& entered, std::string& sequence) {
    entered = false;
    const AskBox box(ui, boxRow(x + kSequenceLeft, x + kSequenceRight, y),
                     previousMenu("au max " + toneRequest("5", "E")));
    sequence.clear();
    entered = true;
    sequence = readEntry(ui, "Nouvelle séquence : "_cp, {}, {kHexTones, kMaxTones, false, true});
}

void askFixedSequence(Ui& ui, bool hexTones, int x, int y, int count, std::string& sequence) {
    sequence.clear();
    // No tones to ask is an empty sequence: an entry of length 0 would never
    // end by itself. A count beyond five would ask for more tones than a
    // sequence holds.
    if (count < 1) return;
    const int tones = std::min(count, kMaxTones);
    const char digit = static_cast<char>('0' + tones);
    const AskBox box(ui, boxRow(x + kFixedSequenceLeft, x + kFixedSequenceRight, y),
                     previousMenu(toneRequest(std::string_view(&digit, 1), hexTones ? "E" : "9")));
    sequence = readEntry(ui, "Nouvelle séquence : "_cp, {},
                         {hexTones ? kHexTones : kDigits, tones, true, true});
}

void askToneFlags(Ui& ui, int x, int y, ToneFlagQuestion question, int count, ToneFlags& flags) {
    const int tones = std::min(count, kMaxTones);
    const std::string_view shownAtPowerOn = " affiché à la mise sous tension O/N? "_cp;
    for (int i = 1; i <= tones; ++i) {
        const AskBox box(ui, boxRow(x + kToneFlagLeft, x + kToneFlagRight, y), "Tapez O ou N");
        const std::string number = std::to_string(i);
        writeText(ui, question == ToneFlagQuestion::powerOnDisplay
                          ? "ton " + number + std::string(shownAtPowerOn)
                          : "Ton " + number + " variable O/N? ");
        flags[static_cast<std::size_t>(i - 1)] = readYesNo(ui);
    }
}

}  // namespace kt3
