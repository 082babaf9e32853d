// The "Fichier" pull-down as the user drives it: the drive choice, loading,
// saving with the replace question, printing, and the alerts.
#include "files/file_menu.h"

#include <sys/mount.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "files/config_file.h"
#include "model/image_codec.h"
#include "platform/directory.h"
#include "screen/ui/picker_fixture.h"
#include "ui/screen.h"
#include "ui/vertical_menus.h"

namespace kt3::test {
namespace {

std::uint8_t colour(int background, int foreground) {
    return static_cast<std::uint8_t>((background & 7) << 4 | foreground);
}

const std::array<std::string, 3> kFileItems = {"Chargement", "Sauvegarde", "Impression"};
// The pull-down opens where the program opens it: under "Fichier".
constexpr int kMenuColumn = 26, kMenuRow = 3;

class FileMenuTest : public RecordingUiTest {
  protected:
    ScratchFolder c;  // the drive C:
    EepromImage image;
    Settings settings;
    DriveState drives;
    std::string currentFileName = "PROGDEF.KT3";
    std::unique_ptr<FramedWindow> titleWindow;
    std::function<void()> printReport;

    void SetUp() override {
        image.fill(0x5A);
        decodeImage(image, settings);
        titleWindow =
            std::make_unique<FramedWindow>(ui, Rect::row(1, 14, 24), WindowStyle::plain({15, 0}));
        moveCursor(ui, 2, 1);
        writeText(ui, currentFileName);
        drives.folderC = c.path();
    }

