// The common standard and tone duration of simplified programming, as the
// technician meets them on "Prog. simplifiée": the standard window, the
// dialog beside the item with its standard list and duration entry, and the
// status trains preset afterwards.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "screen/selcall/selcall_fixture.h"
#include "selcall/simplified_programming.h"

namespace kt3::test {
namespace {

// The programming-mode list where the settings menus open it, so that
// "Prog. simplifiée" stands at column 8, row 11: the dialog's box then
// covers columns 3..44 of row 13, the standard list opens at column 33.
constexpr std::array kProgrammingModes{
    MenuEntry{"Prog. avancée"_cp, "*AVANCE"},
    MenuEntry{"Prog. simplifiée"_cp, "*SIMPLIFIE"},
};
constexpr int kModesColumn = 8, kModesRow = 10;
constexpr int kBoxLeft = 3, kBoxRight = 44, kBoxRow = 13;
constexpr int kListColumn = 33;
// The standard window, as the settings menus open it beside the item.
constexpr Rect kStandardWindow{50, 3, 79, 4};

constexpr std::uint8_t kBoxColours = 0x70;  // black on light grey
constexpr std::uint8_t kStatusNormal = 0x1E, kStatusHighlighted = 0x1B;

class SimplifiedStandardTest : public SelcallTest {
  protected:
    CellGrid beforeDialog{};
    CellGrid afterDialog{};
    std::uint16_t cursorAfterDialog = 0;

    void SetUp() override {
        fillUnder(colouredUnder);
        // Durations and standards that differ everywhere, so that any change
        // to them shows.
        std::uint8_t n = 1;
        for (auto& s : settings.sequences) {
            s.standard = n % 5;
            for (auto& d : s.toneDurations) d = n++;
        }
        for (auto& s : settings.specialSequences) {
            s.standard = n % 5;
            for (auto& d : s.toneDurations) d = n++;
        }
    }

    void startWith(std::uint8_t standard, std::uint8_t duration) {
        settings.simplifiedStandard = standard;
        settings.simplifiedToneDuration = duration;
    }

    // The dialog as the settings menus run it: "Prog. simplifiée" chosen in
    // its list, the standard window opened and filled, then the dialog. The
    // keys are the dialog's; shot(0) is the key that chose the item.
    void runDialog(std::string_view keys) {
        term.press(keys::Enter).type(keys);
        PickList modes(ui);
        const MenuTable table(kProgrammingModes);
        runPickList(
            modes, kModesColumn, kModesRow, table,
            [&](int) {
                FramedWindow info(ui, kStandardWindow, WindowStyle::information);
                showSimplifiedStandard(info, settings);
                beforeDialog = ui.cells;
                EditorContext editor{ui, settings, state, modes, &info};
                simplifiedStandardDialog(editor);
                afterDialog = ui.cells;
                cursorAfterDialog = ui.cursorShape;
                return true;
            },
            2);
        EXPECT_TRUE(term.scriptDone()) << term.keysLeft() << " keys left unread";
    }

    // The dialog leaves every cell as it found it but the standard window's.
    void expectOnlyTheStandardWindowChanged() const {
        int differing = 0;
        for (int y = 1; y <= kScreenRows; ++y)
            for (int x = 1; x <= kScreenColumns; ++x) {
                const bool inWindow = x >= kStandardWindow.left && x <= kStandardWindow.right &&
                                      y >= kStandardWindow.top && y <= kStandardWindow.bottom;
                const auto i = static_cast<std::size_t>((y - 1) * 80 + x - 1);
                if (!inWindow && !(beforeDialog[i] == afterDialog[i])) ++differing;
            }
        EXPECT_EQ(differing, 0) << "before:\n"
                                << shotScreen(beforeDialog) << "after:\n"
                                << shotScreen(afterDialog);
    }

    std::string standardWindowRow(const CellGrid& screen, int row) const {
        return windowRow(screen, kStandardWindow, row);
    }
    std::string boxText(const CellGrid& screen) const {
        return shotText(screen, kBoxRow, kBoxLeft, kBoxRight);
    }

