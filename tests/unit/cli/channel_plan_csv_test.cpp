// The channel plan as CSV: what export writes, what import takes and what
// it refuses (with the line), and the import command leaving the file as
// it was on a refusal.
#include "cli/channel_plan_csv.h"

#include <gtest/gtest.h>

#include "cli/batch_commands.h"
#include "cli/exit_codes.h"
#include "cli/link_commands.h"
#include "cli_scratch.h"
#include "model/image_codec.h"

namespace kt3 {
namespace {

using cli_test::progdef;
using cli_test::ScratchFolder;

// Runs the CSV writer, reader and plan application directly on settings, then the commands built
// on them on files in a scratch folder. Reading yields either rows or one problem with its line
// and leaves the settings alone; applying the rows is a separate step that replaces the whole
// plan. The refusal tables all feed one parameterised test. The command tests compare file bytes
// before and after, because a refused run must not touch the configuration. The header constant
// ends in a newline so that rows can be appended to it.
const std::string kHeader = std::string(kChannelPlanHeader) + "\n";

TEST(ChannelPlanCsv, ExportWritesTheChannelsThatHoldAFrequency) {
    Settings settings = progdef().settings;
    Channel& seven = settings.channels[7];
    // The coarse part counts 0.1 MHz and the fine part 0.0001 MHz: 4512 and 625 give 451.2 +
    // 0.0625 = 451.2625.
    seven.txCoarse = 4512;
    seven.txFine = 625;
    seven.rxCoarse = kNoFrequency;  // one frequency only: its cell stays empty
    seven.ctcssTxOn = true;
    // Code 0 with the tone switched on must be written as "0"; an empty cell means no tone.
    seven.ctcssTx = 0;
    seven.power = 1;
    seven.dtmfDialling = true;
    const std::string csv = channelPlanCsv(settings);
    EXPECT_TRUE(csv.starts_with(kHeader));
    EXPECT_NE(csv.find("\n1,450.1000,460.1000,,,10,non,non,oui\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n2,450.1125,460.1125,"), std::string::npos);
    EXPECT_TRUE(csv.ends_with("\n7,451.2625,,0,,2.5,oui,non,non\n")) << csv;
    // One header line, the six channels of the default configuration and channel 7.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 7);
}

TEST(ChannelPlanCsv, AnExportedPlanImportsBackToTheSameImage) {
    Configuration configuration = progdef();
    const ChannelPlanReading reading =
        readChannelPlanCsv(channelPlanCsv(configuration.settings), configuration.settings);
    ASSERT_TRUE(reading.ok()) << reading.problem;
    EXPECT_EQ(reading.rows.size(), 6U);
    // Both images start from the same bytes and go through encodeImage, so anything the encoding
    // itself changes is on both sides and a difference can come only from the import.
    EepromImage before = configuration.image;
    encodeImage(configuration.settings, before);
    applyChannelPlan(configuration.settings, reading.rows);
    EepromImage after = configuration.image;
    encodeImage(configuration.settings, after);
    EXPECT_EQ(after, before);
}

TEST(ChannelPlanCsv, ReadsSpreadsheetFormsAsWell) {
    const Settings settings = progdef().settings;
    // A French spreadsheet: ";" between cells, decimal commas, quotes,
    // columns in its own order, CR LF, a byte-order mark and blank lines.
    const std::string text =
        "\xEF\xBB\xBF"
        "Scanned;Channel;txMHz;rxMHz;ctcssTx;ctcssRx;powerW;dtmfDialling;shiftQuartz\r\n"
        "\r\n"
        "OUI;12;\"450,1125\";460,0125;7;37;2,5 W;DTMF;1\r\n"
        " non ; 3 ; 145.0125 ; 145,0125 ;;;25;ccir;0\r\n";
    const ChannelPlanReading reading = readChannelPlanCsv(text, settings);
    ASSERT_TRUE(reading.ok()) << reading.badLine << ": " << reading.problem;
    ASSERT_EQ(reading.rows.size(), 2U);
    const ChannelRow& twelve = reading.rows[0];
    EXPECT_EQ(twelve.line, 3U);
    EXPECT_EQ(twelve.channel, 12);
    // 450,1125 splits into 4501 steps of 0.1 MHz and 125 steps of 0.0001 MHz.
    EXPECT_EQ(twelve.transmit, (Frequency{4501, 125}));
    EXPECT_EQ(twelve.receive, (Frequency{4600, 125}));
    EXPECT_EQ(twelve.ctcssTx, 7);
    EXPECT_EQ(twelve.ctcssRx, 37);
    // Power is stored as a step, not in watts: 2.5 W is step 1 and 25 W step 4. The unit after the
    // number is accepted here, whereas a frequency followed by "MHz" is refused.
    EXPECT_EQ(twelve.power, 1);
    EXPECT_TRUE(twelve.dtmfDialling && twelve.shiftQuartz && twelve.scanned);
    const ChannelRow& three = reading.rows[1];
    EXPECT_EQ(three.line, 4U);
    EXPECT_EQ(three.transmit, (Frequency{1450, 125}));
    EXPECT_EQ(three.ctcssTx, kNoCtcss);
    EXPECT_EQ(three.power, 4);
    // "ccir" in the dialling column reads as false, as "DTMF" reads as true in the row before.
    EXPECT_FALSE(three.dtmfDialling || three.shiftQuartz || three.scanned);
}

// One CSV text that must be refused, the line to be reported and a fragment of the message.
// Matching a fragment leaves the rest of the wording free to change.
struct Refusal {
    std::string text;
    std::size_t line;
    std::string problemPart;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside Refusal. A
// failing case then shows its CSV text.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.text;
}

class RefusalTest : public testing::TestWithParam<Refusal> {};

// The rows must be empty even when good rows came before the bad one. A caller therefore cannot
// apply half a plan by mistake.
TEST_P(RefusalTest, StopsAtTheLineWithWhyAndGivesNoRows) {
    const ChannelPlanReading reading = readChannelPlanCsv(GetParam().text, progdef().settings);
    EXPECT_EQ(reading.badLine, GetParam().line) << reading.problem;
    EXPECT_NE(reading.problem.find(GetParam().problemPart), std::string::npos) << reading.problem;
    EXPECT_TRUE(reading.rows.empty());
}

const std::string kGoodRow = "1,450.1,460.1,,,25,oui,non,non\n";

INSTANTIATE_TEST_SUITE_P(
    Frequencies, RefusalTest,
    testing::Values(
        // The editor's rules: the band, the rasters, four decimals at most.
        Refusal{kHeader + kGoodRow + "2,450.11251,460.1,,,25,oui,non,non\n", 3, "« 450.11251 »"},
        Refusal{kHeader + kGoodRow + "2,145.001,145.0125,,,25,oui,non,non\n", 3, "d'émission"},
        Refusal{kHeader + kGoodRow + "2,450.1,512,,,25,oui,non,non\n", 3, "de réception « 512 »"},
        Refusal{kHeader + kGoodRow + "2,29.9,460.1,,,25,oui,non,non\n", 3, "« 29.9 »"},
        Refusal{kHeader + kGoodRow + "2,450.1.1,460.1,,,25,oui,non,non\n", 3, "« 450.1.1 »"},
        Refusal{kHeader + kGoodRow + "2,450 MHz,460.1,,,25,oui,non,non\n", 3, "« 450 MHz »"},
        Refusal{kHeader + kGoodRow + "2,,460.1,,,25,oui,non,non\n", 3, "deux fréquences"},
        Refusal{kHeader + "\n\n" + kGoodRow + "2,450.1,460.10001,,,25,oui,non,non\n", 5,
                "canal 2"}));

INSTANTIATE_TEST_SUITE_P(
    Cells, RefusalTest,
    testing::Values(
        Refusal{kHeader + "0,450.1,460.1,,,25,oui,non,non\n", 2, "1 à 199"},
        Refusal{kHeader + "200,450.1,460.1,,,25,oui,non,non\n", 2, "1 à 199"},
        Refusal{kHeader + kGoodRow + "1,450.2,460.2,,,25,oui,non,non\n", 3, "déjà donné ligne 2"},
        Refusal{kHeader + "1,450.1,460.1,38,,25,oui,non,non\n", 2, "ctcssTx « 38 »"},
        Refusal{kHeader + "1,450.1,460.1,,-1,25,oui,non,non\n", 2, "ctcssRx"},
        Refusal{kHeader + "1,450.1,460.1,,,3,oui,non,non\n", 2, "powerW « 3 »"},
        Refusal{kHeader + "1,450.1,460.1,,,25,peut-être,non,non\n", 2, "dtmfDialling"},
        Refusal{kHeader + "1,450.1,460.1,,,25,oui,non\n", 2, "8 cellules au lieu de 9"},
        Refusal{kHeader + "1,\"450.1,460.1,,,25,oui,non,non\n" + kGoodRow, 2, "guillemet"}));

INSTANTIATE_TEST_SUITE_P(
    Header, RefusalTest,
    testing::Values(Refusal{"", 1, "vide"}, Refusal{"\n\n", 1, "vide"},
                    Refusal{"canal,txMHz\n", 1, "« canal »"},
                    Refusal{"channel,txMHz,rxMHz,ctcssTx,ctcssRx,powerW,dtmfDialling,scanned\n", 1,
                            "« shiftQuartz » manquante"},
                    Refusal{std::string(kChannelPlanHeader) + ",txMHz\n", 1, "deux fois"}));

TEST(ChannelPlanCsv, ApplyingDeletesTheChannelsLeftOutAsTheEditorDoes) {
    Settings settings = progdef().settings;
    const ChannelPlanReading reading =
        readChannelPlanCsv(kHeader + "2,450.1,460.1,5,,25,oui,non,oui\n", settings);
    ASSERT_TRUE(reading.ok());
    // The plan replaces the old one instead of merging with it: channel 1 has no row, so it is
    // deleted. The highest channel and the number of digits needed to type it are worked out
    // again, here 2 and 1.
    applyChannelPlan(settings, reading.rows);
    EXPECT_FALSE(settings.channels[1].defined);
    EXPECT_EQ(settings.channels[1].txCoarse, kNoFrequency);
    EXPECT_EQ(settings.channels[1].power, 3);  // kept for the day it comes back
    EXPECT_TRUE(settings.channels[2].defined);
    EXPECT_TRUE(settings.channels[2].ctcssTxOn);
    EXPECT_FALSE(settings.channels[2].ctcssRxOn);
    EXPECT_EQ(settings.channels[2].ctcssRx, kNoCtcss);
    EXPECT_EQ(settings.highestChannel, 2);
    EXPECT_EQ(settings.channelDigits, 1);
}

class ImportCommandTest : public testing::Test {
  protected:
    ScratchFolder folder;
    // Initialised after the folder because it is declared after it; swapping the two members would
    // copy into a folder that does not exist yet.
    std::string file = folder.copy(cli_test::kProgdef, "POSTE.KT3");
};

TEST_F(ImportCommandTest, ABadFrequencyIsRefusedWithItsLineAndTheFileStaysAsItWas) {
    const std::string before = folder.read("POSTE.KT3");
    const std::string plan = folder.copy(KT3_FIXTURES "/cli/plan_bad_frequency.csv", "plan.csv");
    CapturedOutput output;
    EXPECT_EQ(runChannelsImportCommand({file, plan}, output), batch_exit::kFailure);
    EXPECT_EQ(folder.read("POSTE.KT3"), before);
    EXPECT_NE(output.standardError().find("plan.csv, ligne 5 : canal 4"), std::string::npos)
        << output.standardError();
    // A refusal is one line on standard error, with no second message after it.
    EXPECT_EQ(std::count(output.standardError().begin(), output.standardError().end(), '\n'), 1);
}

TEST_F(ImportCommandTest, AFileShorterThanTheImageIsRefusedAndLeftAsItWas) {
    // Saved, its missing bytes would become zeros that a later loading takes
    // for the file's own, where it now keeps what was loaded before.
    std::string text = folder.read("POSTE.KT3");
    // Cuts just after a line end past the middle of the text. The rest is well formed but short; a
    // cut inside a number could change a value and test something else.
    text.resize(text.find("\r\n", text.size() / 2) + 2);
    folder.write("POSTE.KT3", text);
    const std::string plan = folder.copy(KT3_FIXTURES "/cli/plan.csv", "plan.csv");
    CapturedOutput output;
    EXPECT_EQ(runChannelsImportCommand({file, plan}, output), batch_exit::kFailure);
    EXPECT_EQ(folder.read("POSTE.KT3"), text);
    EXPECT_NE(output.standardError().find("n'a pas été modifié"), std::string::npos)
        << output.standardError();
    EXPECT_EQ(std::count(output.standardError().begin(), output.standardError().end(), '\n'), 1);
}

TEST_F(ImportCommandTest, AShortFileIsNeverProgrammed) {
    // The set would take the missing bytes as zeros for its own; the port is
    // not even opened.
    std::string text = folder.read("POSTE.KT3");
    text.resize(text.find("\r\n", text.size() / 2) + 2);
    folder.write("POSTE.KT3", text);
    CapturedOutput output;
    EXPECT_EQ(runProgramCommand({file, folder.file("AUCUN_PORT"), false, 1}, output),
              batch_exit::kFailure);
    // The port named above does not exist, so a command that opened it first would fail with
    // another message. Expecting this one shows that the file is checked first.
    EXPECT_NE(output.standardError().find("un fichier incomplet n'est pas programmé"),
              std::string::npos)
        << output.standardError();
}

TEST_F(ImportCommandTest, AResultIsNeverWrittenOverTheConfigurationItCameFrom) {
    const std::string before = folder.read("POSTE.KT3");
    std::filesystem::create_symlink(file, folder.file("lien.KT3"));
    // Three names for one file: its plain path, a path with a redundant "." and a symbolic link.
    // Comparing the path strings would let the last two through and overwrite the configuration.
    for (const std::string& target :
         {file, folder.path().string() + "/./POSTE.KT3", folder.file("lien.KT3")}) {
        CapturedOutput exported;
        EXPECT_EQ(runChannelsExportCommand({file, target}, exported), batch_exit::kFailure)
            << target;
        CapturedOutput report;
        EXPECT_EQ(runReportCommand({file, target, "", false}, report), batch_exit::kFailure)
            << target;
        EXPECT_EQ(folder.read("POSTE.KT3"), before) << target;
        EXPECT_NE(report.standardError().find("configuration lue"), std::string::npos)
            << report.standardError();
    }
}

TEST_F(ImportCommandTest, AGoodPlanIsSavedAsTheProgramSavesAFile) {
    const std::string plan = folder.copy(KT3_FIXTURES "/cli/plan.csv", "plan.csv");
    CapturedOutput output;
    ASSERT_EQ(runChannelsImportCommand({file, plan}, output), batch_exit::kSuccess)
        << output.standardError();
    CapturedOutput reading;
    const auto saved = readConfiguration("test", file, reading);
    ASSERT_TRUE(saved);
    // The first line feed must directly follow the first carriage return. The check also fails
    // when the file has no line ends at all.
    EXPECT_EQ(folder.read("POSTE.KT3").find('\n'), folder.read("POSTE.KT3").find('\r') + 1);
    // Exported again, the plan reads as it was written.
    CapturedOutput exported;
    // Without a target file the export goes to standard output. The comparison is byte for byte,
    // so plan.csv has to be kept in exactly the form that export writes.
    ASSERT_EQ(runChannelsExportCommand({file, std::nullopt}, exported), batch_exit::kSuccess);
    EXPECT_EQ(exported.standardOutput(), cli_test::ScratchFolder::readBytes(plan));
}

}  // namespace
}  // namespace kt3
