// The display layouts as the technician meets them under "Affichage": the
// window with both lines and its joined frame, the construction of each
// layout through its symbol list, every refusal where it appears, and the
// layout kept when a construction is refused or abandoned.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "screen/selcall/selcall_fixture.h"
#include "selcall/display_editor.h"
#include "unit/model/codec_test_support.h"

namespace kt3::test {
namespace {

// The window and the mode list where the settings menus open them:
// "Mode Normal" stands at column 10, row 9, "Mode Téléphone" on row 10. A
// symbol list then opens at column 27 under the "Nouveau symbole :" box
// (columns 5..24), the construction window on row 16.
constexpr Rect kDisplayWindow{53, 4, 72, 6};
constexpr int kModesColumn = 10, kModesRow = 9;
constexpr int kSymbolColumn = 27;
constexpr int kConstructionRow = 16;

constexpr std::uint8_t kWindowColours = 0x70;    // black on white
constexpr std::uint8_t kCellColours = 0x06;      // amber on black
constexpr std::uint8_t kMonochromeCells = 0x0F;  // white on black
constexpr std::uint8_t kAlertColours = 0x4F;     // white on red

// An alert as it stands: its two lines from column `left`, rows `top` and
// top + 1, under the frame titled "erreur".
struct Alert {
    int left;
    int top;
    std::string first;
    std::string second;
};

class DisplayEditorTest : public SelcallTest {
  protected:
    int currentSymbol = 1;

    static Cell under(int x, int y) { return plainUnder(x, y); }

    void SetUp() override {
        fillUnder(plainUnder);
        // The shipped configuration as loaded: highest channel 6, three
        // variable tones in the call and subscriber sequences.
        settings.standardDisplay = displayFromText("CC.AAA.MMM.^vKH.");
        settings.telephoneDisplay = displayFromText("CC.IaaaMMM.^vKH.");
        settings.symbolTable[kSymbolChannel].width = 2;
        settings.symbolTable[kSymbolCallCode].width = 3;
        settings.symbolTable[kSymbolSubscriber].width = 3;
        settings.symbolTable[kSymbolChannel].mandatory = true;
        settings.symbolTable[kSymbolCallCode].mandatory = true;
        settings.channelDigits = 1;
    }

    // Keys of a symbol list: choose item n, from the one chosen last.
    void symbol(int n) {
        for (; currentSymbol < n; ++currentSymbol) term.press(keys::Down);
        for (; currentSymbol > n; --currentSymbol) term.press(keys::Up);
        term.press(keys::Enter);
    }
    void symbols(int n, int times) {
        for (int i = 0; i < times; ++i) symbol(n);
    }
    // A key for an alert, and time for the keyboard to be flushed after it
    // (never two pauses in a row: the script would seem to run dry).
    void dismiss() { term.press(keys::Enter).pause(200); }

    // "Mode Normal" (1) or "Mode Téléphone" (2) chosen in the mode list
    // beside the window, as the settings menus open them.
    void runWith(int mode) {
        runList(kDisplayWindow, showDisplays, kDisplayModeEntries, kModesColumn, kModesRow, mode,
                displayMenuHandler);
    }

    // The keys: Enter on the mode, then `construction` adds the symbol keys.
    template <typename Construction>
    void build(int mode, Construction construction) {
        term.press(keys::Enter);
        currentSymbol = 1;
        construction();
        term.press(keys::Esc);
        runWith(mode);
    }

    template <typename Predicate>
    bool anyShot(Predicate predicate) const {
        return std::any_of(recorder.shots.begin(), recorder.shots.end(), predicate);
    }

    // The first screen seen with the given text at row, from column.
    const CellGrid* shotWith(int row, int from, const std::string& text) const {
        const int to = from + static_cast<int>(utf8ToCp437(text).size()) - 1;
        for (const CellGrid& shot : recorder.shots)
            if (shotText(shot, row, from, to) == text) return &shot;
        return nullptr;
    }

    void expectAlert(const Alert& alert) const {
        const int width = static_cast<int>(
            std::max(utf8ToCp437(alert.first).size(), utf8ToCp437(alert.second).size()));
        const CellGrid* shot = shotWith(alert.top, alert.left, padded(alert.first, width));
        ASSERT_NE(shot, nullptr) << "no alert [" << alert.first << "] at " << alert.left << ", "
                                 << alert.top << "; last screen:\n"
                                 << shotScreen(lastShot());
        EXPECT_EQ(shotText(*shot, alert.top + 1, alert.left, alert.left + width - 1),
                  padded(alert.second, static_cast<std::size_t>(width)));
        const std::string frame =
            shotText(*shot, alert.top - 1, alert.left - 1, alert.left + width);
        EXPECT_EQ(frame.rfind("╔", 0), 0u) << frame;
        EXPECT_NE(frame.find(" erreur "), std::string::npos) << frame;
        EXPECT_EQ(shotAttr(*shot, alert.left, alert.top), kAlertColours);
        EXPECT_EQ(shotText(*shot, 25), centred("Appuyez sur une touche"));
    }

