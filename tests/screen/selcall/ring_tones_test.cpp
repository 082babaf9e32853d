// The rings as the technician meets them under "Sonneries": the window's
// exact lines, the level of each event chosen beside its item, and the two
// ring durations asked from "Durées sonneries", with the lists left open.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "screen/selcall/selcall_fixture.h"
#include "selcall/ring_tones.h"

namespace kt3::test {
namespace {

// The window and the list where the settings menus open them: item k of
// the rings list stands at column 10, row 9 + k; the duration list then
// opens at column 13, row 12, and a duration's box on row 14 or 15.
constexpr Rect kRingsWindow{45, 4, 79, 13};
constexpr int kListColumn = 10, kListRow = 10;
constexpr int kDurationColumn = 13, kDurationRow = 12;

constexpr std::uint8_t kWindowColours = 0x70;  // black on white

// Where each kind's line stands in the window, and the item that sets it.
struct RingLine {
    std::size_t kind;
    int row;   // of the window's interior
    int item;  // of the rings list
    const char* label;
};
constexpr std::array<RingLine, kRingCount> kRingLines{{
    {kRingIndividualCall, 3, 2, "Sonnerie d'appel individuel:"},
    {kRingGroupCall, 4, 3, "Sonnerie d'appel de groupe :"},
    {kRingGeneralCall, 5, 4, "Sonnerie d'appel général   :"},
    {kRingStatusReceived, 6, 5, "Réception d'un état        :"},
    {kRingKeyPress, 7, 6, "Sonnerie d'appui touche    :"},
    {kRingError, 8, 7, "Sonnerie d'erreur          :"},
    {kRingRouting, 9, 8, "Sonnerie d'acheminement    :"},
    {kRingWarning, 10, 9, "Sonnerie d'avertissement   :"},
}};

// A duration line as the window shows it: seconds in three columns.
std::string durationLine(const std::string& caption, int seconds) {
    std::string number = std::to_string(seconds);
    number.insert(0, 3 - number.size(), ' ');
    return padded(caption + number + " s", 35);
}

class RingTonesTest : public SelcallTest {
  protected:
    void SetUp() override {
        fillUnder(plainUnder);
        settings.individualRingDuration = 15;
        settings.groupRingDuration = 10;
    }

    static std::string row(const CellGrid& screen, int r) {
        return windowRow(screen, kRingsWindow, r);
    }

    // The rings list with its window, as the settings menus open them:
    // Enter on item `first`, the keys, and a last Esc that leaves the list,
    // which must still be open by then.
    void runRingList(int first, std::string_view keys) {
        term.press(keys::Enter);
        script(term, keys);
        term.press(keys::Esc);
        runList(kRingsWindow, showRingTones, kRingEntries, kListColumn, kListRow, first,
                ringToneHandler);
    }

