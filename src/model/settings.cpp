/*
 * Builds the starting tables that the default member initialisers of Settings use for its
 * sequences and short numbers. Each function value-initialises a table, fills in the texts and
 * returns it by value, so no two Settings share one.
 */
#include "model/settings.h"

namespace kt3 {

namespace {

// Names as the sequence listings show them, padded to 10 characters, in
// CP437 ("\202" is "é").
constexpr std::array<const char*, kGeneralSequenceCount> kGeneralNames = {
    "identit\202  ",    "\202tat      ",    "relais    ", "appel     ",
    "int. t\202l\202.", "abon. t\202l\202", "transfert ", "flotte    ",
};

// The escape is octal because it ends after three digits; a hexadecimal one would swallow the "c"
// that follows.
constexpr std::array<const char*, kSpecialSequenceCount> kSpecialNames = {
    "sp\202ciale 1", "sp\202ciale 2", "sp\202ciale 3", "sp\202ciale 4"};

}  // namespace

NumberedArray<VariableToneSequence, kGeneralSequenceCount> startupGeneralSequences() {
    NumberedArray<VariableToneSequence, kGeneralSequenceCount> sequences{};
    for (std::size_t i = 1; i <= kGeneralSequenceCount; ++i) {
        sequences[i].number = static_cast<std::uint8_t>(i);
        // Records count from 1 but names from 0: sequence 8 takes kGeneralNames[7], "flotte".
        sequences[i].name = kGeneralNames[i - 1];
    }
    return sequences;
}

NumberedArray<ToneSequence, kSpecialSequenceCount> startupSpecialSequences() {
    NumberedArray<ToneSequence, kSpecialSequenceCount> sequences{};
    for (std::size_t i = 1; i <= kSpecialSequenceCount; ++i)
        sequences[i].name = kSpecialNames[i - 1];
    return sequences;
}

NumberedArray<ShortNumber, kShortNumberCount> startupShortNumbers() {
    NumberedArray<ShortNumber, kShortNumberCount> numbers{};
    for (auto& number : numbers) {
        // Five blanks, one for each nibble the image holds per code.
        number.relayCode = "     ";
        number.callCode = "     ";
    }
    return numbers;
}

}  // namespace kt3