    static std::string windowRow(const CellGrid& shot, int row) {
        return kt3::test::windowRow(shot, kDisplayWindow, row);
    }
    static std::string constructionCells(const CellGrid& shot) {
        return shotText(shot, kConstructionRow, 55, 70);
    }
};

// --- The window -----------------------------------------------------------

TEST_F(DisplayEditorTest, WindowShowsBothLinesInAJoinedFrame) {
    settings.decodeTelephoneMode = true;
    FramedWindow info(ui, kDisplayWindow, WindowStyle::information);
    showDisplays(info, settings);
    const char* expected[] = {
        "╔ Affichage standard ╗", "║  CC AAA MMM ↑↓KH   ║", "╠════════════════════╣",
        "║  CC IaaaMMM ↑↓KH   ║", "╚══ Aff. mode Tél. ══╝",
    };
    for (int r = 0; r < 5; ++r) EXPECT_EQ(shotText(ui.cells, 3 + r, 52, 73), expected[r]) << r;
    for (const int row : {4, 6}) {
        for (int x = 55; x <= 70; ++x) EXPECT_EQ(shotAttr(ui.cells, x, row), kCellColours) << x;
        for (const int x : {53, 54, 71, 72}) EXPECT_EQ(shotAttr(ui.cells, x, row), kWindowColours);
    }
    for (int x = 52; x <= 73; ++x) EXPECT_EQ(shotAttr(ui.cells, x, 5), kWindowColours) << x;
    // Nothing beside the window changed.
    EXPECT_EQ(cellAt(ui, 51, 5), under(51, 5));
    EXPECT_EQ(cellAt(ui, 74, 5), under(74, 5));
}

TEST_F(DisplayEditorTest, WithoutTelephoneModeTheSecondLineSaysSo) {
    FramedWindow info(ui, kDisplayWindow, WindowStyle::information);
    showDisplays(info, settings);
    EXPECT_EQ(windowRow(ui.cells, 3), "   PAS D'AFFICHAGE  ");
    for (int x = 53; x <= 72; ++x) EXPECT_EQ(shotAttr(ui.cells, x, 6), kWindowColours) << x;
    settings.telephoneModeCall = true;
    showDisplays(info, settings);
    EXPECT_EQ(windowRow(ui.cells, 3), "  CC IaaaMMM ↑↓KH   ");
}

TEST_F(DisplayEditorTest, MonochromeCellsAreWhiteOnBlack) {
    term.setMonochrome(true);
    FramedWindow info(ui, kDisplayWindow, WindowStyle::information);
    showDisplays(info, settings);
    for (int x = 55; x <= 70; ++x) EXPECT_EQ(shotAttr(ui.cells, x, 4), kMonochromeCells) << x;
}

// --- The standard layout ----------------------------------------------------

TEST_F(DisplayEditorTest, BuildsAStandardLayoutSymbolBySymbol) {
    build(1, [&] {
        symbol(3);       // "Numéro canal": one or two cells asked
        term.type("2");  // a full field needs no Enter
        symbol(4);
        symbol(1);
        symbol(7);
        symbol(5);
        symbol(10);
    });
    EXPECT_EQ(displayText(settings.standardDisplay), "CCH.MMMAAA......");
    EXPECT_EQ(settings.symbolTable[kSymbolChannel].width, 2);
    EXPECT_TRUE(settings.symbolTable[kSymbolLoudspeaker].used);
    EXPECT_FALSE(settings.symbolTable[kSymbolHorn].used);

    // The box, the list and the empty construction window as the list opens.
    const CellGrid& opened = shot(1);
    EXPECT_EQ(shotText(opened, 10, 4, 25), "┌────────────────────┐");
    EXPECT_EQ(shotText(opened, 11, 4, 25), "│Nouveau symbole :   │");
    const char* items[] = {
        "Espace            ", "Mesure de champs ↑", "Numéro canal     C", "HP               H",
        "Code appel       A", "Code relais      R", "Indications      M", "Com en cours     ↓",
        "Klaxon           K", "Fin de saisie     ",
    };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(shotText(opened, 11 + i, kSymbolColumn, kSymbolColumn + 17), items[i]) << i;
    EXPECT_EQ(shotText(opened, 15, 52, 73), "╔ Affichage standard ╗");
    EXPECT_EQ(shotText(opened, 16, 52, 73), "║                    ║");
    EXPECT_EQ(shotText(opened, 17, 52, 73), "╚═══ construction ═══╝");

    // The width question beside "Numéro canal".
    const CellGrid* asked = shotWith(15, 27, "Nombre de C : ");
    ASSERT_NE(asked, nullptr) << shotScreen(shot(3));
    EXPECT_EQ(shotText(*asked, 25), centred("Esc : menu précédent  Entrez un nombre entre 1 et 2"));

    // The cells grow in the construction window, in the display's colours.
    const CellGrid* growing = shotWith(kConstructionRow, 55, "CCH MMM");
    ASSERT_NE(growing, nullptr);
    EXPECT_EQ(constructionCells(*growing), padded("CCH MMM", 16));
    for (int x = 55; x <= 61; ++x) EXPECT_EQ(shotAttr(*growing, x, kConstructionRow), kCellColours);
    EXPECT_EQ(shotAttr(*growing, 62, kConstructionRow), kWindowColours);

    // Finished: the window shows the new layout, the rest of the screen is
    // as it was.
    EXPECT_EQ(windowRow(lastShot(), 1), "  CCH MMMAAA        ");
    for (int y = 8; y <= 24; ++y)
        EXPECT_EQ(shotText(lastShot(), y, 1, 80), shotText(shot(0), y, 1, 80)) << y;
    EXPECT_EQ(errorTunes(), 0);
}

TEST_F(DisplayEditorTest, ChannelNumberWidthFollowsTheHighestChannel) {
    struct Case {
        std::uint8_t digits;
        const char* typed;   // nullptr: nothing asked
        const char* status;  // of the question
        const char* layout;
    };
    const Case kCases[] = {
        {0, "0", "Esc : menu précédent  Entrez un nombre entre 0 et 2", "HMMM............"},
        {0, "2", "Esc : menu précédent  Entrez un nombre entre 0 et 2", "CCHMMM.........."},
        {1, "1", "Esc : menu précédent  Entrez un nombre entre 1 et 2", "CHMMM..........."},
        {1, "\033", "Esc : menu précédent  Entrez un nombre entre 1 et 2", "CHMMM..........."},
        {2, nullptr, nullptr, "CCHMMM.........."},
        {3, nullptr, nullptr, "CCCHMMM........."},  // highest channel 150
    };
    settings.symbolTable[kSymbolCallCode].mandatory = false;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.digits) + (c.typed ? c.typed : "-"));
        recorder.shots.clear();
        settings.channelDigits = c.digits;
        build(1, [&] {
            symbol(3);
            if (c.typed != nullptr) {
                if (c.typed[0] == '\033')
                    term.press(keys::Esc);
                else
                    term.type(c.typed);
            }
            symbol(4);
            symbol(7);
            symbol(10);
        });
        EXPECT_EQ(displayText(settings.standardDisplay), c.layout);
        const bool asked = shotWith(15, 27, "Nombre de C : ") != nullptr;
        EXPECT_EQ(asked, c.status != nullptr);
        if (c.status != nullptr) {
            EXPECT_NE(shotWith(25, 1, centred(c.status)), nullptr);
        }
    }
}

