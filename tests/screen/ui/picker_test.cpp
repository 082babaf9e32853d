// The file and directory pickers: layout, pages and scroll marks, keys,
// walking through folders, and the two choice operations.
#include <cstdio>
#include <filesystem>

#include "picker_fixture.h"
#include "platform/directory.h"
#include "ui/directory_picker.h"
#include "ui/file_picker.h"
#include "ui/screen.h"

namespace kt3::test {
namespace {

// Puts the foreground in the low four bits and the background in bits 4 to 6. The mask folds a
// background above 7 instead of letting it reach the blink bit: colour(15, 0) is 0x70 and
// colour(5, 14) is 0x5E.
std::uint8_t colour(int background, int foreground) {
    return static_cast<std::uint8_t>((background & 7) << 4 | foreground);
}
const std::uint8_t kNormal = colour(15, 0);    // list pair 1
const std::uint8_t kSelected = colour(5, 14);  // list pair 2

// The picker at (10, 5): interior 10..66 x 5..15, frame one cell around.
constexpr int kLeft = 10, kTop = 5, kFrameRight = 67, kFrameTop = 4, kFrameBottom = 16;

// Entry k (1-based) of a page: its cell's first column and its row.
int cellColumn(int k) {
    // Four cells of 14 columns make a row: entry 6 has (6 - 1) % 4 = 1 and starts at column 24.
    // The cells cover 56 of the 57 interior columns, which leaves column 66 outside them.
    return kLeft + 14 * ((k - 1) % 4);
}
int cellRow(int k) {
    // Entry 44 has (44 - 1) / 4 = 10 and lies on row 15, the last interior row, so k must stay
    // within 1..44.
    return kTop + (k - 1) / 4;
}

// F01.KT3, F02.KT3, ...: with the parent entry, count entries in all.
void entries(const ScratchFolder& dir, int count) {
    // Stops before count because the picker adds the parent itself: count 45 writes F01 to F44.
    // Two digits keep the order of the names the same as that of the numbers, which holds up to
    // F99.
    for (int i = 1; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%02d.KT3", i);
        dir.file(name);
    }
}

class PickerTest : public RecordingUiTest {
  protected:
    ScratchFolder dir;

