// "Scanning" and its dual watch: NON clears scanning alone, OUI opens the
// dual-watch window and list beside the choice, whose questions change the
// five flags, the MDC threshold and the scanning type; the OUI / NON
// choice stays open until Esc.
#include <string>

#include "screen/editors/features_fixture.h"

namespace kt3::test {
namespace {

// "Scanning" stands at (5, 8): the choice list at (8, 10), the dual-watch
// list at (7, 12), its item k at (7, 11 + k).
constexpr int kChoiceColumn = 8, kChoiceRow = 10;
constexpr int kDualListColumn = 7, kDualListRow = 12;
// One cell outside kDualWatchArea {42, 7, 78, 13} on each side, so it takes in the border as well
// as the text.
constexpr Rect kDualWatchFrame{41, 6, 79, 14};

class DualWatchTest : public FeaturesTest {
  protected:
    // The base SetUp fills the screen pattern first. The pause and resume flags are not set here;
    // the tests expect both to read "non".
    void SetUp() override {
        FeaturesTest::SetUp();
        // Dual-watch settings that differ from the defaults, so that
        // keeping them shows.
        settings.dualWatchScan = true;
        settings.presenceAtPowerOn = true;
        settings.stopScanByPtt = true;
        settings.mdcScanThreshold = 60;
        settings.scanBySelectiveCall = true;
    }
    // r counts from 1: row 1 of the window is screen row 7, columns 42 to 78, hence the width of
    // 37 given to padded().
    static std::string dualRow(const CellGrid& screen, int r) {
        return windowRow(screen, kDualWatchArea, r);
    }
    // Leaves the dual-watch list, then the OUI / NON choice.
    static Script leaving() { return {"\033", "\033"}; }
};

// Starts with scanning on, so that clearing it shows. OUI comes first in the choice, so one Down
// reaches NON.
TEST_F(DualWatchTest, NonClearsScanningAndKeepsTheDualWatch) {
    settings.scanning = true;
    Settings expected = settings;
    expected.scanning = false;
    runItem(1, {downs(1), "\r"});
    EXPECT_TRUE(settings == expected);
    EXPECT_EQ(featuresRow(lastShot(), 1), padded("Scanning                      : non", 36));
    // No dual-watch window, and the choice list closed on NON.
    EXPECT_EQ(shotText(lastShot(), 8, 42, 78), shotText(beforeList, 8, 42, 78));
}

// runItem presses Enter before the script and Esc after it, and a shot is taken as each key
// arrives. So shot(1) is the choice as OUI is entered, shot(2) the dual-watch list as the first
// Esc arrives, and shot(3) the choice again as the second arrives.
TEST_F(DualWatchTest, OuiOpensTheDualWatchWithItsSettingsUnchanged) {
    const Settings kept = settings;
    runItem(1, {"\r", leaving()[0], leaving()[1]});
    Settings expected = kept;
    expected.scanning = true;
    EXPECT_TRUE(settings == expected);

    const CellGrid& choice = shot(1);
    EXPECT_EQ(shotText(choice, kChoiceRow, kChoiceColumn, kChoiceColumn + 2), "OUI");
    EXPECT_EQ(shotText(choice, kChoiceRow + 1, kChoiceColumn, kChoiceColumn + 2), "NON");

    const CellGrid& dual = shot(2);
    // The dual-watch frame starts at row 6, so row 3 of the features window stays visible and must
    // already read "oui" while the list is open.
    EXPECT_EQ(featuresRow(dual, 1), padded("Scanning                      : oui", 36));
    const char* rows[] = {
        "Scrutation double veille       : oui", "Pause double veille            : non",
        "Présence à la mise ss tension  : oui", "Reprise scanning en fin de COM : non",
        "Arret du scanning par alternat : oui", "Seuil MDC pour scanning        :  60",
        "Type de scanning  :   appel sélectif"};
    for (int r = 1; r <= 7; ++r) EXPECT_EQ(dualRow(dual, r), padded(rows[r - 1], 37)) << r;
    EXPECT_EQ(shotText(dual, 6, 41, 41), "╔");
    EXPECT_EQ(shotText(dual, 14, 79, 79), "╝");
    const char* items[] = {"Recherche double veille",
                           "Pause double veille",
                           "Présence à la mise ss tension",
                           "Reprise du scanning en fin COM",
                           "Arrêt du scanning par alternat",
                           "Seuil MDC pour scanning",
                           "Type de scanning"};
    for (int i = 0; i < 7; ++i) {
        // Columns are counted in CP437, one byte a character. "Arrêt du scanning par alternat" is
        // 31 bytes in UTF-8 but 30 columns, 7 to 36.
        const int width = static_cast<int>(utf8ToCp437(items[i]).size());
        EXPECT_EQ(shotText(dual, kDualListRow + i, kDualListColumn, kDualListColumn + width - 1),
                  items[i]);
    }
    EXPECT_EQ(shotAttr(dual, kDualListColumn, kDualListRow), kMenuSelected);

    // Esc left the dual-watch list and gave its window's cells back; the
    // choice list is still there for a second Esc.
    const CellGrid& again = shot(3);
    for (int y = kDualWatchFrame.top; y <= kDualWatchFrame.bottom; ++y)
        EXPECT_EQ(shotText(again, y, kDualWatchFrame.left, kDualWatchFrame.right),
                  shotText(choice, y, kDualWatchFrame.left, kDualWatchFrame.right))
            << "row " << y;
    EXPECT_EQ(shotText(again, kChoiceRow, kChoiceColumn, kChoiceColumn + 2), "OUI");
}

// Down then Enter gives NON only if the choice comes back with OUI selected. The second run enters
// OUI twice from the same choice, which shows that leaving the dual-watch list does not close it.
TEST_F(DualWatchTest, ChoiceStaysOpenAfterTheDualWatchUntilNonOrEsc) {
    Settings expected = settings;
    runItem(1, {"\r", "\033", downs(1), "\r"});
    EXPECT_TRUE(settings == expected);
    runItem(1, {"\r", "\033", "\r", "\033", "\033"});
    expected.scanning = true;
    EXPECT_TRUE(settings == expected);
}

TEST_F(DualWatchTest, EscInTheChoiceChangesNothing) {
    const Settings before = settings;
    runItem(1, {"\033"});
    EXPECT_TRUE(settings == before);
}

// A dual-watch question: the script after OUI and the item reached.
struct DualCase {
    const char* name;
    // Counts from 1; the item is reached with item - 1 Downs from the top of the list.
    int item;
    // Must leave the question closed, since the keys that follow it are the Escs for the
    // dual-watch list and the choice.
    Script answer;
    // Receives a copy of the starting settings with scanning already set, because OUI has set it
    // by then.
    void (*expect)(Settings&);  // what the answer changes
    int row;                    // of the dual-watch window
    const char* shown;
    int errorTunes;
    // Only a case that ends on selective call needs false here; from true its answer would change
    // nothing and prove nothing.
    bool bySelectiveCall = true;  // before
};

// Each two-way question opens on its first answer whatever the current value, so Enter alone takes
// it and one Down reaches the other. The threshold accepts 48 to 75, and its second digit ends the
// entry without Enter. 47 and 76 each sound one error tune and leave the question open, until
// Enter closes it with 60 kept.
const DualCase kDualCases[] = {
    {"scan NON",
     1,
     {downs(1), "\r"},
     [](Settings& s) { s.dualWatchScan = false; },
     1,
     "Scrutation double veille       : non",
     0},
    {"pause OUI",
     2,
     {"\r"},
     [](Settings& s) { s.dualWatchPause = true; },
     2,
     "Pause double veille            : oui",
     0},
    {"presence NON",
     3,
     {downs(1), "\r"},
     [](Settings& s) { s.presenceAtPowerOn = false; },
     3,
     "Présence à la mise ss tension  : non",
     0},
    {"resume OUI",
     4,
     {"\r"},
     [](Settings& s) { s.resumeScanAtEndOfCom = true; },
     4,
     "Reprise scanning en fin de COM : oui",
     0},
    {"stop NON",
     5,
     {downs(1), "\r"},
     [](Settings& s) { s.stopScanByPtt = false; },
     5,
     "Arret du scanning par alternat : non",
     0},
    {"stop Esc", 5, {"\033"}, [](Settings&) {}, 5, "Arret du scanning par alternat : oui", 0},
    {"threshold 48",
     6,
     {"48"},
     [](Settings& s) { s.mdcScanThreshold = 48; },
     6,
     "Seuil MDC pour scanning        :  48",
     0},
    {"threshold 75",
     6,
     {"75"},
     [](Settings& s) { s.mdcScanThreshold = 75; },
     6,
     "Seuil MDC pour scanning        :  75",
     0},
    {"threshold 47 and 76 refused",
     6,
     {"47", "76", "\r"},
     [](Settings&) {},
     6,
     "Seuil MDC pour scanning        :  60",
     2},
    {"threshold Esc", 6, {"5\033"}, [](Settings&) {}, 6, "Seuil MDC pour scanning        :  60", 0},
    {"channel busy",
     7,
     {"\r"},
     [](Settings& s) { s.scanBySelectiveCall = false; },
     7,
     "Type de scanning  : occupation canal",
     0},
    {"selective call",
     7,
     {downs(1), "\r"},
     [](Settings& s) { s.scanBySelectiveCall = true; },
     7,
     "Type de scanning  :   appel sélectif",
     0,
     false},
    {"type Esc", 7, {"\033"}, [](Settings&) {}, 7, "Type de scanning  :   appel sélectif", 0},
};

TEST_F(DualWatchTest, DualWatchQuestions) {
    const Settings start = settings;
    for (const DualCase& c : kDualCases) {
        SCOPED_TRACE(c.name);
        // Each case starts afresh, so no answer carries over into the next.
        settings = start;
        settings.scanBySelectiveCall = c.bySelectiveCall;
        Settings expected = settings;
        expected.scanning = true;
        c.expect(expected);
        Script script{"\r", downs(c.item - 1), "\r"};
        script.insert(script.end(), c.answer.begin(), c.answer.end());
        // Shot 0 belongs to runItem's own Enter, so script key n, counted from 0, is shot n + 1.
        // For "scan NON" the script holds four keys so far, and shot 5 is the screen as the next
        // key, the Esc, arrives: question answered, window still open. Take this before the Escs
        // are appended.
        const std::size_t atDualEsc = 1 + keyCount(script);
        script.insert(script.end(), {"\033", "\033"});
        // Shots pile up over runs, and atDualEsc counts from the start of this one.
        recorder.shots.clear();
        // The sounds pile up too, so the case is judged by the difference.
        const int tunes = errorTunes();
        runItem(1, script);
        EXPECT_TRUE(settings == expected);
        EXPECT_EQ(dualRow(shot(atDualEsc), c.row), padded(c.shown, 37));
        EXPECT_EQ(errorTunes() - tunes, c.errorTunes);
    }
}

TEST_F(DualWatchTest, QuestionsOpenBesideTheDualWatchItem) {
    struct Case {
        int item;
        int column, row;  // of the question's first cell as its first key arrives
        const char* text;
    };
    // Each question opens two rows below its item: item 5 stands at row 16, its question at row
    // 18. The column depends on the question.
    const Case cases[] = {
        {1, 32, 14, "OUI"},
        {5, 32, 18, "OUI"},
        {6, 12, 19, "Nouveau seuil : "},
        {7, 22, 20, "Occupation canal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        recorder.shots.clear();
        // The three Escs leave the question, the dual-watch list and the choice in turn.
        runItem(1, {"\r", downs(c.item - 1), "\r", "\033", "\033", "\033"});
        const int width = static_cast<int>(utf8ToCp437(c.text).size());
        // For item 5: shot 0 is runItem's Enter, 1 is OUI, 2 to 5 the Downs, 6 the Enter that
        // opens the question, and 7 = 5 + 2 its first key.
        EXPECT_EQ(shotText(shot(static_cast<std::size_t>(c.item + 2)), c.row, c.column,
                           c.column + width - 1),
                  c.text);
    }
    // The table checks only the first line of each question. This run checks the second answer of
    // item 7, one row lower, in shot 7 + 2.
    recorder.shots.clear();
    runItem(1, {"\r", downs(6), "\r", "\033", "\033", "\033"});
    EXPECT_EQ(shotText(shot(9), 21, 22, 35), "Appel sélectif");
}

}  // namespace
}  // namespace kt3::test
