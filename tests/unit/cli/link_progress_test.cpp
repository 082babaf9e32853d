// The progress of program, read and verify on the standard error: the bar a
// terminal redraws in place and the few lines a log gets.
#include <gtest/gtest.h>

#include <string>

#include "cli/link_commands.h"

namespace kt3 {
namespace {

struct BarCase {
    int recordsDone;
    std::int64_t elapsedMs;
    std::string bar;
};

TEST(LinkProgress, BarShowsRecordsTimeGoneAndTimeLeft) {
    const BarCase cases[] = {
        // Nothing is known of the pace before the first record.
        {0, 0, "programmation [--------------------]   0/160  temps  0:00, reste  ?:??"},
        {1, 7000, "programmation [--------------------]   1/160  temps  0:07, reste 18:33"},
        {40, 2000, "programmation [#####---------------]  40/160  temps  0:02, reste  0:06"},
        {80, 61500, "programmation [##########----------]  80/160  temps  1:01, reste  1:01"},
        {159, 7950, "programmation [###################-] 159/160  temps  0:07, reste  0:00"},
        {160, 8000, "programmation [####################] 160/160  temps  0:08, reste  0:00"},
        // Records sent after Esc never take the bar past the image.
        {175, 9000, "programmation [####################] 160/160  temps  0:09, reste  0:00"},
    };
    for (const BarCase& c : cases)
        EXPECT_EQ(progressBar({"programmation", c.recordsDone, c.elapsedMs}), c.bar)
            << c.recordsDone << " records";
}

// Redrawn over itself with "\r": a shorter text would leave the end of the
// longer one behind it.
TEST(LinkProgress, BarKeepsItsWidthAsItGoes) {
    const std::size_t width = progressBar({"lecture", 0, 0}).size();
    for (int done = 1; done <= 160; ++done)
        EXPECT_EQ(progressBar({"lecture", done, done * 4000}).size(), width) << done;
}

TEST(LinkProgress, LogGetsALineEachQuarterOfTheImage) {
    std::string log;
    for (int done = 0; done <= 160; ++done) log += progressLine({"vérification", done, done * 50});
    EXPECT_EQ(log,
              "vérification : 40/160 enregistrements, temps 0:02, reste 0:06\n"
              "vérification : 80/160 enregistrements, temps 0:04, reste 0:04\n"
              "vérification : 120/160 enregistrements, temps 0:06, reste 0:02\n"
              "vérification : 160/160 enregistrements, temps 0:08, reste 0:00\n");
}

}  // namespace
}  // namespace kt3