    std::set<int> toneDurations() const {
        std::set<int> all;
        for (const auto& s : settings.sequences)
            for (auto d : s.toneDurations) all.insert(d);
        for (const auto& s : settings.specialSequences)
            for (auto d : s.toneDurations) all.insert(d);
        return all;
    }
    std::set<int> standards() const {
        std::set<int> all;
        for (const auto& s : settings.sequences) all.insert(s.standard);
        for (const auto& s : settings.specialSequences) all.insert(s.standard);
        return all;
    }
};

// --- The standard window -------------------------------------------------

TEST_F(SimplifiedStandardTest, StandardWindowShowsLabelAndDurationInMilliseconds) {
    struct Case {
        std::uint8_t standard, duration;
        const char* standardRow;
        const char* durationRow;
    };
    const Case cases[] = {
        {10, 0, "standard des tons :        ", "durées (en ms) :     "},
        {0, 10, "standard des tons :  CCIR  ", "durées (en ms) :  100"},
        {1, 7, "standard des tons :  ZVEI1 ", "durées (en ms) :   70"},
        {2, 1, "standard des tons :  ZVEI2 ", "durées (en ms) :   10"},
        {3, 7, "standard des tons :  ZVEI3 ", "durées (en ms) :   70"},
        {4, 4, "standard des tons :  EEA   ", "durées (en ms) :   40"},
        {4, 200, "standard des tons :  EEA   ", "durées (en ms) : 2000"},
        {7, 0, "standard des tons :        ", "durées (en ms) :     "},  // no such standard
    };
    FramedWindow info(ui, kStandardWindow, WindowStyle::information);
    // Last drawn with the widest values, and another window current, as
    // after a dialog: each drawing lands in the standard window over them.
    settings.simplifiedStandard = 4;
    settings.simplifiedToneDuration = 200;
    showSimplifiedStandard(info, settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.standard} << " / " << int{c.duration});
        FramedWindow other(ui, Rect::row(3, 44, 13), WindowStyle::dialogBox.withColours({1, 14}));
        startWith(c.standard, c.duration);
        showSimplifiedStandard(info, settings);
        EXPECT_EQ(standardWindowRow(ui.cells, 1), padded(c.standardRow, 30));
        EXPECT_EQ(standardWindowRow(ui.cells, 2), padded(c.durationRow, 30));
        EXPECT_EQ(shotAttr(ui.cells, kStandardWindow.left, 3), kBoxColours);
        EXPECT_EQ(shotAttr(ui.cells, kStandardWindow.left + 20, 4), kBoxColours);
    }
}

// --- The dialog: what the answers change ----------------------------------

// Keys as the technician types them: "\033" is Esc, "\r" Enter.
struct DialogCase {
    const char* name;
    std::uint8_t standard, duration;  // before
    const char* keys;
    bool pending;
    std::uint8_t standardAfter, durationAfter;
    // Of all twelve sequences afterwards, or kKept.
    int everyStandard, everyTone;
    int errorTunes;
};
constexpr int kKept = -1;

// clang-format off
const DialogCase kDialogCases[] = {
    {"first CCIR brings 100 ms",                  10, 0, "\rN",          false, 0, 10, 0, 10, 0},
    {"first ZVEI 1 brings 70 ms",                 10, 0, "ZN",           false, 1, 7, 1, 7, 0},
    {"first EEA brings 40 ms",                    10, 0, "EN",           false, 4, 4, 4, 4, 0},
    {"EEA changed to CCIR keeps the duration",    4, 4, "O\rN",          false, 0, 4, 0, kKept, 0},
    {"Esc in the first choice asks nothing more", 10, 0, "\033",         true, 10, 0, kKept, kKept, 0},
    {"Esc in a change still asks the duration",   4, 4, "O\033O25\r",    true, 4, 25, kKept, 25, 0},
    {"N keeps the standard",                      2, 7, "nn",           false, 2, 7, kKept, kKept, 0},
    {"0 and 201 refused, then 150",               1, 7, "NO0\r201150",   false, 1, 150, kKept, 150, 2},
    {"1 accepted",                                1, 7, "NO1\r",         false, 1, 1, kKept, 1, 0},
    {"200 accepted",                              1, 7, "NO200",        false, 1, 200, kKept, 200, 0},
    {"Esc in the entry keeps the duration",       4, 4, "NO\033",        false, 4, 4, kKept, kKept, 0},
    {"empty entry keeps the duration",            4, 4, "NO\r",          false, 4, 4, kKept, kKept, 0},
    {"refused entry then Esc keeps the duration", 4, 4, "NO999\033",     false, 4, 4, kKept, kKept, 1},
};
// clang-format on