    // Only the rings window differs from the screen before the list.
    void expectOnlyTheWindowChanged() const {
        SelcallTest::expectOnlyTheWindowChanged(kRingsWindow);
    }
};

// --- The window -----------------------------------------------------------

TEST_F(RingTonesTest, WindowShowsDurationsThenEveryRingInItsLine) {
    FramedWindow info(ui, kRingsWindow, WindowStyle::information);
    settings.ringOn.fill(true);
    settings.ringLoud.fill(true);
    settings.ringLoud[kRingKeyPress] = false;
    settings.ringOn[kRingRouting] = false;
    showRingTones(info, settings);
    const char* expected[] = {
        "Durée sonnerie d'appel     : 15 s",  "Durée sonnerie de groupe   : 10 s",
        "Sonnerie d'appel individuel:forte ", "Sonnerie d'appel de groupe :forte ",
        "Sonnerie d'appel général   :forte ", "Réception d'un état        :forte ",
        "Sonnerie d'appui touche    :faible", "Sonnerie d'erreur          :forte ",
        "Sonnerie d'acheminement    :off   ", "Sonnerie d'avertissement   :forte ",
    };
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(row(ui.cells, r), padded(expected[r - 1], 35)) << r;
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(shotAttr(ui.cells, kRingsWindow.right, kRingsWindow.top + r - 1), kWindowColours);
    // The last line ends without a line end: the cursor stays after it and
    // nothing scrolled.
    EXPECT_EQ(ui.cursor, (CursorPosition{kRingsWindow.left + 34, kRingsWindow.bottom}));
}

TEST_F(RingTonesTest, EachKindHasItsOwnLine) {
    FramedWindow info(ui, kRingsWindow, WindowStyle::information);
    for (const RingLine& line : kRingLines) {
        SCOPED_TRACE(line.label);
        settings.ringOn.fill(true);
        settings.ringLoud.fill(true);
        settings.ringOn[line.kind] = false;
        showRingTones(info, settings);
        for (const RingLine& other : kRingLines)
            EXPECT_EQ(
                row(ui.cells, other.row),
                padded(std::string(other.label) + (other.kind == line.kind ? "off   " : "forte "),
                       35));
        settings.ringOn[line.kind] = true;
        settings.ringLoud[line.kind] = false;
        showRingTones(info, settings);
        EXPECT_EQ(row(ui.cells, line.row), padded(std::string(line.label) + "faible", 35));
    }
}

TEST_F(RingTonesTest, DurationsAreRightAlignedInThreeColumns) {
    const std::pair<std::uint8_t, const char*> cases[] = {
        {1, "  1"}, {9, "  9"}, {10, " 10"}, {99, " 99"}, {100, "100"}, {255, "255"}, {0, "  0"},
    };
    FramedWindow info(ui, kRingsWindow, WindowStyle::information);
    for (const auto& [seconds, shown] : cases) {
        settings.individualRingDuration = seconds;
        settings.groupRingDuration = seconds;
        showRingTones(info, settings);
        EXPECT_EQ(row(ui.cells, 1),
                  padded(std::string("Durée sonnerie d'appel     :") + shown + " s", 35));
        EXPECT_EQ(row(ui.cells, 2),
                  padded(std::string("Durée sonnerie de groupe   :") + shown + " s", 35));
    }
}

// --- The levels -------------------------------------------------------------

// Keys in the ring-level list, from "Sonnerie forte".
struct LevelCase {
    const char* name;
    const char* keys;
    bool loudBefore, onBefore;
    bool loudAfter, onAfter;
    const char* shown;
};
// clang-format off
const LevelCase kLevelCases[] = {
    {"forte on a silent soft ring",      "\r",     false, false, true,  true,  "forte "},
    {"faible on a loud ring",            "~\r",    true,  true,  false, true,  "faible"},
    {"faible on a silent loud ring",     "~\r",    true,  false, false, true,  "faible"},
    {"Suppression keeps loud",           "~~\r",   true,  true,  true,  false, "off   "},
    {"Suppression keeps soft",           "~~\r",   false, true,  false, false, "off   "},
    {"Esc keeps a silent loud ring",     "\033",   true,  false, true,  false, "off   "},
    {"Esc keeps a soft ring",            "\033",   false, true,  false, true,  "faible"},
};
// clang-format on

TEST_F(RingTonesTest, EachItemSetsTheLevelOfItsOwnRing) {
    for (const RingLine& line : kRingLines) {
        for (const LevelCase& c : kLevelCases) {
            SCOPED_TRACE(testing::Message() << line.label << " / " << c.name);
            // Every other ring the other way round, so that a change to
            // the wrong one shows.
            settings.ringLoud.fill(!c.loudBefore);
            settings.ringOn.fill(!c.onBefore);
            settings.ringLoud[line.kind] = c.loudBefore;
            settings.ringOn[line.kind] = c.onBefore;
            Settings expected = settings;
            expected.ringLoud[line.kind] = c.loudAfter;
            expected.ringOn[line.kind] = c.onAfter;

            runRingList(line.item, c.keys);

            EXPECT_TRUE(settings == expected);
            EXPECT_EQ(row(afterList, line.row), padded(std::string(line.label) + c.shown, 35));
            expectOnlyTheWindowChanged();
        }
    }
}

TEST_F(RingTonesTest, LevelListOpensOnTheItemAndTheListStaysOpen) {
    settings.ringLoud.fill(true);
    settings.ringOn.fill(true);
    // "Appel individuel": Suppression, then Sonnerie faible on the same item.
    runRingList(2, "~~\r\r~\r");

    const CellGrid& levels = shot(1);
    const int itemRow = kListRow + 1;
    EXPECT_EQ(shotText(levels, itemRow, kListColumn, kListColumn + 14), "Sonnerie forte ");
    EXPECT_EQ(shotText(levels, itemRow + 1, kListColumn, kListColumn + 14), "Sonnerie faible");
    EXPECT_EQ(shotText(levels, itemRow + 2, kListColumn, kListColumn + 14), "Suppression    ");
    EXPECT_EQ(shotText(levels, itemRow - 1, kListColumn - 1, kListColumn - 1), "┌");

    // Back in the rings list after the first choice: the window shows it.
    const CellGrid& between = shot(4);
    EXPECT_EQ(row(between, 3), padded("Sonnerie d'appel individuel:off   ", 35));
    EXPECT_EQ(shotText(between, itemRow, kListColumn, kListColumn + 15), "Appel individuel");
    EXPECT_EQ(row(afterList, 3), padded("Sonnerie d'appel individuel:faible", 35));
    EXPECT_FALSE(settings.ringLoud[kRingIndividualCall]);
    EXPECT_TRUE(settings.ringOn[kRingIndividualCall]);
    expectOnlyTheWindowChanged();
}

// --- The durations ------------------------------------------------------------

struct DurationCase {
    const char* name;
    const char* keys;  // in the duration list, from "Appel individuel"
    std::uint8_t individual, group;
    int errorTunes;
};
// clang-format off
const DurationCase kDurationCases[] = {
    {"1 accepted",                     "\r1\r",       1,   10, 0},
    {"255 taken at its third digit",   "\r255",       255, 10, 0},
    {"group call, the second item",    "~\r30\r",     15,  30, 0},
    {"0 refused, then Esc",            "~\r0\r\033",  15,  10, 1},
    {"256 refused, then Esc",          "~\r256\033",  15,  10, 1},
    {"0 refused, then 42",             "\r0\r42\r",   42,  10, 1},
    {"Esc keeps the duration",         "\r7\033",     15,  10, 0},
    {"Enter alone keeps the duration", "~\r\r",       15,  10, 0},
    {"both in one visit",              "\r20\r~\r25\r", 20, 25, 0},
};
// clang-format on

TEST_F(RingTonesTest, DurationsAreAskedInTheDurationList) {
    for (const DurationCase& c : kDurationCases) {
        SCOPED_TRACE(c.name);
        settings.individualRingDuration = 15;
        settings.groupRingDuration = 10;
        Settings expected = settings;
        expected.individualRingDuration = c.individual;
        expected.groupRingDuration = c.group;
        const int tunesBefore = errorTunes();
        // The last Esc before the rings list's own leaves the duration list.
        runRingList(1, std::string(c.keys) + "\033");

        EXPECT_TRUE(settings == expected);
        EXPECT_EQ(errorTunes() - tunesBefore, c.errorTunes);
        EXPECT_EQ(row(afterList, 1), durationLine("Durée sonnerie d'appel     :", c.individual));
        EXPECT_EQ(row(afterList, 2), durationLine("Durée sonnerie de groupe   :", c.group));
        expectOnlyTheWindowChanged();
    }
}

TEST_F(RingTonesTest, DurationBoxStandsUnderTheDurationItem) {
    runRingList(1, "~\r9\r\033");

    const CellGrid& list = shot(1);
    EXPECT_EQ(shotText(list, kDurationRow, kDurationColumn, kDurationColumn + 15),
              "Appel individuel");
    EXPECT_EQ(shotText(list, kDurationRow + 1, kDurationColumn, kDurationColumn + 14),
              "Appel collectif");

    // "Appel collectif" at row 13: its box two rows below, from its column.
    const CellGrid& box = shot(3);
    const int boxRow = kDurationRow + 3;
    EXPECT_EQ(shotText(box, boxRow, kDurationColumn, kDurationColumn + 29),
              padded("Nouvelle durée :      s", 30));
    EXPECT_EQ(shotText(box, boxRow, kDurationColumn - 1, kDurationColumn - 1), "│");
    EXPECT_EQ(shotText(box, boxRow, kDurationColumn + 30, kDurationColumn + 30), "│");
    EXPECT_EQ(shotText(box, 25), centred("Esc : menu précédent  Entrez un nombre entre 1 et 255"));
    EXPECT_EQ(shotText(shot(4), boxRow, kDurationColumn, kDurationColumn + 29),
              padded("Nouvelle durée : 9    s", 30));

    // Back in the duration list, the window already shows the new duration.
    EXPECT_EQ(row(shot(5), 2), padded("Durée sonnerie de groupe   :  9 s", 35));
    EXPECT_EQ(shotText(shot(5), kDurationRow + 1, kDurationColumn, kDurationColumn + 14),
              "Appel collectif");
}

}  // namespace
}  // namespace kt3::test
