// The help window: where a topic shows, how long it stays, and what a
// missing topic or file gives.
#include "files/help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless_terminal.h"
#include "ui/ui.h"

namespace kt3 {
namespace {

namespace fs = std::filesystem;

class HelpWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kt3-help-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "aide.hlp", std::ios::binary)
            << "*TROIS\r\nun\r\n"
            << std::string(60, 'x') << "\r\ntrois\r\n\r\n*VIDE\r\n\r\n*PLEIN\r\n"
            << std::string(50, 'y') << "\r\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Shows the topic and returns the screen while it waits for its key.
    std::string shownWhileWaiting(std::string_view keyword) {
        try {
            showHelpTopic(ui_, dir_, keyword);
        } catch (const ScriptExhausted&) {
            return term_.screenText();
        }
        ADD_FAILURE() << "the help did not wait for a key";
        return {};
    }

    fs::path dir_;
    VirtualClock clock_;
    HeadlessTerminal term_{clock_};
    Ui ui_{term_, clock_};
};

TEST_F(HelpWindow, TopicLinesFillRowsEightOnwardCutTo45) {
    shownWhileWaiting("*TROIS");
    EXPECT_NE(term_.rowText(7).find("AIDE"), std::string::npos);
    // Interior columns 20-64, the frame at 19 and 65.
    EXPECT_EQ(term_.rowBytes(8).substr(18, 4), "\xBAun ");
    EXPECT_EQ(term_.rowBytes(9).substr(18, 47), "\xBA" + std::string(45, 'x') + "\xBA");
    EXPECT_EQ(term_.rowBytes(10).substr(18, 6), "\xBAtrois");
    EXPECT_NE(term_.rowText(11).find("\u255D"), std::string::npos);  // bottom frame right after
    EXPECT_EQ(term_.attribute(20, 8), 0x70);                         // black on white
    EXPECT_NE(term_.rowText(25).find("Appuyez sur une touche"), std::string::npos);
}

TEST_F(HelpWindow, FullWidthLastLineDoesNotScrollTheWindow) {
    shownWhileWaiting("*PLEIN");
    EXPECT_NE(term_.rowText(7).find("AIDE"), std::string::npos);
    EXPECT_EQ(term_.rowBytes(8).substr(18, 47), "\xBA" + std::string(45, 'y') + "\xBA");
    EXPECT_EQ(term_.rowBytes(9).substr(18, 2), "\xC8\xCD");
}

TEST_F(HelpWindow, KeyClosesItAndGivesTheScreenBack) {
    ui_.cells.fill(Cell{'#', 0x17});
    const CellGrid before = ui_.cells;
    term_.press(' ');
    showHelpTopic(ui_, dir_, "*TROIS");
    EXPECT_EQ(ui_.cells, before);
}

TEST_F(HelpWindow, MissingTopicOrEmptyTopicSaySoOnOneRow) {
    for (const char* keyword : {"*ABSENT", "*VIDE"}) {
        const std::string screen = shownWhileWaiting(keyword);
        EXPECT_NE(term_.rowText(8).find("Pas d'aide sur ce sujet."), std::string::npos) << keyword;
        EXPECT_NE(term_.rowText(9).find("\u255D"), std::string::npos) << screen;
        term_.press(' ');
        showHelpTopic(ui_, dir_, "*VIDE");  // and it closes on its key
    }
}

TEST_F(HelpWindow, WithoutTheFileNothingWaits) {
    fs::remove(dir_ / "aide.hlp");
    showHelpTopic(ui_, dir_, "*TROIS");  // an empty script: a wait would throw
    EXPECT_EQ(term_.rowText(8).find("AIDE"), std::string::npos);
}

}  // namespace
}  // namespace kt3
