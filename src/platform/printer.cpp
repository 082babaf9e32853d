#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/cp437.h"

extern char** environ;

namespace kt3 {

namespace {

// How long `lp` may take to hand the job to the spooler once it has the
// whole text; a spooler that hangs longer is given up.
constexpr int kSpoolerExitMs = 30000;
constexpr int kSpoolerPollMs = 10;
// A destination that said "ready" and still takes nothing is tried again
// after this pause rather than at once.
constexpr int kBusyRetryMs = 20;

// While a job writes, a reader that goes away (lp dying, a FIFO closed)
// gives EPIPE instead of the signal that would end the program.
class BrokenPipeIgnored {
  public:
    BrokenPipeIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        restore_ = ::sigaction(SIGPIPE, &ignore, &previous_) == 0;
    }
    ~BrokenPipeIgnored() {
        if (restore_) ::sigaction(SIGPIPE, &previous_, nullptr);
    }
    BrokenPipeIgnored(const BrokenPipeIgnored&) = delete;
    BrokenPipeIgnored& operator=(const BrokenPipeIgnored&) = delete;

  private:
    struct sigaction previous_ {};
    bool restore_ = false;
};

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string findCommand(std::string_view name, std::string_view searchPath) {
    if (name.empty()) return "";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = searchPath.find(':', start);
        std::string_view folder = searchPath.substr(start, end - start);
        if (folder.empty()) folder = ".";
        std::string candidate = std::string(folder) + "/" + std::string(name);
        if (isExecutableFile(candidate)) return candidate;
        if (end == std::string_view::npos) return "";
        start = end + 1;
    }
}

std::string processSearchPath() {
    if (const char* path = std::getenv("PATH")) return path;
    const std::size_t size = ::confstr(_CS_PATH, nullptr, 0);
    if (size == 0) return "/usr/bin:/bin";
    std::string path(size, '\0');
    ::confstr(_CS_PATH, path.data(), size);
    path.resize(size - 1);
    return path;
}

PrinterDestination printerDestination(std::string_view text, std::string_view searchPath) {
    if (std::optional<PrinterDestination> named = namedPrinterDestination(text)) return *named;
    PrinterDestination destination;
    if (!findCommand(kSpoolerCommand, searchPath).empty()) {
        destination.kind = PrinterDestination::Kind::spooler;
        destination.path.clear();
    }
    return destination;
}

PrinterJob::~PrinterJob() {
    finish();
}

bool PrinterJob::open(const PrinterDestination& destination) {
    finish();
    writeFailed_ = false;
    toSpooler_ = destination.kind == PrinterDestination::Kind::spooler;
    if (!toSpooler_) {
        // Non-blocking: a FIFO without a reader or a device that is not
        // there answers at once instead of holding the program.
        fd_ = ::open(destination.path.c_str(),
                     O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
        return fd_ >= 0;
    }

    const std::string command = findCommand(kSpoolerCommand, processSearchPath());
    if (command.empty()) return false;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;

    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    childActionSaved_ = ::sigaction(SIGCHLD, &byDefault, &childAction_) == 0;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    ::posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    // lp tells the job's number and its complaints on its own outputs,
    // which are the program's screen.
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigfillset(&defaults);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Its own session: lp has no controlling terminal, so a client that
    // would ask for a password on /dev/tty cannot write over the screen or
    // take the user's keys; it fails and the printer is "not ready".
    ::posix_spawnattr_setflags(&attributes,
                               POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    std::string program(kSpoolerCommand);
    std::string queueOption = "-d";
    std::string queue = destination.queue;
    std::vector<char*> arguments{program.data()};
    if (!queue.empty()) {
        arguments.push_back(queueOption.data());
        arguments.push_back(queue.data());
    }
    arguments.push_back(nullptr);

    pid_t child = -1;
    const int spawned =
        ::posix_spawn(&child, command.c_str(), &actions, &attributes, arguments.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    ::close(ends[0]);
    if (spawned != 0) {
        ::close(ends[1]);
        restoreChildAction();
        return false;
    }
    spooler_ = child;
    fd_ = ends[1];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    return true;
}

bool PrinterJob::send(std::string_view cp437) {
    if (fd_ < 0 || writeFailed_) return false;
    if (toSpooler_) {
        const std::string text = cp437TextToUtf8(cp437);
        writeFailed_ = !writeAll(text);
    } else {
        writeFailed_ = !writeAll(cp437);
    }
    return !writeFailed_;
}

bool PrinterJob::writeAll(std::string_view bytes) {
    using Clock = std::chrono::steady_clock;
    const BrokenPipeIgnored guard;
    auto lastProgress = Clock::now();
    bool saidReady = false;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            lastProgress = Clock::now();
            saidReady = false;
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The stall is measured from the last byte that went out, not
            // by poll alone: a parallel-port driver has no poll of its own
            // and says "ready" at once while the printer stays busy.
            const auto stalled =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastProgress)
                    .count();
            if (stalled >= kStallMs) return false;
            if (saidReady) std::this_thread::sleep_for(std::chrono::milliseconds(kBusyRetryMs));
            pollfd ready{fd_, POLLOUT, 0};
            const int polled = ::poll(&ready, 1, static_cast<int>(kStallMs - stalled));
            if (polled < 0 && errno == EINTR) continue;
            if (polled < 0) return false;
            if ((ready.revents & (POLLERR | POLLNVAL)) != 0) return false;
            saidReady = polled > 0;
            continue;
        }
        return false;
    }
    return true;
}

void PrinterJob::restoreChildAction() {
    if (childActionSaved_) ::sigaction(SIGCHLD, &childAction_, nullptr);
    childActionSaved_ = false;
}

PrintStatus PrinterJob::finish() {
    if (fd_ < 0 && spooler_ < 0) return PrintStatus::notReady;
    bool failed = writeFailed_;
    {
        const BrokenPipeIgnored guard;
        if (fd_ >= 0 && ::close(fd_) != 0 && errno != EINTR) failed = true;
        fd_ = -1;
    }
    if (spooler_ < 0) return failed ? PrintStatus::failed : PrintStatus::printed;
    const PrintStatus spooled = waitForSpooler();
    // lp's refusal (no such queue, no spooler running) says the printer is
    // not ready, even when it stopped reading the text before refusing.
    if (spooled != PrintStatus::printed) return spooled;
    return failed ? PrintStatus::failed : PrintStatus::printed;
}

PrintStatus PrinterJob::waitForSpooler() {
    int status = 0;
    pid_t ended = 0;
    for (int waited = 0; waited < kSpoolerExitMs; waited += kSpoolerPollMs) {
        ended = ::waitpid(spooler_, &status, WNOHANG);
        if (ended != 0 && !(ended < 0 && errno == EINTR)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kSpoolerPollMs));
    }
    if (ended == 0) {
        ::kill(spooler_, SIGKILL);
        while (::waitpid(spooler_, &status, 0) < 0 && errno == EINTR) {
        }
        spooler_ = -1;
        restoreChildAction();
        return PrintStatus::failed;
    }
    spooler_ = -1;
    restoreChildAction();
    if (ended < 0) return PrintStatus::failed;
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? PrintStatus::printed : PrintStatus::notReady;
    return PrintStatus::failed;
}

}  // namespace kt3
