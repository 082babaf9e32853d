// Job control as a shell does it: the program runs as a job on a
// pseudo-terminal that is its controlling terminal, the "shell" (the
// terminal's controlling process) stops it, takes the terminal with modes of
// its own, ends it or brings it back to the foreground, and looks at the
// terminal and at how the job ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/curses_terminal.h"
#include "platform/program_exit.h"
#include "platform/terminal_guard.h"
#include "pseudo_terminal.h"

using namespace kt3;
using kt3::testutil::PseudoTerminal;

namespace {

constexpr char kShown[] = "READY";
constexpr int kStillRunning = -1;
constexpr int kStoppedAgain = -2;

// The shell's side, in the controlling process; each check that fails adds to
// `failures`, which goes back to the test.
class Shell {
  public:
    Shell(PseudoTerminal& pty, pid_t job) : pty_(pty), job_(job) {}

    void check(bool ok, const std::string& what) {
        if (!ok) failures += what + "; ";
    }

    bool sees(std::string_view text) { return pty_.readUntil(text, out_); }
    // What the job wrote from now on.
    void forget() {
        out_ = pty_.drain();
        out_.clear();
    }
    const std::string& output() {
        out_ += pty_.drain();
        return out_;
    }

    void type(std::string_view bytes) { pty_.type(bytes); }
    void resize(int columns, int rows) { pty_.resize(columns, rows); }

