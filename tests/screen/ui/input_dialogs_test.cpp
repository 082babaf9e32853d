// The entry dialogs: where their boxes stand and what they show, the
// numbers, tones and sequences they take or refuse, and the screen they
// leave behind.
#include <functional>
#include <optional>

#include "dialog_fixture.h"
#include "ui/input_dialogs.h"

namespace kt3::test {
namespace {

constexpr int kX = 20, kY = 5;  // the reference position: boxes on row 7
constexpr int kBoxRow = kY + 2;
// The attribute expected on the frame as well as inside the box.
const std::uint8_t kBox = colours(15, 0);

class InputDialogTest : public DialogTest {};

// The line glyph takes several bytes in UTF-8, so it is appended as a string; repeating a single
// char could not build it.
std::string horizontal(int width) {
    std::string line;
    for (int i = 0; i < width; ++i) line += "─";
    return line;
}

// One dialog with the keys that end it and what must be on the screen at its first wait for a key.
// The columns are absolute and exclude the frame.
struct LayoutCase {
    const char* name;
    std::function<void(Ui&)> run;
    std::string keys;      // typed; the first is taken with the box on the screen
    int left, right;       // the box's interior
    std::string interior;  // the box's row as the first key finds it
    int entryColumn;       // where the cursor waits
    std::string status;    // highlighted words in brackets
};

// A dialog has closed its box by the time it returns, so the checks look at the sight kept when
// the first key was taken. The answers are not examined here, only the layout.
TEST_F(InputDialogTest, BoxesStandBesideTheReferenceAndSayWhatMayBeTyped) {
    std::uint8_t number = 0;
    char tone = 0;
    bool entered = false;
    std::string sequence;
    ToneFlags flags{};
    ToneDurations durations{};
    const std::string numberStatus = "[Esc] : menu précédent  [E]ntrez un nombre entre ";
    const std::string tonesStatus = "[Esc] : menu précédent  [E]ntrez ";
    // Where Esc comes twice it is written as two literals. A hexadecimal escape runs on through
    // any hex digits that follow it, so splitting the string is the sure way to end it.
    const LayoutCase cases[] = {
        {"askNumber in tens of ms",
         [&](Ui& u) {
             // The label's 14 characters and " : " put the cursor at kX + 17. Five entry columns
             // lie between it and the unit, and the interior is 30 columns wide.
             askNumber(u, kX, kY, "Nouvelle durée"_cp, false, "1", "255", 1, 255, number);
         },
         "\x1b", kX, kX + 14 + 15, "Nouvelle durée :      * 10 ms", kX + 17,
         numberStatus + "[1] et [255]"},
        {"askNumber in seconds",
         [&](Ui& u) {
             // The same sum with a label of 27 characters: 27 + 3 puts the cursor at kX + 30.
             askNumber(u, kX, kY, "Nouvelle durée de la tempo."_cp, true, "0", "255", 0, 255,
                       number);
         },
         "\x1b", kX, kX + 27 + 15, "Nouvelle durée de la tempo. :      s", kX + 30,
         numberStatus + "[0] et [255]"},
        {"askNumberInRange",
         [&](Ui& u) { askNumberInRange(u, kX, kY, "Nouveau seuil", "48", "75", number); }, "\x1b",
         kX, kX + 13 + 8, "Nouveau seuil : ", kX + 16, numberStatus + "[48] et [75]"},
        {"askTone without F", [&](Ui& u) { askTone(u, kX, kY, false, tone); }, "\x1b", kX + 5,
         kX + 25, "Nouveau ton : ", kX + 5 + 14,
         "[Esc] : menu précédent  [E]ntrez la tonalité entre [0] et [E]"},
        {"askTone with F", [&](Ui& u) { askTone(u, kX, kY, true, tone); }, "\x1b", kX + 5, kX + 25,
         "Nouveau ton : ", kX + 5 + 14,
         "[Esc] : menu précédent  [E]ntrez la tonalité entre [0] et [F]"},
        {"askToneDurations", [&](Ui& u) { askToneDurations(u, kX, kY, 2, flags, durations); },
         "\x1b"
         "\x1b",
         kX - 8, kX + 32, "Nouvelle durée du ton 1 :      * 10 ms", kX - 8 + 26,
         "[Esc] : durée suivante  [E]ntrez un nombre entre [1] et [200]"},
        {"askSequence", [&](Ui& u) { askSequence(u, kX, kY, entered, sequence); }, "\x1b", kX - 5,
         kX + 27, "Nouvelle séquence : ", kX - 5 + 20,
         tonesStatus + "au max 5 tons chaque ton entre [0] et [E]"},
        {"askFixedSequence, decimal",
         [&](Ui& u) { askFixedSequence(u, false, kX, kY, 3, sequence); }, "\x1b", kX - 5, kX + 20,
         "Nouvelle séquence : ", kX - 5 + 20, tonesStatus + "3 tons chaque ton entre [0] et [9]"},
        {"askFixedSequence, hexadecimal",
         [&](Ui& u) { askFixedSequence(u, true, kX, kY, 5, sequence); }, "\x1b", kX - 5, kX + 20,
         "Nouvelle séquence : ", kX - 5 + 20, tonesStatus + "5 tons chaque ton entre [0] et [E]"},
        {"askToneFlags, variable tones",
         [&](Ui& u) { askToneFlags(u, kX, kY, ToneFlagQuestion::variable, 1, flags); }, "o",
         kX - 15, kX + 30, "Ton 1 variable O/N? ", kX - 15 + 20, "Tapez O ou N"},
        {"askToneFlags, power-on display",
         [&](Ui& u) { askToneFlags(u, kX, kY, ToneFlagQuestion::powerOnDisplay, 1, flags); }, "o",
         kX - 15, kX + 30, "ton 1 affiché à la mise sous tension O/N? ", kX - 15 + 42,
         "Tapez O ou N"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The watcher gathers sights over the whole loop, so the count before the run is the index
        // of this dialog's first one.
        const std::size_t first = watcher.sights.size();
        term.type(utf8ToCp437(c.keys));
        c.run(ui);
        // A key left over would be read by the next dialog and spoil its first sight, so the test
        // stops here.
        ASSERT_TRUE(term.scriptDone());
        const Sight& s = sight(first);

        EXPECT_EQ(s.text(kBoxRow - 1, c.left - 1, c.right + 1),
                  "┌" + horizontal(c.right - c.left + 1) + "┐");
        EXPECT_EQ(s.text(kBoxRow, c.left - 1, c.right + 1),
                  "│" + padded(c.interior, c.right - c.left + 1) + "│");
        // Only the corners of the bottom line are compared; the colour loop below goes over the
        // rest of it.
        EXPECT_EQ(s.text(kBoxRow + 1, c.left - 1, c.left - 1), "└");
        EXPECT_EQ(s.text(kBoxRow + 1, c.right + 1, c.right + 1), "┘");
        // Nothing beyond the frame: no shadow.
        EXPECT_EQ(s.cell(c.right + 2, kBoxRow).attr, 0x07);
        EXPECT_EQ(s.cell(c.left, kBoxRow + 2).attr, 0x07);
        for (int y = kBoxRow - 1; y <= kBoxRow + 1; ++y)
            for (int x = c.left - 1; x <= c.right + 1; ++x)
                EXPECT_EQ(s.cell(x, y).attr, kBox) << x << "," << y;

        EXPECT_EQ(s.column, c.entryColumn);
        EXPECT_EQ(s.row, kBoxRow);
        // The cursor is an underline while the dialog waits and hidden once it has returned, hence
        // one check on the sight and one on the live state.
        EXPECT_EQ(s.shape, kCursorUnderline);
        EXPECT_EQ(statusShown(s), c.status);
        EXPECT_EQ(ui.cursorShape, kCursorHidden);
    }
}

// Every dialog gives back the screen as it found it, after refused
// entries, beeps and error tunes as after a plain answer.
TEST_F(InputDialogTest, EveryDialogLeavesTheScreenAsItFoundIt) {
    std::uint8_t number = 0;
    char tone = 0;
    bool entered = false;
    std::string sequence;
    ToneFlags flags{};
    ToneDurations durations{};
    // The scripts mix refusals with answers. In the first, 0 is below the lower bound, 250 is
    // above 200 and ends by itself at three digits, and 12 is taken. The keys that follow an Esc
    // stand in a literal of their own, because "\x1b3" would be read as one longer hexadecimal
    // escape.
    const std::pair<std::string, std::function<void()>> cases[] = {
        {"0\r"
         "250"
         "12\r",
         [&] { askNumber(ui, 30, 10, "Nouvelle durée"_cp, false, "1", "200", 1, 200, number); }},
        {"5\r"
         "20",
         [&] { askNumberInRange(ui, 30, 10, "Nouveau seuil", "10", "50", number); }},
        {"\rgc", [&] { askTone(ui, 30, 10, false, tone); }},
        {"\x1b"
         "300"
         "30\r"
         "\x1b",
         [&] { askToneDurations(ui, 30, 10, 3, flags, durations); }},
        {"1a5\r", [&] { askSequence(ui, 30, 10, entered, sequence); }},
        {"12\r3", [&] { askFixedSequence(ui, false, 30, 10, 3, sequence); }},
        {"\x1b"
         "oN",
         [&] { askToneFlags(ui, 30, 10, ToneFlagQuestion::variable, 2, flags); }},
    };
    fillPattern();
    // Taken once, before the loop: damage done by one dialog stays visible in the comparisons of
    // those after it. The pattern beneath makes a cell that was merely blanked differ from one
    // that was restored.
    const CellGrid before = ui.cells;
    for (const auto& [keys, run] : cases) {
        SCOPED_TRACE(keys);
        term.type(keys);
        run();
        EXPECT_TRUE(term.scriptDone());
        EXPECT_EQ(ui.cells, before);
        EXPECT_EQ(ui.cursorShape, kCursorHidden);
    }
}

// One script for askNumber, with the value it should store and how often the error tune should
// play on the way.
struct NumberCase {
    std::string keys;
    std::optional<int> result;  // nothing: value left as it was
    int errorTunes;
};

TEST_F(InputDialogTest, NumberTakesOnlyWhatLiesBetweenTheByteBounds) {
    // The field is three digits long here, so "200" and "250" need no Enter, while shorter entries
    // do. "4\b\r" empties the field again before Enter and so cancels like Enter alone.
    const NumberCase cases[] = {
        {"7\r", 7, 0},
        {"200", 200, 0},  // three digits end the entry
        {"007", 7, 0},
        {"1\r", 1, 0},
        {"0\r"
         "\x1b",
         std::nullopt, 1},
        {"250"
         "\x1b",
         std::nullopt, 1},
        {"250"
         "0\r"
         "12\r",
         12, 2},
        {"\r", std::nullopt, 0},  // Enter on an empty field cancels
        {"\x1b", std::nullopt, 0},
        {"4\b\r", std::nullopt, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.keys);
        // The count of tunes runs on through the loop, so each case compares the difference.
        const int tunesBefore = errorTunes();
        // 99 is the result of none of the cases, so finding it afterwards proves that a cancelled
        // entry stored nothing.
        std::uint8_t value = 99;
        term.type(c.keys);
        const bool set =
            askNumber(ui, kX, kY, "Nouvelle durée"_cp, false, "1", "200", 1, 200, value);
        EXPECT_TRUE(term.scriptDone());
        EXPECT_EQ(set, c.result.has_value());
        EXPECT_EQ(value, c.result.value_or(99));
        EXPECT_EQ(errorTunes() - tunesBefore, c.errorTunes);
    }
}

TEST_F(InputDialogTest, RefusedNumberIsAskedAgainOnAClearedFieldBesideItsUnit) {
    std::uint8_t value = 0;
    term.type("12");
    // The third digit ends the entry without Enter. Sights count one per key: 2 is the wait before
    // this 5, and 3 is the first wait after the refusal, before the 9.
    term.type("5");  // 125 > 100: refused
    term.type("9\r");
    askNumber(ui, kX, kY, "Nouvelle durée"_cp, false, "1", "100", 1, 100, value);
    EXPECT_EQ(value, 9);
    // The whole interior, label and unit included, so the comparison also shows that clearing the
    // field leaves the unit in place.
    const int width = 14 + 16;
    EXPECT_EQ(sight(2).text(kBoxRow, kX, kX + width - 1),
              padded("Nouvelle durée : 12   * 10 ms", width));
    EXPECT_EQ(sight(2).column, kX + 17 + 2);
    EXPECT_EQ(sight(3).text(kBoxRow, kX, kX + width - 1),
              padded("Nouvelle durée :      * 10 ms", width));
    // Back at the start of the field, where the sight before it had the cursor two columns further
    // on.
    EXPECT_EQ(sight(3).column, kX + 17);
    EXPECT_EQ(errorTunes(), 1);
}

// Here the bounds exist only as texts, so the dialog has to read their values from them.
struct RangeCase {
    std::string minText, maxText, keys;
    std::optional<int> result;
    int errorTunes;
};

TEST_F(InputDialogTest, NumberInRangeTakesItsBoundsFromTheTexts) {
    // Two-digit bounds end an entry at two digits, the upper bound 300 at three. The test is on
    // the value and not on the text: "09" is 9 and falls below 10.
    const RangeCase cases[] = {
        {"10", "50",
         "5\r"
         "\x1b",
         std::nullopt, 1},
        {"10", "50", "10", 10, 0},  // two digits end the entry
        {"10", "50", "50", 50, 0},
        {"10", "50",
         "51"
         "\x1b",
         std::nullopt, 1},
        {"10", "50",
         "09"
         "5\r"
         "49",
         49, 2},
        {"0", "37", "0\r", 0, 0},
        // A byte holds no more than 255, whatever the texts allow.
        {"0", "300",
         "256"
         "255",
         255, 1},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.keys);
        const int tunesBefore = errorTunes();
        std::uint8_t value = 99;
        term.type(c.keys);
        const bool set = askNumberInRange(ui, kX, kY, "Nouveau seuil", c.minText, c.maxText, value);
        EXPECT_TRUE(term.scriptDone());
        EXPECT_EQ(set, c.result.has_value());
        EXPECT_EQ(value, c.result.value_or(99));
        EXPECT_EQ(errorTunes() - tunesBefore, c.errorTunes);
    }
}

TEST_F(InputDialogTest, ToneIsTakenAtOnceInUpperCase) {
    // A refused tone rings the bell for the single key, unlike a refused number, which plays the
    // error tune once the entry has ended.
    const struct {
        bool allowF;
        std::string keys;
        std::optional<char> tone;
        int bells;
    } cases[] = {
        {false, "c", 'C', 0},
        {false, "fc", 'C', 1},
        {false, "F7", '7', 1},
        {true, "f", 'F', 0},
        {true, "E", 'E', 0},
        {true, "g9", '9', 1},
        {false, "\r0", '0', 1},  // Enter alone beeps
        {false, "\x1b", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const int bellsBefore = term.bellCount();
        // The mark is no tone, so it shows whether Esc left the caller's variable alone.
        char tone = '?';
        term.type(c.keys);
        EXPECT_EQ(askTone(ui, kX, kY, c.allowF, tone), c.tone.has_value());
        EXPECT_TRUE(term.scriptDone());
        EXPECT_EQ(tone, c.tone.value_or('?'));
        EXPECT_EQ(term.bellCount() - bellsBefore, c.bells);
    }
}

TEST_F(InputDialogTest, ToneDurationsEscMovesOnToTheNextTone) {
    // Set to true throughout so that the result tells what is cleared: the tone skipped with Esc,
    // and also tones 4 and 5, which are not asked for. Durations that get no answer keep their 77.
    ToneFlags entered{true, true, true, true, true};
    ToneDurations durations{77, 77, 77, 77, 77};
    term.type("\x1b");
    term.type("20\r");
    term.type("300");
    term.type("30\r");
    askToneDurations(ui, kX, kY, 3, entered, durations);
    EXPECT_TRUE(term.scriptDone());
    EXPECT_EQ(entered, (ToneFlags{false, true, true, false, false}));
    EXPECT_EQ(durations, (ToneDurations{77, 20, 30, 77, 77}));
    EXPECT_EQ(errorTunes(), 1);

    // Keys: Esc (tone 1), 2 0 Enter (tone 2), 3 0 0 3 0 Enter (tone 3).
    ASSERT_EQ(watcher.sights.size(), 10u);
    // Sight 0 is the Esc for tone 1, so 1 is the first wait for tone 2. Its three keys follow, and
    // 4 is the first wait for tone 3.
    EXPECT_EQ(sight(1).text(kBoxRow, kX - 8, kX - 8 + 25), "Nouvelle durée du ton 2 : ");
    EXPECT_EQ(statusShown(sight(1)),
              "[Esc] : durée suivante  [E]ntrez un nombre entre [1] et [200]");
    EXPECT_EQ(sight(4).text(kBoxRow, kX - 8, kX - 8 + 25), "Nouvelle durée du ton 3 : ");
    // At the last tone Esc has no next duration to go to, so the status text changes to the
    // previous menu.
    EXPECT_EQ(statusShown(sight(4)),
              "[Esc] : menu précédent  [E]ntrez un nombre entre [1] et [200]");
}

TEST_F(InputDialogTest, ToneDurationsOfOneToneLeaveWithEsc) {
    ToneFlags entered{true, true, true, true, true};
    ToneDurations durations{5, 5, 5, 5, 5};
    term.type("\x1b");
    askToneDurations(ui, kX, kY, 1, entered, durations);
    // The only tone is also the last, so the text for leaving appears at once.
    EXPECT_EQ(statusShown(sight(0)),
              "[Esc] : menu précédent  [E]ntrez un nombre entre [1] et [200]");
    EXPECT_EQ(entered, ToneFlags{});
    EXPECT_EQ(durations, (ToneDurations{5, 5, 5, 5, 5}));

    // Refused durations: 0 and anything above 200.
    term.type("0\r");
    term.type("201");
    term.type("200");
    askToneDurations(ui, kX, kY, 1, entered, durations);
    EXPECT_EQ(durations[0], 200);
    EXPECT_EQ(errorTunes(), 2);
}

TEST_F(InputDialogTest, SequenceTakesUpToFiveTonesInUpperCase) {
    const struct {
        std::string keys;
        std::string sequence;
        int bells;
        std::size_t keysLeft;
    } cases[] = {
        {"1a5\r", "1A5", 0, 0}, {"123456", "12345", 0, 1},  // the sixth tone is no longer read
        {"f1\r", "1", 1, 0},    {"\r", "", 0, 0},          {"12\x1b", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const int bellsBefore = term.bellCount();
        bool entered = false;
        // A start value that is no expected result: the dialog must overwrite it even when the
        // answer is an empty sequence.
        std::string sequence = "999";
        term.type(c.keys);
        askSequence(ui, kX, kY, entered, sequence);
        EXPECT_TRUE(entered);  // Esc included: callers test the sequence
        EXPECT_EQ(sequence, c.sequence);
        EXPECT_EQ(term.bellCount() - bellsBefore, c.bells);
        // The five tones end the entry, so the 6 of "123456" stays in the script. The loop below
        // takes it out, or it would become the first key of the next case.
        EXPECT_EQ(term.keysLeft(), c.keysLeft);
        while (!term.scriptDone()) term.takeKey();
    }
}

TEST_F(InputDialogTest, FixedSequenceEndsByItselfAtItsCount) {
    // The count must be met exactly, so Enter never ends these entries. Decimal sequences refuse
    // the "a" of "1a23", and hexadecimal ones refuse "f", since their tones stop at E.
    const struct {
        bool hexTones;
        int count;
        std::string keys;
        std::string sequence;
        int bells;
    } cases[] = {
        {false, 3, "12\r3", "123", 1},  // Enter refused before the third tone
        {false, 3, "1a23", "123", 1},  {true, 2, "ae", "AE", 0},    {true, 5, "0123f4", "01234", 1},
        {false, 1, "7", "7", 0},       {false, 3, "12\x1b", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const int bellsBefore = term.bellCount();
        std::string sequence = "999";
        term.type(c.keys);
        askFixedSequence(ui, c.hexTones, kX, kY, c.count, sequence);
        EXPECT_TRUE(term.scriptDone());
        EXPECT_EQ(sequence, c.sequence);
        EXPECT_EQ(term.bellCount() - bellsBefore, c.bells);
    }
}

TEST_F(InputDialogTest, FixedSequenceAsksNoMoreThanASequenceHolds) {
    std::string sequence;
    term.type("1234567");
    // Seven tones are asked for but five are read, which leaves "67" waiting.
    askFixedSequence(ui, false, kX, kY, 7, sequence);
    EXPECT_EQ(sequence, "12345");
    EXPECT_EQ(term.keysLeft(), 2u);

    // No tones: nothing to ask, so no key is read.
    sequence = "12";
    // The old "12" has to be emptied even though no question is put. The same two keys as before
    // are still waiting afterwards.
    askFixedSequence(ui, false, kX, kY, 0, sequence);
    EXPECT_EQ(sequence, "");
    EXPECT_EQ(term.keysLeft(), 2u);
}

TEST_F(InputDialogTest, ToneFlagsAskEveryToneAndIgnoreEsc) {
    // The first two flags start as the opposite of their answers, so both changes show. Unlike the
    // durations dialog, this one leaves the flags beyond its count as they were.
    ToneFlags flags{false, true, true, true, true};
    term.type(
        "\x1b"
        "o");
    term.type("xN");
    askToneFlags(ui, kX, kY, ToneFlagQuestion::variable, 2, flags);
    EXPECT_TRUE(term.scriptDone());
    EXPECT_EQ(flags, (ToneFlags{true, false, true, true, true}));
    // One bell for Esc and one for x. Neither moves the question on, so the four sights are two
    // for each tone.
    EXPECT_EQ(term.bellCount(), 2);
    ASSERT_EQ(watcher.sights.size(), 4u);
    EXPECT_EQ(sight(1).text(kBoxRow, kX - 15, kX - 15 + 19), "Ton 1 variable O/N? ");
    EXPECT_EQ(sight(2).text(kBoxRow, kX - 15, kX - 15 + 19), "Ton 2 variable O/N? ");
    EXPECT_EQ(statusShown(sight(2)), "Tapez O ou N");
}

// The arrays hold five tones: a larger count asks for those five only.
TEST_F(InputDialogTest, ToneCountsBeyondFiveAskFiveTones) {
    ToneFlags entered{};
    ToneDurations durations{};
    // Five answers use ten keys, and "6" with its Enter is left over. Those two are drained before
    // the flags are asked for, where they would otherwise be read first.
    term.type("1\r2\r3\r4\r5\r6\r");
    askToneDurations(ui, kX, kY, 6, entered, durations);
    EXPECT_EQ(durations, (ToneDurations{1, 2, 3, 4, 5}));
    EXPECT_EQ(term.keysLeft(), 2u);
    while (!term.scriptDone()) term.takeKey();

    ToneFlags flags{};
    term.type("ooooon");
    askToneFlags(ui, kX, kY, ToneFlagQuestion::variable, 6, flags);
    EXPECT_EQ(flags, (ToneFlags{true, true, true, true, true}));
    EXPECT_EQ(term.keysLeft(), 1u);
}

}  // namespace
}  // namespace kt3::test
