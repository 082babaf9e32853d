// "Fonctionnalités" of the selective calls as the technician meets them:
// the options window, each of the fourteen items with its dialog where it
// opens, the fleets, and "mise en mémoire".
#include <functional>
#include <string>

#include "model/tone_sequences.h"
#include "model/transfer_and_fleets.h"
#include "screen/selcall/selective_call_fixture.h"
#include "selcall/fleets_editor.h"
#include "selcall/selective_call_options.h"

namespace kt3::test {
namespace {

// Where the settings menus open the lists: the options from
// "Fonctionnalités" at column 5, row 7; the memory from "mise en mémoire"
// at column 5, row 9. Item k of the options stands on row 8 + k.
constexpr Rect kOptionsWindow{39, 3, 79, 19};
// Forty-six columns by eight rows, one row for each line that MemoryWindowShowsTheEightMemories
// expects. A change of size here must be followed by the 34, 79 and 46 written out in that test.
constexpr Rect kMemoryWindow{34, 3, 79, 10};
constexpr EditorPlace kOptions{kSelectiveCallOptionEntries, optionsHandler, 3, 9, kOptionsWindow,
                               showSelectiveCallOptions};
// The list starts on row 11, so item k stands on row 10 + k. The last test counts on this when it
// looks for the OUI/NON list on row 12 + item.
constexpr EditorPlace kMemory{kMemoryEntries, memoryHandler,    7, 11,
                              kMemoryWindow,  showMemoryOptions};

// A configuration as decoded: some options on, fleets off with a fleet
// sequence left in it, a transfer sequence without variable tone.
Settings decoded() {
    Settings s;
    // This loop has to come first: it gives every sequence five tones and equal durations, and the
    // lines below it then replace the tones of the transfer and fleet sequences.
    for (auto& q : s.sequences) {
        setSequenceTones(q, "12345");
        q.toneDurations = {{10, 10, 10, 10, 10}};
    }
    // Anything but 00000 will do here. A transfer answered NON turns the sequence into 00000, so a
    // cancelled question that was wrongly taken as NON shows up as a changed sequence.
    setSequenceTones(s.sequences[kSeqTransfer], "123");
    // Four tones, two of them variable, give removeFleets something to empty. With an empty
    // sequence the cases "NON empties it" and "OUI keeps it" could not be told apart.
    setSequenceTones(s.sequences[kSeqFleet], "4567");
    setVariableTones(s.sequences[kSeqFleet], flags("--vv-"));
    s.groupCall = true;
    s.generalCall = true;
    s.endComSequence = 1;
    s.fleetMember[2] = true;
    s.fleetMember[9] = true;
    s.transferChannel = 7;
    s.individualRingDuration = 15;
    s.groupRingDuration = 120;
    // Counted in units of 10 ms: 30 is 300 ms, and the window prints 255 as 2550 and 1 as 10.
    s.callDelay = 30;
    s.groupTone = 'A';
    s.memorizeGeneralCall = true;
    s.memorizeCallRelay = true;
    return s;
}

// --- The windows ------------------------------------------------------------

TEST_F(SelectiveCallTest, OptionsWindowShowsEveryOptionOnItsRow) {
    settings = decoded();
    settings.decodeTelephoneMode = true;
    settings.pttSequenceInCom = true;
    settings.fleetInNetwork = true;
    settings.transferAllowed = true;
    settings.answeringFunction = true;
    settings.callDelay = 255;
    // In the window's row order, which is not the numbering of the options list. Items and rows
    // part after 11: the call delay is item 12 but row 15, the group tone item 13 but row 16, the
    // answering function item 14 but row 17.
    const char* expected[] = {
        "Décodage mode téléphone           :  oui", "Décodage identité seule           :  non",
        "Décodage en cours de COM          :  non", "Appel de groupe                   :  oui",
        "Appel général                     :  oui", "Appel mode téléphone              :  non",
        "Suite de séq. fin de COM          :  oui", "Suite de séq. alternat hors com   :  non",
        "Suite de séq. alternat en COM     :  oui", "Flotte dans le réseau             :  oui",
        "Transfert autorisé                :  oui", "  Canal HF pour le transfert      :    7",
        "Durée sonnerie appel indiv. (s)   :   15", "Durée sonnerie appel collectif (s):  120",
        "Tempo émission-appel (ms)         : 2550", "Tonalité de groupe                :    A",
        "Fonction répondeur                :  oui",
    };
    FramedWindow info(ui, kOptionsWindow, WindowStyle::information);
    showSelectiveCallOptions(info, settings);
    // Each row is compared over its full 41 columns, 39 to 79, so stray characters after the text
    // fail as well as a wrong reading.
    for (int row = 1; row <= 17; ++row)
        EXPECT_EQ(shotText(ui.cells, kOptionsWindow.top + row - 1, 39, 79),
                  padded(expected[row - 1], 41))
            << "row " << row;
    EXPECT_EQ(ui.attribute, 0x70) << "the window's colours stay current";
}

TEST_F(SelectiveCallTest, OptionsWindowRowsThatDependOnTheSetting) {
    struct Case {
        const char* name;
        std::function<void(Settings&)> change;
        // Counted from 1 inside the window: row 7 is screen row 3 + 7 - 1 = 9.
        int row;
        const char* text;
    };
    const Case cases[] = {
        {"no sequence at end of COM", [](Settings& s) { s.endComSequence = 0; }, 7,
         "Suite de séq. fin de COM          :  non"},
        {"sequence by the loudspeaker key", [](Settings& s) { s.endComSequence = 2; }, 7,
         "Suite de séq. fin de COM par touche HP. "},
        {"no transfer: no channel", [](Settings& s) { s.transferAllowed = false; }, 12,
         "  Canal HF pour le transfert      : "},
        {"transfer to channel 199", [](Settings& s) { s.transferChannel = 199; }, 12,
         "  Canal HF pour le transfert      :  199"},
        {"shortest call delay", [](Settings& s) { s.callDelay = 1; }, 15,
         "Tempo émission-appel (ms)         :   10"},
    };
    FramedWindow info(ui, kOptionsWindow, WindowStyle::information);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn first with the longest readings, so that what the second
        // drawing leaves of the first shows.
        settings = decoded();
        settings.transferAllowed = true;
        // Three digits that the case without transfer must blank out. In the same way the delay of
        // 200 prints as 2000, and the case with delay 1 must leave just 10 of those four columns.
        settings.transferChannel = 123;
        settings.callDelay = 200;
        showSelectiveCallOptions(info, settings);
        // The change falls between two drawings into the same open window. Nothing clears the
        // window here in between, so showSelectiveCallOptions itself has to overwrite the old
        // text.
        c.change(settings);
        showSelectiveCallOptions(info, settings);
        EXPECT_EQ(shotText(ui.cells, kOptionsWindow.top + c.row - 1, 39, 79), padded(c.text, 41));
    }
}

TEST_F(SelectiveCallTest, MemoryWindowShowsTheEightMemories) {
    settings = decoded();
    const char* expected[] = {
        "Mise en mémoire des appels de groupe    : non",
        "Mise en mémoire de l'appel général      : oui",
        "Mise en mémoire des appels de flotte    : non",
        "Mise en mémoire des appels indiv.       : non",
        "Mise en mémoire en fonc. renvoi         : non",
        "Mise en mémoire en fonc. état et parole : non",
        "Mise en mémoire du canal d'appel        : non",
        "Mise en mémoire du relais d'appel       : oui",
    };
    FramedWindow info(ui, kMemoryWindow, WindowStyle::information);
    showMemoryOptions(info, settings);
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(shotText(ui.cells, kMemoryWindow.top + row - 1, 34, 79),
                  padded(expected[row - 1], 46))
            << "row " << row;
}

TEST_F(SelectiveCallTest, FleetsWindowShowsMembershipAndFleetCall) {
    settings = decoded();
    settings.fleetCall = true;
    FramedWindow fleets(ui, kFleetsWindow, WindowStyle::information);
    showFleets(fleets, settings);
    EXPECT_EQ(shotText(ui.cells, 12, 52, 74), padded("Appartenance :", 23));
    // Fleet n stands on row 13 + n: fleet 0 on row 13 under the heading, fleet 9 on row 22, just
    // above the fleet call on row 23.
    for (int n = 0; n <= 9; ++n)
        EXPECT_EQ(
            shotText(ui.cells, 13 + n, 52, 74),
            padded("   Flotte n°" + std::to_string(n) + (n == 2 || n == 9 ? " : oui" : " : non"),
                   23))
            << "fleet " << n;
    EXPECT_EQ(shotText(ui.cells, 23, 52, 74), padded("Appel de flotte : oui", 23));
    // Two opposite corners pin the whole frame: it lies one cell outside the text, which fills
    // columns 52 to 74 and rows 12 to 23.
    EXPECT_EQ(shotText(ui.cells, 11, 51, 51), "╔");
    EXPECT_EQ(shotText(ui.cells, 24, 75, 75), "╝");
}

// --- The options' answers ----------------------------------------------------

struct AnswerCase {
    const char* name;
    int item;                               // of the options list
    const char* keys;                       // once the item is chosen; one Esc then leaves the list
    std::function<void(Settings&)> expect;  // from decoded(); none: no change
    int errorTunes = 0;
};

// In an OUI/NON list "\r" takes OUI and "D\r" takes NON. The trailing "\033" of a case close the
// lists still open above the options list, so their number must match the nesting exactly; one too
// many or too few shifts every later key.
const AnswerCase kAnswerCases[] = {
    {"OUI sets a flag", 1, "\r", [](Settings& s) { s.decodeTelephoneMode = true; }},
    {"NON clears a flag", 4, "D\r", [](Settings& s) { s.groupCall = false; }},
    {"a cancelled OUI/NON changes nothing", 5, "\033", nullptr},
    {"alternat hors COM", 8, "\r", [](Settings& s) { s.pttSequenceOutsideCom = true; }},
    {"alternat en COM", 9, "\r", [](Settings& s) { s.pttSequenceInCom = true; }},
    {"fin de COM: Absence", 7, "\r", [](Settings& s) { s.endComSequence = 0; }},
    {"fin de COM: par touche HP", 7, "DD\r", [](Settings& s) { s.endComSequence = 2; }},
    {"fin de COM: list left", 7, "\033", nullptr},
    {"fleets NON empty the fleet sequence", 10, "D\r", removeFleets},
    {"fleets OUI keep the fleet sequence", 10, "\r\033\033",
     [](Settings& s) { s.fleetInNetwork = true; }},
    {"fleet list left changes nothing", 10, "\033", nullptr},
    {"joining fleet 3", 10, "\r\rDDDD\r\r\033\033\033",
     [](Settings& s) {
         // After OUI and "Appartenance" the fleet list starts on "Aucune", so fleet n is n + 1
         // Downs away: four for fleet 3. The three Esc close the fleet list, the fleet menu and
         // the presence list.
         s.fleetInNetwork = true;
         s.fleetMember[3] = true;
     }},
    {"leaving fleet 9, then fleet 2", 10, "\r\rDDDDDDDDDD\rD\rUUUUUUU\rD\r\033\033\033",
     [](Settings& s) {
         // Ten Downs reach fleet 9. The list stays open on that fleet after the answer, so seven
         // Ups lead from there to fleet 2; starting again from "Aucune" would miss it.
         s.fleetInNetwork = true;
         s.fleetMember[9] = false;
         s.fleetMember[2] = false;
     }},
    {"Aucune clears every fleet and closes its list", 10, "\r\r\r\033\033",
     [](Settings& s) {
         // Two Esc suffice where joining a fleet needs three, because choosing "Aucune" has
         // already closed the fleet list. The fleets themselves stay present in the network.
         s.fleetInNetwork = true;
         s.fleetMember.fill(false);
     }},
    {"fleet call", 10, "\rD\r\r\033\033",
     [](Settings& s) {
         s.fleetInNetwork = true;
         s.fleetCall = true;
     }},
    {"transfer NON makes the transfer sequence 00000", 11, "D\r", forbidTransfer},
    {"transfer OUI asks the channel", 11, "\r42\r",
     [](Settings& s) {
         // The flag is set by OUI itself, before the channel is typed. That is why the case that
         // leaves the channel with Esc still expects transferAllowed, with channel 7 kept.
         s.transferAllowed = true;
         s.transferChannel = 42;
     }},
    {"transfer channel out of range asked again", 11, "\r2000\r\r",
     [](Settings& s) { s.transferAllowed = true; }, 2},
    {"transfer OUI, channel left", 11, "\r\033", [](Settings& s) { s.transferAllowed = true; }},
    // The sequence keeps its three fixed tones: a cancelled answer is no NON.
    {"transfer question cancelled", 11, "\033", nullptr},
    {"call delay", 12, "25\r", [](Settings& s) { s.callDelay = 25; }},
    {"call delay out of range asked again", 12, "0\r256\r", nullptr, 2},
    {"group tone in upper case", 13, "c", [](Settings& s) { s.groupTone = 'C'; }},
    {"group tone F refused", 13, "f\033", nullptr},
    {"answering function", 14, "\r", [](Settings& s) { s.answeringFunction = true; }},
};

TEST_F(SelectiveCallTest, EachOptionChangesItsSettingAndRedisplaysTheWindow) {
    for (const AnswerCase& c : kAnswerCases) {
        SCOPED_TRACE(c.name);
        settings = decoded();
        Settings expected = settings;
        // Cases that expect no change hold an empty function, and calling one would throw.
        if (c.expect) c.expect(expected);
        // The count runs on from case to case, so each case is judged by the difference.
        const int tunesBefore = errorTunes();
        // Item k takes k - 1 Downs from the first item: item 10 becomes nine "D", then Enter, then
        // the case's own keys.
        run(kOptions, std::string(static_cast<std::size_t>(c.item - 1), 'D') + "\r" + c.keys);
        EXPECT_TRUE(settings == expected);
        EXPECT_EQ(errorTunes() - tunesBefore, c.errorTunes);
        // Catches a handler that changes the setting without redrawing: the settings would be
        // right, but the window left on the screen would still show the old value.
        EXPECT_EQ(windowAtEnd, freshWindow(kOptions));
    }
}

TEST_F(SelectiveCallTest, FleetsNonEmptiesTheFleetSequenceAndShowsNon) {
    settings = decoded();
    settings.fleetInNetwork = true;
    run(kOptions, "DDDDDDDDD\rD\r");
    EXPECT_EQ(settings.sequences[kSeqFleet].code, "FFFFF");
    EXPECT_EQ(settings.sequences[kSeqFleet].digitCount, 0);
    // Index 9 is window row 10, the row of the fleets in the network.
    EXPECT_EQ(rowsAtEnd.at(9), padded("Flotte dans le réseau             :  non", 41));
}

// --- Where the dialogs open ----------------------------------------------------

struct PlaceCase {
    const char* name;
    int item;
    const char* keys;  // up to the key read with the dialog on the screen
    int column;        // where its first text stands
    int row;
    const char* text;
    // Follows the nesting: a fleet's OUI/NON needs four, for the question, the fleet list, the
    // fleet menu and the presence list. The transfer channel needs one, as the OUI/NON before it
    // has closed by then.
    int escapes;  // that close the dialog and the lists before it
};

TEST_F(SelectiveCallTest, DialogsOpenWhereTheItemSays) {
    // Item k stands on row 8 + k and its OUI/NON list normally two rows lower, 25 columns to the
    // right: item 1 gives column 28, row 11, and item 11 row 21. Item 14, on row 22, has its list
    // above it, from row 19.
    const PlaceCase cases[] = {
        {"OUI/NON below an item", 1, "", 28, 11, "OUI", 1},
        {"OUI/NON above the last item", 14, "", 28, 19, "OUI", 1},
        {"fin de COM list", 7, "", 13, 17, "Absence", 1},
        {"fleet presence list", 10, "", 13, 20, "OUI", 1},
        {"fleets window", 10, "\r", 52, 12, "Appartenance :", 2},
        {"fleet menu", 10, "\r", 17, 21, "Appartenance", 2},
        {"fleet list", 10, "\r\r", 30, 12, "Aucune", 3},
        {"a fleet's OUI/NON", 10, "\r\rD\r", 39, 11, "OUI", 4},
        {"fleet call OUI/NON", 10, "\rD\r", 29, 20, "OUI", 3},
        {"transfer OUI/NON", 11, "", 28, 21, "OUI", 1},
        {"transfer channel", 11, "\r", 8, 21, "Nouveau numéro de canal : ", 1},
        {"call delay", 12, "", 23, 21, "Nouvelle durée :      * 10 ms", 1},
        {"group tone", 13, "", 28, 21, "Nouveau ton : ", 1},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings = decoded();
        // Shots are numbered from the first key read, so those of the previous case must go or the
        // index below would point into them.
        recorder.shots.clear();
        std::string keys = std::string(static_cast<std::size_t>(c.item - 1), 'D') + "\r" + c.keys;
        // One shot is kept for each key read, starting at 0, so the shot with this index shows the
        // screen after all these keys, while the first Esc is awaited. For item 1 with no further
        // keys that is shot 1.
        const std::size_t dialogShot = keys.size();
        run(kOptions, keys + std::string(static_cast<std::size_t>(c.escapes), '\033'));
        const std::string text = c.text;
        // Counted in screen cells, not in UTF-8 bytes: "é" takes two bytes but one cell, so
        // "Nouveau numéro de canal : " is 27 bytes long and 26 columns wide.
        const int width = static_cast<int>(utf8ToCp437(text).size());
        EXPECT_EQ(shotText(shot(dialogShot), c.row, c.column, c.column + width - 1), text)
            << shotScreen(shot(dialogShot));
    }
}

TEST_F(SelectiveCallTest, ClosedListsGiveTheScreenBack) {
    settings = decoded();
    // Taken after SetUp has filled the screen, so that a list which fails to restore what it
    // covered leaves a difference.
    const CellGrid before = ui.cells;
    // Fleets window and all their lists, then the options list itself.
    run(kOptions, "DDDDDDDDD\r\r\rD\r\r\033\033\033");
    EXPECT_TRUE(ui.cells == before) << shotScreen(ui.cells);
}

// --- "mise en mémoire" -----------------------------------------------------------

TEST_F(SelectiveCallTest, EachMemoryItemAsksItsFlagBelowTheItem) {
    // In the order of the list's items, item k at index k - 1. A new or moved item in
    // kMemoryEntries needs the same change here.
    bool Settings::*const fields[] = {
        &Settings::memorizeGroupCalls,   &Settings::memorizeGeneralCall,
        &Settings::memorizeFleetCalls,   &Settings::memorizeIndividualCalls,
        &Settings::memorizeInForwarding, &Settings::memorizeInStatusAndSpeech,
        &Settings::memorizeCallChannel,  &Settings::memorizeCallRelay,
    };
    for (int item = 1; item <= 8; ++item) {
        SCOPED_TRACE(item);
        for (const bool answer : {true, false}) {
            settings = decoded();
            // Starting from the opposite value makes both answers change the flag, whatever
            // decoded() put there; otherwise an ignored answer could pass.
            settings.*fields[item - 1] = !answer;
            Settings expected = settings;
            expected.*fields[item - 1] = answer;
            recorder.shots.clear();
            // Ends with the Enter that opens the question, and leaves the answer out, so that its
            // length is also the index of the shot with OUI/NON on the screen.
            const std::string keys = std::string(static_cast<std::size_t>(item - 1), 'D') + "\r";
            run(kMemory, keys + (answer ? "\r" : "D\r"));
            // Comparing the whole settings also catches an item wired to another item's flag.
            EXPECT_TRUE(settings == expected);
            EXPECT_EQ(windowAtEnd, freshWindow(kMemory));
            // The OUI/NON list 25 columns right of and 2 rows below the item.
            EXPECT_EQ(shotText(shot(keys.size()), 12 + item, 32, 34), "OUI");
        }
    }
    settings = decoded();
    const Settings unchanged = settings;
    // Opens the fourth item, the individual calls, and leaves its question with Esc; the Esc that
    // run adds then closes the list.
    run(kMemory, "DDD\r\033");
    EXPECT_TRUE(settings == unchanged) << "a cancelled answer changes nothing";
}

}  // namespace
}  // namespace kt3::test