    std::string pickFile(const std::string& pattern = "*.kt3") {
        FilePicker picker(ui);
        // Not a value the tests expect back, so a run that leaves result alone can be told from
        // one that empties it.
        std::string result = "unchanged";
        picker.run(kLeft, kTop, pattern, dir.path(), result);
        return result;
    }
    std::string pickDirectory(const std::string& from) {
        DirectoryPicker picker(ui);
        std::string result = "unchanged";
        picker.run(kLeft, kTop, from, result);
        return result;
    }
    // The cell of entry k of the page, as shown.
    static std::string cell(const CellGrid& s, int k) {
        return shotText(s, cellRow(k), cellColumn(k), cellColumn(k) + 13);
    }
    static bool isSelected(const CellGrid& s, int k) {
        return shotAttr(s, cellColumn(k), cellRow(k)) == kSelected &&
               shotAttr(s, cellColumn(k) + 13, cellRow(k)) == kSelected;
    }
};

// Shot i is taken as key i is read, before that key acts, so it shows what keys 0 to i - 1 did:
// shot 43 follows the 43 Rights, shot 44 the Down and shot 45 the last Right.
TEST_F(PickerTest, FortyFiveEntriesMakeTwoPagesWithScrollMarks) {
    entries(dir, 45);
    for (int i = 0; i < 43; ++i) term.press(keys::Right);
    term.press({keys::Down, keys::Right, keys::Esc});
    EXPECT_EQ(pickFile(), "");

    const CellGrid& first = shot(0);
    EXPECT_EQ(shotText(first, kTop, kLeft, 66),
              " F01.KT3       F02.KT3       F03.KT3       F04.KT3       ");
    EXPECT_TRUE(isSelected(first, 1));
    EXPECT_EQ(shotAttr(first, kLeft + 14, kTop), kNormal);
    EXPECT_EQ(shotAttr(first, 66, kTop), kNormal);  // the 57th column
    EXPECT_EQ(cell(first, 44), " F44.KT3      ");
    // The mark replaces the frame's corner and wears the selected colours; a corner with no page
    // beyond it keeps its line character and the normal colours.
    EXPECT_EQ(shotText(first, kFrameBottom, kFrameRight, kFrameRight), "↓");
    EXPECT_EQ(shotAttr(first, kFrameRight, kFrameBottom), kSelected);
    EXPECT_EQ(shotText(first, kFrameTop, kFrameRight, kFrameRight), "╗");
    EXPECT_EQ(shotAttr(first, kFrameRight, kFrameTop), kNormal);

    // Down from entry 44 is refused (there is no entry 48), Right goes on.
    EXPECT_TRUE(isSelected(shot(43), 44));
    EXPECT_TRUE(isSelected(shot(44), 44)) << shotScreen(shot(44));
    const CellGrid& second = shot(45);
    EXPECT_EQ(cell(second, 1), "  ../         ");  // the parent, its mark a blank
    EXPECT_TRUE(isSelected(second, 1));
    EXPECT_EQ(shotAttr(second, kLeft + 14, kTop), kNormal);  // the rest of the row cleared
    for (int row = kTop + 1; row <= kTop + 10; ++row)
        EXPECT_EQ(shotText(second, row, kLeft, 66), std::string(57, ' ')) << row;
    EXPECT_EQ(shotText(second, kFrameTop, kFrameRight, kFrameRight), "↑");
    EXPECT_EQ(shotAttr(second, kFrameRight, kFrameTop), kSelected);
    EXPECT_EQ(shotText(second, kFrameBottom, kFrameRight, kFrameRight), "╝");
    EXPECT_EQ(shotAttr(second, kFrameRight, kFrameBottom), kNormal);
}

// 88 is exactly two pages of 44: the parent fills the last cell and no third page may be
// announced, so the bottom corner stays plain.
TEST_F(PickerTest, EightyEightEntriesOnTheSecondPageAndHomeAndEnd) {
    entries(dir, 88);
    for (int i = 0; i < 49; ++i) term.press(keys::Right);
    term.press({keys::Home, keys::End, keys::Esc});
    pickFile();

    const CellGrid& at50 = shot(49);
    EXPECT_TRUE(isSelected(at50, 6));  // entry 50 is the 6th of page 2
    EXPECT_EQ(cell(at50, 1), " F45.KT3      ");
    EXPECT_EQ(cell(at50, 44), "  ../         ");
    EXPECT_EQ(shotText(at50, kFrameTop, kFrameRight, kFrameRight), "↑");
    EXPECT_EQ(shotText(at50, kFrameBottom, kFrameRight, kFrameRight), "╝");

    const CellGrid& home = shot(50);
    EXPECT_TRUE(isSelected(home, 1));
    EXPECT_EQ(cell(home, 1), " F01.KT3      ");
    EXPECT_EQ(shotText(home, kFrameBottom, kFrameRight, kFrameRight), "↓");

    const CellGrid& end = shot(51);
    EXPECT_TRUE(isSelected(end, 44));
    EXPECT_EQ(cell(end, 1), " F45.KT3      ");
}

TEST_F(PickerTest, MovesFollowTheRulesOfEachKey) {
    struct Case {
        const char* what;
        int count;
        int rightsFirst;
        std::vector<int> keys;
        const char* chosen;
    };
    // PgUp takes off 44 when a page lies before, so 50 gives 6 and 45 gives 1; on the first page
    // it climbs in rows of 4, so 44 gives 4. PgDn from 1 of 88 gives 45, and a second one walks
    // ten rows down to 85.
    const std::vector<Case> cases = {
        {"PgDn from 3 of 10 goes to 7", 10, 2, {keys::PgDn}, "F07.KT3"},
        {"PgDn from 6 of 10 stays: no full row follows", 10, 5, {keys::PgDn}, "F06.KT3"},
        {"PgUp from 44 walks back to 4", 45, 43, {keys::PgUp}, "F04.KT3"},
        {"PgUp from 50 goes to 6", 88, 49, {keys::PgUp}, "F06.KT3"},
        {"PgUp from the last of 45 goes back a page", 45, 44, {keys::PgUp}, "F01.KT3"},
        {"PgDn from 1 of 88 goes a page on", 88, 0, {keys::PgDn}, "F45.KT3"},
        {"a second PgDn walks while a row follows", 88, 0, {keys::PgDn, keys::PgDn}, "F85.KT3"},
        {"Down stops where no entry is", 10, 0, {keys::Down, keys::Down, keys::Down}, "F09.KT3"},
        {"Left and Up stop at the first", 10, 0, {keys::Left, keys::Up}, "F01.KT3"},
        {"Home after End", 10, 0, {keys::End, keys::Home}, "F01.KT3"},
        {"End on the parent", 10, 0, {keys::End}, "../"},
        {"typed letters and F10 do nothing", 10, 0, {'M', 'P', 'D', 'G', keys::F10}, "F01.KT3"},
    };
    for (const Case& c : cases) {
        // One folder for each case: in a shared one, the files of a case with 88 entries would
        // still be there for a later case with 10.
        ScratchFolder folder;
        entries(folder, c.count);
        for (int i = 0; i < c.rightsFirst; ++i) term.press(keys::Right);
        for (const int k : c.keys) term.press(k);
        term.press(keys::Enter);
        FilePicker picker(ui);
        std::string result;
        picker.run(kLeft, kTop, "*.KT3", folder.path(), result);
        EXPECT_EQ(result, c.chosen) << c.what;
        // Keys left over would be read by the next case and spoil its result.
        EXPECT_TRUE(term.scriptDone()) << c.what;
    }
}

TEST_F(PickerTest, OpensWithItsTitleStatusLineAndGivesTheScreenBack) {
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) putCell(ui, x, y, static_cast<std::uint8_t>('a' + x % 26), 7);
    const CellGrid before = ui.cells;
    dir.file("A.KT3");
    // Does not match the pattern, so cell 2 must hold the parent. A.KT3 is listed under *.kt3, so
    // letter case does not count.
    dir.file("notes.txt");
    term.press(keys::Esc);
    pickFile();

