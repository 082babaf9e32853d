// "Programmation" with the real checks: a configuration that breaks a rule
// gets that rule's message in the "erreur" window and nothing goes to the
// set; one that passes is programmed.
#include <gtest/gtest.h>

#include <string>

#include "link/consistency_checks.h"
#include "link/radio_link.h"
#include "model/short_number_codes.h"
#include "platform/cp437.h"
#include "ui/screen.h"
#include "unit/link/link_fixture.h"

namespace kt3::test {
namespace {

class ConsistencyChecks : public LinkFixture {
  protected:
    ConsistencyChecks() {
        state.consistencyChecks = [this] { return checkConfiguration(ui, settings); };
        for (int y = 1; y <= kScreenRows; ++y)
            for (int x = 1; x <= kScreenColumns; ++x)
                putCell(ui, x, y, static_cast<std::uint8_t>('a' + (x + y) % 26), 0x17);
        before = ui.cells;
    }
    // Columns from..to of a row as the terminal shows it, UTF-8.
    std::string shown(int y, int from, int to) const {
        return cp437ToUtf8(term.rowBytes(y).substr(static_cast<std::size_t>(from - 1),
                                                   static_cast<std::size_t>(to - from + 1)));
    }
    // One channel and nothing else: every rule passes.
    void oneChannel() {
        Channel& c = settings.channels[1];
        c.defined = true;
        c.txCoarse = 4501;
        c.rxCoarse = 4601;
        settings.channelDigits = 1;
    }

    CellGrid before{};
};

TEST_F(ConsistencyChecks, NoChannelIsShownAndNothingIsSent) {
    // Waiting for the key that closes the alert, the script runs dry.
    EXPECT_THROW(programmingScreen(link, 30, 3), ScriptExhausted);
    // showErrorBox(10, 10): the texts from column 5 on rows 12 and 13, as
    // wide as the longer text and a blank, in a frame titled "erreur".
    const std::string top = shown(11, 4, 19);
    EXPECT_TRUE(top.starts_with("╔") && top.ends_with("╗")) << term.screenText();
    EXPECT_NE(top.find("erreur"), std::string::npos);
    EXPECT_EQ(shown(12, 4, 19), "║ aucun canal  ║");
    EXPECT_EQ(shown(13, 4, 19), "║ n'est défini ║");
    EXPECT_NE(term.rowText(25).find("Appuyez sur une touche"), std::string::npos);
    EXPECT_TRUE(set->lines.empty());
}

TEST_F(ConsistencyChecks, AKeyClosesTheAlertAndTheScreenIsBack) {
    term.press(' ');
    programmingScreen(link, 30, 3);
    EXPECT_FALSE(state.checksPassed);
    EXPECT_EQ(ui.cells, before);
    EXPECT_TRUE(set->lines.empty());
}

TEST_F(ConsistencyChecks, TheWindowTakesTheLongerText) {
    oneChannel();
    for (ShortNumber& number : settings.shortNumbers) clearShortNumber(number);
    settings.selectiveCallPresent = true;
    settings.comByOc = settings.endComBySequence = true;
    EXPECT_THROW(programmingScreen(link, 30, 3), ScriptExhausted);
    EXPECT_EQ(shown(12, 4, 49), "║ conflit entre la mise en COM par OC et     ║");
    EXPECT_EQ(shown(13, 4, 49), "║ la fin de COM par reception d'une séquence ║");
    EXPECT_TRUE(set->lines.empty());
}

TEST_F(ConsistencyChecks, APassingConfigurationIsProgrammed) {
    oneChannel();
    programmingScreen(link, 30, 3);
    EXPECT_TRUE(state.checksPassed);
    ASSERT_FALSE(set->lines.empty());
    EXPECT_EQ(set->texts().front(), "S0PROG");
    EXPECT_EQ(set->texts().back(), "S9FIN");
}

}  // namespace
}  // namespace kt3::test
