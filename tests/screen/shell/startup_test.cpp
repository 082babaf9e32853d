// The start-up and the menu bar on the headless terminal: what a technician
// sees from the introduction to "Sortie".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/cp437.h"
#include "platform/headless_terminal.h"
#include "platform/program_exit.h"
#include "shell/program.h"
#include "shell/startup.h"

using namespace kt3;
namespace fs = std::filesystem;

namespace {

class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kt3-startup-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void copyData(std::initializer_list<const char*> names) {
        for (const char* n : names) fs::copy_file(fs::path(KT3_SOURCE_DIR) / "data" / n, dir_ / n);
    }

    // Runs the program until the script runs dry (the screen then shows the
    // state of interest) or the program ends; returns the exit code, or -1
    // when the script ran dry.
    int run() {
        try {
            runStartup(program_);
        } catch (const ScriptExhausted&) {
            return -1;
        }
        exitHook(program_);
        return finishProgram(program_);
    }

    std::string row(int y) const { return term_.rowText(y); }

    fs::path dir_;
    VirtualClock clock_;
    HeadlessTerminal term_{clock_};
    Program program_{term_, clock_, fs::path()};

    void useDir() { program_.workDir = dir_; }
};

}  // namespace

TEST_F(StartupTest, IntroductionComesFirstThenTheBarWithTheFileName) {
    copyData({"PROGDEF.KT3", "aide.hlp"});
    useDir();
    EXPECT_EQ(run(), -1);  // waiting for a key on the introduction
    EXPECT_NE(row(7).find("AIDE"), std::string::npos) << term_.screenText();
    EXPECT_NE(term_.screenText().find("PROGRAMMATION DES POSTES KT-3"), std::string::npos);
    EXPECT_NE(row(25).find("Appuyez sur une touche"), std::string::npos);
}

TEST_F(StartupTest, BarTitleWindowAndSortie) {
    copyData({"PROGDEF.KT3", "aide.hlp"});
    useDir();
    term_.press(' ');
    EXPECT_EQ(run(), -1);  // the bar waits
    const std::string bar = row(1);
    EXPECT_EQ(bar.find("Personnalisa."), 4u);
    EXPECT_EQ(row(24).substr(0, 14), " PROGDEF.KT3  ");
    EXPECT_EQ(term_.attribute(1, 24), 0x70);  // black on white (background 15 folds to 7)
    EXPECT_EQ(term_.attribute(5, 1), 0x5E);   // current item: yellow on magenta
    EXPECT_EQ(term_.attribute(26, 1), 0x1B);  // first letter: light cyan on blue
    EXPECT_EQ(term_.attribute(27, 1), 0x1E);  // item text: yellow on blue
}

TEST_F(StartupTest, SortieEndsWithCodeZeroAndRestoresTheTerminal) {
    copyData({"PROGDEF.KT3", "aide.hlp"});
    useDir();
    term_.press(' ').pause(300).type("s");  // the bar flushes keys typed ahead
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(term_.restored());
}

TEST_F(StartupTest, MissingHelpFileShowsNothingAndExitsWithOne) {
    copyData({"PROGDEF.KT3"});
    useDir();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(term_.presentCount(), 0);
    ASSERT_EQ(program_.startupProblems.size(), 1u);
    EXPECT_NE(program_.startupProblems[0].find("aide.hlp"), std::string::npos);
    EXPECT_NE(program_.startupProblems[0].find(dir_.string()), std::string::npos);
}

TEST_F(StartupTest, MissingDefaultFileShowsTheIntroductionButNoMenu) {
    copyData({"aide.hlp"});
    useDir();
    term_.press(' ');
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(term_.rowText(1).find("Personnalisa."), std::string::npos);
    ASSERT_EQ(program_.startupProblems.size(), 1u);
    EXPECT_NE(program_.startupProblems[0].find("PROGDEF.KT3"), std::string::npos);
}

TEST_F(StartupTest, NonNumericLineInTheDefaultFileEndsWithCode106) {
    copyData({"aide.hlp"});
    std::ofstream(dir_ / "PROGDEF.KT3", std::ios::binary) << "1\r\n2\r\nabc\r\n";
    useDir();
    try {
        run();
        FAIL() << "no error";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 106);
        EXPECT_NE(e.message.find("ligne 3"), std::string::npos) << e.message;
        EXPECT_NE(e.message.find("PROGDEF.KT3"), std::string::npos);
    }
}

TEST_F(StartupTest, MonochromeDisplayGetsTheMonochromeColours) {
    copyData({"PROGDEF.KT3", "aide.hlp"});
    useDir();
    term_.setMonochrome(true);
    term_.press(' ');
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(program_.ui.menuColours, kMonochromeMenuColours);
    EXPECT_EQ(term_.attribute(12, 1), 0x70);  // current item reversed
    EXPECT_EQ(term_.attribute(26, 1), 0x0F);  // first letter bright
    EXPECT_EQ(term_.attribute(27, 1), 0x07);
}
