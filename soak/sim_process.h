#pragma once
// kt3sim as the set of a soak run: a process of its own on a
// pseudo-terminal, with no wire time (no --baud), so that the run goes as
// fast as the two programs do.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace kt3::soak {

class SimProcess {
  public:
    // kt3sim --pty --image `image` --quiet; waits for the path of its
    // pseudo-terminal. Throws std::runtime_error when it gives none.
    SimProcess(const std::filesystem::path& program, const std::filesystem::path& image);
    // SIGTERM, and waits for it.
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    const std::string& pty() const { return pty_; }
    // Its resident size now, and the anonymous part of it; 0 once it has
    // gone.
    struct Resident {
        std::uint64_t bytes = 0;
        std::uint64_t anonymousBytes = 0;
    };
    Resident resident() const;
    // Stops it and tells how it ended: its exit code, or 128 + the signal.
    int stop();

  private:
    pid_t pid_ = -1;
    std::string pty_;
};

}  // namespace kt3::soak
