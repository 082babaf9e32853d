// "Suites de séquences" of simplified programming as the technician meets
// it: the standard call built from the relay, the signature and their
// inter-sequences, the telephone trains from "NX4 VORLA", the three trains
// handed to the train editor, and the trains window's exact lines.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/simplified_trains.h"
#include "model/tone_sequences.h"
#include "screen/selcall/selcall_fixture.h"
#include "selcall/simplified_programming.h"

namespace kt3::test {
namespace {

// Where the settings menus open the trains window and the menu: item k of
// the menu stands at column 3, row 7 + k.
constexpr Rect kTrainsWindow{32, 3, 79, 23};
constexpr int kMenuColumn = 3, kMenuRow = 8;
constexpr int kWindowWidth = 48;

using Positions = std::initializer_list<std::pair<int, int>>;

class SimplifiedTrainsTest : public SelcallTest {
  protected:
    void SetUp() override {
        fillUnder(plainUnder);
        for (auto& s : settings.sequences) setSequenceTones(s, "123");
        for (auto& s : settings.specialSequences) setSequenceTones(s, "ABC");
        const std::uint8_t delays[] = {18, 25, 100, 200, 50};
        for (std::size_t k = 1; k <= 5; ++k) settings.interSequenceDelays[k] = delays[k - 1];
        // Long trains that no simplified form has, so that what a built
        // one leaves of them shows.
        for (auto& t : settings.trains)
            t = train({{6, 1}, {5, 2}, {2, 3}, {7, 4}, {9, 5}, {10, 0}});
    }

    // The menu with its trains window, as the settings menus open them;
    // `keys` choose item `item` and answer what it opens; a last Esc
    // leaves the menu, which every item leaves open.
    void runMenu(int item, std::string_view keys) {
        term.press(keys::Enter);
        script(term, keys);
        term.pause(200).press(keys::Esc);
        runList(kTrainsWindow, nullptr, kSimplifiedTrainEntries, kMenuColumn, kMenuRow, item,
                simplifiedTrainMenuHandler);
    }

