// The tone sequences as the technician meets them under "Séquences": the
// windows of the general and special sequences with their coloured tones,
// the names of the train listings, and the item menus of both programming
// modes with their dialogs.
#include <functional>
#include <string>
#include <string_view>

#include "model/tone_sequences.h"
#include "screen/selcall/selcall_fixture.h"
#include "selcall/sequences.h"

namespace kt3::test {
namespace {

// The windows where the settings menus open them.
constexpr Rect kGeneralWindow{37, 3, 79, 19};
constexpr Rect kSpecialWindow{36, 3, 79, 11};
// The item menus where the settings menus open them from "Identité" and
// "Spéciale n°1" in advanced programming.
constexpr int kGeneralItemsColumn = 20, kGeneralItemsRow = 10;
constexpr int kSpecialItemsColumn = 25, kSpecialItemsRow = 14;

constexpr std::uint8_t kWindow = 0x70;  // black on white (15 folds to 7)
constexpr std::uint8_t kVariableTone = 0x2F, kFixedTone = 0x4F;
// Where the tones' columns start in a window: after name and standard.
constexpr int kTonesOffset = 17;

void put(ToneSequence& s, std::uint8_t standard, std::string_view tones,
         TonePositionDurations durations) {
    setSequenceStandard(s, standard);
    setSequenceTones(s, tones);
    s.toneDurations = durations;
}

class SequencesTest : public SelcallTest {
  protected:
    void SetUp() override { fillUnder(colouredUnder); }