    // Opens the pull-down, runs the keys of the script, and ends with Esc.
    void runFileMenu() {
        detectDrives(drives);
        term.press(keys::Esc);
        FileMenuContext files{ui,
                              image,
                              settings,
                              drives,
                              currentFileName,
                              titleWindow.get(),
                              KT3_SOURCE_DIR "/data",
                              printReport};
        PullDownMenu menu(ui);
        runPullDown(
            menu, kMenuColumn, kMenuRow, kFileItems,
            [&](int item) { return fileMenuHandler(files, menu, item); }, {}, ui.menuColours);
        EXPECT_TRUE(term.scriptDone());
    }
    // The first screen that shows text, searched from the start.
    const CellGrid* findShot(const std::string& text) const {
        for (const CellGrid& s : recorder.shots)
            if (shotScreen(s).find(text) != std::string::npos) return &s;
        return nullptr;
    }
    std::string titleRow() const { return shotText(lastShot(), 24, 1, 14); }
};

TEST_F(FileMenuTest, LoadingFromTheOnlyDriveAsksNoDriveAndShowsTheName) {
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += std::to_string(i) + "\r\n";
    c.file("reseau.kt3", hundred);
    c.file("fich", "the user's own file");
    term.press({keys::Enter, keys::Enter});  // Chargement, then the first file
    runFileMenu();

    for (std::size_t k = 0; k < kImageSize; ++k)
        ASSERT_EQ(image.bytes()[k], k < 100 ? k : 0x5A) << "byte " << k;
    Settings decoded;
    decodeImage(image, decoded);
    EXPECT_EQ(settings, decoded);
    EXPECT_EQ(currentFileName, "reseau.kt3");
    EXPECT_EQ(titleRow(), " reseau.kt3   ");
    EXPECT_EQ(c.read("fich"), "the user's own file");
    EXPECT_EQ(readDirectory(c.path()).size(), 4u);  // ".", "..", the two files: no leftovers

    const CellGrid* picker = findShot(c.path() + "/*.kt3");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(shotText(*picker, 5, 10, 23), " reseau.kt3   ");
    EXPECT_EQ(findShot("A:"), nullptr);
}

TEST_F(FileMenuTest, TheDriveMenuOpensBesideTheItemWithItsHelp) {
    ScratchFolder a;
    drives.folderA = a.path();
    a.file("DISQUE.KT3", "1\r\n");
    // Chargement: help on "A:", a key, Esc leaves the drive menu. Then
    // Sauvegarde on C:, Esc in the directory picker and Esc in the name.
    term.press({keys::Enter, keys::F1, ' '}).pause(150).press(keys::Esc);
    term.press({keys::Down, keys::Enter, keys::Down, keys::Enter, keys::Esc, keys::Esc});
    runFileMenu();

    const CellGrid& driveMenu = shot(1);
    EXPECT_EQ(shotText(driveMenu, 5, kMenuColumn + 2, kMenuColumn + 3), "A:");
    EXPECT_EQ(shotText(driveMenu, 6, kMenuColumn + 2, kMenuColumn + 3), "C:");
    EXPECT_EQ(shotText(driveMenu, 7, kMenuColumn + 1, kMenuColumn + 4), "└──┘");
    EXPECT_NE(shotScreen(shot(2)).find("Choisissez le lecteur (A:, B: ou C:) du"),
              std::string::npos);

    const CellGrid& saveMenu = shot(6);  // under "Sauvegarde", one row lower
    EXPECT_EQ(shotText(saveMenu, 6, kMenuColumn + 2, kMenuColumn + 3), "A:");
    EXPECT_EQ(shotText(saveMenu, 7, kMenuColumn + 2, kMenuColumn + 3), "C:");
    EXPECT_NE(shotText(shot(8), 4).find(" " + c.path() + "/ "), std::string::npos);
    EXPECT_EQ(drives.chosenDrive, "C:");
    EXPECT_EQ(image.byte(0xAE00), 0x5A);
    EXPECT_EQ(currentFileName, "PROGDEF.KT3");
    EXPECT_EQ(readDirectory(c.path()).size(), 2u);  // nothing saved
}

TEST_F(FileMenuTest, SavingAsksBeforeReplacingAndWritesTheEncodedImage) {
    c.file("TEST.KT3", "old");
    settings.preferredChannel = 7;
    // Sauvegarde, Esc in the directory picker, "test", then N; again with O.
    term.press({keys::Down, keys::Enter, keys::Esc}).type("test").press(keys::Enter).type("n");
    term.press({keys::Enter, keys::Esc}).type("test").press(keys::Enter).type("o");
    runFileMenu();

    const CellGrid* name = findShot("sauvegarde dans");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(shotText(*name, 11, 4, 31), "┌──── sauvegarde dans ─────┐");
    EXPECT_NE(shotText(*name, 13, 4, 31).find(c.path().substr(c.path().size() - 10)),
              std::string::npos);
    EXPECT_NE(shotText(*name, 25).find("Entrez le nom du fichier"), std::string::npos);
    const CellGrid* question = findShot("remplacement du fichier existant : O/N? ");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(shotText(*question, 12, 6, 45), "remplacement du fichier existant : O/N? ");
    EXPECT_NE(shotText(*question, 25).find("Tapez O ou N"), std::string::npos);

    EepromImage expected = image;
    encodeImage(settings, expected);
    EXPECT_EQ(c.read("TEST.KT3"), configFileText(expected));
    EXPECT_EQ(image.byte(0xB718), 7);
    EXPECT_EQ(currentFileName, "TEST.KT3");
    EXPECT_EQ(titleRow(), " TEST.KT3     ");
}

TEST_F(FileMenuTest, AnsweringNoKeepsTheOldFileAndTheName) {
    c.file("TEST.KT3", "old");
    term.press({keys::Down, keys::Enter, keys::Esc}).type("Test").press(keys::Enter).type("N");
    runFileMenu();
    EXPECT_EQ(c.read("TEST.KT3"), "old");
    EXPECT_EQ(currentFileName, "PROGDEF.KT3");
    EXPECT_EQ(titleRow(), " PROGDEF.KT3  ");
}

TEST_F(FileMenuTest, ADriveThatTakesNoFileShowsTheAlertAndChangesNothing) {
    c.file("plain", "a file where a folder should be");
    drives.folderC = c / "plain/x";
    // Chargement: the drive test fails. Sauvegarde: the folder cannot be
    // listed, so it is taken as it is, and the save fails.
    term.press({keys::Enter, ' '}).pause(150);
    term.press({keys::Down, keys::Enter}).type("test").press({keys::Enter, ' '}).pause(150);
    runFileMenu();

    const CellGrid& alert = shot(1);
    EXPECT_EQ(shotText(alert, 11, 5, 26), "╔══════ erreur ══════╗");
    EXPECT_EQ(shotText(alert, 12, 6, 25), "  lecteur non pret  ");
    EXPECT_EQ(shotAttr(alert, 8, 12), colour(12, 15));
    EXPECT_NE(shotText(alert, 25).find("Appuyez sur une touche"), std::string::npos);
    const CellGrid& saveAlert = recorder.shots.at(recorder.shots.size() - 2);
    EXPECT_EQ(shotText(saveAlert, 12, 6, 25), "  lecteur non pret  ");
    EXPECT_EQ(c.read("plain"), "a file where a folder should be");
    EXPECT_EQ(currentFileName, "PROGDEF.KT3");
    EXPECT_EQ(image.byte(0xAE00), 0x5A);
}

// A write-protected stick, a read-only share, a snapshot: its files load,
// only a save is refused.
TEST_F(FileMenuTest, AReadOnlyDriveLoadsButTakesNoSave) {
    if (::mount("tmpfs", c.path().c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    struct Unmount {
        const std::string& path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{c.path()};
    c.file("TEST.KT3", "1\r\n2\r\n3\r\n");
    ::mount("tmpfs", c.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k");
    term.press({keys::Enter, keys::Enter});
    term.press({keys::Down, keys::Enter, keys::Esc}).type("test").press(keys::Enter).type("o");
    term.press(' ').pause(150);
    runFileMenu();
    EXPECT_EQ(findShot("lecteur non pret"), recorder.shots.data() + recorder.shots.size() - 2)
        << "the load was refused";
    EXPECT_EQ(image.byte(0xAE00), 1);
    EXPECT_EQ(image.byte(0xAE02), 3);
    EXPECT_EQ(image.byte(0xAE03), 0x5A);
    EXPECT_EQ(c.read("TEST.KT3"), "1\r\n2\r\n3\r\n");
    EXPECT_EQ(currentFileName, "TEST.KT3");
}

TEST_F(FileMenuTest, AFileThatIsNoConfigurationIsRefusedWithItsLine) {
    c.file("BAD.KT3", "12\r\n\r\n13\r\nmauvais\r\n14\r\n");
    term.press({keys::Enter, keys::Enter, ' '}).pause(150);
    runFileMenu();
    const CellGrid* alert = findShot("fichier illisible");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(shotText(*alert, 13, 6, 30), "  ligne 4 : pas un nombre");
    EXPECT_EQ(shotAttr(*alert, 8, 12), colour(12, 15));
    EXPECT_EQ(image.byte(0xAE00), 0x5A);
    EXPECT_EQ(image.byte(0xAE01), 0x5A);
    EXPECT_EQ(currentFileName, "PROGDEF.KT3");
    EXPECT_EQ(titleRow(), " PROGDEF.KT3  ");
}

// Loaded, a file without a single number would leave the image as it was
// under the file's name, and the next save would write the old
// configuration under it.
TEST_F(FileMenuTest, AFileWithoutANumberIsRefused) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"the end-of-file mark alone", "\x1A"},
        {"empty lines", "\r\n\r\n   \r\n"},
    };
    for (const auto& [what, text] : cases) {
        ScratchFolder drive;
        drive.file("VIDE.KT3", text);
        drives.folderC = drive.path();
        recorder.shots.clear();
        term.press({keys::Enter, keys::Enter, ' '}).pause(150);
        runFileMenu();
        const CellGrid* alert = findShot("fichier illisible");
        ASSERT_NE(alert, nullptr) << what;
        EXPECT_EQ(shotText(*alert, 13, 6, 25), "  lecture impossible") << what;
        for (std::size_t k = 0; k < kImageSize; ++k)
            ASSERT_EQ(image.bytes()[k], 0x5A) << what << ": byte " << k;
        EXPECT_EQ(currentFileName, "PROGDEF.KT3") << what;
        EXPECT_EQ(titleRow(), " PROGDEF.KT3  ") << what;
    }
}

// A folder may be named with any byte, byte 255 first included: that byte
// marks the parent entry on the screen, never a choice.
TEST_F(FileMenuTest, AFolderNamedFromByte255IsWalkedIntoAndChosenLikeAnyOther) {
    const std::string odd =
        "\xFF"
        "configs";
    c.folder(odd);
    // Sauvegarde: Enter walks into it, Esc takes it from the title; then F10
    // chooses it from C:.
    term.press({keys::Down, keys::Enter, keys::Enter, keys::Esc}).type("un").press(keys::Enter);
    term.press({keys::Enter, keys::F10}).type("deux").press(keys::Enter);
    runFileMenu();
    EXPECT_EQ(findShot("lecteur non pret"), nullptr);
    EXPECT_NE(findShot(" " + c.path() + "/?configs/ "), nullptr) << "the title inside the folder";
    EXPECT_TRUE(c.read(odd + "/UN.KT3") == configFileText(image)) << "UN.KT3 not in the folder";
    EXPECT_TRUE(c.read(odd + "/DEUX.KT3") == configFileText(image)) << "DEUX.KT3 not in the folder";
    EXPECT_EQ(readDirectory(c.path()).size(), 3u);  // ".", "..", the folder
    EXPECT_EQ(currentFileName, "DEUX.KT3");
}

// Loading lists *.kt3 in any case of letters, so saving checks the names
// in any case too: "copie" saved where copie.kt3 lies is that file.
TEST_F(FileMenuTest, SavingOverAFileNamedInAnotherCaseAsksAndReplacesThatFile) {
    c.file("copie.kt3", "old");
    settings.preferredChannel = 3;
    term.press({keys::Down, keys::Enter, keys::Esc}).type("copie").press(keys::Enter).type("n");
    term.press({keys::Enter, keys::Esc}).type("Copie").press(keys::Enter).type("o");
    runFileMenu();

    int questions = 0;
    for (const CellGrid& s : recorder.shots)
        if (shotText(s, 12, 6, 45) == "remplacement du fichier existant : O/N? ") ++questions;
    EXPECT_GE(questions, 2);
    EepromImage expected = image;
    encodeImage(settings, expected);
    EXPECT_TRUE(c.read("copie.kt3") == configFileText(expected)) << "copie.kt3 not replaced";
    EXPECT_EQ(readDirectory(c.path()).size(), 3u) << "a second file beside copie.kt3";
    EXPECT_EQ(currentFileName, "COPIE.KT3");
}

TEST_F(FileMenuTest, PrintingEncodesFirstUnderItsStatusLine) {
    settings.preferredChannel = 9;
    std::string statusWhilePrinting;
    int preferredInImage = -1;
    printReport = [&] {
        statusWhilePrinting = shotText(ui.cells, 25);
        preferredInImage = image.byte(0xB718);
    };
    term.press({keys::Down, keys::Down, keys::Enter});
    runFileMenu();
    EXPECT_NE(statusWhilePrinting.find("impression en cours"), std::string::npos);
    EXPECT_EQ(preferredInImage, 9);
}

}  // namespace
}  // namespace kt3::test