    static std::string windowRow(const CellGrid& screen, int r) {
        return kt3::test::windowRow(screen, kTrainsWindow, r);
    }
    static void expectWindowRows(const CellGrid& screen, const std::vector<std::string>& rows) {
        for (int r = 1; r <= kTrainsWindow.height(); ++r) {
            SCOPED_TRACE(testing::Message() << "window row " << r);
            const std::string line = r <= static_cast<int>(rows.size()) ? rows[r - 1] : "";
            EXPECT_EQ(windowRow(screen, r), padded(line, kWindowWidth));
        }
    }
};

// --- The standard call: what the answers build ----------------------------------

struct StandardCallCase {
    const char* what;
    std::uint8_t layoutBefore;
    Positions callBefore, decodingBefore;  // empty: the fixture's long trains
    // Relay list, signature list, then the inter-sequence lists.
    const char* keys;
    std::uint8_t layoutAfter;
    Positions call, decoding;  // empty: as before
};

// clang-format off
const StandardCallCase kStandardCallCases[] = {
    {"relay with n°2, no signature", 0, {}, {},
     "\r" "\r" "~\r",                11, {{3, 2}, {4, 0}}, {{3, 2}, {1, 0}}},
    {"no relay, no signature", 0, {}, {},
     "~\r" "\r",                     1, {{4, 0}}, {{1, 0}}},
    {"no relay, call then signature with n°3", 0, {}, {},
     "~\r" "~\r" "~~\r",             2, {{4, 3}, {1, 0}}, {{1, 3}, {4, 0}}},
    {"relay without pause, signature then call with n°5", 0, {}, {},
     "\r" "~~\r" "~~~~~\r" "~~~~\r", 13, {{3, 0}, {1, 5}, {4, 0}}, {{3, 0}, {4, 5}, {1, 0}}},
    // Esc in the relay's list keeps the relay's pause of trains that start
    // with the relay...
    {"Esc on the relay's pause keeps it", 12, {{3, 4}, {4, 1}, {1, 0}}, {{3, 4}, {1, 1}, {4, 0}},
     "\r" "\r" "\033",               11, {{3, 4}, {4, 0}}, {{3, 4}, {1, 0}}},
    // ...gives none when they did not...
    {"Esc on a new relay's pause gives none", 0, {}, {},
     "\r" "\r" "\033",               11, {{3, 0}, {4, 0}}, {{3, 0}, {1, 0}}},
    // ...or when theirs names no inter-sequence (an image may hold any).
    {"Esc on a relay's pause 9 gives none", 11, {{3, 9}, {4, 0}}, {{3, 9}, {1, 0}},
     "\r" "\r" "\033",               11, {{3, 0}, {4, 0}}, {{3, 0}, {1, 0}}},
    {"Esc on the pause between call and signature gives none", 12,
     {{3, 4}, {4, 1}, {1, 0}}, {{3, 4}, {1, 1}, {4, 0}},
     "~\r" "~\r" "\033",             2, {{4, 0}, {1, 0}}, {{1, 0}, {4, 0}}},
    // Leaving the signature list keeps the relay answer and the trains.
    {"Esc on the signature, relay chosen", 1, {{4, 0}}, {{1, 0}},
     "\r" "\033",                    11, {}, {}},
    {"Esc on the signature, no relay chosen", 12, {{3, 4}, {4, 1}, {1, 0}}, {{3, 4}, {1, 1}, {4, 0}},
     "~\r" "\033",                   2, {}, {}},
    {"Esc on the relay changes nothing", 13, {{3, 0}, {1, 5}, {4, 0}}, {{3, 0}, {4, 5}, {1, 0}},
     "\033",                         13, {}, {}},
};
// clang-format on

TEST_F(SimplifiedTrainsTest, StandardCallChoicesBuildTrainsOneAndTwo) {
    const Settings fixture = settings;
    for (const StandardCallCase& c : kStandardCallCases) {
        SCOPED_TRACE(c.what);
        settings = fixture;
        settings.standardCallLayout = c.layoutBefore;
        if (c.callBefore.size() != 0) settings.trains[1] = train(c.callBefore);
        if (c.decodingBefore.size() != 0) settings.trains[2] = train(c.decodingBefore);
        const Settings before = settings;

        runMenu(1, c.keys);

        EXPECT_EQ(settings.standardCallLayout, c.layoutAfter);
        EXPECT_EQ(settings.trains[1], c.call.size() != 0 ? train(c.call) : before.trains[1]);
        EXPECT_EQ(settings.trains[2],
                  c.decoding.size() != 0 ? train(c.decoding) : before.trains[2]);
        Settings rest = settings;
        rest.trains[1] = before.trains[1];
        rest.trains[2] = before.trains[2];
        rest.standardCallLayout = before.standardCallLayout;
        EXPECT_TRUE(rest == before);
    }
}

// --- The standard call: what the technician sees ------------------------------

TEST_F(SimplifiedTrainsTest, RelayPauseIsAskedBelowTheSignatureChosen) {
    // "Avec relais" at column 6, row 9; "Sans Signature" at column 9, row
    // 10: the box over columns 4..45 of row 12, the list from row 14.
    runMenu(1, "\r\r~\r");

    const CellGrid& relay = shot(1);
    EXPECT_EQ(shotText(relay, 9, 6, 16), "Avec relais");
    EXPECT_EQ(shotText(relay, 10, 6, 16), "Sans relais");
    // Not a simplified layout yet: the window says so before any choice.
    expectWindowRows(relay, {"          programmation non simplifiée"});
    EXPECT_EQ(shotText(relay, 2, 31, 80), "╔════════════════ Appel standard ════════════════╗");

    const CellGrid& signature = shot(2);
    EXPECT_EQ(shotText(signature, 10, 9, 25), "Sans Signature   ");
    EXPECT_EQ(shotText(signature, 11, 9, 25), "Appel + Signature");
    EXPECT_EQ(shotText(signature, 12, 9, 25), "Signature + Appel");

    const CellGrid& pause = shot(3);
    EXPECT_EQ(shotText(pause, 11, 3, 46), "┌" + repeated("─", 42) + "┐");
    EXPECT_EQ(shotText(pause, 12, 4, 45), padded("Modification de l'interséquence du relais", 42));
    const char* labels[] = {"n°1 180 ms",  "n°2 250 ms", "n°3 1000 ms",
                            "n°4 2000 ms", "n°5 500 ms", "Pas d'inter."};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shotText(pause, 14 + i, 4, 15), padded(labels[i], 12));