    std::string windowRow(const Rect& window, int row) const {
        return kt3::test::windowRow(ui.cells, window, row);
    }
    std::uint8_t windowAttr(const Rect& window, int column, int row) const {
        return cellAt(ui, window.left + column - 1, window.top + row - 1).attr;
    }
};

// --- The windows ----------------------------------------------------------

TEST_F(SequencesTest, GeneralWindowShowsTonesDurationsAndLegend) {
    put(settings.sequences[kSeqIdentity], kStandardZvei1, "1A5", {{5, 10, 200, 7, 7}});
    setVariableTones(settings.sequences[kSeqIdentity], flags("v-v--"));
    put(settings.sequences[kSeqStatus], kStandardCcir, "12345", {{10, 10, 10, 10, 10}});
    setVariableTones(settings.sequences[kSeqStatus], flags("---vv"));
    put(settings.sequences[kSeqRelay], 7, "9", {{255, 1, 1, 1, 1}});  // no such standard
    put(settings.sequences[kSeqCall], kStandardEea, "", {{4, 4, 4, 4, 4}});
    put(settings.sequences[kSeqInterface], kStandardZvei2, "E", {{7, 7, 7, 7, 7}});
    put(settings.sequences[kSeqSubscriber], kStandardZvei3, "0123", {{1, 2, 3, 4, 5}});
    put(settings.sequences[kSeqTransfer], kStandardCcir, "00000", {{10, 10, 10, 10, 10}});
    // The fleet sequence left as before any configuration: no tones at all.
    const char* expected[] = {
        "identité   ZVEI1   1    A    5",
        "durées (en ms) :    50  100 2000",
        "état       CCIR    1    2    3    4    5",
        "durées (en ms) :   100  100  100  100  100",
        "relais             9",
        "durées (en ms) :  2550",
        "appel      EEA",
        "durées (en ms) :",
        "int. télé. ZVEI2   E",
        "durées (en ms) :    70",
        "abon. télé ZVEI3   0    1    2    3",
        "durées (en ms) :    10   20   30   40",
        "transfert  CCIR    0    0    0    0    0",
        "durées (en ms) :   100  100  100  100  100",
        "flotte     CCIR",
        "durées (en ms) :",
        " X  : ton variable  X  : ton fixe",
    };

    FramedWindow info(ui, kGeneralWindow, WindowStyle::information);
    // Drawn first with every position taken, then another window current,
    // as after a dialog: the second drawing lands in the window over it.
    Settings full = settings;
    for (auto& s : full.sequences) put(s, kStandardCcir, "DDDDD", {{99, 99, 99, 99, 99}});
    showGeneralSequences(info, full);
    {
        FramedWindow other(ui, Rect::row(3, 44, 23), WindowStyle::dialogBox.withColours({1, 14}));
        showGeneralSequences(info, settings);
    }
    for (int row = 1; row <= 17; ++row)
        EXPECT_EQ(windowRow(kGeneralWindow, row), padded(expected[row - 1], 43)) << "row " << row;

    // Each tone in its five columns: variable green, fixed red; the rest of
    // the window black on white.
    const std::string identity = "v-v";
    for (int i = 1; i <= 3; ++i)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(windowAttr(kGeneralWindow, kTonesOffset + 5 * (i - 1) + c, 1),
                      identity[i - 1] == 'v' ? kVariableTone : kFixedTone)
                << "tone " << i;
    EXPECT_EQ(windowAttr(kGeneralWindow, kTonesOffset, 1), kWindow);
    EXPECT_EQ(windowAttr(kGeneralWindow, kTonesOffset + 16, 1), kWindow);
    EXPECT_EQ(windowAttr(kGeneralWindow, kTonesOffset + 15, 3), kFixedTone);     // état 3
    EXPECT_EQ(windowAttr(kGeneralWindow, kTonesOffset + 16, 3), kVariableTone);  // état 4
    for (int c = 1; c <= 43; ++c) EXPECT_EQ(windowAttr(kGeneralWindow, c, 2), kWindow);
    // The legend: a green and a red sample.
    const std::uint8_t legend[] = {kVariableTone, kWindow, kFixedTone, kWindow};
    const int starts[] = {1, 4, 20, 23};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(windowAttr(kGeneralWindow, starts[k], 17), legend[k]);
    EXPECT_EQ(windowAttr(kGeneralWindow, 3, 17), kVariableTone);
    EXPECT_EQ(windowAttr(kGeneralWindow, 19, 17), kWindow);
    EXPECT_EQ(windowAttr(kGeneralWindow, 22, 17), kFixedTone);
    EXPECT_EQ(windowAttr(kGeneralWindow, 34, 17), kWindow);
    // The window's colours are current again afterwards.
    EXPECT_EQ(ui.attribute, kWindow);
}

TEST_F(SequencesTest, MonochromeScreenShowsVariableTonesWhiteOnBlack) {
    term.setMonochrome(true);
    put(settings.sequences[kSeqIdentity], kStandardCcir, "12", {{10, 10, 10, 10, 10}});
    setVariableTones(settings.sequences[kSeqIdentity], flags("v----"));
    FramedWindow info(ui, kGeneralWindow, WindowStyle::information);
    showGeneralSequences(info, settings);
    EXPECT_EQ(windowAttr(kGeneralWindow, kTonesOffset + 1, 1), 0x0F);
    EXPECT_EQ(windowAttr(kGeneralWindow, kTonesOffset + 6, 1), kWindow);
    EXPECT_EQ(windowAttr(kGeneralWindow, 1, 17), 0x0F);
    EXPECT_EQ(windowAttr(kGeneralWindow, 20, 17), kWindow);
}

TEST_F(SequencesTest, SpecialWindowShowsTonesInTheWindowColours) {
    put(settings.specialSequences[1], kStandardEea, "12345", {{4, 4, 4, 4, 4}});
    put(settings.specialSequences[2], 7, "ABC", {{20, 21, 22, 0, 0}});
    put(settings.specialSequences[3], kStandardZvei1, "", {{7, 7, 7, 7, 7}});
    const char* expected[] = {
        "spéciale 1 EEA     1    2    3    4    5",
        "durées (en ms)  :   40   40   40   40   40",
        "spéciale 2         A    B    C",
        "durées (en ms)  :  200  210  220",
        "spéciale 3 ZVEI1",
        "durées (en ms)  :",
        "spéciale 4 CCIR",
        "durées (en ms)  :",
        "",
    };
    FramedWindow info(ui, kSpecialWindow, WindowStyle::information);
    showSpecialSequences(info, settings);
    for (int row = 1; row <= 9; ++row)
        EXPECT_EQ(windowRow(kSpecialWindow, row), padded(expected[row - 1], 44)) << "row " << row;
    for (int c = 1; c <= 44; ++c) EXPECT_EQ(windowAttr(kSpecialWindow, c, 1), kWindow);
}

TEST_F(SequencesTest, SequenceNameLineForTheTrainListings) {
    FramedWindow trains(ui, Rect{31, 3, 79, 23}, WindowStyle::information);
    writeText(ui, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");  // the whole row 1
    writeText(ui, "yyyyyyyyyyyy");
    moveCursor(ui, 1, 1);
    showSequenceName(ui, settings.sequences[kSeqSubscriber]);
    EXPECT_EQ(shotText(ui.cells, 3, 31, 79),
              padded("   abon. télé   +   ", 20) + std::string(29, 'x'));
    EXPECT_EQ(shotText(ui.cells, 4, 31, 79), std::string(49, ' '));
    EXPECT_EQ(cursorColumn(ui), 1);
    EXPECT_EQ(cursorRow(ui), 2);
    EXPECT_EQ(&sequenceByNumber(settings, 11), &settings.specialSequences[3]);
    EXPECT_EQ(&sequenceByNumber(settings, 8), &settings.sequences[8]);
}

// --- The item menus: what the answers change ------------------------------

enum class Menu { advancedGeneral, advancedSpecial, simplifiedGeneral, simplifiedSpecial };

struct ItemCase {
    const char* name;
    Menu menu;
    std::uint8_t sequence;  // general 1..8 or special 1..4
    const char* keys;       // from the menu's first item; Esc then leaves it
    // What the settings become, from the fixture's.
    std::function<void(Settings&)> expect;
};

// A configuration as decoded, with one common standard and duration.
Settings decoded() {
    Settings s;
    for (auto& q : s.sequences) put(q, kStandardCcir, "12345", {{10, 10, 10, 10, 10}});
    for (auto& q : s.specialSequences) put(q, kStandardCcir, "", {{10, 10, 10, 10, 10}});
    setSequenceTones(s.sequences[kSeqRelay], "123");
    setVariableTones(s.sequences[kSeqRelay], flags("vvv--"));
    setSequenceTones(s.sequences[kSeqCall], "1234");
    setVariableTones(s.sequences[kSeqCall], flags("--vv-"));
    setSequenceTones(s.sequences[kSeqTransfer], "");
    setSequenceTones(s.specialSequences[2], "77");
    for (auto& n : s.shortNumbers) {
        n.relayWidth = 3;
        n.callWidth = 2;
    }
    s.symbolTable[kSymbolRelayCode].width = 3;
    s.symbolTable[kSymbolRelayCode].mandatory = true;
    s.symbolTable[kSymbolCallCode].width = 2;
    s.symbolTable[kSymbolCallCode].mandatory = true;
    s.simplifiedStandard = kStandardCcir;
    s.simplifiedToneDuration = 10;
    return s;
}

void noSimplifiedStandard(Settings& s) {
    s.simplifiedStandard = kNoSimplifiedStandard;
    s.simplifiedToneDuration = 0;
}

void callWidths(Settings& s, std::uint8_t width) {
    for (auto& n : s.shortNumbers) n.callWidth = width;
    s.symbolTable[kSymbolCallCode].width = width;
    s.symbolTable[kSymbolCallCode].mandatory = width > 0;
}

const ItemCase kItemCases[] = {
    // Advanced, general sequences: "Standard", "tons", "Durées", "Variables".
    {"standard ZVEI 2", Menu::advancedGeneral, kSeqStatus, "\rDD\r",
     [](Settings& s) {
         s.sequences[kSeqStatus].standard = kStandardZvei2;
         noSimplifiedStandard(s);
     }},
    {"standard list left with Esc", Menu::advancedGeneral, kSeqStatus, "\r\033",
     noSimplifiedStandard},
    {"tons: lower case taken in upper case", Menu::advancedGeneral, kSeqStatus, "D\rabc\r",
     [](Settings& s) { setSequenceTones(s.sequences[kSeqStatus], "ABC"); }},
    {"tons: fewer call tones lower the call widths", Menu::advancedGeneral, kSeqCall, "D\r123\r",
     [](Settings& s) {
         setSequenceTones(s.sequences[kSeqCall], "123");  // flag 4 gone
         callWidths(s, 1);
     }},
    {"tons: the relay widths follow", Menu::advancedGeneral, kSeqRelay, "D\r9\r",
     [](Settings& s) {
         setSequenceTones(s.sequences[kSeqRelay], "9");
         for (auto& n : s.shortNumbers) n.relayWidth = 1;
         s.symbolTable[kSymbolRelayCode].width = 1;
     }},
    {"tons: Esc changes nothing", Menu::advancedGeneral, kSeqCall, "D\r12\033", nullptr},
    {"tons: empty answer changes nothing", Menu::advancedGeneral, kSeqCall, "D\r\r", nullptr},
    {"durées: Esc skips a tone", Menu::advancedGeneral, kSeqCall, "DD\r5\r\03320\r\r",
     [](Settings& s) {
         s.sequences[kSeqCall].toneDurations = {{5, 10, 20, 10, 10}};
         noSimplifiedStandard(s);
     }},
    {"durées: no tone asks nothing", Menu::advancedGeneral, kSeqTransfer, "DD\r",
     noSimplifiedStandard},
    {"variables of the call sequence", Menu::advancedGeneral, kSeqCall, "DDD\ronoo",
     [](Settings& s) {
         setVariableTones(s.sequences[kSeqCall], flags("v-vv-"));
         callWidths(s, 3);
     }},
    {"no variable call tone: A not mandatory", Menu::advancedGeneral, kSeqCall, "DDD\rnnnn",
     [](Settings& s) {
         setVariableTones(s.sequences[kSeqCall], flags("-----"));
         callWidths(s, 0);
     }},
    {"variables: no tone asks nothing", Menu::advancedGeneral, kSeqTransfer, "DDD\r", nullptr},
    // Advanced, special sequences: "Standard", "tons", "Durées", "Suppression".
    {"special standard EEA", Menu::advancedSpecial, 2, "\rDDDD\r",
     [](Settings& s) {
         s.specialSequences[2].standard = kStandardEea;
         noSimplifiedStandard(s);
     }},
    {"special tons", Menu::advancedSpecial, 1, "D\r0e\r",
     [](Settings& s) { setSequenceTones(s.specialSequences[1], "0E"); }},
    {"special durées", Menu::advancedSpecial, 2, "DD\r2001\r",
     [](Settings& s) {
         s.specialSequences[2].toneDurations = {{200, 1, 10, 10, 10}};
         noSimplifiedStandard(s);
     }},
    {"special suppression", Menu::advancedSpecial, 2, "DDD\r",
     [](Settings& s) { setSequenceTones(s.specialSequences[2], ""); }},
    // Simplified: "tons", "Variables" and "tons", "Suppression".
    {"simplified tons", Menu::simplifiedGeneral, kSeqCall, "\r12\r",
     [](Settings& s) {
         setSequenceTones(s.sequences[kSeqCall], "12");
         callWidths(s, 0);
     }},
    {"simplified variables", Menu::simplifiedGeneral, kSeqCall, "D\roooo",
     [](Settings& s) {
         setVariableTones(s.sequences[kSeqCall], flags("vvvv-"));
         callWidths(s, 4);
     }},
    {"simplified tons on an empty record take the common standard", Menu::simplifiedGeneral,
     kSeqTransfer, "\r12\r",
     [](Settings& s) {
         // decoded() leaves the transfer record empty; stale values there
         // (an image's empty fleet holds standard 15) give way.
         setSequenceTones(s.sequences[kSeqTransfer], "12");
     }},
    {"simplified special tons", Menu::simplifiedSpecial, 4, "\rabcde",
     [](Settings& s) { setSequenceTones(s.specialSequences[4], "ABCDE"); }},
    {"simplified suppression", Menu::simplifiedSpecial, 2, "D\r",
     [](Settings& s) { setSequenceTones(s.specialSequences[2], ""); }},
};

struct MenuSetup {
    std::span<const MenuEntry> entries;
    EditorHandler handler;
    bool general;
};
MenuSetup setupOf(Menu menu) {
    switch (menu) {
        case Menu::advancedGeneral:
            return {kAdvancedGeneralItemEntries, generalSequenceMenuHandler, true};
        case Menu::advancedSpecial:
            return {kAdvancedSpecialItemEntries, specialSequenceMenuHandler, false};
        case Menu::simplifiedGeneral:
            return {kSimplifiedGeneralItemEntries, simplifiedGeneralSequenceHandler, true};
        case Menu::simplifiedSpecial:
            break;
    }
    return {kSimplifiedSpecialItemEntries, simplifiedSpecialSequenceHandler, false};
}

class SequenceMenusTest : public SequencesTest {
  protected:
    // The item menu as the settings menus run it: its sequences window
    // open and filled, the sequence recorded. In keys, "D" is the Down key.
    void runItems(Menu menu, std::uint8_t sequence, std::string_view keys) {
        const MenuSetup setup = setupOf(menu);
        script(term, keys, 'D');
        term.press(keys::Esc);
        (setup.general ? state.currentGeneralSequence : state.currentSpecialSequence) = sequence;
        runList(setup.general ? kGeneralWindow : kSpecialWindow,
                setup.general ? showGeneralSequences : showSpecialSequences, setup.entries,
                setup.general ? kGeneralItemsColumn : kSpecialItemsColumn,
                setup.general ? kGeneralItemsRow : kSpecialItemsRow, 1, setup.handler);
    }

    // The sequence's two lines as the window shows them, drawn afresh.
    std::string freshLines(Menu menu, std::uint8_t sequence) {
        const bool general = setupOf(menu).general;
        const Rect& window = general ? kGeneralWindow : kSpecialWindow;
        FramedWindow fresh(ui, window, WindowStyle::information);
        (general ? showGeneralSequences : showSpecialSequences)(fresh, settings);
        const int top = window.top + 2 * (sequence - 1);
        return shotText(ui.cells, top, window.left, window.right) + "\n" +
               shotText(ui.cells, top + 1, window.left, window.right);
    }
};

TEST_F(SequenceMenusTest, EachItemChangesItsSequenceAndRedisplaysTheWindow) {
    for (const ItemCase& c : kItemCases) {
        SCOPED_TRACE(c.name);
        settings = decoded();
        Settings expected = settings;
        if (c.expect) c.expect(expected);
        if (c.menu == Menu::simplifiedGeneral && c.sequence == kSeqTransfer) {
            settings.sequences[kSeqTransfer].standard = 15;
            settings.sequences[kSeqTransfer].toneDurations = {{0, 0, 0, 0, 0}};
        }
        recorder.shots.clear();
        runItems(c.menu, c.sequence, c.keys);
        EXPECT_TRUE(settings == expected);
        // The sequence's lines when the menu was left, as a fresh drawing
        // shows them: the window was redrawn after the change.
        const bool general = setupOf(c.menu).general;
        const Rect& window = general ? kGeneralWindow : kSpecialWindow;
        const int top = window.top + 2 * (c.sequence - 1);
        const std::string shown = shotText(lastShot(), top, window.left, window.right) + "\n" +
                                  shotText(lastShot(), top + 1, window.left, window.right);
        EXPECT_EQ(shown, freshLines(c.menu, c.sequence));
    }
}

// --- The item menus: what the technician sees -------------------------------

TEST_F(SequenceMenusTest, DialogsStandUnderTheMenusWhicheverItemAsks) {
    settings = decoded();
    // "tons": the box on row 23 from column 12.
    runItems(Menu::advancedGeneral, kSeqCall, "D\r1\r");
    const CellGrid& tones = shot(2);
    EXPECT_EQ(shotText(tones, 23, 12, 44), padded("Nouvelle séquence : ", 33));
    EXPECT_EQ(shotText(tones, 22, 11, 11), "┌");
    EXPECT_NE(shotText(tones, 25).find("Entrez au max 5 tons chaque ton entre 0 et E"),
              std::string::npos);

    // "Durées": one box a tone, "* 10 ms" beside the entry.
    recorder.shots.clear();
    settings = decoded();
    runItems(Menu::advancedSpecial, 2, "DD\r\033\033");
    EXPECT_EQ(shotText(shot(3), 23, 9, 49), padded("Nouvelle durée du ton 1 :      * 10 ms", 41));
    EXPECT_EQ(shotText(shot(4), 23, 9, 49), padded("Nouvelle durée du ton 2 :      * 10 ms", 41));

    // "Variables": the identity's tones are those shown at power-up.
    struct Question {
        std::uint8_t sequence;
        const char* text;
    };
    for (const Question& q : {Question{kSeqIdentity, "ton 1 affiché à la mise sous tension O/N? "},
                              Question{kSeqStatus, "Ton 1 variable O/N? "}}) {
        SCOPED_TRACE(q.text);
        recorder.shots.clear();
        settings = decoded();
        runItems(Menu::advancedGeneral, q.sequence, "DDD\rnnnnn");
        EXPECT_EQ(shotText(shot(4), 23, 2, 47), padded(q.text, 46));
        EXPECT_EQ(shotText(shot(5), 23, 2, 47), padded(std::string(q.text).replace(4, 1, "2"), 46));
    }
}

TEST_F(SequenceMenusTest, StandardListOpensBesideTheItemMenu) {
    settings = decoded();
    runItems(Menu::advancedGeneral, kSeqStatus, "\r\033");
    // The item menu's interior is nine columns wide ("Variables"): the
    // list's frame stands right of the menu's, level with "Standard".
    const CellGrid& list = shot(1);
    const int column = kGeneralItemsColumn + 9 + 2;
    const char* labels[] = {"CCIR  ", "ZVEI 1", "ZVEI 2", "ZVEI 3", "EEA   "};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shotText(list, kGeneralItemsRow + i, column, column + 5), labels[i]);
    EXPECT_EQ(shotText(list, kGeneralItemsRow - 1, column - 1, column - 1), "┌");
    // Closed again without a trace once left.
    const CellGrid& after = lastShot();
    EXPECT_EQ(shotText(after, kGeneralItemsRow + 4, column, column + 5),
              shotText(shot(0), kGeneralItemsRow + 4, column, column + 5));
}

}  // namespace
}  // namespace kt3::test
