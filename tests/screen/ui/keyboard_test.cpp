// Keys, waits, the bell and the speaker, and what reaches the terminal.
#include "ui/keyboard.h"
#include "ui/sound.h"
#include "ui_fixture.h"

namespace kt3::test {
namespace {

using KeyboardTest = UiTest;

TEST_F(KeyboardTest, ExtendedKeysReadAsZeroThenTheScanCode) {
    term.press({'a', keys::F1, keys::Del, keys::Esc});
    EXPECT_EQ(readKey(ui), 'a');
    EXPECT_EQ(readKey(ui), 0);
    EXPECT_TRUE(keyPressed(ui));  // the scan code is waiting
    EXPECT_EQ(readKey(ui), 59);
    EXPECT_EQ(readKey(ui), 0);
    EXPECT_EQ(readKey(ui), 83);
    EXPECT_EQ(readKey(ui), 27);
    EXPECT_FALSE(keyPressed(ui));
    EXPECT_THROW(readKey(ui), ScriptExhausted);
}

TEST_F(KeyboardTest, AnEndlessPollOfADryScriptFailsButAWaitThatLetsTimePassDoesNot) {
    // A wait on something else (time, a set) moves the clock between polls.
    for (int i = 0; i < 200'000; ++i) {
        ASSERT_FALSE(keyPressed(ui));
        clock.advance(1);
    }
    // A loop that moves nothing would never end.
    EXPECT_THROW(for (;;) keyPressed(ui), ScriptExhausted);
}

TEST_F(KeyboardTest, ScreenReachesTheTerminalOnlyWhenWaitingAndChanged) {
    writeText(ui, "abc");
    EXPECT_EQ(term.presentCount(), 0);
    term.press({'x', 'y'});
    readKey(ui);
    EXPECT_EQ(term.presentCount(), 1);
    EXPECT_EQ(term.rowText(1).substr(0, 3), "abc");
    EXPECT_EQ(term.cursorColumn(), 4);
    keyPressed(ui);
    readKey(ui);
    EXPECT_EQ(term.presentCount(), 1);  // nothing changed
    hideCursor(ui);
    delay(ui, 10);
    EXPECT_EQ(term.presentCount(), 2);
    EXPECT_EQ(term.cursorShape(), kCursorHidden);
}

TEST_F(KeyboardTest, FlushWaitsUntilAHundredMillisecondsPassWithoutAKey) {
    term.press('a').pause(50).press('b').pause(90).press('c').pause(150).press('d');
    flushKeyboard(ui);
    // A pause runs from the taking of the key before it: a at 0, b seen at
    // 100, c due at 190 and seen at 200, d due at 350, after the quiet
    // 100 ms from 200 to 300.
    EXPECT_EQ(clock.nowMs(), 300u);
    EXPECT_EQ(readKey(ui), 'd');
    EXPECT_EQ(clock.nowMs(), 350u);
    flushKeyboard(ui);  // nothing waiting: one pause
    EXPECT_EQ(clock.nowMs(), 450u);
}

TEST_F(KeyboardTest, PausesInARowAddUpBeforeTheKey) {
    term.pause(100).pause(50).press('x');
    EXPECT_EQ(readKey(ui), 'x');
    EXPECT_EQ(clock.nowMs(), 150u);
    term.pause(30).pause(30).press('y');
    EXPECT_FALSE(keyPressed(ui));
    delay(ui, 40);
    EXPECT_FALSE(keyPressed(ui));
    delay(ui, 20);
    EXPECT_TRUE(keyPressed(ui));
}

TEST_F(KeyboardTest, NotesAndTheErrorTune) {
    EXPECT_EQ(noteFrequency(4, 8), 782);
    EXPECT_EQ(noteFrequency(4, 3), 586);
    EXPECT_EQ(noteFrequency(0, 1), 33);
    EXPECT_EQ(noteFrequency(3, 10), 439);
    playNote(ui, 4, 1, 0);  // keeps sounding
    EXPECT_EQ(term.sounds(), (std::vector<SoundEvent>{{522, 0}}));
    errorTune(ui);
    EXPECT_EQ(clock.nowMs(), 700u);
    const auto& s = term.sounds();
    ASSERT_EQ(s.size(), 21u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s[1 + 2 * i], (SoundEvent{i % 2 ? 586 : 782, 70u * i}));
        EXPECT_EQ(s[2 + 2 * i], (SoundEvent{0, 70u * (i + 1)}));
    }
    beep(ui);
    EXPECT_EQ(term.bellCount(), 1);
}

}  // namespace
}  // namespace kt3::test