TEST_F(SimplifiedStandardTest, AnswersChangeStandardDurationsAndPendingChoice) {
    const Settings untouched = settings;
    for (const DialogCase& c : kDialogCases) {
        SCOPED_TRACE(c.name);
        settings = untouched;
        startWith(c.standard, c.duration);
        state.standardChoicePending = !c.pending;  // the dialog decides it anew
        const std::size_t soundsBefore = term.sounds().size();
        const int tunesBefore = errorTunes();
        runDialog(c.keys);

        EXPECT_EQ(state.standardChoicePending, c.pending);
        EXPECT_EQ(settings.simplifiedStandard, c.standardAfter);
        EXPECT_EQ(settings.simplifiedToneDuration, c.durationAfter);
        if (c.everyStandard != kKept) {
            EXPECT_EQ(standards(), std::set<int>{c.everyStandard});
        } else {
            for (std::size_t i = 1; i <= kGeneralSequenceCount; ++i)
                EXPECT_EQ(settings.sequences[i].standard, untouched.sequences[i].standard);
            for (std::size_t i = 1; i <= kSpecialSequenceCount; ++i)
                EXPECT_EQ(settings.specialSequences[i].standard,
                          untouched.specialSequences[i].standard);
        }
        if (c.everyTone != kKept) {
            EXPECT_EQ(toneDurations(), std::set<int>{c.everyTone});
        } else {
            for (std::size_t i = 1; i <= kGeneralSequenceCount; ++i)
                EXPECT_EQ(settings.sequences[i].toneDurations,
                          untouched.sequences[i].toneDurations);
            for (std::size_t i = 1; i <= kSpecialSequenceCount; ++i)
                EXPECT_EQ(settings.specialSequences[i].toneDurations,
                          untouched.specialSequences[i].toneDurations);
        }
        EXPECT_EQ(errorTunes() - tunesBefore, c.errorTunes);
        EXPECT_TRUE(c.errorTunes > 0 || term.sounds().size() == soundsBefore);
        // Nothing else of the configuration moves.
        Settings rest = settings;
        rest.sequences = untouched.sequences;
        rest.specialSequences = untouched.specialSequences;
        rest.simplifiedStandard = untouched.simplifiedStandard;
        rest.simplifiedToneDuration = untouched.simplifiedToneDuration;
        EXPECT_TRUE(rest == untouched);

        expectOnlyTheStandardWindowChanged();
        EXPECT_EQ(cursorAfterDialog, kCursorHidden);
    }
}

// --- The dialog: what the technician sees ---------------------------------

TEST_F(SimplifiedStandardTest, FirstChoiceShowsTheListThenAsksTheDuration) {
    startWith(10, 0);
    runDialog("EO42\r");

    // The standard list beside the first-choice text, nothing shown yet.
    const CellGrid& list = shot(1);
    EXPECT_EQ(shotText(list, kBoxRow, kBoxLeft, 29), "choix du standard simplifié");
    const char* labels[] = {"CCIR  ", "ZVEI 1", "ZVEI 2", "ZVEI 3", "EEA   "};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shotText(list, kBoxRow + i, kListColumn, kListColumn + 5), labels[i]);
    EXPECT_EQ(standardWindowRow(list, 1), padded("standard des tons :", 30));

    // The list closed, the standard window already shows the choice.
    const CellGrid& question = shot(2);
    EXPECT_EQ(boxText(question), padded("Modification de la durée des tons O/N? ", 42));
    EXPECT_EQ(shotText(question, 25), centred("Tapez O ou N"));
    EXPECT_EQ(standardWindowRow(question, 1), padded("standard des tons :  EEA   ", 30));
    EXPECT_EQ(standardWindowRow(question, 2), padded("durées (en ms) :   40", 30));
    EXPECT_EQ(shotText(question, kBoxRow + 2, kListColumn, kListColumn + 5),
              shotText(beforeDialog, kBoxRow + 2, kListColumn, kListColumn + 5));

    // The entry: the unit five columns right of the field, the range on
    // the status line with both bounds highlighted.
    const CellGrid& entry = shot(3);
    EXPECT_EQ(boxText(entry), padded("Nouvelle durée :      * 10 ms", 42));
    EXPECT_EQ(shotText(entry, 25), centred("Entrez un nombre entre 1 et 200"));
    EXPECT_EQ(shotAttr(entry, 47, 25), kStatusNormal);
    EXPECT_EQ(shotAttr(entry, 48, 25), kStatusHighlighted);  // 1
    EXPECT_EQ(shotAttr(entry, 49, 25), kStatusNormal);
    for (int x = 53; x <= 55; ++x) EXPECT_EQ(shotAttr(entry, x, 25), kStatusHighlighted);  // 200
    EXPECT_EQ(shotAttr(entry, 56, 25), kStatusNormal);
    EXPECT_EQ(boxText(shot(4)), padded("Nouvelle durée : 4    * 10 ms", 42));

    EXPECT_EQ(standardWindowRow(afterDialog, 1), padded("standard des tons :  EEA   ", 30));
    EXPECT_EQ(standardWindowRow(afterDialog, 2), padded("durées (en ms) :  420", 30));
    EXPECT_EQ(toneDurations(), std::set<int>{42});
}

