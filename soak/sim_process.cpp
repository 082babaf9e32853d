/*
 * Starts the simulator as a child process, learns its pseudo-terminal from the first line it
 * prints, and ends it with a signal. The constructor returns once that line is read; from then on
 * pid_ tells whether there is still a child to measure or stop.
 */
#include "sim_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace kt3::soak {

SimProcess::SimProcess(const std::filesystem::path& program, const std::filesystem::path& image) {
    std::array<int, 2> pipeFds{};
    if (::pipe(pipeFds.data()) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> args{program.string(), "--pty", "--image", image.string(), "--quiet"};
    // These pointers lead into the strings of `args`, which must not change before execv.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        // A soak that dies (its watchdog aborts a hang) takes the set along.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent's write end is closed by now, so a child that exits without printing ends this
    // loop at end of file instead of blocking it.
    char c = 0;
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') pty_ += c;
    ::close(pipeFds[0]);
    // The destructor does not run when a constructor throws, so the child is stopped and reaped
    // here.
    if (pid_ < 0 || pty_.empty()) {
        stop();
        throw std::runtime_error("kt3sim (" + program.string() + ") gave no pseudo-terminal");
    }
}

SimProcess::~SimProcess() {
    stop();
}

SimProcess::Resident SimProcess::resident() const {
    if (pid_ <= 0) return {};
    std::ifstream statm("/proc/" + std::to_string(pid_) + "/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    std::uint64_t fileBacked = 0;
    if (!(statm >> size >> resident >> fileBacked)) return {};
    const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    return {resident * page, (resident - std::min(fileBacked, resident)) * page};
}

int SimProcess::stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // A second stop(), such as the destructor's, now returns -1 without signalling a process
    // number that may have been reused.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace kt3::soak