    // Waits (at most limitMs) until the job stops (true) or ends.
    bool stopped(int limitMs = 5000) {
        int status = 0;
        for (int waited = 0; waited < limitMs; waited += 10) {
            const pid_t r = ::waitpid(job_, &status, WNOHANG | WUNTRACED);
            if (r == job_) {
                if (WIFSTOPPED(status)) return true;
                ended_ = status;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The exit code of the job once it has ended, kStoppedAgain when it
    // stopped instead (it is then killed), kStillRunning after 5 s.
    int exitCode() {
        int status = ended_;
        for (int waited = 0; status < 0 && waited < 5000; waited += 10) {
            const pid_t r = ::waitpid(job_, &status, WNOHANG | WUNTRACED);
            if (r != job_) {
                status = -1;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        if (status < 0 || WIFSTOPPED(status)) {
            ::kill(job_, SIGKILL);
            ::waitpid(job_, nullptr, 0);
            return status < 0 ? kStillRunning : kStoppedAgain;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // The terminal back in the shell's hands, with its own modes: cooked,
    // and ECHOCTL turned over so that they differ from the job's start-up
    // modes as well.
    void takeTerminal() {
        ::tcsetpgrp(pty_.slave(), ::getpgrp());
        shellModes = startModes;
        shellModes.c_lflag ^= ECHOCTL;
        ::tcsetattr(pty_.slave(), TCSANOW, &shellModes);
    }

    // fg: of a stopped job, with SIGCONT; of one running in the background,
    // without (as bash does).
    void giveTerminal(bool continueIt = true) {
        ::tcsetpgrp(pty_.slave(), job_);
        if (continueIt) ::kill(job_, SIGCONT);
    }

    void signal(int s) { ::kill(job_, s); }

    // What was typed is the shell's: it reads it.
    void readLine() { ::tcflush(pty_.slave(), TCIFLUSH); }

    bool modesAre(const termios& modes) { return testutil::sameModes(pty_.modes(), modes); }
    bool modesAreTheShells() { return modesAre(shellModes); }
    bool rawModes() {
        for (int waited = 0; waited < 5000; waited += 10) {
            if ((pty_.modes().c_lflag & (ICANON | ECHO)) == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::string failures;
    termios startModes{};
    termios shellModes{};

  private:
    PseudoTerminal& pty_;
    pid_t job_;
    std::string out_;
    int ended_ = -1;
};

CellGrid showing(std::string_view text) {
    CellGrid g;
    for (std::size_t i = 0; i < text.size(); ++i)
        g[i] = Cell{static_cast<std::uint8_t>(text[i]), 0x07};
    return g;
}

// What the job does besides the usual: before its terminal set-up, and
// between its first screen and its wait for a key.
struct JobSteps {
    std::function<void()> beforeStart;
    std::function<void(CursesTerminal&)> afterShown;
};

// The job: the program's terminal set-up, then keys until one comes (its
// code is the exit code) or a ProgramExit ends it as in main().
[[noreturn]] void runJob(int terminal, int go, const JobSteps& steps = {}) {
    char byte = 0;
    if (::read(go, &byte, 1) != 1) ::_exit(97);  // the shell has made it the foreground
    ::signal(SIGTTOU, SIG_DFL);
    if (steps.beforeStart) steps.beforeStart();
    ::dup2(terminal, STDIN_FILENO);
    ::dup2(terminal, STDOUT_FILENO);
    ::dup2(terminal, STDERR_FILENO);
    ::setenv("TERM", "xterm-256color", 1);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    TerminalGuard guard;
    CursesTerminal t;
    t.present(showing(kShown), 1, 1, kCursorHidden);
    try {
        if (steps.afterShown) steps.afterShown(t);
        const int key = t.takeKey();
        t.restore();
        ::_exit(key & 0xFF);
    } catch (const ProgramExit& e) {
        t.restore();
        ::_exit(e.code);
    }
}

// Runs `script` as the shell that controls the pseudo-terminal, with
// the job in the foreground; returns what failed ("" when all went well).
std::string withJob(const std::function<void(Shell&)>& script, const JobSteps& steps = {}) {
    PseudoTerminal pty;
    int report[2];
    if (::pipe(report) != 0) return "pipe";
    const pid_t leader = ::fork();
    if (leader < 0) return "fork";
    if (leader == 0) {
        ::close(report[0]);
        ::setsid();
        ::ioctl(pty.slave(), TIOCSCTTY, 0);
        ::signal(SIGTTOU, SIG_IGN);  // as a shell: it sets the foreground from the background
        int go[2];
        if (::pipe(go) != 0) ::_exit(1);
        const pid_t job = ::fork();
        if (job == 0) {
            ::setpgid(0, 0);
            ::close(go[1]);
            runJob(pty.slave(), go[0], steps);
        }
        ::setpgid(job, job);
        Shell shell(pty, job);
        shell.startModes = pty.modes();
        ::tcsetpgrp(pty.slave(), job);
        [[maybe_unused]] const ssize_t w = ::write(go[1], "g", 1);
        if (shell.sees(kShown))
            script(shell);
        else
            shell.check(false, "the screen never came: " + shell.output());
        const std::string& text = shell.failures;
        [[maybe_unused]] const ssize_t n = ::write(report[1], text.data(), text.size());
        ::kill(job, SIGKILL);
        ::_exit(0);
    }
    ::close(report[1]);
    std::string failures;
    char buffer[512];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        failures.append(buffer, static_cast<std::size_t>(n));
    ::close(report[0]);
    ::waitpid(leader, nullptr, 0);
    return failures;
}

// The job as the leader of a session of its own, as a terminal emulator or
// tmux starts a program given as its command: no shell in the session could
// continue it, so the kernel drops the stops the terminal sends it.
std::string asSessionLeader(const std::function<void(Shell&)>& script) {
    PseudoTerminal pty;
    int go[2];
    if (::pipe(go) != 0) return "pipe";
    const pid_t job = ::fork();
    if (job < 0) return "fork";
    if (job == 0) {
        ::close(go[1]);
        ::setsid();
        ::ioctl(pty.slave(), TIOCSCTTY, 0);
        runJob(pty.slave(), go[0]);
    }
    ::close(go[0]);
    Shell terminalEmulator(pty, job);
    terminalEmulator.startModes = pty.modes();
    [[maybe_unused]] const ssize_t w = ::write(go[1], "g", 1);
    ::close(go[1]);
    if (terminalEmulator.sees(kShown))
        script(terminalEmulator);
    else
        terminalEmulator.check(false, "the screen never came: " + terminalEmulator.output());
    ::kill(job, SIGKILL);
    ::waitpid(job, nullptr, 0);
    return terminalEmulator.failures;
}

bool contains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

TEST(JobControl, CtrlZGivesTheTerminalBackAndKillEndsTheStoppedProgram) {
    EXPECT_EQ(withJob([](Shell& sh) {
                  sh.forget();
                  sh.type("\x1a");  // Ctrl-Z
                  sh.check(sh.stopped(), "Ctrl-Z did not stop it");
                  sh.check(sh.sees("\x1b[?1049l"), "normal screen before the stop");
                  sh.check(sh.modesAre(sh.startModes), "modes not given back before the stop");
                  sh.takeTerminal();
                  sh.signal(SIGTERM);  // kill %1
                  sh.signal(SIGCONT);
                  const int code = sh.exitCode();
                  sh.check(code == 143, "kill %1 ended it with " + std::to_string(code) +
                                            (code == kStoppedAgain ? " (stopped again)" : ""));
                  sh.check(sh.modesAreTheShells(), "the shell's modes were changed");
              }),
              "");
}

TEST(JobControl, TerminationWhileStoppedInTheBackgroundLeavesTheModesAlone) {
    for (const int s : {SIGTERM, SIGHUP, SIGINT}) {
        EXPECT_EQ(withJob([s](Shell& sh) {
                      sh.signal(SIGSTOP);
                      sh.check(sh.stopped(), "SIGSTOP did not stop it");
                      sh.takeTerminal();
                      sh.forget();
                      sh.signal(s);
                      sh.signal(SIGCONT);
                      const int code = sh.exitCode();
                      sh.check(code == 128 + s,
                               "ended with " + std::to_string(code) +
                                   (code == kStoppedAgain ? " (stopped again)" : ""));
                      sh.check(sh.modesAreTheShells(), "the shell's modes were changed");
                      // the full screen is left all the same: no cursor kept hidden
                      sh.check(contains(sh.output(), "\x1b[?1049l"), "still in the full screen");
                      sh.check(contains(sh.output(), "\x1b[?25h"), "cursor left hidden");
                  }),
                  "")
            << strsignal(s);
    }
}

TEST(JobControl, BackInTheForegroundItTakesItsModesAndRedraws) {
    enum class Stop { ctrlZ, signal, signalThenContinuedInTheBackground };
    const struct {
        const char* name;
        Stop stop;
    } cases[] = {
        {"Ctrl-Z and fg", Stop::ctrlZ},
        {"kill -STOP and fg", Stop::signal},
        // kill -CONT from elsewhere while the shell keeps the terminal, and
        // a command typed at the shell meanwhile
        {"kill -STOP, kill -CONT, then fg", Stop::signalThenContinuedInTheBackground},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withJob([&](Shell& sh) {
                      if (c.stop == Stop::ctrlZ)
                          sh.type("\x1a");
                      else
                          sh.signal(SIGSTOP);
                      sh.check(sh.stopped(), "not stopped");
                      sh.takeTerminal();
                      if (c.stop == Stop::signalThenContinuedInTheBackground) {
                          sh.signal(SIGCONT);
                          sh.type("ls\r");
                          std::this_thread::sleep_for(std::chrono::milliseconds(100));
                          sh.readLine();
                      }
                      sh.forget();
                      sh.giveTerminal(c.stop != Stop::signalThenContinuedInTheBackground);
                      sh.check(sh.rawModes(), "not in its own modes again");
                      sh.check(sh.sees(kShown), "not redrawn: " + sh.output());
                      sh.type("x");  // cooked, it would wait for Enter
                      sh.check(sh.exitCode() == 'x', "the key typed after fg was not read");
                  }),
                  "")
            << c.name;
    }
}

TEST(JobControl, KeysTypedAtTheShellAreNeverReadFromTheBackground) {
    // The terminal handed to another process group while the program waits
    // for a key (as between its look at the foreground and its read when a
    // stop and bg fall there): the line typed is the shell's, and reading it
    // would stop the program (SIGTTIN).
    EXPECT_EQ(withJob([](Shell& sh) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  sh.takeTerminal();
                  sh.type("ls\r");
                  sh.check(!sh.stopped(300), "stopped reading the shell's line");
                  sh.readLine();
                  sh.forget();
                  sh.giveTerminal(false);
                  sh.check(sh.rawModes(), "not in its own modes again");
                  sh.check(sh.sees(kShown), "not redrawn: " + sh.output());
                  sh.type("x");
                  const int code = sh.exitCode();
                  sh.check(code == 'x', "the key typed after fg: " + std::to_string(code) +
                                            (code == kStoppedAgain ? " (stopped)" : ""));
              }),
              "");
}

TEST(JobControl, AWindowMadeTooSmallWhileStoppedShowsTheNoticeAfterFg) {
    EXPECT_EQ(withJob([](Shell& sh) {
                  sh.signal(SIGSTOP);
                  sh.check(sh.stopped(), "not stopped");
                  sh.takeTerminal();
                  sh.resize(60, 20);  // the SIGWINCH goes to the shell
                  sh.forget();
                  sh.giveTerminal();
                  sh.check(sh.sees("60 colonnes sur 20 lignes"), "no notice: " + sh.output());
                  sh.type("a");  // typed at the notice: dropped
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  sh.forget();
                  sh.resize(80, 25);
                  sh.check(sh.sees(kShown), "the screen did not come back");
                  sh.type("b");
                  const int code = sh.exitCode();
                  sh.check(code == 'b', "first key read: " + std::to_string(code));
              }),
              "");
}

TEST(JobControl, CtrlZThatStopsNothingLeavesTheProgramInItsScreen) {
    EXPECT_EQ(asSessionLeader([](Shell& t) {
                  t.forget();
                  t.type("\x1a");
                  t.check(!t.stopped(300), "stopped");
                  t.check(t.rawModes(), "left in the shell's modes");
                  t.check(t.sees(kShown), "the screen not drawn again: " + t.output());
                  t.type("x");
                  const int code = t.exitCode();
                  t.check(code == 'x', "the key typed after Ctrl-Z: " + std::to_string(code));
              }),
              "");
    // Ctrl-Z ignored by whoever started the program: nobody there would
    // continue it.
    JobSteps ignored;
    ignored.beforeStart = [] { ::signal(SIGTSTP, SIG_IGN); };
    EXPECT_EQ(withJob(
                  [](Shell& sh) {
                      sh.forget();
                      sh.type("\x1a");
                      sh.check(!sh.stopped(300), "stopped");
                      sh.type("x");
                      const int code = sh.exitCode();
                      sh.check(code == 'x', "the key typed after Ctrl-Z: " + std::to_string(code) +
                                                (code == kStoppedAgain ? " (stopped)" : ""));
                  },
                  ignored),
              "");
}

TEST(JobControl, ContinuedInTheBackgroundItLeavesTheShellsScreenAlone) {
    // Stopped in a pause (the success window's, the link's), continued with
    // bg: the screen it presents after the pause waits for fg.
    JobSteps pauseThenDraw;
    pauseThenDraw.afterShown = [](CursesTerminal& t) {
        SystemClock clock;
        clock.sleepMs(600);
        t.present(showing("AGAIN"), 1, 1, kCursorHidden);
    };
    EXPECT_EQ(withJob(
                  [](Shell& sh) {
                      sh.type("\x1a");
                      sh.check(sh.stopped(), "not stopped");
                      sh.takeTerminal();
                      sh.forget();
                      sh.signal(SIGCONT);  // bg
                      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                      sh.check(sh.output().empty(),
                               "wrote on the shell's screen from the background: " + sh.output());
                      sh.check(sh.modesAreTheShells(), "the shell's modes were changed");
                      sh.forget();
                      sh.giveTerminal(false);  // fg of a job running in the background
                      sh.check(sh.rawModes(), "not in its own modes again");
                      sh.check(sh.sees("AGAIN"), "not drawn after fg: " + sh.output());
                      sh.type("x");
                      sh.check(sh.exitCode() == 'x', "the key typed after fg was not read");
                  },
                  pauseThenDraw),
              "");
}

}  // namespace
