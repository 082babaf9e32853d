// How far an exchange has come, followed from outside its window, as a
// caller without the screen's dots does.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "link/link_io.h"
#include "unit/link/link_fixture.h"

namespace kt3::test {
namespace {

class Progress : public LinkFixture {
  protected:
    Progress() { openPort(state.serialPort); }

    int recordsTheSetHas() const {
        return static_cast<int>(
            std::count_if(set->lines.begin(), set->lines.end(),
                          [](const auto& l) { return l.text.starts_with("S1"); }));
    }
    int answersSent() const {
        return static_cast<int>(std::count_if(set->lines.begin(), set->lines.end(),
                                              [](const auto& l) { return l.text == "S0OK"; }));
    }
};

TEST_F(Progress, EachRecordDoneIsToldInTurn) {
    std::vector<int> all(kImageRecords);
    std::iota(all.begin(), all.end(), 1);
    std::vector<int> told;
    std::vector<int> behind;  // records done that the other side did not have yet
    state.recordDone = [&](int done) {
        told.push_back(done);
        if (recordsTheSetHas() + answersSent() < done) behind.push_back(done);
    };

    EXPECT_EQ(programSet(link), ProgramOutcome::completed);
    EXPECT_EQ(told, all);
    EXPECT_EQ(state.recordsDone, kImageRecords);

    told.clear();
    set->lines.clear();
    EXPECT_EQ(readSet(link, image), ReadOutcome::completed);
    EXPECT_EQ(told, all);
    EXPECT_TRUE(behind.empty());
}

TEST_F(Progress, RefusedRecordIsNotDone) {
    std::vector<std::string> records = set->readRecords();
    records[3].back() = records[3].back() == '0' ? '1' : '0';
    set->readLines = records;
    EXPECT_EQ(readSet(link, image), ReadOutcome::failed);
    EXPECT_EQ(state.recordsDone, 3);
}

TEST_F(Progress, RecordsAfterThePortIsLostAreNotDone) {
    // "S0PROG" and three records answered, the fourth sent into a device
    // that then disappears: nothing after it reaches the set.
    set->goneAfterLines = 5;
    // The port fault's alert waits for a key that never comes.
    EXPECT_THROW(programSet(link), ScriptExhausted);
    EXPECT_EQ(recordsTheSetHas(), 4);
    EXPECT_EQ(state.recordsDone, 3);
}

}  // namespace
}  // namespace kt3::test
