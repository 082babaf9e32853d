/*
 * Runs a thread that wakes once per limit and aborts the process if the progress count has not
 * changed since the last look.
 */
#include "watchdog.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kt3::soak {

// thread_ is the last member, so the others are ready before watch() starts.
Watchdog::Watchdog(std::chrono::seconds limit, std::string what, std::string unit)
    : limit_(limit), what_(std::move(what)), unit_(std::move(unit)), thread_([this] { watch(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_one();
    thread_.join();
}

void Watchdog::watch() {
    std::unique_lock lock(mutex_);
    std::uint64_t seen = progress_.load(std::memory_order_relaxed);
    // With a limit of 60 s, progress at 1 s is noticed at 60 s, and a hang after it ends the
    // process at 120 s.
    while (!stop_.wait_for(lock, limit_, [this] { return stopping_; })) {
        const std::uint64_t now = progress_.load(std::memory_order_relaxed);
        if (now != seen) {
            seen = now;
            continue;
        }
        std::fprintf(stderr, "soak %s: no progress for %lld s at %s %llu: the program hangs\n",
                     what_.c_str(), static_cast<long long>(limit_.count()), unit_.c_str(),
                     static_cast<unsigned long long>(now));
        std::fflush(stderr);
        std::abort();
    }
}

}  // namespace kt3::soak