    // Afterwards the window lists what was built.
    expectWindowRows(lastShot(), {
                                     "       APPEL STANDARD",
                                     "   relais       +    interséquence de  250 ms",
                                     "",
                                     "   appel        +    pas d'interséquence",
                                     "",
                                     "",
                                     "       DECODAGE STANDARD",
                                     "   relais       +    interséquence de  250 ms",
                                     "",
                                     "   identité     +    pas d'interséquence",
                                 });
}

TEST_F(SimplifiedTrainsTest, PauseBetweenCallAndSignatureIsAskedWithTheTrainsShown) {
    // "Sans relais" (row 10), "Signature + Appel" (column 9, row 13): the
    // box over columns 4..35 of row 15, the list from row 17.
    runMenu(1, "~\r~~\r~~~\r");

    const CellGrid& pause = shot(6);
    EXPECT_EQ(shotText(pause, 15, 4, 35), padded("Modification de l'interséquence", 32));
    EXPECT_EQ(shotText(pause, 15, 36, 36), "│");
    EXPECT_EQ(shotText(pause, 17, 4, 15), "n°1 180 ms  ");
    EXPECT_EQ(shotText(pause, 22, 4, 15), "Pas d'inter.");
    // The trains just built are listed while their pause is asked, though
    // the configuration was not simplified before.
    EXPECT_EQ(windowRow(pause, 1), padded("       APPEL STANDARD", kWindowWidth));
    EXPECT_EQ(windowRow(pause, 2),
              padded("   identité     +    pas d'interséquence", kWindowWidth));

    EXPECT_EQ(windowRow(lastShot(), 2),
              padded("   identité     +    interséquence de 2000 ms", kWindowWidth));
    EXPECT_EQ(windowRow(lastShot(), 8),
              padded("   appel        +    interséquence de 2000 ms", kWindowWidth));
}

TEST_F(SimplifiedTrainsTest, TrainsWindowListsTheStandardCallOrSaysItIsNotSimplified) {
    struct Case {
        const char* what;
        std::uint8_t layout;
        Positions call, decoding;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"relay, call, signature",
         12,
         {{3, 1}, {4, 3}, {1, 0}},
         {{3, 1}, {1, 3}, {4, 0}},
         {"       APPEL STANDARD", "   relais       +    interséquence de  180 ms", "",
          "   appel        +    interséquence de 1000 ms", "",
          "   identité     +    pas d'interséquence", "", "", "       DECODAGE STANDARD",
          "   relais       +    interséquence de  180 ms", "",
          "   identité     +    interséquence de 1000 ms", "",
          "   appel        +    pas d'interséquence"}},
        {"relay pause outside the five, from an image",
         11,
         {{3, 12}, {4, 0}},
         {{3, 12}, {1, 0}},
         {"       APPEL STANDARD", "   relais       +    pas d'interséquence", "",
          "   appel        +    pas d'interséquence", "", "", "       DECODAGE STANDARD",
          "   relais       +    pas d'interséquence", "",
          "   identité     +    pas d'interséquence"}},
        {"not simplified", 0, {{4, 0}}, {{1, 0}}, {"          programmation non simplifiée"}},
        {"relay alone is no layout",
         10,
         {{4, 0}},
         {{1, 0}},
         {"          programmation non simplifiée"}},
    };
    FramedWindow info(ui, kTrainsWindow, WindowStyle::information);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every cell written before, so that a row left as it was shows.
        reselectWindow(info);
        for (int r = 1; r <= kTrainsWindow.height(); ++r) {
            moveCursor(ui, 1, r);
            writeInPlace(ui, std::string(kWindowWidth, 'x'));
        }
        settings.standardCallLayout = c.layout;
        settings.trains[1] = train(c.call);
        settings.trains[2] = train(c.decoding);
        showStandardCallTrains(info, settings);
        expectWindowRows(ui.cells, c.rows);
        EXPECT_EQ(shotText(ui.cells, 2, 31, 80),
                  "╔════════════════ Appel standard ════════════════╗");
    }
}

// --- The telephone call ---------------------------------------------------------

