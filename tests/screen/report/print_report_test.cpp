// "Impression" past its menu item: the serial number box, the printer
// warning while the printer is not ready, the report that reaches the
// printer, and a printer that fails half-way.
#include "report/print_report.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/image_codec.h"
#include "report/report_text.h"
#include "screen/ui/dialog_fixture.h"
#include "unit/platform/printer_scratch.h"

namespace kt3::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFileName = "RESEAU.KT3";

class PrintReportTest : public DialogTest, public PrinterScratch {
  protected:
    EepromImage image;
    Settings settings;

    void SetUp() override {
        image.fill(0x5A);
        decodeImage(image, settings);
        fillPattern();
    }
    PrinterDestination file(const std::string& path) const {
        return {PrinterDestination::Kind::file, path, ""};
    }
    std::string expectedReport(std::string_view serial) const {
        return configurationReport(image, settings, kFileName, serial);
    }
    // Runs the printing and checks that it left the screen as it found it.
    void print(const PrinterDestination& printer) {
        const CellGrid before = ui.cells;
        printReport(ui, image, settings, kFileName, printer);
        EXPECT_TRUE(ui.cells == before) << "the screen was not given back";
        EXPECT_TRUE(term.scriptDone());
    }
};

TEST_F(PrintReportTest, SixDigitsEndTheSerialNumberAndThePrinterGetsTheReport) {
    term.type("123456");
    print(file(at("LPT1.TXT")));

    const Sight& box = sight(0);
    std::string rule;
    for (int i = 0; i < 35; ++i) rule += "─";
    EXPECT_EQ(box.text(6, 16, 52), "┌" + rule + "┐");
    EXPECT_EQ(box.text(8, 16, 52), "└" + rule + "┘");
    EXPECT_EQ(box.text(7, 16, 52), "│" + padded("Numéro de série : ", 35) + "│");
    EXPECT_EQ(box.cell(17, 7).attr, colours(15, 0));
    EXPECT_EQ(box.column, 35);
    EXPECT_EQ(box.row, 7);
    EXPECT_EQ(statusShown(box), "[Esc] : pas de numéro de série [E]ntrez un nombre à 6 chiffres");
    EXPECT_EQ(sight(5).text(7, 17, 39), "Numéro de série : 12345");

    EXPECT_EQ(read("LPT1.TXT"), expectedReport("123456"));
    EXPECT_EQ(errorTunes(), 0);
}

TEST_F(PrintReportTest, EscOnTheSerialNumberPrintsWithoutIt) {
    term.type("12").press(keys::Esc);
    print(file(at("LPT1.TXT")));
    EXPECT_EQ(read("LPT1.TXT"), expectedReport(""));
}

TEST_F(PrintReportTest, PrinterNotReadyWarnsOnceUntilEscAndPrintsNothing) {
    term.press(keys::Esc).pause(2500).press('x').pause(1500).press(keys::Esc);
    print(file(at("pas_de_dossier/LPT1.TXT")));

    const Sight& warning = sight(1);
    EXPECT_EQ(warning.text(7, 14, 56), "│" + padded("           imprimante non prête", 41) + "│");
    EXPECT_EQ(warning.cell(15, 7).attr, colours(12, 15));
    EXPECT_EQ(warning.cell(14, 6).attr, colours(12, 15));
    EXPECT_EQ(statusShown(warning), "[Esc] : abandon de l'impression");
    // Another key leaves the warning up.
    EXPECT_EQ(sight(2).text(7, 15, 55), sight(1).text(7, 15, 55));
    // The printer was asked again and again; the tune played once.
    EXPECT_EQ(errorTunes(), 1);
    EXPECT_FALSE(fs::exists(at("pas_de_dossier")));
}

// A spooler that refuses the first job and takes the next: the warning
// shows, then the report goes out without a key.
TEST_F(PrintReportTest, PrinterReadyAgainPrintsAfterTheWarning) {
    fs::create_directory(at("bin"));
    std::ofstream script(at("bin/lp"));
    script << "#!/bin/sh\nif [ -e '" << at("refused") << "' ]; then exec /bin/cat > '" << at("out")
           << "'; fi\n: > '" << at("refused") << "'\nexit 1\n";
    script.close();
    ::chmod(at("bin/lp").c_str(), 0755);
    ::setenv("PATH", at("bin").c_str(), 1);

    term.press(keys::Esc);
    print({PrinterDestination::Kind::spooler, "", ""});
    EXPECT_EQ(errorTunes(), 1);
    EXPECT_TRUE(fs::exists(at("refused")));
    EXPECT_EQ(read("out"), [&] {
        std::string utf8;
        for (const char c : expectedReport(""))
            if (c != '\r')
                utf8 += c == '\n' || c == '\f' ? std::string(1, c) : cp437ToUtf8(std::string(1, c));
        return utf8;
    }());
}

TEST_F(PrintReportTest, FailureInTheMiddleIsShownAndPrintingEnds) {
    term.press(keys::Esc).press(' ');
    print(file("/dev/full"));
    const Sight& alert = sight(1);
    EXPECT_NE(alert.screen().find("L'impression a échoué :"), std::string::npos) << alert.screen();
    EXPECT_NE(alert.screen().find("le rapport n'est pas complet"), std::string::npos);
    EXPECT_EQ(statusShown(alert), "Appuyez sur une touche");
}

}  // namespace
}  // namespace kt3::test
