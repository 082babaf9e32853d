/*
 * Measures the process's own memory during a run and decides whether it grew. MemoryWatch::at()
 * keeps a sample at the counts that moment() picks; each joins the resident pages, read through
 * the descriptor the constructor opened, with a heap count. report() and excess() both compare the
 * sample of the warm-up's end with the last one taken, so they belong after the run's final at().
 * Without a warm-up sample, neither has any growth to tell.
 */
#include "memory_probe.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <iomanip>
#include <utility>

// Defined by the sanitizer runtime when there is one.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace kt3::soak {

MemoryProbe::MemoryProbe() : statm_(::open("/proc/self/statm", O_RDONLY | O_CLOEXEC)) {}

MemoryProbe::~MemoryProbe() {
    if (statm_ >= 0) ::close(statm_);
}

// The symbol is declared weak, so its address is null when no sanitizer runtime defines it. That
// address must be tested before the function is called.
bool MemoryProbe::sanitized() {
    return __sanitizer_get_current_allocated_bytes != nullptr;
}

MemorySample MemoryProbe::sample(std::uint64_t at) const {
    MemorySample s;
    s.at = at;
    // In pages: the size, what is resident, and the resident pages backed
    // by files. Read again from the start, the file is made afresh.
    std::array<char, 128> text{};
    // Reading at offset 0 leaves no file position to rewind between samples. One byte less than
    // the array is asked for, so a zero always ends the text for sscanf. If the read fails, both
    // resident figures stay 0.
    if (statm_ >= 0 && ::pread(statm_, text.data(), text.size() - 1, 0) > 0) {
        unsigned long long size = 0;
        unsigned long long resident = 0;
        unsigned long long fileBacked = 0;
        if (std::sscanf(text.data(), "%llu %llu %llu", &size, &resident, &fileBacked) == 3) {
            const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
            s.residentBytes = resident * page;
            // The min keeps the unsigned subtraction from wrapping. With 4096-byte pages, 500
            // resident and 200 file-backed give 300 * 4096 = 1228800 anonymous bytes.
            s.anonymousBytes = (resident - std::min(fileBacked, resident)) * page;
        }
    }
    if (sanitized()) {
        s.heapBytes = __sanitizer_get_current_allocated_bytes();
    } else {
        // Blocks of the arenas, and the large ones the library maps alone.
        const struct mallinfo2 info = ::mallinfo2();
        s.heapBytes = info.uordblks + info.hblkhd;
    }
    return s;
}

std::string kilobytes(std::uint64_t bytes) {
    // Rounds to the nearest: 1535 bytes give 2047 / 1024 = 1 kB, 1536 give 2048 / 1024 = 2 kB.
    return std::to_string((bytes + 512) / 1024) + " kB";
}

MemoryWatch::MemoryWatch(std::string unit, std::uint64_t total, std::uint64_t warmUp,
                         std::uint64_t allowanceBytes)
    : unit_(std::move(unit)), total_(total), warmUp_(warmUp), allowance_(allowanceBytes) {
    samples_.reserve(16);
}

bool MemoryWatch::moment(std::uint64_t n) const {
    // Below ten the tenth would be 0 and the modulo would divide by it, so 1 is used and every
    // count is sampled. A total of 25 gives a tenth of 2: samples at 1, at each even count and at
    // 25.
    const std::uint64_t tenth = total_ >= 10 ? total_ / 10 : 1;
    return n == 1 || n == warmUp_ || n == total_ || n % tenth == 0;
}

void MemoryWatch::at(std::uint64_t n) {
    if (moment(n)) samples_.push_back(probe_.sample(n));
}

// The pointer leads into samples_, so a later at() may invalidate it.
const MemorySample* MemoryWatch::sampleAt(std::uint64_t n) const {
    for (const MemorySample& s : samples_)
        if (s.at == n) return &s;
    return nullptr;
}

namespace {

std::string signedKilobytes(std::uint64_t from, std::uint64_t to) {
    // The smaller is always taken from the larger, since the counts are unsigned.
    return to >= from ? "+" + kilobytes(to - from) : "-" + kilobytes(from - to);
}

}  // namespace

void MemoryWatch::report(std::ostream& out) const {
    out << "memory (heap in use; resident size, and its anonymous part):\n";
    for (const MemorySample& s : samples_)
        out << "  " << unit_ << ' ' << std::setw(6) << s.at << ": heap " << std::setw(9)
            << kilobytes(s.heapBytes) << ", resident " << std::setw(9) << kilobytes(s.residentBytes)
            << " (anonymous " << std::setw(9) << kilobytes(s.anonymousBytes) << ")"
            << (s.at == warmUp_ ? "  end of the warm-up" : "") << '\n';
    const MemorySample* from = sampleAt(warmUp_);
    if (from == nullptr || samples_.empty()) return;
    const MemorySample& to = samples_.back();
    out << "  growth from " << unit_ << ' ' << from->at << " to " << to.at << ": heap "
        << signedKilobytes(from->heapBytes, to.heapBytes) << ", resident "
        << signedKilobytes(from->residentBytes, to.residentBytes) << " (anonymous "
        << signedKilobytes(from->anonymousBytes, to.anonymousBytes) << "); allowance "
        << kilobytes(allowance_) << " for the heap"
        << (MemoryProbe::sanitized() ? " (the sanitizer's own memory makes the resident size grow)"
                                     : " and the anonymous resident size")
        << "\n";
}

std::vector<std::string> MemoryWatch::excess() const {
    std::vector<std::string> grown;
    const MemorySample* from = sampleAt(warmUp_);
    if (from == nullptr || samples_.empty()) return grown;
    const MemorySample& to = samples_.back();
    // Growth of exactly the allowance still passes.
    if (to.heapBytes > from->heapBytes + allowance_)
        grown.push_back("the heap grew by " + kilobytes(to.heapBytes - from->heapBytes));
    // The heap count is exact: a leak of a few bytes a cycle stays under
    // any allowance over the run, but raises the heap at every sample.
    constexpr std::size_t kSteadySteps = 4;
    std::size_t steps = 0;
    bool rose = true;
    // Walks neighbouring pairs from the warm-up sample to the last one; a single level or falling
    // step clears `rose`. Samples at 100, 200, 300, 400 and 500 with the warm-up at 100 make four
    // steps, just enough for the test below.
    for (const MemorySample* s = from; s + 1 < samples_.data() + samples_.size(); ++s, ++steps)
        rose = rose && s[1].heapBytes > s[0].heapBytes;
    // The last condition keeps a heap already reported above from being reported twice.
    if (rose && steps >= kSteadySteps && to.heapBytes <= from->heapBytes + allowance_)
        grown.push_back("the heap grew at each of the " + std::to_string(steps) + " samples, by " +
                        kilobytes(to.heapBytes - from->heapBytes) + " in all");
    if (!MemoryProbe::sanitized() && to.anonymousBytes > from->anonymousBytes + allowance_)
        grown.push_back("the anonymous resident size grew by " +
                        kilobytes(to.anonymousBytes - from->anonymousBytes));
    return grown;
}

}  // namespace kt3::soak
