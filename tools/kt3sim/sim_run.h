#pragma once
// One run of the simulated set on its port: bytes in, lines to the set,
// answers out at the pace of the wire, the image saved when programming ends
// and again on the way out when records came in since.
#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <string>

#include "kt3sim/image_store.h"
#include "kt3sim/line_noise.h"
#include "kt3sim/radio_set.h"
#include "kt3sim/sim_options.h"
#include "kt3sim/sim_port.h"
#include "kt3sim/wire_timing.h"

namespace kt3::sim {

class SimRun {
  public:
    // Throws std::runtime_error (French) when the log cannot be written.
    SimRun(const SimOptions& options, SimPort port, ImageStore& store, const EepromImage& image);

    // Runs until a stop signal (SIGTERM, SIGINT, SIGHUP, which the caller
    // has blocked), the adapter is pulled (--unplug-after) or the device
    // fails. Returns the exit code: 0, or 1 when the device failed or the
    // image could not be saved.
    int run();

  private:
    struct ReceivedLine {
        std::string text;
        SimClock::time_point complete;
    };
    struct OutgoingByte {
        char byte;
        SimClock::time_point due;
    };

    void readInput(SimClock::time_point now);
    void takeLines(SimClock::time_point now);
    void send(const SetResponse& response, SimClock::time_point from);
    bool writeDue(SimClock::time_point now);  // false: the device failed
    void logLine(const std::string& text, char end);
    void event(const std::string& text);
    bool saveImage();

    const SimOptions& options_;
    SimPort port_;
    ImageStore& store_;
    RadioSet set_;
    LineNoise noise_;
    WireTiming inbound_;
    WireTiming outbound_;
    std::ofstream log_;

    std::string partialLine_;
    SimClock::time_point partialLineEnd_{};
    std::deque<ReceivedLine> lines_;
    std::deque<OutgoingByte> output_;
    bool outputBlocked_ = false;
    bool hangUpPending_ = false;
    unsigned saveFailures_ = 0;
};

// Set by the stop signals' handler; the run looks at it between waits.
extern volatile std::sig_atomic_t stopSignal;

}  // namespace kt3::sim
