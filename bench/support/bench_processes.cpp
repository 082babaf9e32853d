/*
 * Starts the simulator and the program as child processes and drives the program through the
 * master side of its terminal. Every read goes through readSome, which appends to one growing
 * buffer and stamps the arrival time; the waiting methods differ only in when they stop, and
 * takeOutput moves the mark that separates old text from new. The folder must outlive both
 * processes, since the simulator logs there and the program runs in it.
 */
#include "bench_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kt3::bench {

namespace fs = std::filesystem;

namespace {

// The pointers refer to the caller's strings, so those must live until execv; the closing null is
// what execv requires.
std::vector<char*> argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> out{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

void stop(pid_t pid, int signal) {
    // kill with 0 or -1 would signal a whole group or every process within reach, so a pid that
    // was never set stops here.
    if (pid <= 0) return;
    ::kill(pid, signal);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace

BenchFolder::BenchFolder() {
    path_ = fs::temp_directory_path() / ("kt3-bench-" + std::to_string(::getpid()));
    // The name depends only on the process id, so leftovers under the same id are cleared first. A
    // second folder made while one is alive in this process would empty it.
    fs::remove_all(path_);
    fs::create_directories(path_);
    for (const char* f : {"PROGDEF.KT3", "aide.hlp"})
        fs::copy_file(fs::path(KT3_SOURCE_DIR) / "data" / f, path_ / f);
}

BenchFolder::~BenchFolder() {
    // With an error code, remove_all reports a failed deletion without throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

SimProcess::SimProcess(const fs::path& folder, const std::vector<std::string>& options)
    : log_(folder / "sim.log") {
    std::array<int, 2> pipeFds{};
    if (::pipe(pipeFds.data()) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> args{"--pty", "--image",     (folder / "poste.KT3").string(),
                                  "--log", log_.string(), "--quiet"};
    args.insert(args.end(), options.begin(), options.end());
    const std::string program = KT3_BUILD_DIR "/kt3sim";
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::execv(program.c_str(), argv(program, args).data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The path is the first line on the simulator's standard output. The parent has closed its own
    // write end, so a child that exits early ends this loop with end of file.
    char c = 0;
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') pty_ += c;
    ::close(pipeFds[0]);
    if (pty_.empty()) throw std::runtime_error("kt3sim gave no pseudo-terminal");
}

SimProcess::~SimProcess() {
    stop(pid_, SIGTERM);
}

std::vector<std::string> SimProcess::receivedLines() const {
    std::ifstream in(log_, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // getline removes the LF only: "S9FIN\r\n" arrives as "S9FIN\r" and is stored as "S9FIN".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

ProgramOnPty::ProgramOnPty(const fs::path& folder, const std::vector<std::string>& arguments) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    const std::string program = KT3_BUILD_DIR "/kt3prog";
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::execv(program.c_str(), argv(program, arguments).data());
        ::_exit(127);
    }
}

ProgramOnPty::~ProgramOnPty() {
    // SIGKILL also ends a program blocked on writing to a terminal that is no longer read, so the
    // wait cannot hang on it.
    stop(pid_, SIGKILL);
    if (master_ >= 0) ::close(master_);
}

void ProgramOnPty::send(const std::string& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("write to the program's terminal");
}

// False means a timeout, end of file or an error; lastByte_ then keeps its earlier value.
bool ProgramOnPty::readSome(int timeoutMs) {
    pollfd pfd{master_, POLLIN, 0};
    if (::poll(&pfd, 1, timeoutMs) <= 0) return false;
    std::array<char, 4096> buffer{};
    const ssize_t n = ::read(master_, buffer.data(), buffer.size());
    if (n <= 0) return false;
    output_.append(buffer.data(), static_cast<std::size_t>(n));
    lastByte_ = BenchClock::now();
    return true;
}

bool ProgramOnPty::readUntil(const std::string& text, int timeoutMs) {
    const auto end = BenchClock::now() + std::chrono::milliseconds(timeoutMs);
    // The search restarts at the mark after each read, so a text split across two reads is still
    // found. Nothing is consumed: a later takeOutput returns the match too.
    while (output_.find(text, taken_) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - BenchClock::now()).count();
        if (left <= 0) return false;
        readSome(static_cast<int>(left));
    }
    return true;
}

BenchClock::time_point ProgramOnPty::readUntilQuiet(int quietMs) {
    lastByte_ = BenchClock::now();
    // Each read gets the full quietMs again, so steady output prolongs the wait without limit.
    while (readSome(quietMs)) {
    }
    return lastByte_;
}

void ProgramOnPty::readFor(int ms) {
    const auto end = BenchClock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - BenchClock::now()).count();
        if (left <= 0) return;
        readSome(static_cast<int>(left));
    }
}

std::string ProgramOnPty::takeOutput() {
    std::string out = output_.substr(taken_);
    taken_ = output_.size();
    return out;
}

double processCpuSeconds(pid_t pid) {
    // The scheduler's own count, in nanoseconds, where the kernel keeps it;
    // the clock ticks of /proc/PID/stat (10 ms) are too coarse for an idle
    // program.
    std::ifstream sched("/proc/" + std::to_string(pid) + "/schedstat");
    unsigned long long onCpuNs = 0;
    if (sched >> onCpuNs) return static_cast<double>(onCpuNs) / 1e9;
    // Fields 14 and 15 of /proc/PID/stat, after the command name in
    // parentheses (which may hold blanks).
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last parenthesis is sought because the name may contain one itself. Two characters
    // further on stands field 3, hence the count from 3 below. With 100 ticks a second, utime 150
    // and stime 50 give 2.0 s.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace kt3::bench
