#pragma once
// The one-row entry dialogs of the editors: a framed box beside the chosen
// menu item, on row y + 2 of the reference position (x, y), with a status
// line saying what may be typed and which key leaves. Each dialog opens
// its box and status line, asks, and closes both before it returns.
//
// A cancelled entry (Esc, or Enter on an empty number) leaves the caller's
// value as it was; the exceptions are said where they apply. Out-of-range
// numbers play the error tune and ask again on a cleared field.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/ui.h"

namespace kt3 {

// Tones of a sequence: at most five.
inline constexpr int kMaxTones = 5;
using ToneFlags = std::array<bool, kMaxTones>;
using ToneDurations = std::array<std::uint8_t, kMaxTones>;

// A number in [min, max], shown with its unit ("s" when seconds is set,
// otherwise "* 10 ms"). minText and maxText are what the status line shows;
// maxText's length also limits the entry. The prompt holds up to 33
// characters. True when value was set.
bool askNumber(Ui& ui, int x, int y, std::string_view prompt, bool seconds,
               std::string_view minText, std::string_view maxText, std::uint8_t min,
               std::uint8_t max, std::uint8_t& value);

// A number in [minText, maxText] (texts of up to 3 digits), no unit. The
// prompt holds up to 30 characters. True when value was set.
bool askNumberInRange(Ui& ui, int x, int y, std::string_view prompt, std::string_view minText,
                      std::string_view maxText, std::uint8_t& value);

// One tone digit, "0".."9" or "A".."E" ("F" too when allowF), either case,
// taken as soon as it is typed. tone receives it in upper case. True when
// tone was set.
bool askTone(Ui& ui, int x, int y, bool allowF, char& tone);

// A duration of 1..200 for each of the first count tones (at most five),
// one box after the other. entered is cleared first, all five; tone i
// given a duration gets entered[i - 1] and durations[i - 1]. Esc skips to
// the next tone, and leaves after the last.
void askToneDurations(Ui& ui, int x, int y, int count, ToneFlags& entered,
                      ToneDurations& durations);

// Up to five tones "0".."9", "A".."E", upper-cased; Enter takes any
// length. sequence is what was typed, empty after Esc. entered is true
// once the box has opened, Esc included: a caller acts on a non-empty
// sequence only.
void askSequence(Ui& ui, int x, int y, bool& entered, std::string& sequence);

// Exactly count tones (1..5; more are asked as five, none gives an empty
// sequence without a box), taken as soon as the last one is typed (Enter
// is refused before): digits and "A".."E" with hexTones, else digits only.
// sequence is the tones, or empty after Esc.
void askFixedSequence(Ui& ui, bool hexTones, int x, int y, int count, std::string& sequence);

// The question asked for each tone in askToneFlags.
enum class ToneFlagQuestion {
    variable,        // "Ton i variable O/N? "
    powerOnDisplay,  // "ton i affiché à la mise sous tension O/N? "
};

// A yes/no answer for each of the first count tones (at most five), one box
// after the other. There is no way out: every tone is answered.
void askToneFlags(Ui& ui, int x, int y, ToneFlagQuestion question, int count, ToneFlags& flags);

}  // namespace kt3
