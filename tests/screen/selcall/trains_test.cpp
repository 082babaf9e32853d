// The trains, inter-sequence delays, timers and call-back sequences as the
// technician meets them under "Prog. avancée" and "Prog. simplifiée": the
// windows' exact lines, and a train edited position by position beside the
// train list, with what each answer keeps, drops or resets.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/tone_sequences.h"
#include "screen/selcall/selcall_fixture.h"
#include "selcall/trains.h"

namespace kt3::test {
namespace {

// The windows where the settings menus open them.
constexpr Rect kAdvancedTrainsWindow{31, 3, 79, 23};
constexpr Rect kSimplifiedTrainsWindow{32, 3, 79, 23};
constexpr Rect kInterSequenceWindow{41, 3, 79, 6};
constexpr Rect kTimersWindow{36, 3, 79, 8};
constexpr Rect kCallBackWindow{36, 3, 79, 9};
// The train list of advanced programming, as the menus open it from
// "Suites de séquences": train t stands at column 3, row 2 + t. The
// simplified list stands at the same column.
constexpr int kTrainListColumn = 3, kTrainListRow = 3;

constexpr std::uint8_t kWindowColours = 0x70;  // black on white

class TrainsTest : public SelcallTest {
  protected:
    void SetUp() override {
        fillUnder(plainUnder);
        // Five tones everywhere but the interface sequence (not defined)
        // and the first special sequence (three tones).
        for (auto& s : settings.sequences) setSequenceTones(s, "12345");
        setSequenceTones(settings.sequences[kSeqInterface], "");
        for (auto& s : settings.specialSequences) setSequenceTones(s, "ABCDE");
        setSequenceTones(settings.specialSequences[1], "789");
        const std::uint8_t delays[] = {18, 25, 100, 200, 50};
        for (std::size_t k = 1; k <= 5; ++k) settings.interSequenceDelays[k] = delays[k - 1];
        settings.callbackDelay = 50;
    }

    // Rows of a window's interior as UTF-8.
    static std::string row(const CellGrid& screen, const Rect& window, int r) {
        return windowRow(screen, window, r);
    }

    // The train list of the given mode with its trains window, as the
    // settings menus open them; `keys` choose a train (Enter on `first`)
    // and answer its editor; a last Esc leaves the list.
    void runTrainList(int first, std::string_view keys,
                      ProgrammingMode mode = ProgrammingMode::advanced) {
        term.press(keys::Enter);
        script(term, keys);
        term.press(keys::Esc);
        const Rect window =
            mode == ProgrammingMode::advanced ? kAdvancedTrainsWindow : kSimplifiedTrainsWindow;
        runList(window, nullptr, kTrainEntries, kTrainListColumn, kTrainListRow, first,
                [mode](EditorContext& editor, int item) {
                    trainEditor(editor, static_cast<std::uint8_t>(item), mode);
                    return false;
                });
    }

    // The status row as "[Esc] : menu ...": highlighted runs in brackets,
    // the centring blanks left out.
    static std::string statusShown(const CellGrid& screen) {
        constexpr std::uint8_t kHighlighted = 0x1B;
        std::string shown;
        bool lit = false;
        for (int x = 1; x <= kScreenColumns; ++x) {
            const bool on = shotAttr(screen, x, 25) == kHighlighted;
            if (on != lit) shown += on ? "[" : "]";
            lit = on;
            shown += shotText(screen, 25, x, x);
        }
        if (lit) shown += "]";
        const auto first = shown.find_first_not_of(' ');
        const auto last = shown.find_last_not_of(' ');
        return first == std::string::npos ? "" : shown.substr(first, last - first + 1);
    }
};

// --- Listings ---------------------------------------------------------------

TEST_F(TrainsTest, TrainListingShowsEachPositionAndItsPause) {
    FramedWindow info(ui, kAdvancedTrainsWindow, WindowStyle::information);
    // A longer train first: the shorter one's listing clears what it left.
    settings.trains[4] = train({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 5}, {7, 0}});
    showTrain(info, settings, 4);
    settings.trains[3] = train({{3, 1}, {9, 0}, {4, 4}, {14, 9}});
    showTrain(info, settings, 3);

