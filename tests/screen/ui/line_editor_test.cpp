// The line editor and the yes/no key.
#include "ui/line_editor.h"
#include "ui_fixture.h"

namespace kt3::test {
namespace {

// Gives the tests a field at column 10 of row 5 in a full-screen viewport, so that row() and the
// cursor functions count from the same corner.
class LineEditorTest : public UiTest {
  protected:
    const CharSet digits = charRange('0', '9');
    // F is missing on purpose of the tests below, which expect it to be refused even after
    // upper-casing.
    const CharSet tones = charRange('0', '9') | charRange('A', 'E');

    void SetUp() override {
        setViewport(ui, 1, 1, 80, 25);
        moveCursor(ui, 10, 5);
    }
    // Returns only the text and drops editLine's answer, so Esc and an empty Enter look alike
    // here. The start value shows up if the editor leaves the result unwritten.
    std::string edit(const CharSet& allowed, int maxLength, bool mustFill = false,
                     bool upperCase = false, bool beepWhenFull = false) {
        std::string result = "unchanged";
        editLine(ui, result, allowed, maxLength, mustFill, upperCase, beepWhenFull);
        return result;
    }
};

TEST_F(LineEditorTest, TypingBeforeTheEndOverwritesOrInserts) {
    // Two steps left from the end of "123" put the cursor on the 2, which the 9 replaces.
    term.type("123").press({keys::Left, keys::Left}).type("9").press(keys::Enter);
    EXPECT_EQ(edit(digits, 4), "193");
    EXPECT_EQ(row(5, 10, 14), "193  ");
    EXPECT_TRUE(term.scriptDone());

    ui.insertMode = true;
    moveCursor(ui, 10, 6);
    // Inserting the 9 before the 2 brings the text to four characters, which ends the entry with
    // the cursor still in the middle, at 10 + 2.
    term.type("123").press({keys::Left, keys::Left}).type("9");  // full at 4: no Enter
    EXPECT_EQ(edit(digits, 4), "1923");
    EXPECT_EQ(row(6, 10, 14), "1923 ");
    EXPECT_EQ(cursorColumn(ui), 12);  // after the 9
    EXPECT_EQ(term.bellCount(), 0);
}

// The mode is kept in the Ui and not in the single entry, so the next entry starts with it.
TEST_F(LineEditorTest, InsToggleLastsBeyondTheEntry) {
    term.press(keys::Ins).type("12").press(keys::Enter);
    EXPECT_EQ(edit(digits, 4), "12");
    EXPECT_TRUE(ui.insertMode);
}

TEST_F(LineEditorTest, OneCharacterMustFillEntry) {
    term.press(keys::Enter).type("x7");
    EXPECT_EQ(edit(digits, 1, true, false, true), "7");
    // Enter is refused because the field must be filled, but Esc still gets out, as the second
    // entry shows.
    EXPECT_EQ(term.bellCount(), 4);  // Enter, the letter, two when full
    term.press(keys::Esc);
    EXPECT_EQ(edit(digits, 1, true), "");
}

TEST_F(LineEditorTest, RefusedKeysBeepAndChangeNothing) {
    // On an empty field none of these six has anything to act on. An extended key arrives as two
    // codes but rings only once, so with the letter the count is 7.
    term.press({keys::Backspace, keys::Del, keys::Left, keys::Right, keys::Home, keys::F1})
        .type("4a")
        .press(keys::Enter);
    EXPECT_EQ(edit(digits, 3), "4");
    EXPECT_EQ(term.bellCount(), 7);
    EXPECT_EQ(row(5, 10, 12), "4  ");
}

TEST_F(LineEditorTest, BackspaceAndDelCloseTheGap) {
    ui.insertMode = true;
    term.type("1234")
        .press({keys::Left, keys::Left, keys::Backspace})  // "1" | "34"
        .press({keys::Del, keys::Enter});
    EXPECT_EQ(edit(digits, 5), "14");
    // The cells freed at the end of the text are blanked as it closes up.
    EXPECT_EQ(row(5, 10, 14), "14   ");
    EXPECT_EQ(cursorColumn(ui), 11);
}

TEST_F(LineEditorTest, UpperCasingFoldsOnlyLettersForToneDigits) {
    term.type("abe").press(keys::Enter);
    EXPECT_EQ(edit(tones, 5, false, true), "ABE");
    // Folding comes before the test against the set: f becomes F, which is refused.
    term.type("f").press(keys::Enter);
    EXPECT_EQ(edit(tones, 5, false, true), "");
    EXPECT_EQ(term.bellCount(), 1);
}

TEST_F(LineEditorTest, EscCancelsToAnEmptyResult) {
    term.type("12").press(keys::Esc);
    EXPECT_EQ(edit(digits, 4), "");
}

// Both leave an empty text; only the answer tells them apart.
TEST_F(LineEditorTest, AnswerTellsEscFromAnEmptyEnter) {
    struct Case {
        const char* name;
        std::string keys;
        bool mustFill;
        bool answer;
        const char* result;
    };
    // A full field counts as a confirmed entry although no Enter is read. Where filling is
    // required, a refused Enter leaves the entry open until Esc.
    const Case cases[] = {
        {"Enter on an empty field", "\r", false, true, ""},
        {"Enter after digits", "12\r", false, true, "12"},
        {"full field", "1234", true, true, "1234"},
        {"Esc on an empty field", "\033", false, false, ""},
        {"Esc after digits", "12\033", false, false, ""},
        {"Esc after a refused Enter", "12\r\033", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        term.type(c.keys);
        std::string result = "unchanged";
        EXPECT_EQ(editLine(ui, result, digits, 4, c.mustFill, false, false), c.answer);
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(term.scriptDone());
    }
}

TEST_F(LineEditorTest, YesNoWaitsForOOrNAndBeepsAtTheRest) {
    term.press({keys::Enter, keys::Esc, 'x'}).type("o");
    EXPECT_TRUE(readYesNo(ui));
    EXPECT_EQ(term.bellCount(), 3);
    term.type("N");
    EXPECT_FALSE(readYesNo(ui));
    // End's scan code is the code of "O": it is a key of its own.
    term.press(keys::End).type("n");
    EXPECT_FALSE(readYesNo(ui));
    // The three from the first question and one for End.
    EXPECT_EQ(term.bellCount(), 4);
    // The answers are not echoed at the cursor.
    EXPECT_EQ(row(5, 10, 12), "   ");
}

}  // namespace
}  // namespace kt3::test
