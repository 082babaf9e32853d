/*
 * Spreads typed digits over a sequence's variable positions and reads them back, keeping each
 * digit count in step with its code. The setters go through codeOnVariableTones, then count what
 * was really stored. The in-use test rests on the channel, the codes and the widths, and those
 * widths are set elsewhere, from the sequences' variable tones.
 */
#include "model/short_number_codes.h"

#include <algorithm>
#include <iterator>

#include "model/tone_sequences.h"

namespace kt3 {

namespace {

std::uint8_t digitsIn(std::string_view code) {
    return static_cast<std::uint8_t>(
        std::count_if(code.begin(), code.end(), [](char c) { return c != kNoTone; }));
}

}  // namespace

std::string codeOnVariableTones(const VariableToneSequence& sequence, std::string_view digits) {
    // Every variable position of the five takes the next digit: the width
    // asked for comes from the image and may count variable positions past
    // the sequence's tones, whose digits must not be dropped.
    const TonePositions variable = getVariableTones(sequence);
    std::string code(kNoCode);
    std::size_t next = 0;
    // With positions 3 and 4 variable, "78" gives "FF78F", "7" gives "FF7FF", and the 9 of "789"
    // finds no place.
    for (std::size_t j = 1; j <= kSequenceTones && next < digits.size(); ++j)
        if (variable[j]) code[j - 1] = digits[next++];
    return code;
}

std::string codeDigits(std::string_view code) {
    std::string digits;
    std::copy_if(code.begin(), code.end(), std::back_inserter(digits),
                 [](char c) { return c != kNoTone; });
    return digits;
}

void setRelayCode(ShortNumber& number, const VariableToneSequence& relay, std::string_view digits) {
    number.relayCode = codeOnVariableTones(relay, digits);
    // Counted from the stored code, not from digits.size(), because surplus digits have been
    // dropped by then.
    number.relayDigits = digitsIn(number.relayCode);
}

void setCallCode(ShortNumber& number, const VariableToneSequence& call, std::string_view digits) {
    number.callCode = codeOnVariableTones(call, digits);
    number.callDigits = digitsIn(number.callCode);
}

// The widths stay, since they describe the sequences and not this number.
void clearShortNumber(ShortNumber& number) {
    number.channel = kNoChannel;
    number.relayCode = kNoCode;
    number.callCode = kNoCode;
    number.relayDigits = 0;
    number.callDigits = 0;
}

bool isCodeShown(std::uint8_t width, std::string_view code) {
    return width != 0 && code != kNoCode;
}

bool isShortNumberInUse(const ShortNumber& number) {
    return number.channel != kNoChannel || isCodeShown(number.relayWidth, number.relayCode) ||
           isCodeShown(number.callWidth, number.callCode);
}

}  // namespace kt3
