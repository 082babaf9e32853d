// The settings menus as a technician walks them from the bar: where every
// menu opens, the information window beside it, what Esc gives back, the
// selective-call choice and the help key. Each run starts the whole program
// on the shipped PROGDEF.KT3 and aide.hlp and stops where the key script
// runs dry, so the screen then shows the state of interest.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/headless_terminal.h"
#include "shell/program.h"
#include "shell/startup.h"

using namespace kt3;
namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kInformationColours = 0x70;  // black on white (15 folds to 7)
constexpr std::uint8_t kCurrentItemColours = 0x5E;  // yellow on magenta

// An information window by its interior, as "x1-x2 x y1-y2".
struct Box {
    int x1, x2, y1, y2;
    // Its editor writes titles and a cross-piece over the frame: only the
    // corners are the window's own.
    bool editorOnFrame = false;
};

// One program run: the start-up, past the introduction, then `keys`.
// Keys are words separated by blanks: Enter, Down, Up, Esc, F1, or one
// character typed as it is.
struct ProgramRun {
    VirtualClock clock;
    HeadlessTerminal term{clock};
    Program program{term, clock, fs::path()};
    bool endedEarly = false;

    ProgramRun(const fs::path& dir, std::string_view keys) {
        program.workDir = dir;
        term.press(' ').pause(300);  // the bar drops keys typed ahead of it
        std::istringstream words{std::string(keys)};
        for (std::string w; words >> w;) {
            if (w == "Enter")
                term.press(keys::Enter);
            else if (w == "Down")
                term.press(keys::Down);
            else if (w == "Up")
                term.press(keys::Up);
            else if (w == "Esc")
                term.press(keys::Esc);
            else if (w == "F1")
                // The help window flushes the keyboard once it has gone.
                term.press(keys::F1).pause(100);
            else if (w.size() == 1)
                term.type(w);
            else
                ADD_FAILURE() << "unknown key word " << w;
        }
        try {
            runStartup(program);
            endedEarly = true;
        } catch (const ScriptExhausted&) {
        }
    }

    // `length` cells of a row from `column`, as UTF-8.
    std::string at(int column, int row, std::size_t length) const {
        return cp437ToUtf8(term.rowBytes(row).substr(static_cast<std::size_t>(column - 1), length));
    }
    char32_t glyph(int column, int row) const { return kCp437Glyphs[term.cell(column, row).ch]; }
    std::uint8_t attr(int column, int row) const { return term.attribute(column, row); }
    std::string screen() const { return term.screenText(); }
};

std::string describeDifference(const ProgramRun& expected, const ProgramRun& actual) {
    for (int y = 1; y <= kScreenRows; ++y)
        for (int x = 1; x <= kScreenColumns; ++x)
            if (!(expected.term.cell(x, y) == actual.term.cell(x, y)))
                return "first difference at column " + std::to_string(x) + ", row " +
                       std::to_string(y) + "\nexpected:\n" + expected.screen() + "\nactual:\n" +
                       actual.screen();
    return "same cells";
}

class SettingsTreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir_ = fs::temp_directory_path() / ("kt3-settings-tree-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* n : {"PROGDEF.KT3", "aide.hlp"})
            fs::copy_file(fs::path(KT3_SOURCE_DIR) / "data" / n, dir_ / n);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // PROGDEF.KT3 holds one decimal byte a line, from EEPROM address 0xAE00.
    void useDefaultFileLine(int number, const std::string& value) const {
        std::ifstream in(dir_ / "PROGDEF.KT3", std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        in.close();
        std::size_t start = 0;
        for (int i = 1; i < number; ++i) start = text.find('\n', start) + 1;
        text.replace(start, text.find('\r', start) - start, value);
        std::ofstream(dir_ / "PROGDEF.KT3", std::ios::binary) << text;
    }

    std::unique_ptr<ProgramRun> run(std::string_view keys) const {
        auto r = std::make_unique<ProgramRun>(dir_, keys);
        EXPECT_FALSE(r->endedEarly) << "the program ended under keys: " << keys;
        return r;
    }

    void expectSameScreen(const ProgramRun& expected, const ProgramRun& actual,
                          std::string_view what) const {
        EXPECT_TRUE(expected.term.screen() == actual.term.screen())
            << what << ": " << describeDifference(expected, actual);
    }

    fs::path dir_;
};

// The first text line of a topic in the shipped help file (CP437), cut to
// the help window's width.
std::string firstHelpLine(std::string_view keyword) {
    std::ifstream in(fs::path(KT3_SOURCE_DIR) / "data" / "aide.hlp", std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line != keyword) continue;
        std::getline(in, line);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line.substr(0, 45);
    }
    return "(no topic " + std::string(keyword) + ")";
}

