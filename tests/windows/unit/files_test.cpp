// The Win32 side's files, folders, printer file and COM port faults, on
// wine's drives.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "platform/directory.h"
#include "platform/drive_letters.h"
#include "platform/file_io.h"
#include "platform/printer.h"
#include "platform/serial_device.h"

using namespace kt3;
namespace fs = std::filesystem;

namespace {

// A folder of its own, its path in the program's form (UTF-8, '/').
class Win32FilesTest : public ::testing::Test {
  protected:
    // create_directory returns true only when it made a new folder, so the loop draws another
    // number for as long as the name is already taken. Two runs at once therefore never work in
    // the same folder.
    void SetUp() override {
        std::random_device random;
        do {
            root = fs::temp_directory_path() / ("kt3_win32_" + std::to_string(random()));
        } while (!fs::create_directory(root));
        // generic_string puts '/' between the parts, the form in which path() hands names to the
        // functions under test.
        folder = root.generic_string();
    }
    void TearDown() override {
        // Windows refuses to delete a read-only file, and one test leaves LECTURE.KT3 that way:
        // the attributes are cleared first so that remove_all can empty the folder.
        for (const auto& e : fs::recursive_directory_iterator(root))
            ::SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(root);
    }

    std::string path(const std::string& name) const { return folder + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps "\r\n" as two bytes; text mode would write "\r\r\n". The stream is a
        // temporary, closed at the end of the statement, so no handle of the test's own stands in
        // the way of a later rename.
        std::ofstream(fs::u8path(path(name)), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        // A file that cannot be opened reads as an empty string, which then fails the comparison
        // with the expected bytes.
        std::ifstream in(fs::u8path(path(name)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Sorted by byte value, as a listing has no promised order: "." comes first, then "..", then
    // names with a leading dot, then letters. Temporary files would show up here.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const DirectoryEntryInfo& e : readDirectory(folder)) all.push_back(e.name);
        std::sort(all.begin(), all.end());
        return all;
    }
    DWORD attributes(const std::string& name) const {
        // For an absent file this gives INVALID_FILE_ATTRIBUTES, with every bit set, the hidden
        // one too. The tests therefore check the contents before they look at a bit.
        return ::GetFileAttributesW(fs::u8path(path(name)).c_str());
    }

    fs::path root;
    std::string folder;
};

TEST_F(Win32FilesTest, ReadingTellsWhatStandsAtThePath) {
    write("A.KT3", "12\r\n");
    fs::create_directory(fs::u8path(path("DOSSIER")));
    // The file holds four bytes, '1', '2', CR and LF: a limit of 100 lets them through, a limit of
    // 3 does not.
    EXPECT_EQ(readFileContents(path("A.KT3"), 100).status, FileReadStatus::ok);
    EXPECT_EQ(readFileContents(path("A.KT3"), 100).bytes, "12\r\n");
    EXPECT_EQ(readFileContents(path("A.KT3"), 3).status, FileReadStatus::tooLarge);
    EXPECT_EQ(readFileContents(path("ABSENT.KT3"), 100).status, FileReadStatus::missing);
    // Windows has separate error codes for an absent file and an absent folder on the way to it;
    // both must come out as missing.
    EXPECT_EQ(readFileContents(path("NOWHERE/A.KT3"), 100).status, FileReadStatus::missing);
    EXPECT_EQ(readFileContents(path("DOSSIER"), 100).status, FileReadStatus::notAFile);
    EXPECT_EQ(readFileContents("NUL", 100).status, FileReadStatus::notAFile) << "a device";
    EXPECT_TRUE(pathExists(path("A.KT3")));
    EXPECT_TRUE(pathExists(path("a.kt3"))) << "names in any case, as on DOS";
    EXPECT_FALSE(pathExists(path("ABSENT.KT3")));
}

TEST_F(Win32FilesTest, AReplacedFileIsWholeKeepsItsAttributesAndLeavesNothingBehind) {
    // First case: there is no target yet, so there are no attributes to carry over.
    ASSERT_TRUE(replaceFileAtomically(path("NEUF.KT3"), "1\r\n2\r\n"));
    EXPECT_EQ(read("NEUF.KT3"), "1\r\n2\r\n");
    EXPECT_EQ(attributes("NEUF.KT3") & FILE_ATTRIBUTE_HIDDEN, 0u)
        << "the temporary file's hidden attribute does not stay";

    write("CACHE.KT3", "old");
    ::SetFileAttributesW(fs::u8path(path("CACHE.KT3")).c_str(), FILE_ATTRIBUTE_HIDDEN);
    // Second case: the target exists and is hidden. The new contents must arrive without the file
    // becoming visible.
    ASSERT_TRUE(replaceFileAtomically(path("CACHE.KT3"), "new"));
    EXPECT_EQ(read("CACHE.KT3"), "new");
    EXPECT_NE(attributes("CACHE.KT3") & FILE_ATTRIBUTE_HIDDEN, 0u);

    write("LECTURE.KT3", "old");
    ::SetFileAttributesW(fs::u8path(path("LECTURE.KT3")).c_str(), FILE_ATTRIBUTE_READONLY);
    // Third case: a read-only target refuses the save, and its old contents must survive the
    // attempt.
    EXPECT_FALSE(replaceFileAtomically(path("LECTURE.KT3"), "new")) << "read-only";
    EXPECT_EQ(read("LECTURE.KT3"), "old");

    EXPECT_FALSE(replaceFileAtomically(path("NOWHERE/A.KT3"), "x")) << "no such folder";
    // The exact list covers the two failed saves as well as the good ones: a temporary file left
    // by either kind would be one name too many.
    EXPECT_EQ(names(),
              (std::vector<std::string>{".", "..", "CACHE.KT3", "LECTURE.KT3", "NEUF.KT3"}));
}

// A virus scanner or the indexer opens a file that has just been written
// (the target, or the new file once it is closed) without letting it be
// renamed, for a moment: the save waits that moment out.
TEST_F(Win32FilesTest, ASaveOutlastsAReaderThatHoldsTheFileForAMoment) {
    write("SCAN.KT3", "old");
    // The handle shares reading only. Without FILE_SHARE_DELETE Windows lets nobody rename over or
    // delete the file until the handle is closed.
    HANDLE reader = ::CreateFileW(fs::u8path(path("SCAN.KT3")).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // The save starts while the handle is still open and has to keep trying for about 150 ms
    // before it can succeed.
    std::thread releaser([reader] {
        ::Sleep(150);
        ::CloseHandle(reader);
    });
    const bool saved = replaceFileAtomically(path("SCAN.KT3"), "new");
    // The result is kept in a variable and checked after the join, because destroying a
    // std::thread that is still joinable ends the whole program.
    releaser.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(read("SCAN.KT3"), "new");
    EXPECT_EQ(names(), (std::vector<std::string>{".", "..", "SCAN.KT3"}));
}

TEST_F(Win32FilesTest, ASaveRemovesWhatKilledSavesLeftAndNothingElse) {
    // Process 1 is never a running program here; the file of this very
    // process is a save under way.
    const std::string ended = ".A.KT3.kt3-1-0";
    // Same pattern as the ended one, but with the number of this live process, so the cleaning
    // must leave it alone.
    const std::string running = ".A.KT3.kt3-" + std::to_string(::GetCurrentProcessId()) + "-99";
    write(ended, "half");
    write(running, "half");
    // Begins like the temporary files of A.KT3 but lacks the "kt3-" part and the numbers, so it
    // must stay.
    write(".A.KT3.notours", "x");
    ASSERT_TRUE(replaceFileAtomically(path("A.KT3"), "whole"));
    EXPECT_EQ(names(),
              (std::vector<std::string>{
                  ".", "..", ".A.KT3.kt3-" + std::to_string(::GetCurrentProcessId()) + "-99",
                  ".A.KT3.notours", "A.KT3"}));
}

TEST_F(Win32FilesTest, FolderTestsTouchNothing) {
    EXPECT_TRUE(directoryAcceptsFiles(folder));
    EXPECT_TRUE(directoryListable(folder));
    // The test for accepting files must leave no trial file in the folder.
    EXPECT_EQ(names(), (std::vector<std::string>{".", ".."}));
    EXPECT_FALSE(directoryAcceptsFiles(path("NOWHERE")));
    EXPECT_FALSE(directoryListable(path("NOWHERE")));
}

TEST_F(Win32FilesTest, ListingGivesUtf8NamesAndKinds) {
    write("Donn\u00e9es.KT3", "x");
    fs::create_directory(fs::u8path(path("Sous-dossier")));
    std::vector<std::pair<std::string, EntryKind>> entries;
    for (const DirectoryEntryInfo& e : readDirectory(folder)) entries.emplace_back(e.name, e.kind);
    // Pairs sort by name first; names in one folder differ, so the kind never decides the order.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, EntryKind>>{
                           {".", EntryKind::directory},
                           {"..", EntryKind::directory},
                           {"Donn\u00e9es.KT3", EntryKind::file},
                           {"Sous-dossier", EntryKind::directory}}));
    EXPECT_EQ(existingNameAnyCase(folder, "DONN\u00e9ES.KT3"), "DONN\u00e9ES.KT3");
    EXPECT_EQ(existingNameAnyCase(folder, "ABSENT.KT3"), std::nullopt);
    // A folder that is not there gives an empty list, without even "." and "..", and no exception.
    EXPECT_TRUE(readDirectory(path("NOWHERE")).empty());
}

TEST(Win32Paths, FullPathsHaveTheirDriveAndTheProgramsSeparator) {
    struct Case {
        std::string path;
        std::string full;
    };
    // In the first case ".." cancels KT3, and the "." and the last separator are dropped. A bare
    // root keeps its slash, since "C:" alone means the current folder of that drive.
    const Case cases[] = {
        {"C:\\KT3\\..\\Donn\u00e9es\\.\\", "C:/Donn\u00e9es"},
        {"C:/KT3/FICHIERS", "C:/KT3/FICHIERS"},
        {"C:\\", "C:/"},
        {"C:/KT3/..", "C:/"},
    };
    for (const Case& c : cases) EXPECT_EQ(fullPath(c.path), c.full) << c.path;
    // An empty path stands for the current folder, which depends on where the test is started, so
    // only its form is checked. The size is asserted first because here[1] is read next.
    const std::string here = fullPath("");
    ASSERT_GE(here.size(), 3u);
    EXPECT_EQ(here[1], ':') << here;
    EXPECT_EQ(here.find('\\'), std::string::npos) << here;
    EXPECT_EQ(fullPath("SOUS"), joinPath(here, "SOUS"));
    // A root already ends in '/', so joinPath must not add a second one.
    EXPECT_EQ(joinPath("C:/", "A.KT3"), "C:/A.KT3");
    EXPECT_EQ(joinPath("C:/KT3", "A.KT3"), "C:/KT3/A.KT3");
}

TEST(Win32Drives, TheMachinesDrivesAreThoseItHasALetterFor) {
    const std::string c = machineDriveFolder('C');
    // Only the beginning is compared, as what follows the root may differ between machines; an
    // empty answer would fail too.
    EXPECT_EQ(c.substr(0, 3), "C:/") << c;
    EXPECT_EQ(machineDriveFolder('A'), "") << "wine's prefix has no A:";
    EXPECT_EQ(machineDriveFolder('?'), "");
}

TEST_F(Win32FilesTest, ThePrinterFileGrowsReportAfterReport) {
    PrinterDestination destination;
    destination.path = path("RAPPORT.TXT");
    // A new job opens the same path for each report, so the second open must append and not
    // truncate: both texts stand in the file, in order.
    for (const char* report : {"premier\r\n\f", "second\r\n\f"}) {
        PrinterJob job;
        ASSERT_TRUE(job.open(destination));
        EXPECT_TRUE(job.send(report));
        EXPECT_EQ(job.finish(), PrintStatus::printed);
    }
    EXPECT_EQ(read("RAPPORT.TXT"), "premier\r\n\fsecond\r\n\f");
    destination.path = path("NOWHERE/RAPPORT.TXT");
    PrinterJob nowhere;
    EXPECT_FALSE(nowhere.open(destination));
    // After a refused open, finish must report notReady and not a print that succeeded.
    EXPECT_EQ(nowhere.finish(), PrintStatus::notReady);
}

TEST(Win32Printer, NoSpoolerHereTheDefaultIsAFileThatIsNoDevice) {
    const PrinterDestination byDefault = printerDestination("", processSearchPath());
    EXPECT_EQ(byDefault.kind, PrinterDestination::Kind::file);
    EXPECT_EQ(byDefault.path, "RAPPORT.TXT") << "LPT1.TXT would be the parallel port";
    // The "lp:" setting is still recognised as a spooler; it is the opening of the job that
    // refuses it.
    const PrinterDestination spooler = printerDestination("lp:bureau", processSearchPath());
    EXPECT_EQ(spooler.kind, PrinterDestination::Kind::spooler);
    PrinterJob job;
    EXPECT_FALSE(job.open(spooler)) << "lp: is never ready on Windows";
    EXPECT_NE(findCommand("cmd", processSearchPath()), "") << processSearchPath();
    EXPECT_EQ(findCommand("kt3-no-such-command", processSearchPath()), "");
}

TEST_F(Win32FilesTest, APortThatIsNotThereOrNotAPortIsRefused) {
    EXPECT_EQ(findSerialDevices(), (std::vector<std::string>{"COM1", "COM2"}));
    TermiosSerialDevice device;
    // A port name with no port behind it is missing, while an ordinary file that opens but is no
    // port is notSerial.
    EXPECT_EQ(device.open("COM250", SerialLineSettings{}), SerialFault::missing);
    EXPECT_FALSE(device.isOpen());
    write("NOTAPORT", "x");
    EXPECT_EQ(device.open(path("NOTAPORT"), SerialLineSettings{}), SerialFault::notSerial);
    EXPECT_FALSE(device.isOpen());
    EXPECT_NE(device.lastError(), 0);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(device.readAvailable(bytes), SerialFault::none) << "closed: nothing, no fault";
    // With no port open and no other source to watch, the wait runs out its 20 ms and reports a
    // timeout.
    EXPECT_EQ(device.wait(nullptr, 20), Wake::timeout);
    // The file can be opened again at once: nothing held it.
    EXPECT_EQ(readFileContents(path("NOTAPORT"), 10).status, FileReadStatus::ok);
}

}  // namespace
