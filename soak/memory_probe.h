#pragma once
// What a soak run watches of its own process: the resident size
// (/proc/self/statm) and the heap in use, taken at chosen moments of the
// run, and whether they grew from the end of the warm-up to the end by more
// than an allowance. The heap is the C library's count (mallinfo2), or the
// sanitizer allocator's in a sanitizer build, where that allocator stands
// in for the C library's; there its shadow memory and its quarantine of
// freed blocks make the resident size grow with no leak, so only the heap
// is judged.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace kt3::soak {

struct MemorySample {
    std::uint64_t at = 0;  // the cycle, or the key press
    std::uint64_t residentBytes = 0;
    std::uint64_t anonymousBytes = 0;  // resident, less the file-backed pages
    std::uint64_t heapBytes = 0;
};

class MemoryProbe {
  public:
    // Opens /proc/self/statm and keeps it open, so that a run inside a
    // folder made its root still reads it.
    MemoryProbe();
    ~MemoryProbe();
    MemoryProbe(const MemoryProbe&) = delete;
    MemoryProbe& operator=(const MemoryProbe&) = delete;

    MemorySample sample(std::uint64_t at) const;
    static bool sanitized();

  private:
    int statm_ = -1;
};

// The samples of one run: at 1, at the end of the warm-up, at each tenth
// of the run and at its end.
class MemoryWatch {
  public:
    MemoryWatch(std::string unit, std::uint64_t total, std::uint64_t warmUp,
                std::uint64_t allowanceBytes);

    // Takes a sample when `n` is one of the moments.
    void at(std::uint64_t n);

    // The samples, then the growth after the warm-up.
    void report(std::ostream& out) const;
    // Empty when the run stayed within the allowance; otherwise what grew.
    std::vector<std::string> excess() const;

    const std::vector<MemorySample>& samples() const { return samples_; }

  private:
    bool moment(std::uint64_t n) const;
    const MemorySample* sampleAt(std::uint64_t n) const;

    MemoryProbe probe_;
    std::string unit_;
    std::uint64_t total_;
    std::uint64_t warmUp_;
    std::uint64_t allowance_;
    std::vector<MemorySample> samples_;
};

// "1234 kB".
std::string kilobytes(std::uint64_t bytes);

}  // namespace kt3::soak
