// "numéros abrégés" as the technician meets them: the listing of the nine
// numbers, the OUI / NON choice of a number, and its channel, relay code
// and call code typed on the sequences' variable tones.
#include <functional>
#include <string>

#include "model/short_number_codes.h"
#include "model/tone_sequences.h"
#include "screen/selcall/selective_call_fixture.h"
#include "selcall/selective_call_options.h"
#include "selcall/short_numbers_editor.h"

namespace kt3::test {
namespace {

// Where the settings menus open the list: from "numéros abrégés" at
// column 5, row 10, so that "Numéro n" stands at column 20, row 6 + n.
constexpr Rect kNumbersWindow{30, 3, 79, 12};
constexpr EditorPlace kNumbers{kShortNumberEntries, shortNumberChoiceHandler, 20, 7,
                               kNumbersWindow,      showShortNumbers};

// The relay sequence 1, 2, 3, 4, 5 with positions 4 and 5 variable, the
// call sequence with positions 3 to 5 variable; numbers as decoded.
Settings decoded() {
    Settings s;
    auto& relay = s.sequences[kSeqRelay];
    setSequenceTones(relay, "12345");
    setVariableTones(relay, flags("---vv"));
    auto& call = s.sequences[kSeqCall];
    setSequenceTones(call, "12345");
    setVariableTones(call, flags("--vvv"));
    const ShortNumber numbers[] = {
        {true, 5, "FFF12", "FF345", 2, 3, 2, 3},
        {false, kNoChannel, "FFFFF", "FFFFF", 2, 3, 0, 0},
        {true, 12, "FFF99", "FFABC", 2, 3, 2, 3},
        {false, 3, "FFFFF", "FFFFF", 2, 3, 0, 0},  // a channel, no code
        {false, kNoChannel, "FFF07", "FFFFF", 2, 3, 2, 0},
    };
    for (std::size_t n = 1; n <= 9; ++n) s.shortNumbers[n] = n <= 5 ? numbers[n - 1] : numbers[1];
    return s;
}

// What every display of the listing does: the numbers shown in use are
// the ones in use.
void listed(Settings& s) {
    for (auto& n : s.shortNumbers) n.defined = isShortNumberInUse(n);
}

// --- The listing ---------------------------------------------------------------

TEST_F(SelectiveCallTest, ListingShowsChannelRelayAndCallOfEachNumber) {
    settings = decoded();
    settings.shortNumbers[6] = {false, 0, "     ", "     ", 2, 3, 0, 0};   // never decoded
    settings.shortNumbers[7] = {false, 18, "12345", "0A1E9", 0, 0, 5, 5};  // no variable tones
    settings.shortNumbers[8] = {false, 150, "FF1FF", "FFFF1", 2, 3, 1, 1};
    const char* expected[] = {
        "Numéro 1 : canal:  5  relais: 12    appel: 345",
        "Numéro 2 : canal:     relais:       appel:",
        "Numéro 3 : canal: 12  relais: 99    appel: ABC",
        "Numéro 4 : canal:  3  relais:       appel:",
        "Numéro 5 : canal:     relais: 07    appel:",
        "Numéro 6 : canal:  0  relais:       appel:",
        "Numéro 7 : canal: 18  relais:       appel:",
        "Numéro 8 : canal: 150 relais: 1     appel: 1",
        "Numéro 9 : canal:     relais:       appel:",
        "",
    };
    FramedWindow info(ui, kNumbersWindow, WindowStyle::information);
    // Drawn first with five digits in every code, so that what the second
    // drawing leaves of the first shows.
    Settings full = settings;
    for (auto& n : full.shortNumbers) n = {true, 1, "12345", "12345", 5, 5, 5, 5};
    showShortNumbers(info, full);
    showShortNumbers(info, settings);
    for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(shotText(ui.cells, kNumbersWindow.top + row - 1, 30, 79),
                  padded(expected[row - 1], 50))
            << "row " << row;
    EXPECT_EQ(ui.attribute, 0x70);
}

// --- The choices -----------------------------------------------------------------

struct NumberCase {
    const char* name;
    std::function<void(Settings&)> setup;   // from decoded(); none: as it is
    const char* keys;                       // from "Numéro 1"; one Esc then leaves the list
    std::function<void(Settings&)> expect;  // none: no change but the numbers in use
    int errorTunes = 0;
};

const NumberCase kNumberCases[] = {
    {"relay: two digits for two variable tones", nullptr, "D\r\rD\r78\033\033",
     [](Settings& s) {
         s.shortNumbers[2].relayCode = "FFF78";
         s.shortNumbers[2].relayDigits = 2;
     }},
    {"relay: Esc keeps the code", nullptr, "\r\rD\r7\033\033\033", nullptr},
    {"relay on other variable tones",
     [](Settings& s) { setVariableTones(s.sequences[kSeqRelay], flags("v-v--")); },
     "\r\rD\r45\033\033", [](Settings& s) { s.shortNumbers[1].relayCode = "4F5FF"; }},
    {"relay: no variable relay tone asks nothing",
     [](Settings& s) {
         for (auto& n : s.shortNumbers) n.relayWidth = 0;
     },
     "\r\rD\r\033\033", nullptr},
    {"call: three hexadecimal digits", nullptr, "DD\r\rDD\ra0e\033\033",
     [](Settings& s) { s.shortNumbers[3].callCode = "FFA0E"; }},
    {"call: no variable call tone asks nothing",
     [](Settings& s) {
         for (auto& n : s.shortNumbers) n.callWidth = 0;
     },
     "\r\rDD\r\033\033", nullptr},
    {"channel 18", nullptr, "D\r\r\r18\033\033",
     [](Settings& s) { s.shortNumbers[2].channel = 18; }},
    {"channel 7", nullptr, "\r\r\r7\r\033\033", [](Settings& s) { s.shortNumbers[1].channel = 7; }},
    {"channel 19 refused, then left", nullptr, "\r\r\r19\033\033\033", nullptr, 1},
    {"channel 0 refused, then left", nullptr, "\r\r\r0\r\033\033\033", nullptr, 1},
    {"channel left: still none", nullptr, "D\r\r\r\033\033\033", nullptr},
    {"NON clears number 3 and closes its choice", nullptr, "DD\rD\r",
     [](Settings& s) { clearShortNumber(s.shortNumbers[3]); }},
    {"use choice left", nullptr, "DDDDDDDD\r\033", nullptr},
};

TEST_F(SelectiveCallTest, EachChoiceChangesItsNumberAndRedisplaysTheListing) {
    for (const NumberCase& c : kNumberCases) {
        SCOPED_TRACE(c.name);
        settings = decoded();
        if (c.setup) c.setup(settings);
        Settings expected = settings;
        if (c.expect) c.expect(expected);
        listed(expected);
        const int tunesBefore = errorTunes();
        run(kNumbers, c.keys);
        EXPECT_TRUE(settings == expected);
        EXPECT_EQ(errorTunes() - tunesBefore, c.errorTunes);
        EXPECT_EQ(windowAtEnd, freshWindow(kNumbers));
    }
}

TEST_F(SelectiveCallTest, RelayCodeOnTheLastTwoTonesIsListed) {
    settings = decoded();
    recorder.shots.clear();
    run(kNumbers, "D\r\rD\r78\033\033");
    EXPECT_EQ(settings.shortNumbers[2].relayCode, "FFF78");
    EXPECT_EQ(rowsAtEnd.at(1), padded("Numéro 2 : canal:     relais: 78    appel:", 50));
    // Exactly two digits asked, decimal ones.
    const CellGrid& asked = shot(5);
    EXPECT_NE(shotText(asked, 25).find("Entrez 2 tons chaque ton entre 0 et 9"), std::string::npos)
        << shotScreen(asked);
}

TEST_F(SelectiveCallTest, NonEmptiesTheListingLineOfItsNumber) {
    settings = decoded();
    run(kNumbers, "DD\rD\r");
    EXPECT_EQ(rowsAtEnd.at(2), padded("Numéro 3 : canal:     relais:       appel:", 50));
    EXPECT_FALSE(settings.shortNumbers[3].defined);
}

TEST_F(SelectiveCallTest, NumberWithAChannelButNoCodeIsInUseOnceListed) {
    settings = decoded();
    ASSERT_FALSE(settings.shortNumbers[4].defined);
    run(kNumbers, "\r\033");  // any number chosen, nothing changed
    EXPECT_TRUE(settings.shortNumbers[4].defined);
    EXPECT_TRUE(settings.shortNumbers[5].defined) << "a relay code without channel";
    EXPECT_FALSE(settings.shortNumbers[2].defined);
}

struct PlaceCase {
    const char* name;
    const char* keys;  // up to the key read with the dialog on the screen
    int column;        // where its first text stands
    int row;
    const char* text;
    int escapes;  // that close the dialog and the lists before it
};

TEST_F(SelectiveCallTest, NumberDialogsOpenWhereTheItemSays) {
    const PlaceCase cases[] = {
        {"use choice under Numéro 1", "\r", 20, 9, "OUI", 1},
        {"use choice under Numéro 9", "DDDDDDDD\r", 20, 17, "OUI", 1},
        {"field list", "\r\r", 22, 11, "Canal", 2},
        {"channel", "\r\r\r", 27, 13, "Nouveau numéro de canal : ", 3},
        {"relay code", "\r\rD\r", 22, 14, "Nouvelle séquence : ", 3},
        {"call code of Numéro 9", "DDDDDDDD\r\rDD\r", 22, 23, "Nouvelle séquence : ", 3},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings = decoded();
        recorder.shots.clear();
        const std::string keys = c.keys;
        run(kNumbers, keys + std::string(static_cast<std::size_t>(c.escapes), '\033'));
        const std::string text = c.text;
        const int width = static_cast<int>(utf8ToCp437(text).size());
        EXPECT_EQ(shotText(shot(keys.size()), c.row, c.column, c.column + width - 1), text)
            << shotScreen(shot(keys.size()));
    }
}

}  // namespace
}  // namespace kt3::test
