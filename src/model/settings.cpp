#include "model/settings.h"

namespace kt3 {

namespace {

// Names as the sequence listings show them, padded to 10 characters; CP437
// (0x82 is "é").
constexpr std::array<const char*, kGeneralSequenceCount> kGeneralNames = {
    "identit\x82  ",     // identité
    "\x82tat      ",     // état
    "relais    ",        //
    "appel     ",        //
    "int. t\x82l\x82.",  // int. télé.
    "abon. t\x82l\x82",  // abon. télé
    "transfert ",        //
    "flotte    ",        //
};

constexpr std::array<const char*, kSpecialSequenceCount> kSpecialNames = {
    "sp\x82"
    "ciale 1",  // spéciale 1
    "sp\x82"
    "ciale 2",
    "sp\x82"
    "ciale 3",
    "sp\x82"
    "ciale 4",
};

}  // namespace

NumberedArray<VariableToneSequence, kGeneralSequenceCount> startupGeneralSequences() {
    NumberedArray<VariableToneSequence, kGeneralSequenceCount> sequences{};
    for (std::size_t i = 1; i <= kGeneralSequenceCount; ++i) {
        sequences[i].number = static_cast<std::uint8_t>(i);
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
        number.relayCode = "     ";
        number.callCode = "     ";
    }
    return numbers;
}

}  // namespace kt3