    const std::vector<std::string> expected = {
        "   relais       +    interséquence de  180 ms",
        "",
        "   spéciale 1   +    pas d'interséquence",
        "",
        "   appel        +    interséquence de 2000 ms",
        "",
        // A position read from a file that names no sequence, its pause
        // outside the five.
        "   inconnue     +    pas d'interséquence",
    };
    for (int r = 1; r <= 21; ++r) {
        SCOPED_TRACE(r);
        const std::string line = r <= static_cast<int>(expected.size()) ? expected[r - 1] : "";
        EXPECT_EQ(row(ui.cells, kAdvancedTrainsWindow, r), padded(line, 49));
    }
    EXPECT_EQ(shotText(ui.cells, 2, 30, 80), "╔══════════════ décodage téléphone ═══════════════╗");
    EXPECT_EQ(shotAttr(ui.cells, 31, 22), kWindowColours);
}

TEST_F(TrainsTest, TenPositionsFillTheTrainsWindowWithoutScrolling) {
    FramedWindow info(ui, kSimplifiedTrainsWindow, WindowStyle::information);
    settings.trains[10] =
        train({{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {9, 0}, {10, 0}, {12, 2}});
    showTrain(info, settings, 10);
    EXPECT_EQ(row(ui.cells, kSimplifiedTrainsWindow, 1),
              padded("   identité     +    interséquence de  180 ms", 48));
    EXPECT_EQ(row(ui.cells, kSimplifiedTrainsWindow, 19),
              padded("   spéciale 4   +    interséquence de  250 ms", 48));
    for (int r : {2, 18, 20, 21})
        EXPECT_EQ(row(ui.cells, kSimplifiedTrainsWindow, r), padded("", 48));
    EXPECT_EQ(shotText(ui.cells, 2, 31, 80), "╔═════════════ Emission en fin COM ══════════════╗");
}

TEST_F(TrainsTest, InterSequenceWindowShowsTheFourDelays) {
    FramedWindow info(ui, kInterSequenceWindow, WindowStyle::information);
    showInterSequenceDelays(info, settings);
    EXPECT_EQ(row(ui.cells, kInterSequenceWindow, 1),
              padded("Durée de l'interséquence n°1 :  180 ms", 39));
    EXPECT_EQ(row(ui.cells, kInterSequenceWindow, 2),
              padded("Durée de l'interséquence n°2 :  250 ms", 39));
    EXPECT_EQ(row(ui.cells, kInterSequenceWindow, 3),
              padded("Durée de l'interséquence n°3 : 1000 ms", 39));
    EXPECT_EQ(row(ui.cells, kInterSequenceWindow, 4),
              padded("Durée de l'interséquence n°4 : 2000 ms", 39));
}

TEST_F(TrainsTest, TimersWindowSaysWhetherTheRelayIsChecked) {
    struct Case {
        std::uint8_t callback, status, relay;
        const char* lines[6];
    };
    const Case cases[] = {
        {200,
         255,
         255,
         {"Tempo. entre la réception d'un appel et", "  l'envoi du retour d'appel       : 2000 ms",
          "Tempo. entre envoi état et renvoi vers", "  interface téléphonique          :  255  s",
          "Attente avant vérification par le poste",
          "  du déclenchement relais         : 2550 ms"}},
        {18,
         1,
         0,
         {"Tempo. entre la réception d'un appel et", "  l'envoi du retour d'appel       :  180 ms",
          "Tempo. entre envoi état et renvoi vers", "  interface téléphonique          :    1  s",
          "Pas de vérification par le poste", "  du déclenchement relais."}},
        {50,
         10,
         1,
         {"Tempo. entre la réception d'un appel et", "  l'envoi du retour d'appel       :  500 ms",
          "Tempo. entre envoi état et renvoi vers", "  interface téléphonique          :   10  s",
          "Attente avant vérification par le poste",
          "  du déclenchement relais         :   10 ms"}},
    };
    FramedWindow info(ui, kTimersWindow, WindowStyle::information);
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.relay});
        settings.callbackDelay = c.callback;
        settings.statusToInterfaceDelay = c.status;
        settings.relayCheckDelay = c.relay;
        showTimers(info, settings);
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(row(ui.cells, kTimersWindow, r), padded(c.lines[r - 1], 44)) << r;
    }
}