// --- Key paths from the bar ----------------------------------------------
// "Personnalisa." is the bar's first item; its pull-down holds Divers,
// Canaux, Appel Sélectif, Fonctionnalités, Affichage, Sonneries.
const std::string kPersonalisation = "Enter";
const std::string kSelectiveCalls = kPersonalisation + " Down Down Enter";
const std::string kSelectiveCallFunctions = kSelectiveCalls + " Enter";  // "OUI"
const std::string kProgrammingMode = kSelectiveCallFunctions + " Down Enter";
const std::string kAdvanced = kProgrammingMode + " Enter";
// The shipped configuration has CCIR for every sequence: the dialog asks
// whether to change it, then the duration; "no" to both.
const std::string kSimplifiedOpener = "Enter n n";
const std::string kSimplified = kProgrammingMode + " Down " + kSimplifiedOpener;
// The first byte of general sequence 1 (0xB625): standard in the high
// nibble, first tone in the low one.
constexpr int kFirstSequenceLine = 0xB625 - 0xAE00 + 1;
const std::string kRings = kPersonalisation + " Down Down Down Down Down Enter";

struct MenuCase {
    const char* name;
    std::string before;  // keys up to the parent's item
    std::string opener;  // the keys that open the menu from there
    int x, y;            // the interior's top-left cell
    std::string_view firstItem;
    std::optional<Box> window;  // opened with the menu, if any
};
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

