/*
 * Follows channel frequencies from typed text to the channel table: text is parsed and checked, a
 * band is stepped out over consecutive channels, and the derived channel state is refreshed. A
 * Frequency is a pair of tenths of a MHz and a fine part in 100 Hz, so {4501, 125} is 450,1125
 * MHz, and spacings use the same 100 Hz unit. The channels live in Settings and are indexed by
 * their number up to 199. Order matters after a frequency changes: the defined flags come first,
 * because the highest channel, its digit count and the channel symbol are worked out from them.
 */
#include "model/channel_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kt3 {
namespace {

// --- Frequencies as typed ---------------------------------------------------

struct FrequencyCase {
    const char* text;
    // Empty when the text must be refused. The first decimal belongs to the tenths and the next
    // three to the fine part: 450,12 is 4501 and 200.
    std::optional<Frequency> expected;
};

// clang-format off
const FrequencyCase kFrequencyCases[] = {
    // One channel, whichever decimal mark and however many trailing zeros.
    {"450.1125",   Frequency{4501, 125}},
    {"450,1125",   Frequency{4501, 125}},
    {"450,112500", Frequency{4501, 125}},
    {"450,11251",  std::nullopt},  // a fifth decimal that is not 0
    {"450,11250",  Frequency{4501, 125}},
    // Fewer decimals fill the fine part from the left.
    {"450",        Frequency{4500, 0}},
    {"450,",       Frequency{4500, 0}},
    {"450,1",      Frequency{4501, 0}},
    {"450,12",     Frequency{4501, 200}},
    {"450,125",    Frequency{4501, 250}},
    // The band: 30 MHz included, 512 MHz excluded.
    {"30",         Frequency{300, 0}},
    {"29,9",       std::nullopt},
    {"512",        std::nullopt},
    {"511,99",     Frequency{5119, 900}},
    // The rasters: 5 kHz, or the 12,5 kHz steps of 6,25 kHz.
    {"145,0125",   Frequency{1450, 125}},
    {"145,005",    Frequency{1450, 50}},
    {"145,001",    std::nullopt},  // fine 10 is on neither raster
    {"145,00625",  std::nullopt},  // cannot be held to 100 Hz
    // Texts that are not a frequency.
    {"",           std::nullopt},
    {",5",         std::nullopt},
    {"450,1.1",    std::nullopt},
    {"450..1",     std::nullopt},
    {"4a0",        std::nullopt},
    // Too many digits never wrap round into the band.
    {"65566",      std::nullopt},
    {"4294967746", std::nullopt},
};
// clang-format on

TEST(ParseFrequency, ReadsMegahertzAndDecimalsWithinBandAndRaster) {
    const Settings settings;
    for (const FrequencyCase& c : kFrequencyCases) {
        SCOPED_TRACE(c.text);
        const auto frequency = parseFrequency(c.text, settings);
        // Must stop the test on a mismatch, since the checks below read the expected value
        // whenever a frequency came back.
        ASSERT_EQ(frequency.has_value(), c.expected.has_value());
        if (frequency) {
            EXPECT_EQ(frequency->tenths, c.expected->tenths);
            EXPECT_EQ(frequency->fine, c.expected->fine);
        }
    }
}

// --- Channel spacing ----------------------------------------------------------

struct SpacingCase {
    const char* text;
    // Zero is a valid spacing and also what an empty text means; only an empty optional is a
    // refusal. 12500 Hz becomes 125, while 6250 Hz would be 62.5 units.
    std::optional<std::uint16_t> expected;  // 100 Hz
};

// clang-format off
const SpacingCase kSpacingCases[] = {
    {"",      0},
    {"0",     0},
    {"00",    0},
    {"12500", 125},
    {"25000", 250},
    {"100",   1},
    {"99900", 999},
    // Steps a channel cannot follow to the hertz are refused, not cut.
    {"6250",  std::nullopt},
    {"50",    std::nullopt},
    {"99999", std::nullopt},
    // No fraction of a hertz.
    {"12,5",  std::nullopt},
    {"1250.", std::nullopt},
    {"100000", std::nullopt},  // beyond what the fine part can carry once
};
// clang-format on

TEST(ParseSpacing, WholeHundredsOfHertzOnly) {
    for (const SpacingCase& c : kSpacingCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseSpacing(c.text), c.expected);
    }
}

// --- Bands --------------------------------------------------------------------

TEST(StepFrequency, CarriesTheFinePartIntoTheTenths) {
    EXPECT_EQ(stepFrequency({4501, 0}, 125), (Frequency{4501, 125}));
    EXPECT_EQ(stepFrequency({4501, 875}, 125), (Frequency{4502, 0}));
    // 900 + 125 = 1025, so one tenth is carried and 25 remains. Even 999 + 999 = 1998 carries only
    // once, which is why spacings end at 999.
    EXPECT_EQ(stepFrequency({4501, 900}, 125), (Frequency{4502, 25}));
    EXPECT_EQ(stepFrequency({4501, 999}, 999), (Frequency{4502, 998}));
    EXPECT_EQ(stepFrequency({4501, 300}, 0), (Frequency{4501, 300}));
}

