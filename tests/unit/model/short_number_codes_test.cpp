// Abbreviated numbers' codes laid on the variable tones of their sequence,
// and the rule the listing uses to say a number is in use.
#include <gtest/gtest.h>

#include <string>

#include "model/short_number_codes.h"
#include "model/tone_sequences.h"

namespace kt3 {
namespace {

// "v" marks a variable tone.
VariableToneSequence sequence(std::string_view tones, std::string_view variable) {
    VariableToneSequence s;
    setSequenceTones(s, tones);
    TonePositions flags{};
    for (std::size_t i = 1; i <= 5; ++i) flags[i] = variable.at(i - 1) == 'v';
    setVariableTones(s, flags);
    return s;
}

struct CodeCase {
    const char* name;
    const char* tones;
    const char* variable;
    const char* digits;
    const char* code;
};

const CodeCase kCodeCases[] = {
    {"the last two tones variable", "12345", "---vv", "78", "FFF78"},
    {"variable tones apart", "12345", "v-v--", "78", "7F8FF"},
    {"every tone variable, hexadecimal", "12345", "vvvvv", "0A1E9", "0A1E9"},
    {"no variable tone", "12345", "-----", "78", "FFFFF"},
    {"more digits than variable tones", "12345", "-v---", "789", "F7FFF"},
    {"fewer digits than variable tones", "12345", "-vvv-", "7", "F7FFF"},
    // A flag left beyond the tones (a read image) still takes its digit:
    // the width asked for, read from the image, counts it.
    {"a flag beyond the tones", "123", "--vvv", "456", "FF456"},
    {"an empty sequence", "", "-----", "12345", "FFFFF"},
};

TEST(ShortNumberCodes, DigitsGoToTheVariableTonesInOrder) {
    for (const CodeCase& c : kCodeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeOnVariableTones(sequence(c.tones, c.variable), c.digits), c.code);
    }
}

TEST(ShortNumberCodes, DigitCountsAreTheDigitsTheCodeHolds) {
    ShortNumber number;
    setRelayCode(number, sequence("12345", "---vv"), "78");
    EXPECT_EQ(number.relayCode, "FFF78");
    EXPECT_EQ(number.relayDigits, 2);
    // Three digits typed for two variable tones: the count is what the code
    // keeps, so that the checks still see the difference from the width.
    setCallCode(number, sequence("12345", "v---v"), "ABC");
    EXPECT_EQ(number.callCode, "AFFFB");
    EXPECT_EQ(number.callDigits, 2);
    EXPECT_EQ(number.relayCode, "FFF78");
}

TEST(ShortNumberCodes, CodeDigitsLeaveTheEmptyPositionsOut) {
    EXPECT_EQ(codeDigits("FF78F"), "78");
    EXPECT_EQ(codeDigits("FFFFF"), "");
    EXPECT_EQ(codeDigits("0A1E9"), "0A1E9");
}

TEST(ShortNumberCodes, ClearedNumberHasNoChannelAndNoCodes) {
    ShortNumber number{true, 7, "FFF78", "12FFF", 2, 2, 2, 2};
    clearShortNumber(number);
    EXPECT_EQ(number.channel, kNoChannel);
    EXPECT_EQ(number.relayCode, "FFFFF");
    EXPECT_EQ(number.callCode, "FFFFF");
    EXPECT_EQ(number.relayDigits, 0);
    EXPECT_EQ(number.callDigits, 0);
    EXPECT_EQ(number.relayWidth, 2) << "the widths belong to the sequences";
    EXPECT_EQ(number.callWidth, 2);
    EXPECT_FALSE(isShortNumberInUse(number));
}

struct InUseCase {
    const char* name;
    ShortNumber number;
    bool inUse;
};

TEST(ShortNumberCodes, InUseWithAChannelOrACodeTheListingShows) {
    const InUseCase cases[] = {
        {"nothing", {false, kNoChannel, "FFFFF", "FFFFF", 2, 3, 0, 0}, false},
        {"a channel alone", {false, 4, "FFFFF", "FFFFF", 2, 3, 0, 0}, true},
        {"channel 0 is a channel", {false, 0, "FFFFF", "FFFFF", 0, 0, 0, 0}, true},
        {"a relay code", {false, kNoChannel, "FFF78", "FFFFF", 2, 3, 2, 0}, true},
        {"a call code", {false, kNoChannel, "FFFFF", "FF123", 2, 3, 0, 3}, true},
        {"a relay code without relay width",
         {false, kNoChannel, "FFF78", "FFFFF", 0, 3, 2, 0},
         false},
        {"a call code without call width",
         {false, kNoChannel, "FFFFF", "FF123", 2, 0, 0, 3},
         false},
    };
    for (const InUseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isShortNumberInUse(c.number), c.inUse);
    }
}

}  // namespace
}  // namespace kt3
