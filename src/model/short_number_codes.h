#pragma once
// The codes of an abbreviated number, typed as the digits of the relay or
// call sequence's variable tones and stored as five characters on the
// sequence's positions, and the rule that says a number is in use.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/short_number.h"
#include "model/tone_sequence.h"

namespace kt3 {

// A code that holds no digit.
inline constexpr std::string_view kNoCode = "FFFFF";

// Five characters for `digits` on `sequence`: each variable tone of the
// sequence (among its tones, as the widths count them) takes the next
// digit, every other position "F". Digits beyond the variable tones are
// dropped; variable tones beyond the digits stay "F".
std::string codeOnVariableTones(const VariableToneSequence& sequence, std::string_view digits);

// The characters of a code other than "F", in order ("FF78F" gives "78").
std::string codeDigits(std::string_view code);

// The relay or call code becomes `digits` on its sequence, its digit count
// the digits the code holds.
void setRelayCode(ShortNumber& number, const VariableToneSequence& relay, std::string_view digits);
void setCallCode(ShortNumber& number, const VariableToneSequence& call, std::string_view digits);

// No channel, no relay code, no call code.
void clearShortNumber(ShortNumber& number);

// A relay or call code shows only when its sequence has variable tones:
// with none, the number has no such code, whatever an image left in it.
bool isCodeShown(std::uint8_t width, std::string_view code);

// In use as the abbreviated numbers' listing shows it: a channel, or a
// relay or call code that shows.
bool isShortNumberInUse(const ShortNumber& number);

}  // namespace kt3