// Positions are the parent's item position plus the offsets the tree gives
// each menu, worked out by hand: the pull-down's items stand at column 7,
// rows 3..8.
std::vector<MenuCase> treeCases() {
    const std::string e = "Enter";
    const std::string adv = kAdvanced;
    const std::string sim = kSimplified;
    return {
        {"Personnalisation", "", e, 7, 3, "Divers"_cp, {}},
        // Divers (7,3) +3,+2
        {"Codes", kPersonalisation, e, 10, 5, "Code d'accès"_cp, Box{54, 79, 3, 4}},
        // Canaux (7,4) +16,-1
        {"Channels", kPersonalisation + " Down", e, 23, 3, "Modification canal"_cp, {}},
        // Appel Sélectif (7,5) +3,+0
        {"SelectiveCalls", kPersonalisation + " Down Down", e, 10, 5, "OUI"_cp, Box{46, 79, 3, 3}},
        // Fonctionnalités (7,6) -2,+2
        {"Features", kPersonalisation + " Down Down Down", e, 5, 8, "Scanning"_cp,
         Box{44, 79, 3, 17}},
        // Affichage (7,7) +3,+2
        {"Display", kPersonalisation + " Down Down Down Down", e, 10, 9, "Mode Normal"_cp,
         Box{53, 72, 4, 6, true}},
        // Sonneries (7,8) +3,+2
        {"Rings", kPersonalisation + " Down Down Down Down Down", e, 10, 10, "Durées sonneries"_cp,
         Box{45, 79, 4, 13}},
        // OUI (10,5) -5,+2; "OUI" chosen once and left, so that the window
        // already says "oui" before the menu opens.
        {"SelectiveCallFunctions",
         kSelectiveCallFunctions + " Esc",
         e,
         5,
         7,
         "Fonctionnalités"_cp,
         {}},
        // Fonctionnalités (5,7) -2,+2
        {"SelectiveCallOptions", kSelectiveCallFunctions, e, 3, 9, "Décodage mode téléphone"_cp,
         Box{39, 79, 3, 19}},
        // Programmation (5,8) +3,+2
        {"ProgrammingMode", kSelectiveCallFunctions + " Down", e, 8, 10, "Prog. avancée"_cp, {}},
        // mise en mémoire (5,9) +2,+2
        {"CallMemory", kSelectiveCallFunctions + " Down Down", e, 7, 11, "des appels de groupe"_cp,
         Box{34, 79, 3, 10}},
        // numéros abrégés (5,10) +15,-3
        {"ShortNumbers", kSelectiveCallFunctions + " Down Down Down", e, 20, 7, "Numéro 1"_cp,
         Box{30, 79, 3, 12}},

        // Prog. avancée (8,10) -5,+4: items at column 3, rows 14..18.
        {"Advanced", kProgrammingMode, e, 3, 14, "Séquences"_cp, {}},
        {"AdvancedSequenceChoice", adv, e, 3, 16, "Générales"_cp, {}},
        // Générales (3,16) +10,-3, then Identité (13,13) +8,-3
        {"AdvancedGeneral", adv + " Enter", e, 13, 13, "Identité"_cp, Box{37, 79, 3, 19}},
        {"AdvancedGeneralItems", adv + " Enter Enter", e, 21, 10, "Standard"_cp, {}},
        // Spéciales (3,17) +10,+1, then Spéciale n°1 (13,18) +13,-4
        {"AdvancedSpecial", adv + " Enter Down", e, 13, 18, "Spéciale n°1"_cp, Box{36, 79, 3, 11}},
        {"AdvancedSpecialItems", adv + " Enter Down Enter", e, 26, 14, "Standard"_cp, {}},
        {"AdvancedInterSequences", adv + " Down", e, 3, 17, "n°1"_cp, Box{41, 79, 3, 6}},
        // Suites de séquences (3,16) +0,-13
        {"AdvancedTrains", adv + " Down Down", e, 3, 3, "Appel standard"_cp, Box{31, 79, 3, 23}},
        {"AdvancedTimers", adv + " Down Down Down", e, 3, 19, "Recep appel et envoi RA"_cp,
         Box{36, 79, 3, 8}},
        {"AdvancedCallBack", adv + " Down Down Down Down", e, 3, 20, "Séquence à l'émission"_cp,
         Box{36, 79, 3, 9}},

        // Prog. simplifiée (8,11) -5,+2: items at column 3, rows 13..17.
        {"Simplified", kProgrammingMode + " Down", kSimplifiedOpener, 3, 13, "Séquences"_cp,
         Box{50, 79, 3, 4}},
        {"SimplifiedSequenceChoice", sim, e, 3, 15, "Générales"_cp, {}},
        // Générales (3,15) +10,-1, then Identité (13,14) +8,+0
        {"SimplifiedGeneral", sim + " Enter", e, 13, 14, "Identité"_cp, Box{37, 79, 3, 19}},
        {"SimplifiedGeneralItems", sim + " Enter Enter", e, 21, 14, "tons"_cp, {}},
        // Spéciales (3,16) +10,+1, then Spéciale n°1 (13,17) +13,+1
        {"SimplifiedSpecial", sim + " Enter Down", e, 13, 17, "Spéciale n°1"_cp,
         Box{36, 79, 3, 11}},
        {"SimplifiedSpecialItems", sim + " Enter Down Enter", e, 26, 18, "tons"_cp, {}},
        {"SimplifiedInterSequences", sim + " Down", e, 3, 16, "n°1"_cp, Box{41, 79, 3, 6}},
        // Suites de séquences (3,15) +0,-7
        {"SimplifiedTrains", sim + " Down Down", e, 3, 8, "Appel standard"_cp, Box{32, 79, 3, 23}},
        {"SimplifiedTimers", sim + " Down Down Down", e, 3, 18, "Recep appel et envoi RA"_cp,
         Box{36, 79, 3, 8}},
        {"SimplifiedCallBack", sim + " Down Down Down Down", e, 3, 19, "Séquence à l'émission"_cp,
         Box{36, 79, 3, 9}},
    };
}

