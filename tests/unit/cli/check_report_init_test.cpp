// check, report and init on files, as a technician runs them.
#include <gtest/gtest.h>

#include "cli/batch_commands.h"
#include "cli/exit_codes.h"
#include "cli_scratch.h"
#include "files/config_file.h"
#include "model/channel_plan.h"
#include "model/image_codec.h"

namespace kt3 {
namespace {

using cli_test::progdef;
using cli_test::ScratchFolder;
namespace fs = std::filesystem;

// Runs the check, show, report and init commands on real files in a scratch folder and judges them
// by exit code, the two output streams and the files left behind. Tests start from a shipped file,
// from a few hand-written lines, or from settings altered in memory and saved through the fixture.
// Results are expected on standard output and a refusal as a single line on standard error, so
// both streams are checked separately. The folder belongs to one test and goes away with it.
class FileCommandTest : public testing::Test {
  protected:
    // A configuration file holding `configuration`'s settings, encoded.
    std::string save(const std::string& name, Configuration configuration) const {
        // The file text is made from the image, not from the settings, so changed settings must be
        // encoded first or they would not reach the file. The configuration is passed by value,
        // which leaves the caller's own image as it was.
        encodeImage(configuration.settings, configuration.image);
        return folder.write(name, configFileText(configuration.image));
    }