    const CellGrid& s = shot(0);
    const std::string title = " " + dir.path() + "/*.kt3 ";
    // Centres the title on the frame's 59 columns, 9 to 67. With 21 characters it starts at (57 -
    // 21 + 2) / 2 + 9 = 28 and ends at 48, 19 columns from either end; with an even length the
    // spare column falls on the right.
    const int titleColumn = (57 - static_cast<int>(title.size()) + 2) / 2 + kLeft - 1;
    EXPECT_EQ(shotText(s, kFrameTop, titleColumn, titleColumn + static_cast<int>(title.size()) - 1),
              title);
    EXPECT_EQ(shotAttr(s, titleColumn + 1, kFrameTop), colour(15, 5));
    EXPECT_EQ(shotAttr(s, 9, kFrameTop), kNormal);
    EXPECT_EQ(shotText(s, kFrameTop, 9, 9), "╔");
    EXPECT_EQ(shotText(s, kFrameBottom, kFrameRight, kFrameRight), "╝");  // one page
    EXPECT_EQ(cell(s, 1), " A.KT3        ");
    EXPECT_EQ(cell(s, 2), "  ../         ");

    const std::string status =
        "Esc: annulation   ↑ ↓ ← → PgUp PgDn Home: déplacements   <─┘: validation";
    // find counts UTF-8 bytes: offset 4 is column 5 when the four cells before it take one byte
    // each. Past an arrow, which takes three, offsets and columns part.
    EXPECT_EQ(shotText(s, 25).find(status), 4u);
    EXPECT_EQ(shotAttr(s, 5, 25), colour(1, 11));   // "Esc"
    EXPECT_EQ(shotAttr(s, 8, 25), colour(1, 14));   // ":"
    EXPECT_EQ(shotAttr(s, 23, 25), colour(1, 11));  // "↑"