TEST_F(TrainsTest, CallBackWindowShowsBothSidesOrSaysThereIsNone) {
    FramedWindow info(ui, kCallBackWindow, WindowStyle::information);
    setSequenceTones(settings.sequences[kSeqCall], "12");
    settings.sequences[kSeqCall].toneDurations[1] = 7;
    settings.sequences[kSeqCall].toneDurations[2] = 200;
    settings.sequences[kSeqCall].standard = kStandardZvei1;
    setSequenceTones(settings.specialSequences[2], "A");
    settings.specialSequences[2].toneDurations[1] = 10;
    settings.specialSequences[2].standard = kStandardEea;

    settings.emissionSequence = kSeqCall;
    settings.receptionSequence = 10;
    showCallBackSequences(info, settings);
    const char* both[] = {
        "Séquence à l'émission :",
        "appel      ZVEI1   1    2                 ",
        "durées (en ms) :    70 2000",
        "Séquence à la réception :",
        "spéciale 2 EEA     A                      ",
        "durées (en ms)  :  100",
        "",
    };
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(row(ui.cells, kCallBackWindow, r), padded(both[r - 1], 44)) << r;

    // A read image may name no sequence (15): that side says so, and the
    // lines of the sequence shown before are cleared.
    settings.emissionSequence = 15;
    settings.receptionSequence = 15;
    showCallBackSequences(info, settings);
    const char* none[] = {
        "Séquence à l'émission :",
        "pas de séquence",
        "",
        "Séquence à la réception :",
        "pas de séquence",
        "",
        "",
    };
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(row(ui.cells, kCallBackWindow, r), padded(none[r - 1], 44)) << r;
}

// --- The train editor: what the answers make of the train -----------------

struct EditCase {
    const char* name;
    SequenceTrain before;
    std::string_view keys;  // after the train's choice
    SequenceTrain after;
};

// Sequence list: "\r" Identité, E Etat, R Relais, A Appel, I Interface (no
// tones), T Transfert, S Spéciale n°1 (three tones), P Plus de séquence.
// Inter-sequence list: "\r" n°1, "~\r" n°2, "~~\r" n°3, P Pas d'inter.
// clang-format off
const EditCase kEditCases[] = {
    {"four five-tone sequences fill the 20 slots: no question after the fourth",
     train({}), "O\rPEPRPA", train({{1, 0}, {2, 0}, {3, 0}, {4, 0}})},
    {"an inter-sequence after the first: the fourth brings 21 slots and is dropped",
     train({}), "O\r\rEPRPA", train({{1, 1}, {2, 0}, {3, 0}})},
    {"Plus de séquence at position 1 empties the train",
     train({{4, 2}, {1, 0}}), "OP", train({})},
    {"Esc keeps an existing position and its pause; Esc on the first new one ends",
     train({{4, 2}, {1, 0}}), "O\033\033\033~\r\033", train({{4, 2}, {1, 0}})},
    {"Esc on a new position's inter-sequence gives none",
     train({}), "O\r\033E~\r\033", train({{1, 0}, {2, 0}})},
    {"the last position's inter-sequence is not kept",
     train({}), "OE~~\rP", train({{2, 0}})},
    {"ten positions at most, the tenth's pause not kept",
     train({}), "OIPIPIPIPIPIPIPIPIPI~~\r",
     train({{5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}})},
    {"a shortened train ends after its new last position",
     train({{4, 3}, {1, 1}, {2, 0}, {3, 0}, {6, 0}}), "O\033\033P", train({{4, 0}})},
    {"a pause read from a file beyond the five is none",
     train({{4, 9}, {1, 0}}), "O\033\033\033\033\033", train({{4, 0}, {1, 0}})},
    {"a special sequence takes its own tones: 5+1+3+1+5+1+3 leaves room",
     train({}), "OA\rS~\rE\rS\033\033", train({{4, 1}, {9, 2}, {2, 1}, {9, 0}})},
    {"N changes nothing", train({{4, 2}, {1, 0}}), "N", train({{4, 2}, {1, 0}})},
};
// clang-format on