struct BandCase {
    // Typed text, so that the band starts from what parseFrequency really returns.
    const char* start;
    std::uint16_t spacing;
    Frequency channel10, channel11, channel12;
};

TEST(SetBandFrequency, StepsThreeChannelsFromTen) {
    const BandCase cases[] = {
        {"450,1", 125, {4501, 0}, {4501, 125}, {4501, 250}},
        {"450,19", 125, {4501, 900}, {4502, 25}, {4502, 150}},
        {"450,1", 0, {4501, 0}, {4501, 0}, {4501, 0}},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.start);
        Settings settings;
        Channel around;
        // Four different values, so that a write to the wrong side or to the wrong part of a
        // frequency shows up.
        around.txCoarse = 1234;
        around.txFine = 5;
        around.rxCoarse = 4321;
        around.rxFine = 50;
        for (Channel& channel : settings.channels) channel = around;
        const auto start = parseFrequency(c.start, settings);
        ASSERT_TRUE(start);

        // The 2 counts the channels after the first, so channels 10, 11 and 12 are written.
        setBandFrequency(settings, 10, 2, kTransmitFrequency, *start, c.spacing);

        const Frequency expected[] = {c.channel10, c.channel11, c.channel12};
        for (std::size_t n = 10; n <= 12; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(settings.channels[n].txCoarse, expected[n - 10].tenths);
            EXPECT_EQ(settings.channels[n].txFine, expected[n - 10].fine);
            EXPECT_EQ(settings.channels[n].rxCoarse, around.rxCoarse);  // the other side stays
            EXPECT_EQ(settings.channels[n].rxFine, around.rxFine);
        }
        // The neighbours on both sides catch a band that starts or ends one channel off.
        EXPECT_EQ(settings.channels[9], around);
        EXPECT_EQ(settings.channels[13], around);
    }
}

TEST(SetBandFrequency, ReceiveSideLeavesTransmitAlone) {
    Settings settings;
    // Runs up to the last channel, 199, with a carry on the way: 875 + 250 = 1125 gives 4602 and
    // 125.
    setBandFrequency(settings, 198, 1, kReceiveFrequency, {4601, 875}, 250);
    EXPECT_EQ(settings.channels[198].rxCoarse, 4601);
    EXPECT_EQ(settings.channels[198].rxFine, 875);
    EXPECT_EQ(settings.channels[199].rxCoarse, 4602);
    EXPECT_EQ(settings.channels[199].rxFine, 125);
    EXPECT_EQ(settings.channels[199].txCoarse, 0);
}

TEST(BandFits, EndsAtChannel199AtMost) {
    struct Case {
        int first, extra;
        bool fits;
    };
    // The last channel is first + extra and may be 199 at most; an extra of 0 is no band. The sum
    // needs more than eight bits: 10 + 255 = 265 would wrap to 9 and seem to fit.
    const Case cases[] = {
        {10, 2, true},   {1, 198, true},   {198, 1, true},
        {150, 49, true}, {150, 59, false},                    // 60 channels from 150
        {198, 2, false}, {1, 0, false},    {10, 255, false},  // the count left with Esc
        {255, 1, false},                                      // the start left with Esc
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " + " << c.extra);
        EXPECT_EQ(bandFits(static_cast<std::uint8_t>(c.first), static_cast<std::uint8_t>(c.extra)),
                  c.fits);
    }
}

TEST(BandStaysInRange, LastChannelBelowTheTopOfTheBand) {
    const Settings settings;
    EXPECT_TRUE(bandStaysInRange({5119, 750}, 125, 1, settings));   // 511,9875
    // Two steps add 250 to 750, which carries to exactly 5120 tenths, and the top itself is
    // excluded.
    EXPECT_FALSE(bandStaysInRange({5119, 750}, 125, 2, settings));  // 512,0000
    EXPECT_TRUE(bandStaysInRange({5119, 750}, 0, 198, settings));
    // The last channel lies 198 * 999 = 197802 units above the start, at 519,7802 MHz.
    EXPECT_FALSE(bandStaysInRange({5000, 0}, 999, 198, settings));
}

TEST(BandStaysInRange, EveryChannelOnARaster) {
    // Channels past the first are never typed, so the band itself must keep
    // them on the rasters the typed frequencies follow.
    const Settings settings;
    // Fine parts 0, 125 and 250 are all multiples of 125. In the next case 50 + 125 = 175 is a
    // multiple of neither 50 nor 125, although its start is on the 5 kHz raster.
    EXPECT_TRUE(bandStaysInRange({4501, 0}, 125, 2, settings));    // 450,1 + 12,5 kHz
    EXPECT_FALSE(bandStaysInRange({4500, 50}, 125, 2, settings));  // 450,005: 450,0175
    EXPECT_FALSE(bandStaysInRange({4500, 0}, 1, 2, settings));     // 100 Hz steps
    EXPECT_TRUE(bandStaysInRange({4500, 0}, 1, 0, settings));      // one channel: no step
}