TEST_F(SimplifiedTrainsTest, TelephoneWindowSaysWhetherTheInterfaceIsPreset) {
    FramedWindow info(ui, kTrainsWindow, WindowStyle::information);
    settings.standardCallLayout = 12;
    settings.trains[1] = train({{3, 1}, {4, 3}, {1, 0}});
    settings.trains[2] = train({{3, 1}, {1, 3}, {4, 0}});
    showStandardCallTrains(info, settings);
    for (const bool preset : {true, false}) {
        settings.telephoneInterfacePreset = preset;
        showTelephoneCallMode(info, settings);
        expectWindowRows(ui.cells, {preset ? "           programmation  NX4 VORLA"
                                           : "       programmation non simplifiée"});
        EXPECT_EQ(shotText(ui.cells, 2, 31, 80),
                  "╔═══════════════ Appel téléphone ════════════════╗");
    }
}

TEST_F(SimplifiedTrainsTest, NX4VorlaPresetsTheTelephoneTrains) {
    const Settings before = settings;
    runMenu(2, "\r");

    EXPECT_TRUE(settings.telephoneInterfacePreset);
    EXPECT_TRUE(hasTelephoneInterfaceTrains(settings));
    EXPECT_EQ(settings.trains[4], train({{3, 2}, {5, 0}, {5, 0}, {9, 2}, {5, 0}, {6, 0}}));
    Settings rest = settings;
    for (std::size_t k : {3, 4, 9}) rest.trains[k] = before.trains[k];
    rest.telephoneInterfacePreset = false;
    EXPECT_TRUE(rest == before);

    // The list beside the item, the window before and after the choice.
    const CellGrid& list = shot(1);
    EXPECT_EQ(shotText(list, 10, 6, 14), "NX4 VORLA");
    EXPECT_EQ(shotText(list, 11, 6, 14), "Autre    ");
    expectWindowRows(list, {"       programmation non simplifiée"});
    expectWindowRows(lastShot(), {"           programmation  NX4 VORLA"});
}

TEST_F(SimplifiedTrainsTest, OtherTelephoneTrainsAreLeftToAdvancedProgramming) {
    for (const bool preset : {false, true}) {
        SCOPED_TRACE(preset);
        recorder.shots.clear();
        settings.telephoneInterfacePreset = preset;
        const Settings before = settings;
        // "Autre" at column 6, row 11: the window over columns 3..44, rows
        // 13..16; any key closes it, the keys typed after it are dropped.
        runMenu(2, "~\rxy");
        EXPECT_TRUE(settings == before);

        const CellGrid& reminder = shot(3);
        const char* lines[] = {
            "Revenez  à  la  programmation  avancée", "pour programmer les trains de séquence",
            "décodage téléphone, appel téléphone", "et ack interface téléphone."};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shotText(reminder, 13 + i, 3, 44), padded(lines[i], 42));
        EXPECT_EQ(shotText(reminder, 12, 2, 2), "┌");
        EXPECT_EQ(shotText(reminder, 17, 45, 45), "┘");
        EXPECT_EQ(shotText(reminder, 25, 30, 51), "Appuyez sur une touche");
        // Back in the menu, the reminder gone.
        EXPECT_EQ(shotText(lastShot(), 13, 2, 29), "└──────────────────────────┘");
    }
}

// --- The trains edited as in advanced programming ----------------------------------

TEST_F(SimplifiedTrainsTest, LastThreeItemsEditTheirTrainsKeepingTheSimplifiedLayouts) {
    struct Case {
        int item;
        std::size_t train;
        const char* title;
    };
    const Case cases[] = {
        {3, 7, "╔══════════════ Transfert d'appel ═══════════════╗"},
        {4, 8, "╔══════════ Emission lors d'appui alt. ══════════╗"},
        {5, 10, "╔═════════════ Emission en fin COM ══════════════╗"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        recorder.shots.clear();
        settings.standardCallLayout = 11;
        settings.telephoneInterfacePreset = true;
        const Settings before = settings;
        // "Plus de séquence" first: the train is emptied.
        runMenu(c.item, "OP");
        EXPECT_EQ(settings.trains[c.train], train({}));
        Settings rest = settings;
        rest.trains[c.train] = before.trains[c.train];
        EXPECT_TRUE(rest == before);
        EXPECT_EQ(shotText(shot(1), 2, 31, 80), c.title);
    }
}

}  // namespace
}  // namespace kt3::test