TEST_F(TrainsTest, EditorBuildsTheTrainWithinTenPositionsAndTwentySlots) {
    const Settings untouched = settings;
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.name);
        settings = untouched;
        settings.trains[6] = c.before;
        runTrainList(6, c.keys);
        EXPECT_EQ(settings.trains[6], c.after);
        EXPECT_EQ(state.currentTrain, 6);
        Settings rest = settings;
        rest.trains[6] = untouched.trains[6];
        EXPECT_TRUE(rest == untouched);
    }
}

TEST_F(TrainsTest, AdvancedEditsForgetTheSimplifiedLayoutsOfTheirTrains) {
    struct Case {
        int train;
        ProgrammingMode mode;
        const char* keys;
        std::uint8_t layoutAfter;
        bool presetAfter;
    };
    const auto advanced = ProgrammingMode::advanced;
    const auto simplified = ProgrammingMode::simplified;
    const Case cases[] = {
        {1, advanced, "OP", 0, true},
        {2, advanced, "OP", 0, true},
        {3, advanced, "OP", 11, false},
        {4, advanced, "OP", 11, false},
        {9, advanced, "OP", 11, false},
        {5, advanced, "OP", 11, true},
        {1, advanced, "N", 11, true},
        {4, advanced, "N", 11, true},
        {7, simplified, "OP", 11, true},
        {8, simplified, "OP", 11, true},
        {10, simplified, "OP", 11, true},
        // Whatever the train, simplified programming keeps its own layouts.
        {1, simplified, "OP", 11, true},
        {4, simplified, "OP", 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.train << " " << c.keys);
        settings.standardCallLayout = 11;
        settings.telephoneInterfacePreset = true;
        runTrainList(c.train, c.keys, c.mode);
        EXPECT_EQ(settings.standardCallLayout, c.layoutAfter);
        EXPECT_EQ(settings.telephoneInterfacePreset, c.presetAfter);
    }
}

// --- The train editor: what the technician sees ------------------------------

TEST_F(TrainsTest, EditorAsksBelowTheItemAndOpensItsListsBesideIt) {
    settings.trains[4] = train({{4, 2}, {1, 0}});
    runTrainList(4, "O\033~\r\033\033\033");  // train 4 stands on row 6
    const int boxRow = 8;

    // The question, the train already listed.
    const CellGrid& ask = shot(1);
    EXPECT_EQ(shotText(ask, boxRow, 3, 31), padded("Modification O/N? ", 29));
    std::string frame = "┌";
    for (int i = 0; i < 29; ++i) frame += "─";
    EXPECT_EQ(shotText(ask, boxRow - 1, 2, 32), frame + "┐");
    EXPECT_EQ(shotAttr(ask, 3, boxRow), kWindowColours);
    EXPECT_EQ(shotText(ask, 25).find("Tapez O ou N"), 34u);
    EXPECT_EQ(row(ask, kAdvancedTrainsWindow, 1),
              padded("   appel        +    interséquence de  250 ms", 49));
    EXPECT_EQ(shotText(ask, 2, 30, 80), "╔════════════════ Appel téléphone ════════════════╗");

    // The sequence list at the item's column, row 5, over the box that
    // names the position (the list's frame takes the prompt's first letter).
    const CellGrid& sequence = shot(2);
    EXPECT_EQ(shotText(sequence, 5, 3, 18), "Identité        ");
    EXPECT_EQ(shotText(sequence, 16, 3, 18), "Plus de séquence");
    EXPECT_EQ(shotText(sequence, boxRow, 19, 31), "│od. séq. 1  ");

    // The inter-sequences one column left, two rows below the box, with
    // their delays.
    const CellGrid& pause = shot(3);
    EXPECT_EQ(shotText(pause, boxRow, 3, 31), padded("Modif. de l'interseq. 1", 29));
    const char* labels[] = {"n°1 180 ms",  "n°2 250 ms", "n°3 1000 ms",
                            "n°4 2000 ms", "n°5 500 ms", "Pas d'inter."};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(shotText(pause, boxRow + 2 + k, 2, 13), padded(labels[k], 12)) << k;

    // Position 2 is asked with its own number; the list's last Esc ends the
    // train there, and the listing shows the changed pause.
    EXPECT_EQ(shotText(shot(5), boxRow, 19, 31), "│od. séq. 2  ");
    EXPECT_EQ(settings.trains[4], train({{4, 2}, {1, 0}}));
    EXPECT_EQ(row(lastShot(), kAdvancedTrainsWindow, 1),
              padded("   appel        +    interséquence de  250 ms", 49));
}

