// A save's temporary file and the signals that end the program at once (a
// second exit signal while the first waits for the save to finish): the file
// noted as unfinished goes with the program, nothing else does. Each case
// runs in a child process: an exit request stays pending for the rest of the
// process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/emergency_restore.h"
#include "platform/signal_wakeup.h"
#include "platform/terminal_guard.h"

using namespace kt3;

namespace {

struct Case {
    const char* name;
    bool noted;     // the file was noted as unfinished
    bool done;      // and its save had finished with it before the signals
    bool survives;  // the file is still there after the program's end
};

TEST(UnfinishedFile, ASecondExitSignalRemovesOnlyTheFileOfTheSaveUnderWay) {
    const Case cases[] = {
        {"noted", true, false, false},
        {"noted then done", true, true, true},
        {"never noted", false, false, true},
    };
    char folderTemplate[] = "/tmp/kt3-unfinished.XXXXXX";
    ASSERT_NE(::mkdtemp(folderTemplate), nullptr);
    const std::filesystem::path folder(folderTemplate);
    for (const Case& c : cases) {
        const std::string path = (folder / ".CONFIG.KT3.kt3-1-0").string();
        std::ofstream(path) << "1\r\n";
        const pid_t pid = ::fork();
        if (pid == 0) {
            TerminalGuard guard;
            signal_wakeup::honourExitRequests(true);  // as while the screen is up
            if (c.noted) emergency::noteUnfinishedFile(path);
            if (c.done) emergency::unfinishedFileDone();
            ::kill(::getpid(), SIGTERM);  // recorded, for the next wait for a key
            ::kill(::getpid(), SIGHUP);   // ends the program at once
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP) << c.name;
        EXPECT_EQ(std::filesystem::exists(path), c.survives) << c.name;
        std::filesystem::remove(path);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
