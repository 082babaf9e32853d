// The three summary windows of the features editor, line by line as the
// technician reads them: every setting on its own row, in its words, and
// a redraw never leaves the end of an older, longer reading behind.
#include <string>
#include <vector>

#include "editors/features_dual_watch.h"
#include "editors/features_secrets.h"
#include "screen/editors/features_fixture.h"

namespace kt3::test {
namespace {

using Lines = std::vector<std::string>;
using Show = void (*)(FramedWindow&, const Settings&);

// The three cells from `column` of a row.
std::string answer(const std::string& row, int column) {
    // Columns count from 1 and string offsets from 0. The CP437 conversion makes one byte one
    // cell, so accents earlier in the row do not move the answer: column 34 is always offset 33.
    return utf8ToCp437(row).substr(static_cast<std::size_t>(column - 1), 3);
}

// Shared by the tests of all three windows: `drawn` works with any function of the `Show` type and
// returns the rows from top to bottom, and `paddedLines` builds what they are compared with.
class FeaturesWindowsTest : public FeaturesTest {
  protected:
    // The window drawn first with `previous`, then, with another window
    // current as after a dialog, with `settings`: each of its rows.
    Lines drawn(Show show, const Rect& area, const Settings& previous) {
        // Both drawings go through the same window object, so the second has to overwrite the
        // first. A new window for each would hide leftovers.
        FramedWindow window(ui, area, WindowStyle::information);
        show(window, previous);
        // Its colours differ from those of the summary windows. If the redraw wrote with the
        // current window's colours and not its own, the colour check below would fail.
        FramedWindow other(ui, Rect::row(3, 40, 20), WindowStyle::dialogBox.withColours({1, 14}));
        show(window, settings);
        Lines rows;
        // The rows are read while both windows still exist, as they go out of scope on return. Row
        // r of the window is screen row `area.top + r - 1`.
        for (int r = 1; r <= area.height(); ++r) {
            rows.push_back(windowRow(ui.cells, area, r));
            // Every cell is checked, blanks included, so a row wiped in the wrong colour is caught
            // even when its text is right.
            for (int x = area.left; x <= area.right; ++x)
                EXPECT_EQ(shotAttr(ui.cells, x, area.top + r - 1), kWindowColours)
                    << "column " << x << ", row " << r;
        }
        return rows;
    }
    // Rows are read at the full width of the window, so the expected text needs its trailing
    // blanks. Those blanks are what reveals the end of an older reading.
    static Lines paddedLines(const Lines& lines, int width) {
        Lines out;
        for (const std::string& l : lines) out.push_back(padded(l, width));
        return out;
    }
};

// Every value at its widest, or set.
Settings widest() {
    // Used both as settings to show and as the earlier drawing to cover. 199 and 255 fill all
    // three digits of their fields, and the choices have values that carry a wording, unlike the
    // default 0. A setting newly shown in one of the windows belongs here too, or its row will not
    // be tested against leftovers.
    Settings s;
    s.scanning = s.ramBackup = s.carrierOverride = s.comByOc = s.endComByLoudspeakerKey = true;
    s.openDialling = s.comAfterRinging = s.rogerBeep = s.optionKeyInCom = true;
    s.preferredChannel = 199;
    s.antiTalkDelay = 255;
    s.rearRemote = 3;
    s.powerSwitchMode = 1;
    s.ocLossDelay = 255;
    s.dualWatchScan = s.dualWatchPause = s.presenceAtPowerOn = true;
    s.resumeScanAtEndOfCom = s.stopScanByPtt = s.scanBySelectiveCall = true;
    s.mdcScanThreshold = 75;
    s.pttInStandby = s.endComBySequence = s.comAfterIndividualCall = true;
    s.callBack = s.decodingRequiredForCom = true;
    s.afControl = 3;
    return s;
}

// The defaults drawn over the widest reading. Row 3 shrinks from 35 cells to the 26 of "Absence
// tempo anti bavard.", so nine old cells must be wiped. The two choices are 0, a value without
// wording, and show their label alone.
TEST_F(FeaturesWindowsTest, FeaturesWindowWithNothingSet) {
    EXPECT_EQ(
        drawn(showFeatures, kFeaturesWindow, widest()),
        paddedLines({"Scanning                      : non", "Canal préférentiel n°         :   0",
                     "Absence tempo anti bavard.",
                     "Télécom. arrière : ", "Sauvegarde RAM                : non",
                     "Marche/arret : ", "Surpassement porteuse         : non",
                     "Mise en COM par OC            : non", "Tempo de perte OC (x0,1 s)    :   0",
                     "Fin de COM par touche HP      : non", "Numérotation ouverte          : non",
                     "Mise en COM après sonnerie    : non", "Rogerbip                      : non",
                     "Secrets...", "Gestion touche OPTION en COM  : non"},
                    36));
}

// The opposite passage, from the shortest rows to the longest. Rows 4 and 6 gain a wording where
// they had a bare label, and the three numbers use their full width.
TEST_F(FeaturesWindowsTest, FeaturesWindowWithEverythingSet) {
    settings = widest();
    EXPECT_EQ(
        drawn(showFeatures, kFeaturesWindow, Settings{}),
        paddedLines({"Scanning                      : oui", "Canal préférentiel n°         : 199",
                     "Durée tempo anti bavard (s)   : 255", "Télécom. arrière :       sur klaxon",
                     "Sauvegarde RAM                : oui", "Marche/arret :           non validé",
                     "Surpassement porteuse         : oui", "Mise en COM par OC            : oui",
                     "Tempo de perte OC (x0,1 s)    : 255", "Fin de COM par touche HP      : oui",
                     "Numérotation ouverte          : oui", "Mise en COM après sonnerie    : oui",
                     "Rogerbip                      : oui", "Secrets...",
                     "Gestion touche OPTION en COM  : oui"},
                    36));
}

// Each flag on its own row: set alone, it is the only "oui".
TEST_F(FeaturesWindowsTest, EachFlagOnItsRow) {
    struct Case {
        bool Settings::*field;
        int row;
    };
    // The rows left out hold no flag: 2, 3 and 9 are numbers, 4 and 6 are choices, and 14 is the
    // "Secrets..." entry.
    const Case cases[] = {
        {&Settings::scanning, 1},
        {&Settings::ramBackup, 5},
        {&Settings::carrierOverride, 7},
        {&Settings::comByOc, 8},
        {&Settings::endComByLoudspeakerKey, 10},
        {&Settings::openDialling, 11},
        {&Settings::comAfterRinging, 12},
        {&Settings::rogerBeep, 13},
        {&Settings::optionKeyInCom, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        settings = Settings{};
        settings.*c.field = true;
        // All flags but one are off, in the drawing underneath as well, so an "oui" can only come
        // from the flag under test.
        const Lines rows = drawn(showFeatures, kFeaturesWindow, Settings{});
        for (int r = 1; r <= 15; ++r) {
            const std::string& row = rows[static_cast<std::size_t>(r - 1)];
            // Compared as two booleans, which checks both directions at once: the expected row
            // must have its "oui", and each of the fourteen others must not.
            EXPECT_EQ(row.find(": oui") != std::string::npos, r == c.row) << row;
        }
    }
}

// The rows whose words depend on the value, each drawn over the widest
// reading of every row.
TEST_F(FeaturesWindowsTest, FeaturesValuesInTheirWords) {
    struct Case {
        std::uint8_t Settings::*field;
        std::uint8_t value;
        int row;
        const char* text;
    };
    // Numbers are aligned to the right over three cells: 7 has two blanks before it, 42 has one.
    // The choices know the values 1 to 3; the 4 of `rearRemote` and the 0 of `powerSwitchMode` lie
    // just outside and must leave the label alone, with no trace of the wording drawn before.
    const Case cases[] = {
        {&Settings::antiTalkDelay, 0, 3, "Absence tempo anti bavard."},
        {&Settings::antiTalkDelay, 7, 3, "Durée tempo anti bavard (s)   :   7"},
        {&Settings::antiTalkDelay, 42, 3, "Durée tempo anti bavard (s)   :  42"},
        {&Settings::preferredChannel, 5, 2, "Canal préférentiel n°         :   5"},
        {&Settings::ocLossDelay, 12, 9, "Tempo de perte OC (x0,1 s)    :  12"},
        {&Settings::rearRemote, 1, 4, "Télécom. arrière :          absence"},
        {&Settings::rearRemote, 2, 4, "Télécom. arrière :    sur éclairage"},
        {&Settings::rearRemote, 3, 4, "Télécom. arrière :       sur klaxon"},
        {&Settings::rearRemote, 4, 4, "Télécom. arrière : "},
        {&Settings::powerSwitchMode, 1, 6, "Marche/arret :           non validé"},
        {&Settings::powerSwitchMode, 2, 6, "Marche/arret :          automatique"},
        {&Settings::powerSwitchMode, 3, 6, "Marche/arret :     sous com. bouton"},
        {&Settings::powerSwitchMode, 0, 6, "Marche/arret : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Only the field under test departs from what is already drawn, so the row checked is the
        // only one that may change.
        settings = widest();
        settings.*c.field = c.value;
        const Lines rows = drawn(showFeatures, kFeaturesWindow, widest());
        EXPECT_EQ(rows[static_cast<std::size_t>(c.row - 1)], padded(c.text, 36));
    }
}

// Three passes: the defaults over the widest reading, the widest over the defaults, then one flag
// at a time. The last row has a wording for both values of `scanBySelectiveCall`, "occupation
// canal" when it is off, so unlike the choices of the features window it is never a bare label.
TEST_F(FeaturesWindowsTest, DualWatchWindow) {
    EXPECT_EQ(
        drawn(showDualWatch, kDualWatchArea, widest()),
        paddedLines({"Scrutation double veille       : non", "Pause double veille            : non",
                     "Présence à la mise ss tension  : non", "Reprise scanning en fin de COM : non",
                     "Arret du scanning par alternat : non", "Seuil MDC pour scanning        :   0",
                     "Type de scanning  : occupation canal"},
                    37));
    settings = widest();
    // Two digits in a field of three, to show the alignment in the same pass as the flags.
    settings.mdcScanThreshold = 48;
    EXPECT_EQ(
        drawn(showDualWatch, kDualWatchArea, Settings{}),
        paddedLines({"Scrutation double veille       : oui", "Pause double veille            : oui",
                     "Présence à la mise ss tension  : oui", "Reprise scanning en fin de COM : oui",
                     "Arret du scanning par alternat : oui", "Seuil MDC pour scanning        :  48",
                     "Type de scanning  :   appel sélectif"},
                    37));
    // Each flag on its row, in the order of the list.
    bool Settings::*const flags[] = {&Settings::dualWatchScan, &Settings::dualWatchPause,
                                     &Settings::presenceAtPowerOn, &Settings::resumeScanAtEndOfCom,
                                     &Settings::stopScanByPtt};
    // With all five flags set together, two exchanged rows would look right. Setting them singly
    // ties each one to its own row.
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k + 1);
        settings = Settings{};
        settings.*flags[k] = true;
        const Lines rows = drawn(showDualWatch, kDualWatchArea, Settings{});
        // The answer is read in place, at column 34, and must be "oui" or "non": a blank or
        // shifted answer fails too.
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(answer(rows[static_cast<std::size_t>(r)], 34), r == k ? "oui" : "non");
    }
}

// `afControl` at 0 has no wording, so the second row shows its label alone. The decoding row is
// always present, even while call-back is off.
TEST_F(FeaturesWindowsTest, SecretsWindow) {
    EXPECT_EQ(drawn(showSecrets, kSecretsArea, widest()),
              paddedLines(
                  {"Autorisation alternat en veille : non",
                   "Contrôle ouv. BF   : ", "Fin de COM par séquence reçue   : non",
                   "COM après lanc. appel indiv.    : non", "Retour d'appel                  : non",
                   "   Décodage oblig. pour COM     : non"},
                  38));
    settings = widest();
    EXPECT_EQ(
        drawn(showSecrets, kSecretsArea, Settings{}),
        paddedLines(
            {"Autorisation alternat en veille : oui", "Contrôle ouv. BF   :   par appel reçu",
             "Fin de COM par séquence reçue   : oui", "COM après lanc. appel indiv.    : oui",
             "Retour d'appel                  : oui", "   Décodage oblig. pour COM     : oui"},
            38));
    // Each wording is aligned to the right in 16 cells, leading blanks included, so that all three
    // end in the same column. The value v takes entry v - 1.
    const char* afNames[] = {"           libre", "         par COM", "  par appel reçu"};
    // The other settings stay at their widest and only the second row, index 1, is read. Each
    // value is drawn over "par appel reçu", the longest wording, so the shorter ones must blank
    // its first letters.
    for (std::uint8_t v = 1; v <= 3; ++v) {
        settings.afControl = v;
        EXPECT_EQ(drawn(showSecrets, kSecretsArea, widest())[1],
                  padded(std::string("Contrôle ouv. BF   : ") + afNames[v - 1], 38));
    }
    bool Settings::*const flags[] = {&Settings::pttInStandby, &Settings::endComBySequence,
                                     &Settings::comAfterIndividualCall, &Settings::callBack,
                                     &Settings::decodingRequiredForCom};
    // Row 2 is skipped because it shows `afControl`, which is not a flag. The order matches
    // `flags`, so entry j of both arrays speaks of the same setting.
    const int rowOf[] = {1, 3, 4, 5, 6};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        settings = Settings{};
        // The last pass sets decoding while call-back is off and still expects "oui" on row 6:
        // each row shows its own setting, without regard to the others.
        settings.*flags[k] = true;
        const Lines rows = drawn(showSecrets, kSecretsArea, Settings{});
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(answer(rows[static_cast<std::size_t>(rowOf[j] - 1)], 35),
                      j == k ? "oui" : "non");
    }
}

}  // namespace
}  // namespace kt3::test
