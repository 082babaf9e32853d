// The two codes as the technician meets them under "Divers": the window's
// two lines, and a new code typed in the box under "Code d'accès" or
// "Code à la MST", with what each way out of the entry keeps.
#include <string>
#include <string_view>

#include "screen/selcall/selcall_fixture.h"
#include "selcall/codes.h"

namespace kt3::test {
namespace {

// The window and the list where the settings menus open them: "Code
// d'accès" at column 10, row 5, "Code à la MST" below it. A code's box then
// covers columns 5..27 of the row two below the item.
constexpr Rect kCodesWindow{54, 3, 79, 4};
constexpr int kListColumn = 10, kListRow = 5;
constexpr int kBoxLeft = 5, kBoxRight = 27;

constexpr std::uint8_t kBoxColours = 0x70;  // black on white
constexpr std::uint8_t kStatusColours = 0x1E;

class CodesTest : public SelcallTest {
  protected:
    void SetUp() override {
        fillUnder(plainUnder);
        settings.accessCode = "00000000";
        settings.powerOnCode = "";
    }

    static std::string row(const CellGrid& screen, int r) {
        return windowRow(screen, kCodesWindow, r);
    }

    // The codes list with its window, as the settings menus open them: Enter
    // on item `first`, the code's keys, and a last Esc that leaves the
    // list, which must still be open by then.
    void runCodesList(int first, std::string_view keys) {
        term.press(keys::Enter).type(keys).press(keys::Esc);
        runList(kCodesWindow, showCodes, kCodesEntries, kListColumn, kListRow, first,
                codesMenuHandler);
    }

    void expectOnlyTheWindowChanged() const {
        SelcallTest::expectOnlyTheWindowChanged(kCodesWindow);
    }
};

// --- The window -----------------------------------------------------------

TEST_F(CodesTest, WindowShowsBothCodes) {
    struct Case {
        const char* access;
        const char* powerOn;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"12345678", "", "Code d'accès  : 12345678", "Pas de code d'utilisation"},
        {"00000000", "42", "Code d'accès  : 00000000", "Code à la MST : 42"},
        {"98765432", "12345678", "Code d'accès  : 98765432", "Code à la MST : 12345678"},
        {"98765432", "7", "Code d'accès  : 98765432", "Code à la MST : 7"},
        {"", "", "Code d'accès  :", "Pas de code d'utilisation"},  // never decoded
    };
    FramedWindow info(ui, kCodesWindow, WindowStyle::information);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        // Another window current, as after a dialog: the drawing lands in
        // the codes window all the same.
        FramedWindow other(ui, Rect::row(5, 27, 7), WindowStyle::dialogBox.withColours({1, 14}));
        settings.accessCode = c.access;
        settings.powerOnCode = c.powerOn;
        showCodes(info, settings);
        EXPECT_EQ(row(ui.cells, 1), padded(c.first, 26));
        EXPECT_EQ(row(ui.cells, 2), padded(c.second, 26));
        EXPECT_EQ(shotAttr(ui.cells, kCodesWindow.right, kCodesWindow.bottom), kBoxColours);
        EXPECT_EQ(
            shotText(ui.cells, kCodesWindow.top - 1, kCodesWindow.left - 1, kCodesWindow.left - 1),
            "╔");
    }
}

// --- The entry ----------------------------------------------------------------

struct EntryCase {
    const char* name;
    int item;  // 1 access code, 2 power-on code
    const char* keys;
    const char* access;
    const char* powerOn;
    int bells;
};
// Both codes start as "00000000" and "1234".
// clang-format off
const EntryCase kEntryCases[] = {
    {"eight digits replace the access code",  1, "12345678",      "12345678", "1234", 0},
    {"Enter after seven digits only beeps",   1, "1234567\r8",    "12345678", "1234", 1},
    {"Enter alone on the access code beeps",  1, "\r\033",        "00000000", "1234", 1},
    {"Esc keeps the access code",             1, "123\033",       "00000000", "1234", 0},
    {"letters are refused",                   1, "1a2345678",     "12345678", "1234", 1},
    {"a shorter power-on code",               2, "42\r",          "00000000", "42",   0},
    {"eight digits end the power-on code",    2, "87654321",      "00000000", "87654321", 0},
    {"a corrected power-on code",             2, "59\b8\r",       "00000000", "58",   0},
    {"Enter alone removes the power-on code", 2, "\r",            "00000000", "",     0},
    {"Esc keeps the power-on code",           2, "\033",          "00000000", "1234", 0},
    {"Esc after digits keeps it too",         2, "99\033",        "00000000", "1234", 0},
};
// clang-format on

