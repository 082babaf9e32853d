/*
 * Pins the state of a freshly built Settings and the bounds of its numbered tables. The first two
 * tests walk a const default object, by index where a value belongs to one entry and by loop where
 * the entries share it. The third indexes a few tables inside and just outside their range. These
 * tables count from 1, so entry 0 is as invalid as one beyond the end.
 */
#include "model/settings.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace kt3 {
namespace {

TEST(Settings, StartsAsTheProgramDoesBeforeAnyConfiguration) {
    const Settings s;
    EXPECT_EQ(s.sequences[1].number, 1);
    EXPECT_EQ(s.sequences[8].number, 8);
    EXPECT_EQ(s.specialSequences[1].number, 0);
    EXPECT_EQ(s.sequences[1].name, "identité  "_cp);
    EXPECT_EQ(s.sequences[5].name, "int. télé."_cp);
    EXPECT_EQ(s.sequences[6].name, "abon. télé"_cp);
    EXPECT_EQ(s.specialSequences[4].name, "spéciale 4"_cp);
    for (const auto& sequence : s.sequences) {
        // Ten is a byte count: in code page 437 an accented letter takes one byte, whereas
        // "spéciale 4" in UTF-8 would take eleven.
        EXPECT_EQ(sequence.name.size(), 10u);
        EXPECT_EQ(sequence.digitCount, 0);
        EXPECT_TRUE(sequence.code.empty());
    }
    for (const auto& train : s.trains) EXPECT_EQ(train.count, 0);
    for (const auto& number : s.shortNumbers) {
        EXPECT_EQ(number.relayCode, "     ");
        EXPECT_EQ(number.callCode, "     ");
        EXPECT_EQ(number.channel, 0);
        EXPECT_EQ(number.relayWidth + number.callWidth, 0);
    }
    EXPECT_EQ(s.emissionSequence, 1);
    EXPECT_EQ(s.receptionSequence, 2);
    EXPECT_EQ(s.simplifiedStandard, 10);
    EXPECT_EQ(s.simplifiedToneDuration, 0);
    EXPECT_EQ(s.standardCallLayout, 0);
    EXPECT_FALSE(s.telephoneInterfacePreset);
}

TEST(Settings, SymbolTableStartsWithItsGlyphsWidthsAndMandatoryFlags) {
    const Settings s;
    std::string glyphs;
    std::string mandatory;
    for (const auto& symbol : s.symbolTable) {
        glyphs += symbol.glyph;
        mandatory += symbol.mandatory ? 'o' : '-';
        EXPECT_FALSE(symbol.used);
    }
    EXPECT_EQ(glyphs,
              " \x18"
              "CHARM\x19"
              "KIa");
    EXPECT_EQ(mandatory, "---o--o--oo");
    EXPECT_EQ(s.symbolTable[kSymbolIndications].width, 3);
    EXPECT_EQ(s.symbolTable[kSymbolHorn].width, 1);
    EXPECT_EQ(s.symbolTable[kSymbolCallCode].width, 0);
}

TEST(Settings, NumberedTablesRefuseNumbersOutsideThem) {
    Settings s;
    EXPECT_NO_THROW(s.channels[199]);
    EXPECT_THROW(s.channels[0], std::out_of_range);
    EXPECT_THROW(s.trains[13], std::out_of_range);
    EXPECT_THROW(s.standardDisplay[17], std::out_of_range);
}

}  // namespace
}  // namespace kt3
