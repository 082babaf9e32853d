// The OUI/NON and ring-level choice lists with what their answers do, and
// the two pick lists of the train editor with their reset rules.
#include <functional>
#include <vector>

#include "dialog_fixture.h"
#include "ui/choice_dialogs.h"
#include "ui/train_pick_lists.h"

namespace kt3::test {
namespace {

// Feeds scripted keys to the choice lists and compares what comes back: the returned code, and the
// variable the caller passed in for the list to update. Keys are queued on the terminal before a
// dialog is called, because the call returns only once the list has closed. By then the list is
// gone from the screen, so layout and colours are read from the sight kept when the first key was
// taken. Table-driven tests reuse one terminal for all their cases, so each case must consume
// exactly its own keys.
class ChoiceDialogTest : public DialogTest {
  protected:
    PickList shared{ui};  // one list for both pick lists, as the editors have it
    std::vector<std::string> topics;

    // Must run before the list opens. The keyword is copied into a string, so the record does not
    // depend on how long the caller's view stays valid.
    void recordHelp() {
        ui.helpTopic = [this](std::string_view keyword) { topics.emplace_back(keyword); };
    }
};

TEST_F(ChoiceDialogTest, ChoiceListsGiveTheItemOrTheirCancelCode) {
    const struct {
        const char* name;
        std::function<int(Ui&)> ask;
        std::vector<int> keys;
        // Esc gives 3 from the OUI/NON list but 4 from the ring-level list, so the two cancel
        // codes are not interchangeable. The "suppression" case relies on Up wrapping from the
        // first item to the last.
        int answer;
    } cases[] = {
        {"OUI", [](Ui& u) { return askOuiNon(u, 40, 10); }, {keys::Enter}, kOui},
        {"NON", [](Ui& u) { return askOuiNon(u, 40, 10); }, {keys::Down, keys::Enter}, kNon},
        {"OUI/NON Esc", [](Ui& u) { return askOuiNon(u, 40, 10); }, {keys::Esc}, 3},
        {"forte", [](Ui& u) { return askRingLevel(u, 40, 10); }, {keys::Enter}, kRingLoud},
        {"faible",
         [](Ui& u) { return askRingLevel(u, 40, 10); },
         {keys::Down, keys::Enter},
         kRingSoft},
        {"suppression",
         [](Ui& u) { return askRingLevel(u, 40, 10); },
         {keys::Up, keys::Enter},
         kRingOff},
        {"ring Esc", [](Ui& u) { return askRingLevel(u, 40, 10); }, {keys::Esc}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k : c.keys) term.press(k);
        EXPECT_EQ(c.ask(ui), c.answer);
        // A key left over here would be read by the next case's list and shift its answer.
        EXPECT_TRUE(term.scriptDone());
    }
}

TEST_F(ChoiceDialogTest, ChoiceListsOpenAtThePositionInTheChoiceColours) {
    term.press(keys::Esc);
    askRingLevel(ui, 40, 10);
    // Taken as Esc was read, so the first item is still the current one.
    const Sight& s = sight(0);
    EXPECT_EQ(s.text(10, 40, 54), "Sonnerie forte ");
    EXPECT_EQ(s.text(11, 40, 54), "Sonnerie faible");
    EXPECT_EQ(s.text(12, 40, 54), "Suppression    ");
    EXPECT_EQ(s.cell(40, 10).attr, colours(5, 14));  // current item
    EXPECT_EQ(s.cell(40, 11).attr, colours(2, 11));  // first letters
    EXPECT_EQ(s.cell(41, 11).attr, colours(2, 14));
    EXPECT_EQ(statusShown(s), "[Esc]: annulation   [↑] [↓]: déplacements   [<─┘]: validation");
}

TEST_F(ChoiceDialogTest, OuiNonAnswersAppliedToASetting) {
    // OUI and NON write the value and mark it changed. Cancelling keeps the value but clears the
    // mark, even one set beforehand; the codes 0 and 4 touch neither.
    const struct {
        int answer;
        bool valueBefore, changedBefore;
        bool value, changed;
    } cases[] = {
        {kOui, false, false, true, true},
        {kNon, true, false, false, true},
        {kOuiNonCancelled, true, true, true, false},
        {kOuiNonCancelled, false, true, false, false},
        {0, true, true, true, true},
        {4, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        bool value = c.valueBefore;
        bool changed = c.changedBefore;
        applyOuiNon(c.answer, value, changed);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(changed, c.changed);
    }

    // This variant has no changed mark, so a cancel and an unknown code look the same: the flag
    // stays as it was.
    const struct {
        int answer;
        bool before, after;
    } flagCases[] = {{kOui, false, true},
                     {kNon, true, false},
                     {kOuiNonCancelled, true, true},
                     {kOuiNonCancelled, false, false},
                     {7, true, true}};
    for (const auto& c : flagCases) {
        SCOPED_TRACE(c.answer);
        bool value = c.before;
        applyOuiNonFlag(c.answer, value);
        EXPECT_EQ(value, c.after);
    }
    EXPECT_EQ(yesNoText(true), "oui");
    EXPECT_EQ(yesNoText(false), "non");
}

// Keys that choose item n + 1 of a list opened on its first item: downs(6) takes the seventh. n
// must not be negative, since it becomes an unsigned count.
std::vector<int> downs(int n) {
    std::vector<int> k(static_cast<std::size_t>(n), keys::Down);
    k.push_back(keys::Enter);
    return k;
}

TEST_F(ChoiceDialogTest, TrainSequenceKindsAndTheResetRules) {
    // Item 7 gives kind 7, but item 8 gives 9 and item 11 gives 12: the special sequences are
    // numbered one above their position. "Plus de séquence" returns false without touching the
    // kind. Esc returns true only when there was no reset and the kind is not 0.
    const struct {
        const char* name;
        bool reset;
        std::uint8_t kindBefore;
        std::vector<int> keys;
        bool result;
        std::uint8_t kind;
    } cases[] = {
        {"Identité", false, 4, {keys::Enter}, true, 1},
        {"Transfert", true, 0, downs(6), true, 7},
        {"Spéciale n°1 is 9", false, 3, downs(7), true, 9},
        {"Spéciale n°4 is 12", false, 3, downs(10), true, 12},
        {"Plus de séquence keeps the kind", false, 5, {keys::Up, keys::Enter}, false, 5},
        {"Plus de séquence after a reset", true, 5, downs(11), false, 5},
        {"Esc keeps the kind", false, 4, {keys::Esc}, true, 4},
        {"Esc after a reset", true, 4, {keys::Esc}, false, 4},
        {"Esc on no kind", false, 0, {keys::Esc}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint8_t kind = c.kindBefore;
        for (int k : c.keys) term.press(k);
        EXPECT_EQ(pickTrainSequence(shared, 30, c.reset, kind), c.result);
        EXPECT_EQ(kind, c.kind);
        EXPECT_TRUE(term.scriptDone());
    }
}

TEST_F(ChoiceDialogTest, TrainSequenceListStandsOnRowFiveWithItsHelp) {
    recordHelp();
    std::uint8_t kind = 1;
    // F1 leaves the list open, so the Down after it still moves the bar; the second F1 shows that
    // the topic does not depend on the current item.
    term.press({keys::F1, keys::Down, keys::F1, keys::Esc});
    pickTrainSequence(shared, 30, false, kind);
    EXPECT_EQ(topics, (std::vector<std::string>{"*TRAIN", "*TRAIN"}));
    const Sight& s = sight(0);
    EXPECT_EQ(s.text(5, 30, 45), "Identité        ");
    EXPECT_EQ(s.text(12, 30, 45), "Spéciale n°1    ");
    EXPECT_EQ(s.text(16, 30, 45), "Plus de séquence");
    // The frame lies one cell outside the text, which fills columns 30 to 45.
    EXPECT_EQ(s.text(4, 29, 46), "┌────────────────┐");
    EXPECT_EQ(s.cell(30, 5).attr, colours(5, 14));
    EXPECT_EQ(s.cell(30, 6).attr, colours(1, 11));
}

TEST_F(ChoiceDialogTest, InterSequenceIsAlwaysWritten) {
    // Unlike the train list, this one stores 0 for its last item and for Esc after a reset, so the
    // result is true exactly when the stored choice is not 0.
    const struct {
        const char* name;
        bool reset;
        std::uint8_t before;
        std::vector<int> keys;
        bool result;
        std::uint8_t choice;
    } cases[] = {
        {"n°1", false, 3, {keys::Enter}, true, 1},
        {"n°5", true, 0, downs(4), true, 5},
        {"Pas d'inter.", false, 3, {keys::Up, keys::Enter}, false, 0},
        {"Esc keeps the choice", false, 3, {keys::Esc}, true, 3},
        {"Esc after a reset", true, 3, {keys::Esc}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint8_t choice = c.before;
        for (int k : c.keys) term.press(k);
        EXPECT_EQ(pickInterSequence(shared, 20, 9, c.reset, choice), c.result);
        EXPECT_EQ(choice, c.choice);
        EXPECT_TRUE(term.scriptDone());
    }
}

TEST_F(ChoiceDialogTest, InterSequenceListShowsTheCallersLabelsWithItsHelp) {
    recordHelp();
    std::array<std::string, 5> labels = interSequenceLabels();
    EXPECT_EQ(cp437ToUtf8(labels[0]), "n°1");
    EXPECT_EQ(cp437ToUtf8(labels[4]), "n°5");
    // Labels are held as CP437 bytes, hence the conversion. Only five are passed; the closing "Pas
    // d'inter." comes from the list itself, on row 9 + 5 = 14.
    labels[0] = utf8ToCp437("n°1 180 ms");
    std::uint8_t choice = 2;
    term.press({keys::F1, keys::Esc});
    EXPECT_TRUE(pickInterSequence(shared, 20, 9, false, choice, labels));
    EXPECT_EQ(topics, (std::vector<std::string>{"*INTERSEQUENCE"}));
    EXPECT_EQ(sight(0).text(9, 20, 31), "n°1 180 ms  ");
    EXPECT_EQ(sight(0).text(10, 20, 31), "n°2         ");
    EXPECT_EQ(sight(0).text(14, 20, 31), "Pas d'inter.");
}

TEST_F(ChoiceDialogTest, ListsLeaveTheScreenAsTheyFoundIt) {
    std::uint8_t value = 0;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"askOuiNon", [&] { askOuiNon(ui, 40, 10); }},
        {"askRingLevel", [&] { askRingLevel(ui, 40, 10); }},
        {"pickTrainSequence", [&] { pickTrainSequence(shared, 30, false, value); }},
        {"pickInterSequence", [&] { pickInterSequence(shared, 30, 12, false, value); }},
    };
    // On a blank screen, a cell wrongly left blank would go unnoticed. The snapshot serves all
    // four lists, so damage done by one also fails those after it.
    fillPattern();
    const CellGrid before = ui.cells;
    for (const auto& [name, run] : cases) {
        SCOPED_TRACE(name);
        term.press({keys::Down, keys::Enter});
        run();
        EXPECT_TRUE(term.scriptDone());
        EXPECT_EQ(ui.cells, before);
    }
}

}  // namespace
}  // namespace kt3::test
