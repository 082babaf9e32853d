// kt3sim: a KT-3 set on a serial device or a pseudo-terminal, for the tests,
// the benchmarks and the demo: it speaks the set's side of the link and keeps
// its EEPROM in a .KT3 file.
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "kt3sim/image_store.h"
#include "kt3sim/sim_options.h"
#include "kt3sim/sim_port.h"
#include "kt3sim/sim_run.h"

namespace {

void requestStop(int signal) {
    kt3::sim::stopSignal = signal;
}

// The stop signals are held back except while the set waits for bytes, so a
// stop never cuts a save in half and never slips in between a test and a wait.
void catchStopSignals() {
    sigset_t stops;
    sigemptyset(&stops);
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        sigaddset(&stops, s);
        sigaction(s, &action, nullptr);
    }
    sigprocmask(SIG_BLOCK, &stops, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kt3::sim;
    const ParsedOptions parsed = parseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        if (parsed.error.empty()) {
            std::fputs(simUsage(), stdout);
            return 0;
        }
        std::fprintf(stderr, "kt3sim : %s\n%s", parsed.error.c_str(), simUsage());
        return 2;
    }
    const SimOptions& options = *parsed.options;
    catchStopSignals();

    ImageStore store(options.imagePath);
    kt3::EepromImage image;
    if (const auto error = store.load(image)) {
        std::fprintf(stderr, "kt3sim : %s\n", error->c_str());
        return 1;
    }
    try {
        SimPort port =
            options.pty ? SimPort::openPseudoTerminal() : SimPort::openDevice(options.device);
        const std::string path = port.path();
        SimRun run(options, std::move(port), store, image);
        // Only once everything is ready: whoever reads this line opens the
        // port at once.
        if (options.pty) {
            std::printf("%s\n", path.c_str());
            std::fflush(stdout);
        }
        return run.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kt3sim : %s\n", e.what());
        return 1;
    }
}