TEST_F(TrainsTest, SimplifiedEditorOpensTheSequenceListOneColumnLeft) {
    runTrainList(7, "OTP\033", ProgrammingMode::simplified);
    EXPECT_EQ(shotText(shot(2), 5, 2, 17), "Identité        ");
    EXPECT_EQ(settings.trains[7].seq[1], kSeqTransfer);
}

TEST_F(TrainsTest, InterSequenceLabelsCarryTheirDelays) {
    settings.interSequenceDelays[1] = 18;
    settings.interSequenceDelays[2] = 0;
    settings.interSequenceDelays[3] = 200;
    settings.callbackDelay = 50;
    settings.interSequenceDelays[5] = 50;
    const auto labels = refreshInterSequenceLabels(settings);
    EXPECT_EQ(labels[0], "n°1 180 ms"_cp);
    EXPECT_EQ(labels[1], "n°2 00 ms"_cp);
    EXPECT_EQ(labels[2], "n°3 2000 ms"_cp);
    EXPECT_EQ(labels[4], "n°5 500 ms"_cp);
}

// --- The number dialogs ---------------------------------------------------------

// A handler run as item `item` of a list whose current item stands at
// column 2, row 10, with its information window beside it.
void runFromList(Ui& ui, Settings& settings, EditorState& state, const Rect& window,
                 DisplayRoutine show, EditorHandler handler, int item) {
    FramedWindow info(ui, window, WindowStyle::information);
    show(info, settings);
    PickList list(ui);
    static constexpr std::array kOne{MenuEntry{"x", ""}};
    const MenuTable table(kOne);
    runPickList(list, 2, 10, table, [&](int) {
        EditorContext editor{ui, settings, state, list, &info};
        return handler(editor, item);
    });
}

TEST_F(TrainsTest, TimerDialogsKeepTheirBoundsAndTheCallBackPauseFollows) {
    struct Case {
        int item;
        const char* typed;
        std::uint8_t Settings::*field;
        std::uint8_t after;
        int errorTunes;
    };
    const Case cases[] = {
        {1, "17\r20150\r", &Settings::callbackDelay, 50, 2},
        {1, "\033", &Settings::callbackDelay, 99, 0},
        {2, "0\r256255", &Settings::statusToInterfaceDelay, 255, 2},
        {2, "1\r", &Settings::statusToInterfaceDelay, 1, 0},
        {3, "2560\r", &Settings::relayCheckDelay, 0, 1},
        {3, "\r", &Settings::relayCheckDelay, 99, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.typed);
        settings.callbackDelay = 99;
        settings.statusToInterfaceDelay = 99;
        settings.relayCheckDelay = 99;
        settings.interSequenceDelays[5] = 99;
        const Settings before = settings;
        const int tunesBefore = errorTunes();
        term.press(keys::Enter).type(c.typed).press(keys::Esc);
        runFromList(ui, settings, state, kTimersWindow, showTimers, timerHandler, c.item);
        EXPECT_TRUE(term.scriptDone());
        EXPECT_EQ(settings.*c.field, c.after);
        EXPECT_EQ(errorTunes() - tunesBefore, c.errorTunes);
        // Nothing else moves but the call-back's pause, which follows its delay.
        EXPECT_EQ(settings.interSequenceDelays[5], settings.callbackDelay);
        Settings rest = settings;
        rest.*c.field = before.*c.field;
        rest.interSequenceDelays[5] = before.interSequenceDelays[5];
        EXPECT_TRUE(rest == before);
    }
}

