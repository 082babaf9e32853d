/*
 * Builds display lines symbol by symbol and checks which placements are taken, what the cells hold
 * afterwards and when a line may replace the one in the settings. A start function makes a
 * construction from the settings, placeSymbol extends it, finishedLayout fills what is left, and
 * acceptLayout writes it back only if hasMandatorySymbols agrees. The construction has its own
 * symbol widths and used flags, so the settings stay as they were until acceptance. The last tests
 * decode hand-made EEPROM images to show that the mandatory flags come from the configuration
 * loaded and not from the one edited before.
 */
#include "model/display_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/image_codec.h"
#include "model/image_map.h"
#include "unit/model/codec_test_support.h"

namespace kt3 {
namespace {

using test::displayFromText;
using test::displayText;

// Symbols are written as the layouts show them: "." blank, "^" field
// strength, "v" in COM, the letters otherwise.
std::uint8_t codeOf(char letter) {
    // The position in the string is the symbol code, so the order of the letters must follow the
    // codes: "." is 1, "C" is 3, "a" is 11. A letter not listed would come out as 255.
    static const std::string kLetters = "?.^CHARMvKIa";
    return static_cast<std::uint8_t>(kLetters.find(letter));
}

// The widths of the shipped configuration: two cells of channel number,
// three of call code, none of relay code, three of subscriber number.
Settings layoutSettings(const std::string& standard = "CC.AAA.MMM.^vKH.") {
    // The symbols not named here keep the widths a new Settings has; the cases below rely on three
    // cells for "M" and one each for "H" and "I".
    Settings settings;
    settings.symbolTable[kSymbolChannel].width = 2;
    settings.symbolTable[kSymbolCallCode].width = 3;
    settings.symbolTable[kSymbolRelayCode].width = 0;
    settings.symbolTable[kSymbolSubscriber].width = 3;
    settings.standardDisplay = displayFromText(standard);
    settings.telephoneDisplay = displayFromText("CC.IaaaMMM.^vKH.");
    return settings;
}

// Places the symbols of `script` one after the other; each must be taken.
void placeAll(DisplayConstruction& construction, const std::string& script) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the message names
    // the symbol and the line reached to make later failures readable.
    for (const char letter : script)
        ASSERT_EQ(placeSymbol(construction, codeOf(letter)), Placement::placed)
            << "placing " << letter << " after " << displayText(construction.buffer);
}

// `buffer`, `length` and `finished` describe the state after `symbol` was tried. When it is
// refused they are the state `before` left. `length` counts the cells decided, placed blanks
// included, so it can be larger than the visible text suggests.
struct PlacementCase {
    const char* name;
    LayoutKind kind;
    const char* standard;  // the standard layout a telephone one starts from
    const char* before;    // placed first
    char symbol;           // then this one
    Placement result;
    const char* buffer;
    std::size_t length;
    bool finished;
};
// GoogleTest finds this function by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr auto kStd = LayoutKind::standard;
constexpr auto kTel = LayoutKind::telephone;
// The blanks are cells 3, 7, 11 and 16, and the call code is cells 4 to 6. A telephone layout from
// this line starts at length 2; "I" goes over cell 3 and "a" over cells 4 to 6, giving length 6.
// Where a standard symbol follows directly, the length moves on past it: in "CC.H.MMM" a blank at
// cell 3 gives length 4, and the next one gives 8.
constexpr const char* kShipped = "CC.AAA.MMM.^vKH.";

// clang-format off
const PlacementCase kPlacementCases[] = {
    {"a symbol takes its width from the left", kStd, kShipped, "", 'C',
     Placement::placed, "CC..............", 2, false},
    {"indications with 14 cells used is too long", kStd, kShipped, "..............", 'M',
     Placement::tooLong, "................", 14, false},
    {"indications in the last three cells finish the layout", kStd, kShipped, ".............", 'M',
     Placement::placed, ".............MMM", 16, true},
    {"a second use of a symbol is refused", kStd, kShipped, "H.", 'H',
     Placement::alreadyUsed, "H...............", 2, false},
    {"use is found before length: a second M at 15 cells", kStd, kShipped, "M............", 'M',
     Placement::alreadyUsed, "MMM.............", 15, false},
    {"the blank may be placed again and again", kStd, kShipped, "H..", '.',
     Placement::placed, "H...............", 4, false},
    {"a width of 0 places nothing", kStd, kShipped, "H", 'R',
     Placement::placed, "H...............", 1, false},
    {"a width of 0 still counts as used", kStd, kShipped, "HR", 'R',
     Placement::alreadyUsed, "H...............", 1, false},
    {"sixteen blanks finish a layout", kStd, kShipped, "...............", '.',
     Placement::placed, "................", 16, true},
    {"nothing fits after the sixteenth cell", kStd, kShipped, "................", '.',
     Placement::tooLong, "................", 16, true},
    {"the telephone symbols are not standard ones", kStd, kShipped, "", 'I',
     Placement::notInLayout, "................", 0, false},

    {"telephone: the standard symbols before the first blank stay", kTel, kShipped, "", '.',
     Placement::placed, "CC.AAA.MMM.^vKH.", 3, false},
    {"telephone: the interface number over a blank", kTel, kShipped, "", 'I',
     Placement::placed, "CCIAAA.MMM.^vKH.", 3, false},
    {"telephone: the subscriber number over the call code", kTel, kShipped, "I", 'a',
     Placement::placed, "CCIaaa.MMM.^vKH.", 6, false},
    {"telephone: a placement moves on over the standard symbols after it", kTel,
     "CC.H.MMM........", ".", '.', Placement::placed, "CC.H.MMM........", 8, false},
    {"telephone: not over a standard symbol", kTel, "CC.AMMM.........", "", 'a',
     Placement::notOverBlank, "CC.AMMM.........", 2, false},
    {"telephone: not past the sixteenth cell", kTel, "MMM.............", "...........", 'a',
     Placement::tooLong, "MMM.............", 14, false},
    {"telephone: a second interface number is refused", kTel, kShipped, "I.", 'I',
     Placement::alreadyUsed, "CCI.AA.MMM.^vKH.", 4, false},
    {"telephone: the standard symbols are not telephone ones", kTel, kShipped, "", 'H',
     Placement::notInLayout, "CC.AAA.MMM.^vKH.", 2, false},
    {"telephone: moving on to the sixteenth cell finishes the layout", kTel,
     "CCAAA.MMMvK^HRRR", "I", 'a', Placement::placed, "CCIaaaMMMvK^HRRR", 16, true},
};
// clang-format on

class Placing : public ::testing::TestWithParam<PlacementCase> {};

// The script has to be accepted whole; only the last symbol may be refused. Checking the cells,
// the length and the finished flag after a refusal shows that it changes nothing.
TEST_P(Placing, TakesOrRefusesTheSymbolAndKeepsTheCells) {
    const PlacementCase& c = GetParam();
    const Settings settings = layoutSettings(c.standard);
    DisplayConstruction construction =
        c.kind == kTel ? startTelephoneLayout(settings) : startStandardLayout(settings);
    placeAll(construction, c.before);
    EXPECT_EQ(placeSymbol(construction, codeOf(c.symbol)), c.result);
    EXPECT_EQ(displayText(construction.buffer), c.buffer);
    EXPECT_EQ(construction.length, c.length);
    EXPECT_EQ(construction.finished, c.finished);
}

// Tests are named by index because the case names contain spaces and punctuation, which GoogleTest
// does not allow in test names.
INSTANTIATE_TEST_SUITE_P(DisplayLayout, Placing, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DisplayLayout, TelephoneLayoutKeepsStandardSymbolsUpToFirstBlankOrCallCode) {
    struct Start {
        const char* standard;
        std::size_t length;
    };
    // The length counts the symbols kept at the left. "CCHAAA" gives 3, since the call code ends
    // the run just as a blank does, and a line with neither is kept to cell 16.
    const Start kStarts[] = {
        {"CC.AAA.MMM.^vKH.", 2},  {"CCHAAA.MMM.^vKH.", 3},
        {".CCAAAHMMM.^vK..", 0},  // a blank first: nothing kept
        {"AAACC.HMMM.^vK..", 0},  // the call code first: nothing kept
        {"CCCHMMMvK^RRRRRR", 16},
    };
    for (const Start& s : kStarts) {
        SCOPED_TRACE(s.standard);
        const DisplayConstruction construction = startTelephoneLayout(layoutSettings(s.standard));
        // The whole standard line is in the buffer from the start, including the cells beyond the
        // length that are still to be decided.
        EXPECT_EQ(displayText(construction.buffer), s.standard);
        EXPECT_EQ(construction.length, s.length);
        // Holds for the length of 16 too: starting a layout does not finish it, even with no cell
        // left to decide.
        EXPECT_FALSE(construction.finished);
    }
}

TEST(DisplayLayout, EachConstructionStartsWithItsOwnSymbolsUnused) {
    Settings settings = layoutSettings();
    // Every flag is set beforehand so that flags copied unchanged from the settings would be
    // noticed.
    for (DisplaySymbol& symbol : settings.symbolTable) symbol.used = true;
    const DisplayConstruction standard = startStandardLayout(settings);
    const DisplayConstruction telephone = startTelephoneLayout(settings);
    std::string standardUsed;
    std::string telephoneUsed;
    for (std::size_t code = 1; code <= kSymbolCount; ++code) {
        standardUsed += standard.symbols[code].used ? 'u' : '-';
        telephoneUsed += telephone.symbols[code].used ? 'u' : '-';
    }
    // Position is the symbol code, from 1 to 11. Symbols that do not belong to a layout start as
    // used: "I" and "a" in the standard one, codes 2 to 9 in the telephone one. The blank, code 1,
    // is free in both.
    EXPECT_EQ(standardUsed, "---------uu");
    EXPECT_EQ(telephoneUsed, "-uuuuuuuu--");
    EXPECT_EQ(displayText(standard.buffer), "................");
}

TEST(DisplayLayout, FinishedLayoutFillsTheUndecidedCells) {
    // A standard layout ends in blanks.
    DisplayConstruction standard = startStandardLayout(layoutSettings());
    // Two cells of "C", a blank and "H" make four; the other twelve become blanks.
    placeAll(standard, "C.H");
    EXPECT_EQ(displayText(finishedLayout(standard)), "CC.H............");

    // A telephone layout ends as the set shows it: the standard symbols,
    // the call code blank.
    DisplayConstruction telephone = startTelephoneLayout(layoutSettings("CC.HAAA.MMM.^vK."));
    // "I" takes the blank at cell 3 and the length moves over the "H" to 4. The call code in cells
    // 5 to 7 was never written over, so it turns blank in the finished line while the symbols
    // after it stay.
    placeAll(telephone, "I");
    EXPECT_EQ(telephone.length, 4u);
    EXPECT_EQ(displayText(finishedLayout(telephone)), "CCIH....MMM.^vK.");
}

TEST(DisplayLayout, ChannelWidthIsAskedOnlyForFewDigits) {
    struct Ask {
        std::uint8_t digits;
        // An empty range means that the width is settled without asking.
        std::optional<std::pair<int, int>> range;
    };
    const Ask kAsks[] = {
        {0, std::pair{0, 2}},  // no channel: the number may be left off
        {1, std::pair{1, 2}},  // highest channel 7: one or two cells
        {2, std::nullopt},
        {3, std::nullopt},  // highest channel 150: three cells, nothing asked
    };
    for (const Ask& a : kAsks) {
        SCOPED_TRACE(int{a.digits});
        const auto range = channelWidthRange(a.digits);
        // Has to be an ASSERT: if only one side had a range, going on could read an empty optional
        // below.
        ASSERT_EQ(range.has_value(), a.range.has_value());
        if (range) {
            EXPECT_EQ((std::pair<int, int>{range->min, range->max}), *a.range);
        }
    }
}

// --- The mandatory check ------------------------------------------------------

struct MandatoryCase {
    // `script` is placed from the start of the layout, and `accepted` is the answer expected when
    // just the symbols in `mandatory` are required.
    const char* name;
    LayoutKind kind;
    std::vector<std::uint8_t> mandatory;  // besides none
    const char* script;
    bool accepted;
};
void PrintTo(const MandatoryCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const MandatoryCase kMandatoryCases[] = {
    {"standard without HP", kStd, {kSymbolLoudspeaker, kSymbolIndications}, "CM", false},
    {"standard with HP and indications", kStd, {kSymbolLoudspeaker, kSymbolIndications}, "HM", true},
    {"the channel number once a channel is defined", kStd, {kSymbolChannel}, "HM", false},
    {"a mandatory symbol of width 0 is there once chosen", kStd, {kSymbolRelayCode}, "R", true},
    {"nothing mandatory: an empty layout", kStd, {}, "", true},
    {"telephone without the subscriber number", kTel, {kSymbolInterface, kSymbolSubscriber}, "I", false},
    {"telephone with both", kTel, {kSymbolInterface, kSymbolSubscriber}, "Ia", true},
    {"telephone: the standard symbols are not asked for", kTel, {kSymbolLoudspeaker}, "", true},
};
// clang-format on

class Accepting : public ::testing::TestWithParam<MandatoryCase> {};

TEST_P(Accepting, ChangesTheSettingsOnlyWithEveryMandatorySymbol) {
    const MandatoryCase& c = GetParam();
    Settings settings = layoutSettings();
    // New settings already have mandatory symbols, such as the loudspeaker. Clearing them all
    // makes the outcome depend on the case's own list.
    for (DisplaySymbol& symbol : settings.symbolTable) symbol.mandatory = false;
    for (const std::uint8_t code : c.mandatory) settings.symbolTable[code].mandatory = true;
    DisplayConstruction construction =
        c.kind == kTel ? startTelephoneLayout(settings) : startStandardLayout(settings);
    // The construction chose another channel-number width on the way.
    construction.symbols[kSymbolChannel].width = 1;
    // The width is changed before the script runs, so a "C" in it takes one cell, not the two of
    // the settings.
    placeAll(construction, c.script);
    // The scripts stop well short of sixteen cells, so the layout is marked finished by hand
    // instead of being filled up.
    construction.finished = true;
    // Copied before acceptLayout runs, since that call may change the settings. It is the
    // reference for a refusal and for the standard line after a telephone layout is accepted.
    const Settings before = settings;

    // Both functions must give the same answer, so the editor can ask first without changing
    // anything.
    EXPECT_EQ(hasMandatorySymbols(construction), c.accepted);
    EXPECT_EQ(acceptLayout(construction, settings), c.accepted);
    if (!c.accepted) {
        EXPECT_EQ(settings, before);  // widths and used flags as well
        return;
    }
    if (c.kind == kTel) {
        EXPECT_EQ(settings.telephoneDisplay, finishedLayout(construction));
        // Accepting a telephone layout replaces that line and takes over the construction's symbol
        // table, including the channel width of 1 chosen on the way. The standard line is left
        // alone.
        EXPECT_EQ(settings.standardDisplay, before.standardDisplay);
        EXPECT_EQ(settings.symbolTable, construction.symbols);
        EXPECT_EQ(settings.symbolTable[kSymbolChannel].width, 1);
        return;
    }
    EXPECT_EQ(settings.standardDisplay, finishedLayout(construction));
    // No "C" placed: no "C" width, or the image would show one from cell 16.
    EXPECT_EQ(settings.symbolTable[kSymbolChannel].width, 0);
    // Both lines are what a save and a load give back: the image keeps of
    // the telephone line only where "I" and "a" start. (Without "M", which
    // the set always shows, the image has no way to say it is absent.)
    if (!settings.symbolTable[kSymbolIndications].used) return;
    // Of the accepted standard cases only "HM" gets this far. Decoding into new settings ensures
    // that equal lines come from the image. The telephone line can only survive this if accepting
    // the standard line has already brought it into step with the new symbols.
    EepromImage image;
    encodeImage(settings, image);
    Settings back;
    decodeImage(image, back);
    EXPECT_EQ(back.standardDisplay, settings.standardDisplay);
    EXPECT_EQ(back.telephoneDisplay, settings.telephoneDisplay);
}

INSTANTIATE_TEST_SUITE_P(DisplayLayout, Accepting, ::testing::ValuesIn(kMandatoryCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// --- Right after a load -------------------------------------------------------

// An erased image with the given highest channel defined and code widths.
EepromImage imageWith(std::size_t channel, std::uint8_t call, std::uint8_t relay,
                      std::uint8_t subscriber) {
    // With every byte at 0xFF no channel is defined, so passing 0 for the channel gives an image
    // without any. Writing one coarse transmit word, 450,0 MHz, is enough to define the channel
    // asked for.
    EepromImage image = test::filledImage(0xFF);
    if (channel != 0)
        image.setWord(image_map::channelAddress(channel) + image_map::kTxCoarse, 4500);
    image.setByte(image_map::kChannelWidth, 2);
    image.setByte(image_map::kCallCodeWidth, call);
    image.setByte(image_map::kRelayCodeWidth, relay);
    // The subscriber width is stored at kIndicationsWidth; the loads below depend on this byte to
    // make "a" mandatory or not.
    image.setByte(image_map::kIndicationsWidth, subscriber);
    return image;
}

// The order must match the letters of the `mandatory` strings below, which are read by the same
// index.
constexpr std::array kLoadedSymbols{kSymbolChannel, kSymbolCallCode, kSymbolRelayCode,
                                    kSymbolSubscriber};

TEST(DisplayLayout, MandatorySymbolsFollowTheConfigurationJustLoaded) {
    struct Load {
        std::size_t channel;
        std::uint8_t call, relay, subscriber;
        const char* mandatory;  // C, A, R, a
    };
    // The image says two cells for the channel number in all three loads, yet "C" is not mandatory
    // in the first. It follows whether a channel is defined, while the other three symbols follow
    // whether their width is above 0.
    const Load kLoads[] = {
        {0, 0, 0, 0, "----"},
        {7, 3, 0, 3, "MM-M"},
        {150, 0, 2, 0, "M-M-"},
    };
    for (const Load& l : kLoads) {
        SCOPED_TRACE(l.mandatory);
        Settings settings;
        // What the editors left of the configuration edited before: the
        // opposite of each.
        for (std::size_t i = 0; i < kLoadedSymbols.size(); ++i)
            settings.symbolTable[kLoadedSymbols[i]].mandatory = l.mandatory[i] == '-';
        // Decoding goes into settings whose four flags are all wrong on purpose, so each of them
        // has to be set or cleared by the load itself.
        decodeImage(imageWith(l.channel, l.call, l.relay, l.subscriber), settings);
        std::string mandatory;
        for (const std::uint8_t code : kLoadedSymbols)
            mandatory += settings.symbolTable[code].mandatory ? 'M' : '-';
        EXPECT_EQ(mandatory, l.mandatory);
        // The fixed ones stay as the program started.
        EXPECT_TRUE(settings.symbolTable[kSymbolLoudspeaker].mandatory);
        // Nothing in the image decides these flags, so a load must leave them on.
        EXPECT_TRUE(settings.symbolTable[kSymbolIndications].mandatory);
        EXPECT_TRUE(settings.symbolTable[kSymbolInterface].mandatory);
    }
}

TEST(DisplayLayout, ALayoutWithoutTheChannelNumberIsRefusedRightAfterLoadingAChannelPlan) {
    Settings settings;  // as the program starts: "C" not mandatory
    // Channel 12 is the highest, which gives two digits and makes "C" mandatory as soon as the
    // image is decoded, before any editor has run.
    decodeImage(imageWith(12, 0, 0, 3), settings);
    EXPECT_EQ(settings.channelDigits, 2);
    DisplayConstruction construction = startStandardLayout(settings);
    placeAll(construction, "HM");
    EXPECT_FALSE(hasMandatorySymbols(construction));
    // The check can be repeated on a layout still being built: adding "C" to the same construction
    // is enough to turn the answer.
    placeAll(construction, "C");
    EXPECT_TRUE(hasMandatorySymbols(construction));
}

}  // namespace
}  // namespace kt3