TEST_F(CodesTest, EntryChangesOnlyItsCode) {
    for (const EntryCase& c : kEntryCases) {
        SCOPED_TRACE(c.name);
        settings.accessCode = "00000000";
        settings.powerOnCode = "1234";
        Settings expected = settings;
        expected.accessCode = c.access;
        expected.powerOnCode = c.powerOn;
        const int bellsBefore = term.bellCount();

        runCodesList(c.item, c.keys);

        EXPECT_TRUE(settings == expected) << settings.accessCode << " / " << settings.powerOnCode;
        EXPECT_EQ(term.bellCount() - bellsBefore, c.bells);
        EXPECT_EQ(row(afterList, 1), padded(std::string("Code d'accès  : ") + c.access, 26));
        EXPECT_EQ(row(afterList, 2), padded(*c.powerOn ? std::string("Code à la MST : ") + c.powerOn
                                                       : std::string("Pas de code d'utilisation"),
                                            26));
        expectOnlyTheWindowChanged();
        EXPECT_EQ(ui.cursorShape, kCursorHidden);
    }
}

TEST_F(CodesTest, BoxStandsUnderTheItemWithItsStatusLine) {
    settings.powerOnCode = "1234";
    runCodesList(2, "55\r");

    // "Code à la MST" at row 6: the box on row 8.
    const CellGrid& empty = shot(1);
    const int boxRow = kListRow + 3;
    EXPECT_EQ(shotText(empty, boxRow, kBoxLeft, kBoxRight), padded("Nouveau code : ", 23));
    EXPECT_EQ(shotText(empty, boxRow - 1, kBoxLeft - 1, kBoxRight + 1),
              "┌───────────────────────┐");
    EXPECT_EQ(shotText(empty, boxRow + 1, kBoxLeft - 1, kBoxRight + 1),
              "└───────────────────────┘");
    EXPECT_EQ(shotAttr(empty, kBoxLeft, boxRow), kBoxColours);
    EXPECT_EQ(shotAttr(empty, kBoxRight, boxRow), kBoxColours);
    // No shadow: the cells right of and under the frame are not the box's.
    EXPECT_EQ(shotText(empty, boxRow, kBoxRight + 2, kBoxRight + 2),
              shotText(beforeList, boxRow, kBoxRight + 2, kBoxRight + 2));
    EXPECT_EQ(shotText(empty, boxRow + 2, kBoxLeft, kBoxLeft + 2),
              shotText(beforeList, boxRow + 2, kBoxLeft, kBoxLeft + 2));
    EXPECT_EQ(shotText(empty, 25), centred("Entrez votre nouveau code à 8 chiffres"));
    EXPECT_EQ(shotAttr(empty, 30, 25), kStatusColours);

    EXPECT_EQ(shotText(shot(3), boxRow, kBoxLeft, kBoxRight), padded("Nouveau code : 55", 23));
    // Back in the list as it was, the window showing the new code.
    EXPECT_EQ(row(shot(4), 2), padded("Code à la MST : 55", 26));
    for (int r = boxRow - 1; r <= boxRow + 1; ++r)
        EXPECT_EQ(shotText(shot(4), r), shotText(shot(0), r)) << r;
    EXPECT_EQ(shotText(shot(4), 25), shotText(shot(0), 25));
}

TEST_F(CodesTest, CursorShowsOnlyWhileTheCodeIsTyped) {
    FramedWindow info(ui, kCodesWindow, WindowStyle::information);
    PickList list(ui);  // never opened: editCode is called on its own
    EditorContext editor{ui, settings, state, list, &info};
    hideCursor(ui);

    // The keys run out while the entry waits: the cursor stands after
    // the digits.
    term.type("12");
    EXPECT_THROW(editCode(editor, kListColumn, kListRow, CodeKind::access), ScriptExhausted);
    EXPECT_NE(term.cursorShape(), kCursorHidden);
    EXPECT_EQ(term.cursorColumn(), kBoxLeft + 17);
    EXPECT_EQ(term.cursorRow(), kListRow + 2);

    term.type("87654321");
    editCode(editor, kListColumn, kListRow, CodeKind::access);
    EXPECT_EQ(ui.cursorShape, kCursorHidden);
    EXPECT_EQ(settings.accessCode, "87654321");
    EXPECT_EQ(row(ui.cells, 1), padded("Code d'accès  : 87654321", 26));
}

}  // namespace
}  // namespace kt3::test