    ScratchFolder folder;
};

// Counts line ends, so a last line without one is not counted. A result of 1 means a single,
// finished message.
std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(FileCommandTest, CheckSaysTheConfigurationCanBeProgrammed) {
    const std::string file = folder.copy(cli_test::kProgdef, "PROGDEF.KT3");
    CapturedOutput output;
    EXPECT_EQ(runCheckCommand({file, false}, output), batch_exit::kSuccess);
    EXPECT_EQ(output.standardOutput(), file + " : la configuration peut être programmée\n");
    EXPECT_EQ(output.standardError(), "");
}

TEST_F(FileCommandTest, CheckShowsTheFirstFailingRuleOrEveryOneWithAll) {
    Configuration broken = progdef();
    for (Channel& channel : broken.settings.channels) deleteChannel(channel);
    // The summary values derived from the channels are brought up to date before saving; otherwise
    // the file could still describe channels that are gone.
    updateAllDefined(broken.settings);
    updateHighestChannel(broken.settings);
    const std::string file = save("VIDE.KT3", broken);

    CapturedOutput first;
    EXPECT_EQ(runCheckCommand({file, false}, first), batch_exit::kFailure);
    // The failing rule goes to standard output and the verdict to standard error, so the findings
    // can be redirected on their own.
    EXPECT_EQ(first.standardOutput(),
              "règle 1 : aucun canal\n"
              "          n'est défini\n");
    EXPECT_EQ(first.standardError(),
              "kt3prog check : " + file + " ne peut pas être programmée (règle 1 non respectée)\n");

    CapturedOutput all;
    EXPECT_EQ(runCheckCommand({file, true}, all), batch_exit::kFailure);
    // Asking for all the rules must add to the short answer, not reorder it: the first failure
    // still comes first.
    EXPECT_TRUE(all.standardOutput().starts_with(first.standardOutput()));
    // Rule 3 too: the preferred channel names a channel no longer defined.
    EXPECT_NE(all.standardOutput().find("règle 3 : numéro de canal préférentiel"),
              std::string::npos)
        << all.standardOutput();
    EXPECT_EQ(lineCount(all.standardError()), 1U);
}

TEST_F(FileCommandTest, AFileThatIsNoConfigurationIsRefusedWithItsReason) {
    struct Case {
        std::string name;
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"LETTRE.KT3", "12\r\n255\r\nbonjour\r\n", "LETTRE.KT3, ligne 3 : ce n'est pas un nombre"},
        {"VIDE.KT3", "", "VIDE.KT3 : aucun nombre"},
    };
    for (const Case& c : cases) {
        const std::string file = folder.write(c.name, c.text);
        CapturedOutput output;
        EXPECT_EQ(runShowCommand({file, false}, output), batch_exit::kFailure);
        // Nothing may be printed before the file has been read completely, even though two good
        // numbers come before the bad line in the first case.
        EXPECT_EQ(output.standardOutput(), "");
        EXPECT_NE(output.standardError().find(c.reason), std::string::npos)
            << output.standardError();
        EXPECT_EQ(lineCount(output.standardError()), 1U);
    }
    CapturedOutput missing;
    EXPECT_EQ(runCheckCommand({folder.file("ABSENT.KT3"), false}, missing), batch_exit::kFailure);
    EXPECT_NE(missing.standardError().find("introuvable"), std::string::npos);
}

TEST_F(FileCommandTest, AShortFileIsReadWithAWarning) {
    const std::string file = folder.write("COURT.KT3", "1\r\n2\r\n3\r\n");
    CapturedOutput output;
    // Showing a short file is allowed with a warning, whereas importing into one or programming it
    // is refused.
    EXPECT_EQ(runShowCommand({file, true}, output), batch_exit::kSuccess);
    EXPECT_NE(output.standardError().find("3 nombres sur 2560"), std::string::npos);
}

TEST_F(FileCommandTest, ReportGivesThePrinterBytesOrTheirUtf8Text) {
    const std::string file = folder.copy(KT3_FIXTURES "/report/RAPPORT.KT3", "RAPPORT.KT3");
    CapturedOutput raw;
    ASSERT_EQ(runReportCommand({file, std::nullopt, "123456", true}, raw), batch_exit::kSuccess);
    // With the last argument true the output must equal the printer file byte for byte, so any
    // change in layout needs a new RAPPORT.PRN.
    EXPECT_EQ(raw.standardOutput(), ScratchFolder::readBytes(KT3_FIXTURES "/report/RAPPORT.PRN"));

    ASSERT_EQ(runReportCommand({file, folder.file("rapport.txt"), "", false}, raw),
              batch_exit::kSuccess);
    const std::string text = folder.read("rapport.txt");
    // The UTF-8 form drops the carriage returns but keeps the form feeds, so the page breaks
    // survive in the text file.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);
    EXPECT_NE(text.find("║    poste : KT 160-3     ║"), std::string::npos);
    EXPECT_EQ(text.find("série"), std::string::npos);  // no serial number asked for
}

TEST_F(FileCommandTest, InitCopiesTheShippedFilesAndNeverReplacesOne) {
    const fs::path shipped = folder.path() / "livre";
    fs::create_directories(shipped);
    folder.write("livre/PROGDEF.KT3", "1\r\n");
    folder.write("livre/aide.hlp", "*PRELIMINAIRE\r\nbonjour\r\n");
    // A file the user already has, with other contents than the shipped one, so that an overwrite
    // would show.
    folder.write("atelier/aide.hlp", "la mienne");
    const std::vector<fs::path> nowhere{folder.path() / "rien"};

    CapturedOutput output;
    // The folders are tried in the order given. The first does not exist, so the files have to
    // come from the second.
    ASSERT_EQ(runInitCommand({folder.file("atelier"), {nowhere[0], shipped}}, output),
              batch_exit::kSuccess);
    EXPECT_EQ(folder.read("atelier/PROGDEF.KT3"), "1\r\n");
    EXPECT_EQ(folder.read("atelier/aide.hlp"), "la mienne");
    EXPECT_NE(output.standardOutput().find("aide.hlp déjà présent"), std::string::npos);

    CapturedOutput intoNewFolder;
    ASSERT_EQ(runInitCommand({folder.file("neuf/poste"), {shipped}}, intoNewFolder),
              batch_exit::kSuccess);
    // Neither "neuf" nor "poste" existed before: the whole path is created.
    EXPECT_EQ(folder.read("neuf/poste/aide.hlp"), "*PRELIMINAIRE\r\nbonjour\r\n");

    CapturedOutput notShipped;
    EXPECT_EQ(runInitCommand({folder.file("autre"), nowhere}, notShipped), batch_exit::kFailure);
    EXPECT_NE(notShipped.standardError().find(nowhere[0].string()), std::string::npos);
    // When nothing is found to copy, the target folder must not be created either. The message
    // names the folder that was searched.
    EXPECT_FALSE(fs::exists(folder.path() / "autre"));
}

TEST(ShippedData, TheBuildFolderFindsTheSourceTreesDataFiles) {
    const std::vector<fs::path> folders = shippedDataFolders();
    // The search compares whole paths, so the function has to return this folder in canonical
    // form; a spelling with ".." would not match.
    EXPECT_NE(
        std::find(folders.begin(), folders.end(), fs::weakly_canonical(KT3_SOURCE_DIR "/data")),
        folders.end());
}

}  // namespace
}  // namespace kt3
