// The "Options" pull-down of the menu bar on the headless terminal: colours
// that show at once, the serial port, OPTIONS.3KT saved and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "files/options_file.h"
#include "platform/headless_terminal.h"
#include "shell/program.h"
#include "shell/startup.h"

using namespace kt3;
namespace fs = std::filesystem;

namespace {

// One program run in the folder: past the introduction, the keys given,
// until they run dry.
struct Session {
    // Declaration order matters: members are built from top to bottom, and term and program are
    // constructed from those above them.
    VirtualClock clock;
    HeadlessTerminal term{clock};
    Program program{term, clock, fs::path()};

    // Runs the whole program inside the constructor, so a finished Session holds the screen and
    // settings as they stood when the last key had been used.
    Session(const fs::path& dir, const std::vector<int>& keys, bool monochrome = false) {
        // The program is built with an empty path, so the folder has to be set before runStartup
        // looks for its files.
        program.workDir = dir;
        term.setMonochrome(monochrome);
        term.press(' ').pause(300);  // the bar drops keys typed ahead of it
        for (int key : keys) term.press(key);
        // Running out of keys is the expected end and arrives as ScriptExhausted; a normal return
        // from runStartup means the keys made the program quit, which fails the test.
        try {
            runStartup(program);
        } catch (const ScriptExhausted&) {
            return;
        }
        ADD_FAILURE() << "the program ended\n" << term.screenText();
    }
    // Gathers the live colours and port into one Options value, so a test can compare the whole
    // set with a single ==.
    Options options() const { return currentOptions(program.ui, program.comPort); }
    std::string row(int y) const { return term.rowText(y); }
    // The background is in the high four bits and the foreground in the low four: colours {1, 15}
    // read back as 0x1F.
    std::uint8_t attribute(int x, int y) const { return term.attribute(x, y); }
    // Column of the "Options" bar item: its pull-downs open there.
    int optionsColumn() const { return static_cast<int>(row(1).find("Options")) + 1; }
};

constexpr int R = keys::Right, D = keys::Down, E = keys::Enter, Esc = keys::Esc;

// Onto "Options", into its pull-down, then the keys given.
std::vector<int> inOptions(std::vector<int> more) {
    // Three steps right reach "Options" and Enter opens it on "Couleurs". The keys that follow
    // count from there: one Down is the port, two are "Sauvegarde".
    std::vector<int> all{R, R, R, E};
    all.insert(all.end(), more.begin(), more.end());
    return all;
}
class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kt3-options-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an interrupted run could still hold an options file, which start-up
        // would read in place of the defaults.
        fs::remove_all(dir_);
        // A parameterised test's name contains a slash, so the path can be more than one level
        // deep.
        fs::create_directories(dir_);
        for (const char* n : {"PROGDEF.KT3", "aide.hlp"})
            fs::copy_file(fs::path(KT3_SOURCE_DIR) / "data" / n, dir_ / n);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode keeps line endings as written, for a byte-for-byte comparison. A file that
    // cannot be opened gives an empty string.
    std::string file() const {
        std::ifstream in(dir_ / kOptionsFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
};

struct ColourCase {
    const char* item;
    int downs;                             // in the "Couleurs" pull-down
    int sampleRow;                         // the sample window's first interior row
    const char* sampleRowText;             // from column 50
    std::function<void(Options&)> change;  // what one step right sets
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.item;
}

class ColourItems : public OptionsTest, public ::testing::WithParamInterface<ColourCase> {};

// Two runs share the key path: the first stops with the picker still open to look at the sample,
// the second adds Enter to accept and compares the resulting options.
TEST_P(ColourItems, SampleBesideThePickerThenTheRecordsOfTheirRole) {
    const ColourCase& c = GetParam();
    std::vector<int> keys{E};  // "Couleurs"
    keys.insert(keys.end(), static_cast<std::size_t>(c.downs), D);
    keys.insert(keys.end(), {E, R});
    const Session picking(dir_, inOptions(keys));
    // Column 50 is offset 49 in the row's bytes.
    EXPECT_EQ(
        picking.term.rowBytes(c.sampleRow).substr(49, std::string_view(c.sampleRowText).size()),
        c.sampleRowText)
        << picking.term.screenText();

    // Starts from the defaults and changes just this role's records, so the comparison also fails
    // if the picker touches any other setting.
    Options expected;
    c.change(expected);
    keys.push_back(E);
    EXPECT_EQ(Session(dir_, inOptions(keys)).options(), expected);
}

INSTANTIATE_TEST_SUITE_P(Roles, ColourItems,
                         ::testing::Values(ColourCase{"Item non actif", 0, 5, "Choix 1",
                                                      [](Options& o) {
                                                          // One role feeds several records: a single choice
                                                          // must reach the menus, the choice lists and the
                                                          // status line together.
                                                          o.menuColours.normal = {1, 15};
                                                          o.choiceColours.normal = {1, 15};
                                                          o.statusColours.normal = {1, 15};
                                                      }},
                                           ColourCase{"Item actif", 1, 6, "Choix 1",
                                                      [](Options& o) {
                                                          o.menuColours.selected = {5, 15};
                                                          o.choiceColours.selected = {5, 15};
                                                          o.listColours.selected = {5, 15};
                                                      }},
                                           ColourCase{"1 lettre", 2, 7, "Choix 1",
                                                      [](Options& o) {
                                                          o.menuColours.firstLetter = {1, 12};
                                                          o.choiceColours.firstLetter = {1, 12};
                                                          o.statusColours.highlighted = {1, 12};
                                                      }},
                                           // The grid has backgrounds 0-7: the alert's 12 starts
                                           // on 4; right of white wraps to the next one.
                                           ColourCase{"Fenetre alerte", 3, 8, "   erreur",
                                                      [](Options& o) {
                                                          o.alertColours = {5, 0};
                                                      }}));

TEST_F(OptionsTest, ChosenColoursShowAtOnceInTheOpenMenusThenInTheBar) {
    // The first Enter opens "Couleurs", the second the picker of its first item; Right and Enter
    // then take the next colour, foreground 14 to 15.
    const std::vector<int> whiteItems{E, E, R, E};  // yellow -> white
    const Session chosen(dir_, inOptions(whiteItems));
    const int x = chosen.optionsColumn();
    EXPECT_EQ(chosen.attribute(x + 1, 4), 0x1F) << "Options pull-down, \"Port série\"";
    EXPECT_EQ(chosen.attribute(x + 1, 6), 0x1F) << "Couleurs pull-down, \"Item actif\"";
    EXPECT_EQ(chosen.attribute(80, 25), 0x1F) << "status line";

    std::vector<int> keys = whiteItems;
    // This Esc closes "Couleurs" alone, so row 5 belongs to the "Options" pull-down again and must
    // have the new colour as well.
    keys.push_back(Esc);
    const Session closed(dir_, inOptions(keys));
    EXPECT_EQ(closed.attribute(27, 1), 0x1F) << "bar item text";
    EXPECT_EQ(closed.attribute(x + 1, 5), 0x1F) << "Options pull-down, \"Sauvegarde\"";
    EXPECT_EQ(closed.attribute(80, 25), 0x1F);

    // The second Esc closes "Options" too, leaving just the bar.
    keys.push_back(Esc);
    EXPECT_EQ(Session(dir_, inOptions(keys)).attribute(80, 25), 0x1F) << "the bar's status line";
}

TEST_F(OptionsTest, EscInThePickerLeavesTheColoursAsTheyWere) {
    // Right moves the picker on the fourth item, but without Enter nothing may be kept, so the
    // result must equal the defaults.
    EXPECT_EQ(Session(dir_, inOptions({E, D, D, D, E, R, Esc})).options(), Options{});
}

TEST_F(OptionsTest, ComTwoGoesToTheSerialDriverAndClosesOnlyThePortMenu) {
    const Session run(dir_, inOptions({D, E, D, E}));
    // Ports are counted from 0, so COM 2 is 1, both in the program and in the driver.
    EXPECT_EQ(run.program.comPort, 1);
    EXPECT_EQ(run.program.link.serialPort.portIndex, 1);
    EXPECT_EQ(run.program.link.serialPort.baudRate, 9600);
    EXPECT_EQ(run.row(7).find("COM"), std::string::npos) << run.term.screenText();
    // The search text stops before the accented letter, so it matches whatever the encoding of the
    // row.
    EXPECT_NE(run.row(4).find("Port s"), std::string::npos);  // "Options" still open
}

TEST_F(OptionsTest, SauvegardeWritesTheFileAndClosesTheMenu) {
    // Choosing the port leaves the cursor on its item in "Options", so one more Down is enough to
    // reach "Sauvegarde".
    const Session run(dir_, inOptions({D, E, D, E, D, E}));  // COM 2, then Sauvegarde
    const std::string text = file();
    Options expected;
    expected.comPort = 1;
    EXPECT_EQ(text, optionsFileText(expected));
    EXPECT_EQ(run.row(3).find("Couleurs"), std::string::npos) << run.term.screenText();
}

TEST_F(OptionsTest, SauvegardeThatCannotWriteShowsLecteurNonPret) {
    // A directory of the same name makes opening the file for writing fail, without depending on
    // the access rights of the user running the tests.
    fs::create_directory(dir_ / kOptionsFileName);  // in the way of the file
    const Session run(dir_, inOptions({D, D, E}));
    EXPECT_NE(run.term.screenText().find("lecteur non pret"), std::string::npos)
        << run.term.screenText();
}

TEST_F(OptionsTest, StartUpReadsTheFileThenAMonochromeDisplayOverridesTheColours) {
    Options saved;
    saved.menuColours.normal = {3, 4};
    saved.comPort = 1;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the first Session reads it.
    std::ofstream(dir_ / kOptionsFileName, std::ios::binary) << optionsFileText(saved);

    const Session colour(dir_, {});
    EXPECT_EQ(colour.options(), saved);
    // Background 3 and foreground 4 from the file give 0x34 on the bar.
    EXPECT_EQ(colour.attribute(27, 1), 0x34);
    EXPECT_EQ(colour.program.link.serialPort.portIndex, 1);

    // Same saved file, but on a monochrome display: its colours give way to the fixed set, while
    // its port must still be applied.
    const Session mono(dir_, {}, true);
    EXPECT_EQ(mono.program.ui.menuColours, kMonochromeMenuColours);
    EXPECT_EQ(mono.program.comPort, 1);
    EXPECT_EQ(mono.attribute(27, 1), 0x07);
}

}  // namespace