// The menu's frame as drawn (single line, from the top-left corner at
// (x-1, y-1)), found on the screen; an information window's cells under
// it are the menu's, not the window's.
struct Frame {
    int left, top, right, bottom;
    bool covers(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

std::optional<Frame> menuFrame(const ProgramRun& r, int x, int y) {
    if (r.glyph(x - 1, y - 1) != U'┌') return std::nullopt;
    Frame f{x - 1, y - 1, x, y};
    while (f.right <= kScreenColumns && r.glyph(f.right, f.top) != U'┐') ++f.right;
    while (f.bottom <= kScreenRows && r.glyph(f.left, f.bottom) != U'└') ++f.bottom;
    if (f.right > kScreenColumns || f.bottom > kScreenRows) return std::nullopt;
    return f;
}

// The window's double frame, cell by cell, in black on white: the colours
// the window was opened in (what it shows inside is its editor's).
void expectInformationWindow(const ProgramRun& r, const Box& b, const Frame& menu) {
    const int left = b.x1 - 1, right = b.x2 + 1, top = b.y1 - 1, bottom = b.y2 + 1;
    std::vector<std::string> wrong;
    const auto expectFrameCell = [&](int x, int y, char32_t glyph) {
        if (menu.covers(x, y)) return;
        if (r.glyph(x, y) == glyph && r.attr(x, y) == kInformationColours) return;
        std::ostringstream cell;
        cell << "column " << x << ", row " << y << ": U+" << std::hex
             << static_cast<unsigned>(r.glyph(x, y)) << " in 0x" << unsigned{r.attr(x, y)};
        wrong.push_back(cell.str());
    };
    expectFrameCell(left, top, U'╔');
    expectFrameCell(right, top, U'╗');
    expectFrameCell(left, bottom, U'╚');
    expectFrameCell(right, bottom, U'╝');
    for (int x = b.x1; x <= b.x2 && !b.editorOnFrame; ++x) {
        expectFrameCell(x, top, U'═');
        expectFrameCell(x, bottom, U'═');
    }
    for (int y = b.y1; y <= b.y2 && !b.editorOnFrame; ++y) {
        expectFrameCell(left, y, U'║');
        expectFrameCell(right, y, U'║');
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " cells of the window's frame wrong, first at "
                               << (wrong.empty() ? "" : wrong.front()) << "\n"
                               << r.screen();
}

class TreeWalk : public SettingsTreeTest, public ::testing::WithParamInterface<MenuCase> {};

// Every menu of the tree where it opens, with its window; and Esc out of
// it gives back the parent's screen cell for cell.
TEST_P(TreeWalk, OpensBesideItsItemAndEscGivesTheScreenBack) {
    const MenuCase& c = GetParam();
    const auto before = run(c.before);
    const auto open = run(c.before + " " + c.opener);
    const ProgramRun& r = *open;

    const auto frame = menuFrame(r, c.x, c.y);
    ASSERT_TRUE(frame.has_value())
        << "no menu frame with its corner at column " << c.x - 1 << ", row " << c.y - 1 << "\n"
        << r.screen();
    EXPECT_EQ(r.at(c.x, c.y, c.firstItem.size()), cp437ToUtf8(c.firstItem)) << r.screen();
    EXPECT_EQ(r.attr(c.x, c.y), kCurrentItemColours) << "first item current";
    EXPECT_NE(r.term.rowText(25).find("Esc: menu précédent"), std::string::npos)
        << r.term.rowText(25);
    if (c.window) expectInformationWindow(r, *c.window, *frame);

    const auto left = run(c.before + " " + c.opener + " Esc");
    expectSameScreen(*before, *left, "after Esc");
}

INSTANTIATE_TEST_SUITE_P(EveryMenu, TreeWalk, ::testing::ValuesIn(treeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Out of the deepest menus, Esc after Esc, back to the bar: the bar's
// screen comes back cell for cell, title window included.
TEST_F(SettingsTreeTest, EscFromTheDeepestMenusBackToTheBarRestoresEveryCell) {
    const auto bar = run("");
    struct Deep {
        std::string keys;
        int escapes;  // menus open down to it
    };
    for (const Deep& d : {
             Deep{kAdvanced + " Enter Enter Enter", 8},  // a general sequence's items
             Deep{kAdvanced + " Down Down Enter", 6},    // advanced trains, 31-79 x 3-23
             Deep{kSimplified + " Enter Down Enter Enter", 8},
             Deep{kRings, 2},
         }) {
        std::string keys = d.keys;
        for (int i = 0; i < d.escapes; ++i) keys += " Esc";
        const auto back = run(keys);
        expectSameScreen(*bar, *back, d.keys);
    }
}

// "Appel Sélectif": the window tells the flag; "NON" clears it and closes
// the menu and its window at once; "OUI" sets it and both stay once its
// sub-menu is left.
TEST_F(SettingsTreeTest, SelectiveCallChoiceSetsTheFlagAndClosesOnlyOnNon) {
    const std::string presence = "Présence d'appels sélectifs : ";
    const std::size_t width = utf8ToCp437(presence).size() + 3;

    const auto yes = run(kSelectiveCallFunctions + " Esc");
    EXPECT_TRUE(yes->program.settings.selectiveCallPresent);
    EXPECT_EQ(yes->at(46, 3, width), presence + "oui") << yes->screen();
    EXPECT_EQ(yes->at(10, 5, 3), "OUI") << "the menu stays after its sub-menu";
    EXPECT_EQ(yes->glyph(45, 2), U'╔');

    // While the functions menu is open the window already says "oui".
    const auto during = run(kSelectiveCallFunctions);
    EXPECT_EQ(during->at(46, 3, width), presence + "oui");

    // From "oui", "NON": back on "Appel Sélectif" in the pull-down at once.
    const auto no = run(kSelectiveCallFunctions + " Esc Down Enter");
    EXPECT_FALSE(no->program.settings.selectiveCallPresent);
    const auto pullDown = run(kPersonalisation + " Down Down");
    expectSameScreen(*pullDown, *no, "NON");

    const auto again = run(kSelectiveCallFunctions + " Esc Down Enter Enter");
    EXPECT_EQ(again->at(46, 3, width), presence + "non") << again->screen();
}

// Esc in the standard list: back on "Prog. simplifiée" without the
// simplified menu, the standard window gone. A first choice (the sequences
// do not share one standard) skips the duration question as well; a
// change of standard still asks it.
TEST_F(SettingsTreeTest, EscFromTheStandardChoiceOpensNoSimplifiedMenu) {
    const auto modes = run(kProgrammingMode + " Down");

    const auto change = run(kProgrammingMode + " Down Enter o");
    ASSERT_NE(change->screen().find("CCIR"), std::string::npos) << change->screen();
    const auto changeLeft = run(kProgrammingMode + " Down Enter o Esc");
    EXPECT_NE(changeLeft->screen().find("Modification de la durée des tons O/N?"),
              std::string::npos)
        << changeLeft->screen();
    const auto changeDone = run(kProgrammingMode + " Down Enter o Esc n");
    expectSameScreen(*modes, *changeDone, "Esc from a change of standard");

    // Sequence 1 in ZVEI 1, the others in CCIR: no common standard yet.
    useDefaultFileLine(kFirstSequenceLine, "17");
    const auto first = run(kProgrammingMode + " Down Enter");
    EXPECT_NE(first->screen().find("choix du standard simplifié"), std::string::npos)
        << first->screen();
    ASSERT_NE(first->screen().find("CCIR"), std::string::npos);
    const auto firstLeft = run(kProgrammingMode + " Down Enter Esc");
    const auto firstModes = run(kProgrammingMode + " Down");
    expectSameScreen(*firstModes, *firstLeft, "Esc from the first choice of a standard");
    EXPECT_TRUE(firstLeft->program.editorState.standardChoicePending);
}

struct HelpCase {
    const char* name;
    std::string keys;          // up to the item
    std::string_view keyword;  // its topic, "" for none
    std::string_view item;     // for an item without topic: its text, current
};
void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.keys << " F1";
}

class HelpKey : public SettingsTreeTest, public ::testing::WithParamInterface<HelpCase> {};

// F1 on an item: its topic in the help window, or nothing at all.
TEST_P(HelpKey, ShowsTheItemsTopicOrNothing) {
    const HelpCase& c = GetParam();
    const auto help = run(c.keys + " F1");
    if (c.keyword.empty()) {
        const auto menu = run(c.keys);
        // On the item itself, not stuck anywhere F1 means nothing.
        bool current = false;
        for (int y = 1; y <= kScreenRows && !current; ++y) {
            const std::size_t at = menu->term.rowBytes(y).find(c.item);
            current = at != std::string::npos &&
                      menu->attr(static_cast<int>(at) + 1, y) == kCurrentItemColours;
        }
        EXPECT_TRUE(current) << "not on " << cp437ToUtf8(c.item) << "\n" << menu->screen();
        expectSameScreen(*menu, *help, "F1 on an item without help");
        return;
    }
    const std::string line = firstHelpLine(c.keyword);
    EXPECT_EQ(help->at(20, 8, line.size()), cp437ToUtf8(line)) << help->screen();
    EXPECT_NE(help->term.rowText(7).find("AIDE"), std::string::npos);
    EXPECT_EQ(help->glyph(19, 7), U'╔');
    EXPECT_NE(help->term.rowText(25).find("Appuyez sur une touche"), std::string::npos);

    // A key closes it and the menu is as it was.
    const auto after = run(c.keys + " F1 Esc");
    const auto menu = run(c.keys);
    expectSameScreen(*menu, *after, "after the help");
}

std::vector<HelpCase> helpCases() {
    std::vector<HelpCase> cases{
        {"Sonneries", kPersonalisation + " Down Down Down Down Down", "", "Sonneries"},
        // Canaux, Modification canal, channel 1: the channel's fields.
        {"SuppressionCanal", kPersonalisation + " Down Enter Enter 1 Enter Up", "",
         "Suppression canal"_cp},
        {"Divers", kPersonalisation, "*DIVERS", {}},
        {"Oui", kSelectiveCalls, "*AVECAS", {}},
        {"Generales", kAdvanced + " Enter", "*SEQ_GENERALE", {}},
        // The same item text, two topics: the simplified trains have theirs.
        {"AdvancedAppelStandard", kAdvanced + " Down Down Enter", "*TRAIN_EMI", {}},
        {"SimplifiedAppelStandard", kSimplified + " Down Down Enter", "*SEMIS", {}},
        {"RingDurations", kRings, "*SONNERIE", {}},
    };
    constexpr std::array<std::string_view, 8> kRingItems{
        "Appel individuel"_cp,        "Appel de groupe"_cp,         "Appel général"_cp,
        "Réception d'un état"_cp,     "Sonnerie d'appui touche"_cp, "Sonnerie d'erreur"_cp,
        "Sonnerie d'acheminement"_cp, "Sonnerie d'avertissement"_cp};
    std::string down;
    for (std::string_view item : kRingItems) {
        down += " Down";
        cases.push_back({"", kRings + down, "", item});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SampleItems, HelpKey, ::testing::ValuesIn(helpCases()),
                         [](const auto& info) {
                             return *info.param.name ? std::string(info.param.name)
                                                     : "RingItem" + std::to_string(info.index - 6);
                         });

}  // namespace