// The alert stands from 5 columns left of the refused item, 2 rows below
// it; the construction goes on.
struct Refusal {
    const char* name;
    std::uint8_t channelDigits;
    std::vector<std::pair<int, int>> before;  // (item, times) placed first
    int item;                                 // then this one, refused
    Alert alert;
};
const Refusal kRefusals[] = {
    {"indications with 14 cells used",
     1,
     {{1, 14}},
     7,
     {22, 19, "symbole déjà utilisé ou", "symbole trop long"}},
    {"a second HP", 1, {{4, 1}}, 4, {22, 16, "symbole déjà utilisé ou", "symbole trop long"}},
    {"a second channel number", 2, {{3, 1}}, 3, {22, 15, " symbole", " déja utilisé"}},
    {"a channel number too long", 3, {{1, 14}}, 3, {22, 15, " symbole", " trop long"}},
};

TEST_F(DisplayEditorTest, RefusalsLeaveTheConstructionGoingAndEscAbandonsIt) {
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        recorder.shots.clear();
        settings.channelDigits = r.channelDigits;
        const Settings before = settings;
        const int tunes = errorTunes();
        build(1, [&] {
            for (const auto& [item, times] : r.before) symbols(item, times);
            symbol(r.item);
            dismiss();
            symbol(9);  // still open: "Klaxon" is taken
            term.press(keys::Esc);
        });
        expectAlert(r.alert);
        EXPECT_EQ(errorTunes(), tunes + 1);
        EXPECT_TRUE(anyShot(
            [](const CellGrid& s) { return constructionCells(s).find('K') != std::string::npos; }));
        // Abandoned: the layout, the widths and the used flags as they were.
        EXPECT_EQ(settings, before);
    }
}

