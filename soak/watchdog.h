#pragma once
// A run that stops moving (a loop that never asks for a key, an exchange
// that never ends) would hold the soak for ever: the watchdog ends the
// process when the run has not moved on for `limit`, saying where it stood.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace kt3::soak {

class Watchdog {
  public:
    // `what` names the run and how it is repeated ("keys, seed 12"), `unit`
    // what progress() counts ("press").
    Watchdog(std::chrono::seconds limit, std::string what, std::string unit);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void progress(std::uint64_t n) { progress_.store(n, std::memory_order_relaxed); }

  private:
    void watch();

    std::chrono::seconds limit_;
    std::string what_;
    std::string unit_;
    std::atomic<std::uint64_t> progress_{0};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kt3::soak