// --- Defined channels and the highest one -----------------------------------

Channel withFrequencies(std::uint16_t tx, std::uint16_t rx) {
    // Sets the coarse parts only. The defined flag is not derived here, so callers run
    // updateDefined or updateAllDefined before relying on it.
    Channel channel;
    channel.txCoarse = tx;
    channel.rxCoarse = rx;
    return channel;
}

TEST(UpdateDefined, BothFrequenciesMustBeSet) {
    struct Case {
        std::uint16_t tx, rx;
        bool defined;
    };
    const Case cases[] = {
        {4501, 4601, true},
        {0, 0, true},  // coarse 0 is a frequency, if a strange one
        {kNoFrequency, 4601, false},
        {4501, kNoFrequency, false},
        {kNoFrequency, kNoFrequency, false},
    };
    for (const Case& c : cases) {
        Channel channel = withFrequencies(c.tx, c.rx);
        // Starts from the wrong answer, so an update that does nothing fails in each case.
        channel.defined = !c.defined;
        updateDefined(channel);
        EXPECT_EQ(channel.defined, c.defined) << c.tx << " / " << c.rx;
    }
}

TEST(DeleteChannel, KeepsEverythingButTheFrequencies) {
    Channel channel = withFrequencies(4501, 4601);
    channel.txFine = 125;
    channel.rxFine = 250;
    channel.ctcssTx = 12;
    channel.ctcssRx = 7;
    channel.ctcssTxOn = channel.ctcssRxOn = true;
    channel.power = 4;
    channel.dtmfDialling = channel.shiftQuartz = channel.scanned = true;
    // Brings the flag up to date before the copy is taken; otherwise the copy could differ from
    // the restored channel in that flag alone.
    updateDefined(channel);
    const Channel before = channel;

    deleteChannel(channel);
    updateDefined(channel);
    EXPECT_FALSE(channel.defined);
    EXPECT_EQ(channel.txCoarse, kNoFrequency);
    EXPECT_EQ(channel.rxCoarse, kNoFrequency);

    // Both frequencies entered again bring the channel back whole.
    channel.txCoarse = before.txCoarse;
    // Only the coarse parts are put back, so the comparison with the copy proves that deleting
    // kept the fine parts, tones, power and flags.
    channel.rxCoarse = before.rxCoarse;
    updateDefined(channel);
    EXPECT_EQ(channel, before);
}

TEST(UpdateHighestChannel, DigitsAndTheMandatoryChannelSymbol) {
    struct Case {
        std::initializer_list<int> defined;
        int highest, digits;
    };
    const Case cases[] = {
        {{}, 0, 0},       {{1}, 1, 1},     {{3, 9}, 9, 1},     {{10}, 10, 2},
        {{5, 99}, 99, 2}, {{100}, 100, 3}, {{1, 199}, 199, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest);
        Settings settings;
        // Clears whatever a fresh Settings holds, leaving only the listed channels to count.
        for (Channel& channel : settings.channels) channel.defined = false;
        for (const int n : c.defined) settings.channels[static_cast<std::size_t>(n)].defined = true;
        settings.symbolTable[kSymbolChannel].mandatory = c.highest == 0;  // the opposite first

        updateHighestChannel(settings);
        EXPECT_EQ(settings.highestChannel, c.highest);
        // The digits are those of the highest number, 99 giving 2 and 100 giving 3, with 0 when no
        // channel is defined.
        EXPECT_EQ(settings.channelDigits, c.digits);
        EXPECT_EQ(settings.symbolTable[kSymbolChannel].mandatory, c.highest != 0);
    }
}

TEST(UpdateHighestChannel, DeletingTheHighestFallsBackToTheNextDefined) {
    Settings settings;
    // Needed because a coarse part of 0 counts as a frequency: channels left at 0 would be defined
    // and 199 would come out as the highest.
    for (Channel& channel : settings.channels)
        channel = withFrequencies(kNoFrequency, kNoFrequency);
    for (const std::size_t n : {4, 57, 120}) settings.channels[n] = withFrequencies(4501, 4601);
    updateAllDefined(settings);
    updateHighestChannel(settings);
    EXPECT_EQ(settings.highestChannel, 120);

    deleteChannel(settings.channels[120]);
    // deleteChannel only clears the frequencies. The flag has to follow before the search for the
    // highest channel, or 120 would still be found.
    updateDefined(settings.channels[120]);
    updateHighestChannel(settings);
    EXPECT_EQ(settings.highestChannel, 57);
    EXPECT_EQ(settings.channelDigits, 2);

    deleteChannel(settings.channels[57]);
    deleteChannel(settings.channels[4]);
    // Refreshes both deleted channels in one pass. With none left, number and digits fall to 0 and
    // the channel symbol is no longer mandatory.
    updateAllDefined(settings);
    updateHighestChannel(settings);
    EXPECT_EQ(settings.highestChannel, 0);
    EXPECT_EQ(settings.channelDigits, 0);
    EXPECT_FALSE(settings.symbolTable[kSymbolChannel].mandatory);
}

}  // namespace
}  // namespace kt3