TEST_F(DisplayEditorTest, AFinishedLayoutWithoutHpIsRefusedAndTheOldOneKept) {
    const Settings before = settings;
    build(1, [&] {
        symbol(3);
        term.type("2");  // a full field needs no Enter
        symbol(7);
        symbol(5);
        symbol(10);
        dismiss();
    });
    // From column 30 - 5, rows 15 + 2 and 15 + 3.
    expectAlert({25, 17, "symbole obligatoire", "non présent"});
    EXPECT_EQ(settings, before);
    EXPECT_EQ(windowRow(lastShot(), 1), "  CC AAA MMM ↑↓KH   ");
    // The list and the construction window had closed under the alert; the
    // box closes after it.
    const CellGrid* alert = shotWith(17, 25, "symbole obligatoire");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(shotText(*alert, 11, 4, 25), "│Nouveau symbole :   │");
    EXPECT_EQ(shotText(*alert, 12, kSymbolColumn, kSymbolColumn + 17),
              shotText(shot(0), 12, kSymbolColumn, kSymbolColumn + 17));
    EXPECT_EQ(shotText(lastShot(), 11, 4, 25), shotText(shot(0), 11, 4, 25));
}

TEST_F(DisplayEditorTest, SixteenBlanksFinishALayoutByThemselves) {
    for (DisplaySymbol& symbol : settings.symbolTable) symbol.mandatory = false;
    build(1, [&] { symbols(1, 16); });
    EXPECT_EQ(displayText(settings.standardDisplay), "................");
    EXPECT_EQ(windowRow(lastShot(), 1), padded("", 20));
}

// --- The telephone layout ---------------------------------------------------

TEST_F(DisplayEditorTest, WithoutTelephoneModeThereIsNoTelephoneLayout) {
    const Settings before = settings;
    build(2, [&] { dismiss(); });
    // From the "Mode Téléphone" item (10, 10).
    expectAlert({5, 12, "pas de mode téléphone", "pas d'affichage"});
    EXPECT_EQ(settings, before);
    EXPECT_EQ(shotWith(11, 4, "│Nouveau symbole :   │"), nullptr);
}

TEST_F(DisplayEditorTest, BuildsATelephoneLayoutOverTheStandardOne) {
    settings.decodeTelephoneMode = true;
    settings.standardDisplay = displayFromText("CC.AMMM.........");
    settings.telephoneDisplay = displayFromText("I.aaa...........");
    build(2, [&] {
        symbol(3);  // "Numéro abonné" from cell 3 would cover "M": refused
        dismiss();
        symbol(2);
        symbol(1);  // over "A", then on past "MMM"
        symbol(3);
        symbol(4);
    });
    EXPECT_EQ(displayText(settings.telephoneDisplay), "CCI.MMMaaa......");
    EXPECT_EQ(windowRow(lastShot(), 3), "  CCI MMMaaa        ");
    EXPECT_TRUE(settings.symbolTable[kSymbolInterface].used);

    // The construction starts with the standard symbols before the first
    // blank, under its own title; the list opens under "Mode Téléphone".
    const CellGrid& opened = shot(1);
    EXPECT_EQ(shotText(opened, 15, 52, 73), " Affichage téléphone ╗");
    EXPECT_EQ(constructionCells(opened), padded("CC", 16));
    const char* items[] = {"Espace            ", "numéro interface I", "Numéro abonné    a",
                           "Fin de saisie     "};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shotText(opened, 12 + i, kSymbolColumn, kSymbolColumn + 17), items[i]) << i;
    // Item 3 at row 14.
    expectAlert({22, 16, "symbole déjà utilisé ou", "symbole trop long"});
    EXPECT_NE(shotWith(kConstructionRow, 55, "CCI MMM"), nullptr);
}

}  // namespace
}  // namespace kt3::test
