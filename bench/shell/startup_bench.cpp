// The built kt3prog on a pseudo-terminal of 80 x 25, as a user starts it:
// - StartupToFirstScreen: from fork to the introduction drawn on the
//   terminal (its "AIDE" title has arrived);
// - ArrowKeyInPullDown: bytes the program writes for one Down key in the
//   "Personnalisa." pull-down (counter "bytes").
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class ProgramOnPty {
  public:
    explicit ProgramOnPty(const fs::path& folder) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            if (::chdir(folder.c_str()) != 0) ::_exit(126);
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("LANG", "C.UTF-8", 1);
            const std::string program = KT3_BUILD_DIR "/kt3prog";
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~ProgramOnPty() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }

    // Reads until `text` has arrived (true) or timeoutMs passed.
    bool readUntil(const std::string& text, int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (output_.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  end - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0 || !readSome(static_cast<int>(left))) return false;
        }
        return true;
    }
    // Reads until the program has been silent for quietMs; returns the bytes.
    std::size_t readUntilQuiet(int quietMs) {
        const std::size_t before = output_.size();
        while (readSome(quietMs)) {
        }
        return output_.size() - before;
    }
    void send(const std::string& bytes) { (void)::write(master_, bytes.data(), bytes.size()); }

  private:
    bool readSome(int timeoutMs) {
        pollfd pfd{master_, POLLIN, 0};
        if (::poll(&pfd, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return false;
        output_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    std::string output_;
};

fs::path demoFolder() {
    static const fs::path folder = [] {
        fs::path dir = fs::temp_directory_path() / ("kt3-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        for (const char* f : {"PROGDEF.KT3", "aide.hlp"})
            fs::copy_file(fs::path(KT3_SOURCE_DIR) / "data" / f, dir / f,
                          fs::copy_options::overwrite_existing);
        return dir;
    }();
    return folder;
}

void StartupToFirstScreen(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ProgramOnPty program(demoFolder());
        if (!program.readUntil("AIDE", 5000)) {
            state.SkipWithError("no introduction within 5 s");
            return;
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
}
BENCHMARK(StartupToFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void ArrowKeyInPullDown(benchmark::State& state) {
    ProgramOnPty program(demoFolder());
    if (!program.readUntil("AIDE", 5000)) {
        state.SkipWithError("no introduction");
        return;
    }
    program.readUntilQuiet(100);
    program.send(" ");  // leave the introduction
    program.readUntilQuiet(300);
    program.send("\r");  // open "Personnalisa."
    program.readUntilQuiet(200);
    std::size_t bytes = 0;
    std::size_t keys = 0;
    for (auto _ : state) {
        program.send("\x1b[B");
        bytes += program.readUntilQuiet(60);
        ++keys;
    }
    state.counters["bytes"] = keys ? static_cast<double>(bytes) / static_cast<double>(keys) : 0;
}
BENCHMARK(ArrowKeyInPullDown)->Iterations(24)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
