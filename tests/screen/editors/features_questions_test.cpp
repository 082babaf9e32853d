// The questions of the features list, as the technician answers them: where
// each opens beside its item, what OUI, NON, a number or a choice changes,
// and that Esc or an empty answer changes nothing.
#include <string>

#include "screen/editors/features_fixture.h"

namespace kt3::test {
namespace {

// Answers the questions of the features list and checks three things after each: the question's
// place on the screen, the setting it changed and the row redrawn in the features window. A test
// resets `settings`, copies it, then gives `runItem` an item number and the keys to type. The
// recorder takes a shot as each key arrives: shot(0) is the screen before the item opens, and
// shot(1) shows the question waiting for the first scripted key. Shots pile up from one run to the
// next, so a loop that reads them by number must clear them first. Tables hold pointers to
// members, which lets one loop serve many settings.
class FeaturesQuestionsTest : public FeaturesTest {
  protected:
    // The whole configuration, but for one setting, is as it was.
    template <typename T>
    void expectOnlyChanged(const Settings& before, T Settings::*field) const {
        // Only the copy gets the old value back, so `settings` stays as the run left it. The field
        // itself is not judged here: the comparison also passes when nothing changed, which is why
        // callers check the field's value separately.
        Settings rest = settings;
        rest.*field = before.*field;
        EXPECT_TRUE(rest == before);
    }
};

// --- Yes / no -------------------------------------------------------------

struct FlagCase {
    // The same number picks the item in the list and, in this table, equals the row of the
    // features window.
    int item;
    bool Settings::*field;
    int row;                      // of the features window
    int choiceColumn, choiceRow;  // where "OUI" stands
};
// Item k stands on screen row k + 7, and a choice normally opens two rows below it: item 5 is on
// row 12, its "OUI" on row 14. The lower items leave that rule, as noted beside them: item 13 is
// on row 20 and its "OUI" on row 18.
const FlagCase kFlagCases[] = {
    {5, &Settings::ramBackup, 5, 30, 14},
    {7, &Settings::carrierOverride, 7, 30, 16},
    {8, &Settings::comByOc, 8, 30, 17},
    {10, &Settings::endComByLoudspeakerKey, 10, 30, 19},
    {11, &Settings::openDialling, 11, 30, 20},
    {12, &Settings::comAfterRinging, 12, 30, 20},  // one row under the item
    {13, &Settings::rogerBeep, 13, 30, 18},        // two rows above
    {15, &Settings::optionKeyInCom, 15, 30, 20},   // two rows above
};

// Enter alone must turn each flag on: the flag starts off, yet the list opens with "OUI" selected.
// The selection therefore does not follow the current value.
TEST_F(FeaturesQuestionsTest, YesNoQuestionsOpenBesideTheirItem) {
    for (const FlagCase& c : kFlagCases) {
        SCOPED_TRACE(c.item);
        settings = Settings{};
        // Without this, shot(1) would still be the question of the first case in the table.
        recorder.shots.clear();
        const Settings before = settings;
        runItem(c.item, {"\r"});

        const CellGrid& choice = shot(1);
        EXPECT_EQ(shotText(choice, c.choiceRow, c.choiceColumn, c.choiceColumn + 2), "OUI");
        // `shotAttr` takes the column first and then the row, whereas `shotText` takes the row
        // first and then its two columns.
        EXPECT_EQ(shotAttr(choice, c.choiceColumn, c.choiceRow), kChoiceSelected);
        EXPECT_EQ(shotText(choice, c.choiceRow + 1, c.choiceColumn, c.choiceColumn + 2), "NON");
        EXPECT_EQ(statusShown(choice),
                  "[Esc]: annulation   [↑] [↓]: déplacements   [<─┘]: validation");

        EXPECT_TRUE(settings.*c.field);
        expectOnlyChanged(before, c.field);
        // The row is converted to CP437 so that one byte is one cell. In UTF-8 the accent of
        // "Numérotation ouverte" takes two bytes and would push the answer one byte past offset
        // 32.
        EXPECT_EQ(utf8ToCp437(featuresRow(lastShot(), c.row)).substr(32, 3), "oui");
    }
}

// Every flag goes through every answer. "O" is sent without Enter, so the letter alone must choose
// and validate. Esc is tried from both values, since from one only it could be mistaken for a
// fixed answer.
TEST_F(FeaturesQuestionsTest, YesNoAnswers) {
    struct Answer {
        const char* name;
        bool before;
        Script keys;
        bool after;
    };
    // One Down reaches "NON" even though the flag is on beforehand, which holds only if the list
    // opens on "OUI" for both values.
    const Answer answers[] = {
        {"NON", true, {keys::Down, "\r"}, false},
        {"O", false, {"O"}, true},
        {"Esc keeps oui", true, {"\033"}, true},
        {"Esc keeps non", false, {"\033"}, false},
    };
    for (const FlagCase& c : kFlagCases)
        for (const Answer& a : answers) {
            SCOPED_TRACE(testing::Message() << c.item << " " << a.name);
            settings = Settings{};
            settings.*c.field = a.before;
            const Settings before = settings;
            runItem(c.item, a.keys);
            EXPECT_EQ(settings.*c.field, a.after);
            expectOnlyChanged(before, c.field);
            EXPECT_EQ(utf8ToCp437(featuresRow(lastShot(), c.row)).substr(32, 3),
                      a.after ? "oui" : "non");
        }
}

// --- Choices and numbers --------------------------------------------------

TEST_F(FeaturesQuestionsTest, RemoteAndPowerSwitchAreChosenInAList) {
    // Item k of each list stores the value k, so the settings run from 1 to 3 and not from 0.
    struct Case {
        int item;
        std::uint8_t Settings::*field;
        int column, row;  // the list's first item
        const char* items[3];
        const char* shown[3];  // the window row for 1..3
    };
    const Case cases[] = {
        {4,
         &Settings::rearRemote,
         20,
         13,
         {"Absence", "Sur l'éclairage clavier", "Sur le klaxon"},
         {"Télécom. arrière :          absence", "Télécom. arrière :    sur éclairage",
          "Télécom. arrière :       sur klaxon"}},
        {6,
         &Settings::powerSwitchMode,
         20,
         15,
         {"Non validé", "Mise en route automatique", "Sous commande du bouton"},
         {"Marche/arret :           non validé", "Marche/arret :          automatique",
          "Marche/arret :     sous com. bouton"}},
    };
    for (const Case& c : cases)
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(testing::Message() << c.item << " item " << n);
            settings = Settings{};
            // The starting value always differs from the one to be chosen: n = 1, 2, 3 starts from
            // 2, 3, 1. A choice that stored nothing would therefore be noticed.
            settings.*c.field = static_cast<std::uint8_t>(n % 3 + 1);
            const Settings before = settings;
            recorder.shots.clear();
            // The Downs are counted from the top of the list, whatever the current value. For n =
            // 3 the setting starts at 1 and two Downs must give 3; for n = 1 it starts at 2 and
            // Enter alone must give 1.
            runItem(c.item, {downs(n - 1), "\r"});
            for (int i = 0; i < 3; ++i) {
                // Width is counted in cells, not UTF-8 bytes: "Non validé" takes 10 cells but 11
                // bytes.
                const int width = static_cast<int>(utf8ToCp437(c.items[i]).size());
                EXPECT_EQ(shotText(shot(1), c.row + i, c.column, c.column + width - 1), c.items[i]);
            }
            EXPECT_EQ(settings.*c.field, n);
            expectOnlyChanged(before, c.field);
            EXPECT_EQ(featuresRow(lastShot(), c.item), padded(c.shown[n - 1], 36));
        }
    // Esc keeps the value.
    for (const Case& c : cases) {
        // The middle value 2 is neither the first item, which Enter would have given, nor the
        // default.
        settings = Settings{};
        settings.*c.field = 2;
        runItem(c.item, {"\033"});
        EXPECT_EQ(settings.*c.field, 2);
    }
}

// `before` is what must survive an Esc, an empty answer or a refusal. `errorTunes` is the number
// of refusals expected during the run, one tune for each.
struct NumberCase {
    const char* name;
    int item;
    std::uint8_t Settings::*field;
    std::uint8_t before;
    Script keys;
    std::uint8_t after;
    int errorTunes;
};
// Three digits end the entry by themselves.
const NumberCase kNumberCases[] = {
    {"channel 199", 2, &Settings::preferredChannel, 4, {"199"}, 199, 0},
    {"channel 0", 2, &Settings::preferredChannel, 4, {"0\r"}, 0, 0},
    {"channel 200 refused", 2, &Settings::preferredChannel, 4, {"200", "\r"}, 4, 1},
    {"channel Esc", 2, &Settings::preferredChannel, 4, {"12\033"}, 4, 0},
    {"channel empty", 2, &Settings::preferredChannel, 4, {"\r"}, 4, 0},
    {"anti-chatter 0", 3, &Settings::antiTalkDelay, 9, {"0\r"}, 0, 0},
    {"anti-chatter 7", 3, &Settings::antiTalkDelay, 0, {"7\r"}, 7, 0},
    {"anti-chatter 255", 3, &Settings::antiTalkDelay, 0, {"255"}, 255, 0},
    {"anti-chatter 256 refused", 3, &Settings::antiTalkDelay, 9, {"256", "\033"}, 9, 1},
    {"anti-chatter empty", 3, &Settings::antiTalkDelay, 9, {"\r"}, 9, 0},
    {"carrier loss 255", 9, &Settings::ocLossDelay, 3, {"255"}, 255, 0},
    {"carrier loss 0", 9, &Settings::ocLossDelay, 3, {"0\r"}, 0, 0},
    {"carrier loss 256 refused, then 12", 9, &Settings::ocLossDelay, 3, {"256", "12\r"}, 12, 1},
    {"carrier loss 999 refused twice, then empty",
     9,
     &Settings::ocLossDelay,
     3,
     {"999", "300", "\r"},
     3,
     2},
    {"carrier loss empty", 9, &Settings::ocLossDelay, 3, {"\r"}, 3, 0},
    {"carrier loss Esc", 9, &Settings::ocLossDelay, 3, {"25\033"}, 3, 0},
};

// The channel stops at 199 and the two delays at 255, zero being accepted by all three. 256 has to
// be refused before it is stored, because in a `std::uint8_t` it would become 0. A refusal leaves
// the question open: after "256" the keys "12" and Enter still give 12, with one tune.
TEST_F(FeaturesQuestionsTest, NumbersInTheirBounds) {
    for (const NumberCase& c : kNumberCases) {
        SCOPED_TRACE(c.name);
        settings = Settings{};
        settings.*c.field = c.before;
        const Settings before = settings;
        // The count is taken before the run and subtracted afterwards, so tunes from earlier cases
        // do not matter.
        const int tunes = errorTunes();
        runItem(c.item, c.keys);
        EXPECT_EQ(settings.*c.field, c.after);
        expectOnlyChanged(before, c.field);
        EXPECT_EQ(errorTunes() - tunes, c.errorTunes);
    }
}

// Both runs share the same settings, so the row changes its wording in each direction. Padding to
// the full 36 cells also proves that the longer "Durée" text is wiped when "Absence" replaces it.
TEST_F(FeaturesQuestionsTest, AntiChatterTimerReadsAbsentAtZero) {
    settings.antiTalkDelay = 7;
    runItem(3, {"0\r"});
    EXPECT_EQ(featuresRow(lastShot(), 3), padded("Absence tempo anti bavard.", 36));
    runItem(3, {"7\r"});
    EXPECT_EQ(featuresRow(lastShot(), 3), padded("Durée tempo anti bavard (s)   :   7", 36));
}

TEST_F(FeaturesQuestionsTest, NumberBoxesStandBelowTheirItem) {
    struct Case {
        int item;
        int left, right, row;  // the box's interior
        const char* text;      // as the first key arrives
        const char* status;
    };
    // The right edges come to columns 41, 47 and 49, which makes interiors of 32, 43 and 45 cells.
    // Each box has its text two rows below its item: item 9 is on row 16, the text on row 18.
    const Case cases[] = {
        {2, 10, 10 + 23 + 8, 11, "nouveau numéro de canal : ",
         "[Esc] : menu précédent  [E]ntrez un nombre entre [0] et [199]"},
        {3, 5, 5 + 27 + 15, 12, "Nouvelle durée de la tempo. :      s",
         "[Esc] : menu précédent  [E]ntrez un nombre entre [0] et [255]"},
        {9, 5, 49, 18, "Nouvelle durée de la tempo. :      * 0,1 s",
         "[Esc] : menu précédent  [E]ntrez un nombre entre [0] et [255]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        recorder.shots.clear();
        runItem(c.item, {"\033"});
        const CellGrid& box = shot(1);
        EXPECT_EQ(shotText(box, c.row, c.left, c.right), padded(c.text, c.right - c.left + 1));
        // The frame lies one cell outside the interior, hence the -1 and +1 on rows and columns.
        EXPECT_EQ(shotText(box, c.row - 1, c.left - 1, c.left - 1), "┌");
        EXPECT_EQ(shotText(box, c.row - 1, c.right + 1, c.right + 1), "┐");
        EXPECT_EQ(shotText(box, c.row + 1, c.right + 1, c.right + 1), "┘");
        EXPECT_EQ(shotAttr(box, c.left, c.row), kWindowColours);
        EXPECT_EQ(statusShown(box), c.status);
        EXPECT_EQ(ui.cursorShape, kCursorHidden);  // again, once the box has closed
    }
}

TEST_F(FeaturesQuestionsTest, RefusedCarrierLossIsClearedAndAskedAgain) {
    settings.ocLossDelay = 3;
    // Four digits are typed but only the last one counts: "256" is complete at its third digit and
    // refused, then "7" begins a new entry. shot(1) and shot(2) belong to the "2" and the "5", so
    // the "6" arrives at shot(3) and the "7" at shot(4).
    runItem(9, {"25", "6", "7\r"});
    // Each shot is the screen as a key arrives: "25" before the "6" that
    // fills the field, then an empty field once 256 is refused.
    EXPECT_EQ(shotText(shot(3), 18, 5, 49),
              padded("Nouvelle durée de la tempo. : 25   * 0,1 s", 45));
    EXPECT_EQ(shotText(shot(4), 18, 5, 49),
              padded("Nouvelle durée de la tempo. :      * 0,1 s", 45));
    // Anything left of the refused digits would have given another number than 7.
    EXPECT_EQ(settings.ocLossDelay, 7);
    EXPECT_EQ(featuresRow(lastShot(), 9), padded("Tempo de perte OC (x0,1 s)    :   7", 36));
}

}  // namespace
}  // namespace kt3::test