    EXPECT_TRUE(ui.cells == before);
}

// A picker whose frame lies on the bottom row: its status line used to be
// closed first, and the window then put back the status text it had saved
// under its frame.
TEST_F(PickerTest, AFrameOnTheStatusRowLeavesNoStatusTextBehind) {
    for (int x = 1; x <= 80; ++x) putCell(ui, x, 25, static_cast<std::uint8_t>('a' + x % 26), 7);
    const CellGrid before = ui.cells;
    dir.file("A.KT3");
    term.press(keys::Esc);
    FilePicker picker(ui);
    std::string result;
    // The interior then ends on row 24, whatever its height, and the bottom of the frame falls on
    // row 25.
    picker.run(kLeft, 25 - kListInteriorHeight, "*.kt3", dir.path(), result);
    EXPECT_TRUE(ui.cells == before);
}

TEST_F(PickerTest, LongPathsAreCutOnTheLeftOfTheTitle) {
    std::string deep = dir.path();
    // create_directory makes a single level, so the path is created part by part. These parts and
    // their slashes are 57 characters by themselves, too many for the title however short the
    // temporary folder's path is.
    for (const char* part : {"un-dossier-de-configurations", "atelier-de-maintenance", "2024"}) {
        deep += std::string("/") + part;
        std::filesystem::create_directory(deep);
    }
    term.press(keys::Esc);
    DirectoryPicker picker(ui);
    std::string result;
    picker.run(kLeft, kTop, deep, result);
    const std::string top = shotText(shot(0), kFrameTop, 9, kFrameRight);
    // The 59 columns hold two corners, two blanks, three dots and the last 52 characters of the
    // path with its closing slash.
    EXPECT_EQ(top, "╔ ..." + (deep + "/").substr(deep.size() + 1 - 52) + " ╗");
}

TEST_F(PickerTest, DirectoryPickerMarksAValidatedChoice) {
    dir.folder("DATA");
    dir.folder("ARCHIVE");
    dir.file("A.KT3");
    term.press({'D', keys::Right, keys::F10});
    // The leading 0xFF tells F10 from Enter, which returns the bare entry. The literal is in two
    // pieces because a hexadecimal escape takes in all the hex digits that follow and would
    // swallow the D and A of DATA.
    EXPECT_EQ(pickDirectory(dir.path()),
              "\xFF"
              "DATA/");
    const CellGrid& s = shot(0);
    EXPECT_EQ(cell(s, 1), " ARCHIVE/     ");
    EXPECT_EQ(cell(s, 2), " DATA/        ");
    EXPECT_EQ(cell(s, 3), "  ../         ");
    EXPECT_NE(shotText(s, 25).find("F10: validation Esc: sélection titre"), std::string::npos);
    EXPECT_TRUE(isSelected(shot(1), 1));  // "D" moved nothing

    term.press({keys::End, keys::F10});
    EXPECT_EQ(pickDirectory(dir.path()), "\xFF../");
    term.press({keys::End, keys::Enter});
    EXPECT_EQ(pickDirectory(dir.path()), "../");
    term.press(keys::Esc);
    EXPECT_EQ(pickDirectory(dir.path()), "");
}

TEST_F(PickerTest, DirectoryPickerWithNothingToShowReturnsAtOnce) {
    dir.file("plain");
    EXPECT_EQ(pickDirectory(dir / "plain"), "");
    // No shot means that no key was read, so the picker returned without waiting for the user.
    EXPECT_TRUE(recorder.shots.empty());
}

TEST_F(PickerTest, ChooseFileWalksIntoAFolderAndBack) {
    dir.file("A.KT3");
    dir.folder("SUB");
    dir.file("SUB/IN.KT3");
    // Root: A.KT3, SUB/, parent. SUB: IN.KT3, parent.
    term.press({keys::Right, keys::Enter});  // into SUB
    term.press({keys::Right, keys::Enter});  // back up
    term.press({keys::Right, keys::Enter});  // into SUB again
    term.press(keys::Enter);                 // IN.KT3
    // Goes in as the starting folder, here with a closing slash, and comes back as the folder of
    // the chosen file, without one.
    std::string directory = dir.path() + "/";
    EXPECT_EQ(chooseFile(ui, "*.kt3", directory), "IN.KT3");
    EXPECT_EQ(directory, dir / "SUB");
    // Each list before the last takes two keys, so shot 2 is the first screen inside SUB and shot
    // 4 the first one back in the starting folder.
    EXPECT_NE(shotText(shot(2), kFrameTop).find(dir.path() + "/SUB/*.kt3"), std::string::npos);
    EXPECT_NE(shotText(shot(4), kFrameTop).find(" " + dir.path() + "/*.kt3 "), std::string::npos);

    term.press({keys::Right, keys::Enter, keys::Esc});
    directory = dir.path();
    EXPECT_EQ(chooseFile(ui, "*.kt3", directory), "");
    EXPECT_EQ(directory, dir / "SUB");  // the folder last shown

    // A folder that cannot be read gives an empty list, where Enter ends.
    dir.file("plain");
    directory = dir / "plain/x/";
    term.press(keys::Enter);
    EXPECT_EQ(chooseFile(ui, "*.kt3", directory), "");
    EXPECT_EQ(directory, dir / "plain/x");
}

TEST_F(PickerTest, ChooseDirectoryEndsOnEscF10OrAFolderItCannotRead) {
    dir.folder("DATA");
    dir.folder("DATA/OLD");
    dir.file("plain");
    struct Case {
        const char* what;
        std::string start;
        std::vector<int> keys;
        std::string chosen;
    };
    // The results carry neither the 0xFF mark nor a closing slash. In the fourth case two Enters
    // lead through DATA into DATA/OLD, End moves to its parent entry, and F10 there gives DATA.
    const std::vector<Case> cases = {
        {"Esc at once: the start, made absolute", dir / "DATA/../", {keys::Esc}, dir.path()},
        {"F10 on an entry", dir.path(), {keys::F10}, dir / "DATA"},
        {"Enter, then Esc on the title", dir.path(), {keys::Enter, keys::Esc}, dir / "DATA"},
        {"Enter twice, F10 on the parent",
         dir.path(),
         {keys::Enter, keys::Enter, keys::End, keys::F10},
         dir / "DATA"},
        {"up from the start", dir / "DATA", {keys::End, keys::Enter, keys::Esc}, dir.path()},
        {"a folder that cannot be read is taken as it is", dir / "plain/x", {}, dir / "plain/x"},
    };
    for (const Case& c : cases) {
        for (const int k : c.keys) term.press(k);
        EXPECT_EQ(chooseDirectory(ui, c.start), c.chosen) << c.what;
        // The last case scripts no key, so it has to finish without taking one.
        EXPECT_TRUE(term.scriptDone()) << c.what;
    }
}

}  // namespace
}  // namespace kt3::test
