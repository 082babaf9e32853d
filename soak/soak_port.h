#pragma once
// The serial port of the random soak: one device path leads to a set in
// personalisation mode (the tests' fake set, on the virtual clock), one to
// a set that never answers (not switched on, or not in personalisation
// mode), any other to no device at all, so that the "EEPROM" menu meets
// each depending on the port it is given.
#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/serial_device.h"
#include "unit/link/fake_set.h"

namespace kt3::soak {

inline constexpr const char* kSetPort = "/dev/kt3-soak-set";
inline constexpr const char* kSilentPort = "/dev/kt3-soak-silent";
inline constexpr const char* kMissingPort = "/dev/kt3-soak-none";

// How often each port was opened, over all the programs of a run.
struct PortOpenings {
    std::uint64_t set = 0;
    std::uint64_t silent = 0;
    std::uint64_t missing = 0;
};

class SoakPort final : public SerialDevice {
  public:
    SoakPort(VirtualClock& clock, PortOpenings& openings) : set_(clock), openings_(openings) {}

    SerialFault open(const std::string& path, const SerialLineSettings& line) override {
        forget();
        const bool silent = path == kSilentPort;
        missing_ = !silent && path != kSetPort;
        ++(missing_ ? openings_.missing : silent ? openings_.silent : openings_.set);
        if (missing_) {
            set_.close();
            return SerialFault::missing;
        }
        if (silent)
            set_.onLine = [](test::FakeSet&, const std::string&) {};
        else
            set_.onLine = [](test::FakeSet& set, const std::string& line) {
                set.actLikeASet(line);
            };
        return set_.open(path, line);
    }
    void close() override { set_.close(); }
    bool isOpen() const override { return set_.isOpen(); }
    int lastError() const override { return missing_ ? ENOENT : set_.lastError(); }
    SerialFault readAvailable(std::vector<std::uint8_t>& bytes) override {
        return set_.readAvailable(bytes);
    }
    SerialFault write(std::span<const std::uint8_t> bytes) override { return set_.write(bytes); }
    SerialFault drain() override {
        const SerialFault fault = set_.drain();
        forget();
        return fault;
    }
    SerialFault setRts(bool on) override { return set_.setRts(on); }
    SerialFault setDtr(bool on) override { return set_.setDtr(on); }
    bool hasModemLines() const override { return set_.hasModemLines(); }
    Wake wait(Terminal* keyboard, int timeoutMs) override { return set_.wait(keyboard, timeoutMs); }

  private:
    // The fake set keeps every line it was sent, for a test to read; a
    // soak's would grow for ever.
    void forget() {
        set_.lines.clear();
        set_.openedPaths.clear();
    }

    test::FakeSet set_;
    PortOpenings& openings_;
    bool missing_ = false;
};

}  // namespace kt3::soak