TEST_F(TrainsTest, CallBackDelayOfFiftyIsOfferedAsTheFifthInterSequence) {
    settings.callbackDelay = 20;
    term.press(keys::Enter).type("50\r").press(keys::Esc);
    runFromList(ui, settings, state, kTimersWindow, showTimers, timerHandler, 1);
    EXPECT_EQ(refreshInterSequenceLabels(settings)[4], "n°5 500 ms"_cp);
    EXPECT_EQ(row(lastShot(), kTimersWindow, 2),
              padded("  l'envoi du retour d'appel       :  500 ms", 44));
}

TEST_F(TrainsTest, TimerAndInterSequenceDialogsStandBelowTheItem) {
    struct Case {
        bool timers;
        int item;
        std::string prompt, unit, status;
    };
    const Case cases[] = {
        {false, 3, "Nouvelle durée de l'interséquence", "* 10 ms",
         "[Esc] : menu précédent  [E]ntrez un nombre entre [18] et [200]"},
        {true, 1, "Nouvelle durée de la tempo.", "* 10 ms",
         "[Esc] : menu précédent  [E]ntrez un nombre entre [18] et [200]"},
        {true, 2, "Nouvelle durée de la tempo.", "s",
         "[Esc] : menu précédent  [E]ntrez un nombre entre [1] et [255]"},
        {true, 3, "Nouvelle durée de la tempo.", "* 10 ms",
         "[Esc] : menu précédent  [E]ntrez un nombre entre [0] et [255]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt + " " + std::to_string(c.item));
        recorder.shots.clear();
        term.press(keys::Enter).press(keys::Esc).press(keys::Esc);
        if (c.timers)
            runFromList(ui, settings, state, kTimersWindow, showTimers, timerHandler, c.item);
        else
            runFromList(ui, settings, state, kInterSequenceWindow, showInterSequenceDelays,
                        interSequenceHandler, c.item);
        // The list's item at column 2, row 10: the box on row 12 from column 2.
        const int width = static_cast<int>(utf8ToCp437(c.prompt).size()) + 16;
        EXPECT_EQ(shotText(shot(1), 12, 2, 1 + width),
                  padded(c.prompt + " :      " + c.unit, static_cast<std::size_t>(width)));
        EXPECT_EQ(statusShown(shot(1)), c.status);
    }
}

TEST_F(TrainsTest, InterSequenceDialogSetsOneDelayWithinItsBounds) {
    term.press(keys::Enter).type("17\r20142\r").press(keys::Esc);
    runFromList(ui, settings, state, kInterSequenceWindow, showInterSequenceDelays,
                interSequenceHandler, 2);
    EXPECT_EQ(settings.interSequenceDelays[2], 42);
    EXPECT_EQ(settings.interSequenceDelays[1], 18);
    EXPECT_EQ(errorTunes(), 2);
    EXPECT_EQ(row(lastShot(), kInterSequenceWindow, 2),
              padded("Durée de l'interséquence n°2 :  420 ms", 39));
}

// --- Call-back sequences ---------------------------------------------------------

TEST_F(TrainsTest, CallBackChoiceStoresTheSequenceOfTheSideChosen) {
    struct Case {
        int side;
        const char* keys;  // in the eleven-item list
        std::uint8_t emission, reception;
    };
    const Case cases[] = {
        {1, "T", kSeqTransfer, 2},   // item 7
        {2, "S", 1, kSeqSpecial1},   // item 8: the fleet is skipped
        {2, "~~~~~~~~~~\r", 1, 12},  // item 11
        {1, "\r", kSeqIdentity, 2},  // item 1
        {2, "\033", 1, 2},           // Esc keeps it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        settings.emissionSequence = 1;
        settings.receptionSequence = 2;
        recorder.shots.clear();
        term.press(keys::Enter);
        script(term, c.keys);
        term.press(keys::Esc);
        runFromList(ui, settings, state, kCallBackWindow, showCallBackSequences,
                    callBackSideHandler, c.side);
        EXPECT_TRUE(term.scriptDone()) << term.keysLeft();
        EXPECT_EQ(settings.emissionSequence, c.emission);
        EXPECT_EQ(settings.receptionSequence, c.reception);
        EXPECT_EQ(state.currentCallBackSide, c.side);
    }
}

}  // namespace
}  // namespace kt3::test
