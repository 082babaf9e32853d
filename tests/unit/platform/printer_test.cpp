// Where the report goes: the destination named on the command line, the
// file or device written raw, and the spooler fed through a stand-in `lp`.
#include "platform/printer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "unit/platform/printer_scratch.h"

namespace kt3 {
namespace {

namespace fs = std::filesystem;
using Kind = PrinterDestination::Kind;

class PrinterTest : public ::testing::Test, public test::PrinterScratch {
  protected:
    // An `lp` in its own folder, alone on the search path: it notes its
    // arguments one a line and what it reads, then runs `tail` (sh, with nothing else on its
    // search path).
    void fakeSpooler(const std::string& tail) const {
        fs::create_directory(at("bin"));
        std::ofstream script(at("bin/lp"));
        script << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << at("args") << "'\n"
               << tail << "\n";
        script.close();
        ::chmod(at("bin/lp").c_str(), 0755);
        ::setenv("PATH", at("bin").c_str(), 1);
    }
    PrintStatus print(const PrinterDestination& destination, std::string_view text) {
        PrinterJob job;
        if (!job.open(destination)) return PrintStatus::notReady;
        job.send(text);
        return job.finish();
    }
};

PrinterDestination file(const std::string& path) {
    return {Kind::file, path, ""};
}
PrinterDestination spooler(const std::string& queue = "") {
    return {Kind::spooler, "", queue};
}

TEST_F(PrinterTest, DestinationFromTheCommandLine) {
    fs::create_directory(at("with"));
    std::ofstream(at("with/lp")) << "#!/bin/sh\n";
    ::chmod(at("with/lp").c_str(), 0755);
    fs::create_directory(at("without"));
    fs::create_directory(at("without/lp"));  // a folder is no command
    const std::string withLp = at("without") + ":" + at("with");
    const std::string withoutLp = at("without");

    const struct {
        std::string text;
        std::string searchPath;
        PrinterDestination expected;
    } cases[] = {
        {"lp:", withoutLp, spooler()},
        {"lp:bureau 2", withoutLp, spooler("bureau 2")},
        {"/dev/usb/lp0", withLp, file("/dev/usb/lp0")},
        {"rapport.txt", withLp, file("rapport.txt")},
        {"lp", withLp, file("lp")},          // no colon: a file called lp
        {"./lp:x", withLp, file("./lp:x")},  // how to name such a file
        {"", withLp, spooler()},
        {"", withoutLp, file("LPT1.TXT")},
        {"", "", file("LPT1.TXT")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printerDestination(c.text, c.searchPath), c.expected)
            << "[" << c.text << "] on [" << c.searchPath << "]";
    EXPECT_EQ(findCommand("lp", withLp), at("with/lp"));
}

TEST_F(PrinterTest, FileReceivesTheBytesUnchangedAndReportsPileUp) {
    const std::string page = "\xC9\xCD\xBB caf\x82 \xF8\r\n\f\r\n";
    EXPECT_EQ(print(file(at("LPT1.TXT")), page), PrintStatus::printed);
    EXPECT_EQ(read("LPT1.TXT"), page);
    EXPECT_EQ(print(file(at("LPT1.TXT")), page), PrintStatus::printed);
    EXPECT_EQ(read("LPT1.TXT"), page + page);
}

TEST_F(PrinterTest, PathThatCannotBeWrittenIsNotReadyAndCreatesNothing) {
    ::mkfifo(at("fifo").c_str(), 0600);  // nobody reading: must not hang
    fs::create_directory(at("folder"));
    for (const std::string& path :
         {at("missing/LPT1.TXT"), at("folder"), at("fifo"), std::string()}) {
        PrinterJob job;
        EXPECT_FALSE(job.open(file(path))) << path;
        EXPECT_FALSE(job.send("x"));
        EXPECT_EQ(job.finish(), PrintStatus::notReady);
    }
    EXPECT_FALSE(fs::exists(at("missing")));
}

TEST_F(PrinterTest, WriteFailureInTheMiddleIsAFailure) {
    PrinterJob job;
    ASSERT_TRUE(job.open(file("/dev/full")));
    EXPECT_FALSE(job.send("ligne\r\n"));
    EXPECT_FALSE(job.send("ligne\r\n"));
    EXPECT_EQ(job.finish(), PrintStatus::failed);
}

TEST_F(PrinterTest, SpoolerGetsUtf8WithPlainLineEndsAndTheQueueAsOneArgument) {
    fakeSpooler("exec /bin/cat > '" + at("out") + "'");
    EXPECT_EQ(print(spooler("bureau 2"), "\xDA\xC4\xBF n\xF8 \x85\r\n\f\r\n"),
              PrintStatus::printed);
    EXPECT_EQ(read("args"), "-d\nbureau 2\n");
    EXPECT_EQ(read("out"), "┌─┐ n° à\n\f\n");

    EXPECT_EQ(print(spooler(), "x\r\n"), PrintStatus::printed);
    EXPECT_EQ(read("args"), "");
}

TEST_F(PrinterTest, SpoolerMissingOrRefusingIsNotReady) {
    ::setenv("PATH", root.c_str(), 1);  // no lp there
    EXPECT_EQ(print(spooler(), "x\r\n"), PrintStatus::notReady);

    fakeSpooler("echo 'lp: no default destination' >&2; exit 1");
    EXPECT_EQ(print(spooler(), "x\r\n"), PrintStatus::notReady);
}

// Started by a parent that ignores SIGCHLD: the kernel would reap lp by
// itself and a print that worked would be taken for a failure.
TEST_F(PrinterTest, SpoolerStatusIsReadEvenWhenChildrenAreIgnored) {
    fakeSpooler("exec /bin/cat > '" + at("out") + "'");
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    ::sigaction(SIGCHLD, &ignore, &before);
    EXPECT_EQ(print(spooler(), "x\r\n"), PrintStatus::printed);
    struct sigaction after {};
    ::sigaction(SIGCHLD, &before, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);  // given back as found
}

// An lp that ends without reading: the writes that follow meet a closed
// pipe, which must fail them and leave the program running.
TEST_F(PrinterTest, SpoolerDyingWhileWrittenToFailsWithoutSignal) {
    fakeSpooler("exit 0");
    PrinterJob job;
    ASSERT_TRUE(job.open(spooler()));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string lines(200000, 'x');
    EXPECT_FALSE(job.send(lines));
    EXPECT_EQ(job.finish(), PrintStatus::failed);
}

}  // namespace
}  // namespace kt3