TEST_F(SimplifiedStandardTest, ChangeIsAskedInAOneRowBoxBelowTheItem) {
    startWith(4, 4);
    runDialog("O\033N");

    const CellGrid& ask = shot(1);
    EXPECT_EQ(boxText(ask), padded("Modification du standard O/N? ", 42));
    EXPECT_EQ(shotText(ask, 25), centred("Tapez O ou N"));
    EXPECT_EQ(shotText(ask, kBoxRow - 1, kBoxLeft - 1, kBoxRight + 1),
              "┌" + repeated("─", 42) + "┐");
    EXPECT_EQ(shotText(ask, kBoxRow + 1, kBoxLeft - 1, kBoxLeft - 1), "└");
    EXPECT_EQ(shotText(ask, kBoxRow + 1, kBoxRight + 1, kBoxRight + 1), "┘");
    EXPECT_EQ(shotAttr(ask, kBoxLeft, kBoxRow), kBoxColours);
    EXPECT_EQ(shotAttr(ask, kBoxRight, kBoxRow), kBoxColours);
    // The cells beside the box are not the dialog's.
    EXPECT_EQ(shotText(ask, kBoxRow, kBoxRight + 2, kBoxRight + 2),
              shotText(beforeDialog, kBoxRow, kBoxRight + 2, kBoxRight + 2));

    // Esc in the standard list: the duration question comes all the same.
    EXPECT_EQ(boxText(shot(3)), padded("Modification de la durée des tons O/N? ", 42));
    EXPECT_EQ(shotText(shot(3), 25), centred("Tapez O ou N"));
}

TEST_F(SimplifiedStandardTest, RefusedDurationIsClearedAndAskedAgain) {
    startWith(4, 4);
    runDialog("NO2017\r");
    // Each shot is the screen as the key arrives: "20" before the "1" that
    // fills the field, then an empty field once "201" is refused.
    EXPECT_EQ(boxText(shot(5)), padded("Nouvelle durée : 20   * 10 ms", 42));
    EXPECT_EQ(boxText(shot(6)), padded("Nouvelle durée :      * 10 ms", 42));
    EXPECT_EQ(boxText(shot(7)), padded("Nouvelle durée : 7    * 10 ms", 42));
    EXPECT_EQ(errorTunes(), 1);
    EXPECT_EQ(settings.simplifiedToneDuration, 7);
    EXPECT_EQ(standardWindowRow(afterDialog, 2), padded("durées (en ms) :   70", 30));
}

// --- The status trains ----------------------------------------------------

TEST(PresetStatusTrains, SetsTrainsFiveAndSixAndNothingElse) {
    Settings settings;
    for (std::size_t k = 1; k <= kTrainCount; ++k)
        settings.trains[k] = train({{4, 1}, {1, 3}, {6, 2}, {static_cast<int>(k % 12) + 1, 0}});
    const Settings before = settings;

    presetStatusTrains(settings);

    EXPECT_EQ(settings.trains[5], train({{kSeqStatus, 0}}));
    EXPECT_EQ(settings.trains[6], train({{kSeqRelay, 2}, {kSeqStatus, 0}}));
    // What the longer trains held after the new count is gone: the image
    // keeps every position and reading it back would count them again.
    for (std::size_t j = 2; j <= 10; ++j) EXPECT_EQ(settings.trains[5].seq[j], kNoSequence);
    Settings rest = settings;
    rest.trains[5] = before.trains[5];
    rest.trains[6] = before.trains[6];
    EXPECT_TRUE(rest == before);
}

}  // namespace
}  // namespace kt3::test
