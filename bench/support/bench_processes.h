#pragma once
// The two programs of a link benchmark, each a real process: kt3prog on a
// pseudo-terminal of 80 x 25 as a technician runs it, and kt3sim on a
// pseudo-terminal of its own as the set. Times are taken where the bytes
// are seen, on the benchmark's side of each pseudo-terminal.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kt3::bench {

using BenchClock = std::chrono::steady_clock;

// A fresh folder holding PROGDEF.KT3 and aide.hlp, removed at the end.
class BenchFolder {
  public:
    BenchFolder();
    ~BenchFolder();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class SimProcess {
  public:
    // kt3sim --pty --image <folder>/poste.KT3 --log <folder>/sim.log --quiet
    // and `options`; waits for its pseudo-terminal's path.
    SimProcess(const std::filesystem::path& folder, const std::vector<std::string>& options);
    ~SimProcess();  // SIGTERM, and waits for it

    const std::string& pty() const { return pty_; }
    // The lines the set has received so far, without their CR.
    std::vector<std::string> receivedLines() const;

  private:
    pid_t pid_ = -1;
    std::string pty_;
    std::filesystem::path log_;
};

class ProgramOnPty {
  public:
    ProgramOnPty(const std::filesystem::path& folder, const std::vector<std::string>& arguments);
    ~ProgramOnPty();

    pid_t pid() const { return pid_; }
    void send(const std::string& bytes);
    // Reads until `text` has come (true) or timeoutMs has passed.
    bool readUntil(const std::string& text, int timeoutMs);
    // Reads until the program has written nothing for quietMs; returns when
    // its last byte came (the moment of the call when nothing came at all).
    BenchClock::time_point readUntilQuiet(int quietMs);
    // Reads (so the program never blocks on its terminal) for `ms`.
    void readFor(int ms);
    // Everything written since the last call.
    std::string takeOutput();

  private:
    bool readSome(int timeoutMs);

    int master_ = -1;
    pid_t pid_ = -1;
    std::string output_;
    std::size_t taken_ = 0;
    BenchClock::time_point lastByte_{};
};

// CPU time (user + system) a process has used so far, in seconds.
double processCpuSeconds(pid_t pid);

}  // namespace kt3::bench
