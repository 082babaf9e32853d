// "Secrets": the window beside the features, the presets that set six
// settings at once, and the five settings one by one, call-back with its
// decoding question included.
#include <string>

#include "editors/features_secrets.h"
#include "screen/editors/features_fixture.h"

namespace kt3::test {
namespace {

// "Secrets" stands at (5, 21): the mode list at (20, 19), the presets at
// (25, 17), the five settings at (25, 18), their item k at (25, 17 + k).
constexpr int kSecretsItem = 14;
constexpr int kModeColumn = 20, kModeRow = 19;
constexpr int kSecondColumn = 25;
// Left, top, right and bottom of the border itself. The interior is one cell smaller on each side:
// 38 cells wide and 6 rows high, one row for each setting.
constexpr Rect kSecretsFrame{40, 5, 79, 12};

// The six settings a preset gives.
struct Six {
    // The order here is not that of the window, where call-back comes fifth, after the end by
    // sequence and the COM after a call. The case tables fill this struct by position, so a field
    // moved here must be moved in them too.
    bool ptt;
    std::uint8_t af;
    bool callBack, endBySequence, comAfterCall, decoding;
};
// The values are matched to the fields by position alone. Four of them are neighbouring bools, so
// two swapped lines would still compile.
Six sixOf(const Settings& s) {
    return {s.pttInStandby,
            s.afControl,
            s.callBack,
            s.endComBySequence,
            s.comAfterIndividualCall,
            s.decodingRequiredForCom};
}
// EXPECT_EQ needs this to compare two sets. A field added to the struct must be added here as
// well, or a difference in it would pass unnoticed.
bool operator==(const Six& a, const Six& b) {
    return a.ptt == b.ptt && a.af == b.af && a.callBack == b.callBack &&
           a.endBySequence == b.endBySequence && a.comAfterCall == b.comAfterCall &&
           a.decoding == b.decoding;
}
// GoogleTest prints both sets with this when they differ. `af` is widened to int because a
// `std::uint8_t` would be written as a character, unreadable for values such as 2.
std::ostream& operator<<(std::ostream& out, const Six& s) {
    return out << s.ptt << " " << int{s.af} << " " << s.callBack << " " << s.endBySequence << " "
               << s.comAfterCall << " " << s.decoding;
}

class SecretsTest : public FeaturesTest {
  protected:
    // Everything opposite to every preset.
    void startOpposite() {
        // Each preset turns this off and gives `afControl` the value 2, so starting from true and
        // 3 shows that both are really written. The four other flags start off, which makes the
        // ones a preset turns on stand out.
        settings.pttInStandby = true;
        settings.afControl = 3;
        settings.callBack = false;
        settings.endComBySequence = false;
        settings.comAfterIndividualCall = false;
        settings.decodingRequiredForCom = false;
    }
    // `r` counts from 1 at the top of the interior, so the frame is never part of the text.
    static std::string secretsRow(const CellGrid& screen, int r) {
        return windowRow(screen, kSecretsArea, r);
    }
};

// Each preset is chosen from two starting points and then judged in three ways: the six settings,
// the whole configuration, and the six rows of the window.
TEST_F(SecretsTest, EveryPresetSetsItsSixSettings) {
    struct Case {
        const char* name;
        Six six;
        const char* rows[6];
    };
    // The order is that of the list, so preset n takes n - 1 Downs. The "avec RA" and "sans RA"
    // versions of a preset differ in call-back alone, and "Secret 3" is the one preset that
    // requires decoding.
    const Case cases[] = {
        {"Secret 1 avec RA",
         {false, 2, true, false, true, false},
         {"Autorisation alternat en veille : non", "Contrôle ouv. BF   :          par COM",
          "Fin de COM par séquence reçue   : non", "COM après lanc. appel indiv.    : oui",
          "Retour d'appel                  : oui", "   Décodage oblig. pour COM     : non"}},
        {"Secret 1 sans RA",
         {false, 2, false, false, true, false},
         {"Autorisation alternat en veille : non", "Contrôle ouv. BF   :          par COM",
          "Fin de COM par séquence reçue   : non", "COM après lanc. appel indiv.    : oui",
          "Retour d'appel                  : non", "   Décodage oblig. pour COM     : non"}},
        {"Secret 2 avec RA",
         {false, 2, true, true, false, false},
         {"Autorisation alternat en veille : non", "Contrôle ouv. BF   :          par COM",
          "Fin de COM par séquence reçue   : oui", "COM après lanc. appel indiv.    : non",
          "Retour d'appel                  : oui", "   Décodage oblig. pour COM     : non"}},
        {"Secret 2 sans RA",
         {false, 2, false, true, false, false},
         {"Autorisation alternat en veille : non", "Contrôle ouv. BF   :          par COM",
          "Fin de COM par séquence reçue   : oui", "COM après lanc. appel indiv.    : non",
          "Retour d'appel                  : non", "   Décodage oblig. pour COM     : non"}},
        {"Secret 3",
         {false, 2, true, true, true, true},
         {"Autorisation alternat en veille : non", "Contrôle ouv. BF   :          par COM",
          "Fin de COM par séquence reçue   : oui", "COM après lanc. appel indiv.    : oui",
          "Retour d'appel                  : oui", "   Décodage oblig. pour COM     : oui"}},
    };
    for (int n = 1; n <= 5; ++n) {
        const Case& c = cases[n - 1];
        SCOPED_TRACE(c.name);
        // From the opposite settings, and from those of a preset that
        // decodes (the others must clear it).
        for (const bool decodingBefore : {false, true}) {
            settings = Settings{};
            startOpposite();
            // Must come after `startOpposite`, which turns the flag off. Starting from true shows
            // that the first four presets write false and do not merely leave the flag alone.
            settings.decodingRequiredForCom = decodingBefore;
            settings.comByOc = true;  // refused later at programming, not here
            // Copied once the start is complete, so that after the six fields are filled in, the
            // comparison covers every other setting too, `comByOc` included.
            Settings expected = settings;
            recorder.shots.clear();
            // Enter on "Simplifiés ", the preset, Esc out of the mode list.
            const Script script{"\r", downs(n - 1), "\r", "\033"};
            runItem(kSecretsItem, script);
            EXPECT_EQ(sixOf(settings), c.six);
            expected.pttInStandby = c.six.ptt;
            expected.afControl = c.six.af;
            expected.callBack = c.six.callBack;
            expected.endComBySequence = c.six.endBySequence;
            expected.comAfterIndividualCall = c.six.comAfterCall;
            expected.decodingRequiredForCom = c.six.decoding;
            EXPECT_TRUE(settings == expected);

            // shot(1) is the mode list receiving Enter, so shot(2) is the preset list receiving
            // its first key: a Down, or Enter when n is 1.
            const CellGrid& presets = shot(2);
            EXPECT_EQ(shotText(presets, 16 + n, kSecondColumn, kSecondColumn + 15),
                      padded(c.name, 16));
            // The preset list closed on the choice: the mode list took the Esc.
            const CellGrid& modes = shot(keyCount(script));
            // The last key's shot has the key count as its number, since shot(0) comes before the
            // script. For the third preset that is 1 + 2 + 1 + 1 = 5: the rows are already redrawn
            // when the Esc arrives.
            for (int r = 1; r <= 6; ++r)
                EXPECT_EQ(secretsRow(modes, r), padded(c.rows[r - 1], 38)) << r;
        }
    }
}

// Two runs: an Esc at once, to see the mode list and the window, then a visit to "Avancés" for the
// list of five. The first run also compares the last shot with shot(0), cell text by cell text,
// over the whole frame.
TEST_F(SecretsTest, WindowAndListsStandBesideTheItem) {
    settings.afControl = 1;
    runItem(kSecretsItem, {"\033"});
    const CellGrid& modes = shot(1);
    // Both items are read over 11 cells: the trailing blanks belong to the text, as the list pads
    // its items to one width.
    EXPECT_EQ(shotText(modes, kModeRow, kModeColumn, kModeColumn + 10), "Simplifiés ");
    EXPECT_EQ(shotText(modes, kModeRow + 1, kModeColumn, kModeColumn + 10), "Avancés    ");
    EXPECT_EQ(secretsRow(modes, 2), padded("Contrôle ouv. BF   :            libre", 38));
    EXPECT_EQ(shotText(modes, kSecretsFrame.top, kSecretsFrame.left, kSecretsFrame.left), "╔");
    EXPECT_EQ(shotText(modes, kSecretsFrame.bottom, kSecretsFrame.right, kSecretsFrame.right), "╝");
    EXPECT_EQ(shotAttr(modes, kSecretsArea.left, kSecretsArea.top), kWindowColours);
    // Leaving the mode list closed the secrets window too.
    for (int y = kSecretsFrame.top; y <= kSecretsFrame.bottom; ++y)
        EXPECT_EQ(shotText(lastShot(), y, kSecretsFrame.left, kSecretsFrame.right),
                  shotText(shot(0), y, kSecretsFrame.left, kSecretsFrame.right));

    recorder.shots.clear();
    // Down is key 1, Enter key 2 and the first Esc key 3, so shot(3) has the five settings on
    // screen. The second Esc leaves the mode list.
    runItem(kSecretsItem, {downs(1), "\r", "\033", "\033"});
    const char* items[] = {"Alternat en veille", "Contrôle ouverture BF",
                           "Fin de COM par seq. reçue", "COM après lancement appel ind.",
                           "Retour d'appel"};
    for (int i = 0; i < 5; ++i) {
        const int width = static_cast<int>(utf8ToCp437(items[i]).size());
        EXPECT_EQ(shotText(shot(3), 18 + i, kSecondColumn, kSecondColumn + width - 1), items[i]);
    }
}

// One of the five settings: the script after Enter on its item.
struct AdvancedCase {
    const char* name;
    int item;
    // Must end with the question closed, because the test adds just the two Escs that leave the
    // lists above it. "NON" to call-back closes its list, but "OUI" does not: after the decoding
    // question one more Esc is needed.
    Script answer;
    // Applied to a copy of the starting settings to make the expected result. An empty body means
    // that nothing may change. As a plain function pointer it accepts only lambdas without
    // captures.
    void (*expect)(Settings&);
    int column, row;  // where the question's first item stands
    const char* first;
    // Off unless the row says otherwise, so most rows end at `first`.
    bool callBackBefore = false;
    bool decodingBefore = false;
};

// The question moves up relative to its item as the items go down. Item k is on row 17 + k: item
// 1, on row 18, has its question two rows below, on row 20, while item 5, on row 22, has it two
// rows above, again on row 20. "call-back NON" starts with decoding required and must leave it so,
// although call-back goes off.
const AdvancedCase kAdvancedCases[] = {
    {"standby transmit OUI", 1, {"\r"}, [](Settings& s) { s.pttInStandby = true; }, 50, 20, "OUI"},
    {"standby transmit Esc", 1, {"\033"}, [](Settings&) {}, 50, 20, "OUI"},
    {"audio free", 2, {"\r"}, [](Settings& s) { s.afControl = 1; }, 50, 20, "Libre"},
    {"audio by COM", 2, {downs(1), "\r"}, [](Settings& s) { s.afControl = 2; }, 50, 20, "Libre"},
    {"audio by a call", 2, {downs(2), "\r"}, [](Settings& s) { s.afControl = 3; }, 50, 20, "Libre"},
    {"audio Esc", 2, {"\033"}, [](Settings&) {}, 50, 20, "Libre"},
    {"end by sequence OUI",
     3,
     {"\r"},
     [](Settings& s) { s.endComBySequence = true; },
     50,
     19,
     "OUI"},
    {"COM after a call OUI",
     4,
     {"\r"},
     [](Settings& s) { s.comAfterIndividualCall = true; },
     50,
     20,
     "OUI"},
    {"COM after a call NON", 4, {downs(1), "\r"}, [](Settings&) {}, 50, 20, "OUI"},
    {"call-back NON",
     5,
     {downs(1), "\r"},
     [](Settings& s) { s.callBack = false; },
     44,
     20,
     "OUI",
     true,
     true},
    {"call-back OUI, decoding required",
     5,
     {"\r", "\r", "\033"},
     [](Settings& s) {
         // The first Enter takes "OUI", the second takes the first decoding item, and the Esc
         // closes the call-back list that is still open.
         s.callBack = true;
         s.decodingRequiredForCom = true;
     },
     44,
     20,
     "OUI"},
    {"call-back OUI, decoding not required",
     5,
     {"\r", downs(1), "\r", "\033"},
     [](Settings& s) {
         // Decoding starts on in this case, so the false is a real change made by the second item.
         s.callBack = true;
         s.decodingRequiredForCom = false;
     },
     44,
     20,
     "OUI",
     false,
     true},
    {"call-back OUI, decoding left",
     5,
     {"\r", "\033", "\033"},
     [](Settings& s) { s.callBack = true; },
     44,
     20,
     "OUI",
     false,
     true},
    {"call-back OUI twice, then NON",
     5,
     {"\r", "\r", "\r", downs(1), "\r", downs(1), "\r"},
     [](Settings& s) {
         // "OUI" with decoding required, "OUI" again with decoding not required, then "NON". The
         // last answers win: decoding ends off because of the second round, not because of the
         // "NON".
         s.callBack = false;
         s.decodingRequiredForCom = false;
     },
     44,
     20,
     "OUI"},
    {"call-back Esc", 5, {"\033"}, [](Settings&) {}, 44, 20, "OUI"},
};

TEST_F(SecretsTest, AdvancedSettingsOneByOne) {
    for (const AdvancedCase& c : kAdvancedCases) {
        SCOPED_TRACE(c.name);
        settings = Settings{};
        // A valid value other than the default, so the Esc cases have something to keep. "audio
        // free" moves it to 1 and "audio by a call" to 3.
        settings.afControl = 2;
        settings.callBack = c.callBackBefore;
        settings.decodingRequiredForCom = c.decodingBefore;
        Settings expected = settings;
        c.expect(expected);
        // Avancés, the item, its answer, Esc out of the five and of the modes.
        Script script{downs(1), "\r", downs(c.item - 1), "\r"};
        // The next key's number is one more than the keys so far. For item 3 they are Down, Enter,
        // two Downs and Enter, 5 in all, so its question is seen in shot(6).
        const std::size_t atQuestion = keyCount(script) + 1;
        script.insert(script.end(), c.answer.begin(), c.answer.end());
        // Taken after the answer and before the Escs, this is the shot in which the first closing
        // Esc arrives. For item 3 answered by a single Enter it is shot(7).
        const std::size_t atFiveEsc = keyCount(script) + 1;
        script.insert(script.end(), {"\033", "\033"});
        recorder.shots.clear();
        runItem(kSecretsItem, script);
        EXPECT_TRUE(settings == expected);

        const int width = static_cast<int>(utf8ToCp437(c.first).size());
        EXPECT_EQ(shotText(shot(atQuestion), c.row, c.column, c.column + width - 1), c.first);
        // The secrets window shows the outcome while the five are still open.
        Settings shown = settings;
        // A second window is drawn on the same area from the final settings and serves as the
        // model for the recorded one. This compares the two drawings only; it does not check the
        // wording.
        FramedWindow check(ui, kSecretsArea, WindowStyle::information);
        showSecrets(check, shown);
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(secretsRow(shot(atFiveEsc), r), secretsRow(ui.cells, r)) << r;
    }
}

TEST_F(SecretsTest, DecodingQuestionStandsUnderTheCallBackChoice) {
    settings.callBack = false;
    // The four Escs leave, in order, the decoding question, the call-back choice, the five
    // settings and the mode list.
    runItem(kSecretsItem, {downs(1), "\r", downs(4), "\r", "\r", "\033", "\033", "\033", "\033"});
    // Keys: Enter, Down, Enter, four Downs, Enter, then OUI: shot(9) is the
    // decoding list, already with call-back shown "oui".
    const CellGrid& decoding = shot(9);
    EXPECT_EQ(shotText(decoding, 22, 47, 73), "Décod. obligatoire pour COM");
    EXPECT_EQ(shotText(decoding, 23, 47, 74), "Décod. non obligat. pour COM");
    // Call-back is stored and the window redrawn before decoding is asked. An Esc at the decoding
    // question therefore cannot take the "OUI" back.
    EXPECT_EQ(secretsRow(decoding, 5), padded("Retour d'appel                  : oui", 38));
    EXPECT_EQ(shotText(decoding, 20, 44, 46), "OUI");  // the choice list stays under it
}

}  // namespace
}  // namespace kt3::test
