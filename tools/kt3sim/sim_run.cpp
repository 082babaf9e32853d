/*
 * Drives the simulated set from a single loop: each pass hands the set the lines that are
 * complete, writes the answer bytes that are due, then waits in ppoll for input, a stop signal or
 * the next due moment. The pace of the wire comes from timestamps, not from sleeping: received
 * bytes and queued answer bytes each get the moment they would finish at the chosen baud. Two
 * queues in time order, lines_ and output_, carry the work between reading, answering and writing.
 */
#include "kt3sim/sim_run.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace kt3::sim {

volatile std::sig_atomic_t stopSignal = 0;

namespace {

// No line of the program comes near this; beyond it a line is cut, so a
// stream without line ends cannot grow without bound.
constexpr std::size_t kLongestLine = 1024;

// Once the last byte before a pulled plug is on its way, the program is
// given a moment to take it before the line goes dead.
constexpr std::chrono::milliseconds kHangUpLinger{20};

// The noise and baud settings are left out because SimRun gives them to LineNoise and WireTiming.
// A new fault of the set must be copied here to take effect.
SetFaults faultsOf(const SimOptions& o) {
    SetFaults f;
    f.nook = o.nook;
    f.silent = o.silent;
    f.connectOnly = o.connectOnly;
    f.badChecksum = o.badChecksum;
    f.skipRecord = o.skipRecord;
    f.shortRecord = o.shortRecord;
    f.endAnswer = o.endAnswer;
    f.unplugAfter = o.unplugAfter;
    f.order = o.order;
    f.seed = o.seed;
    return f;
}

// A wake time already past gives a negative duration, which ppoll would reject, so it becomes
// zero. 1,500,000,000 ns gives 1 s and 500,000,000 ns.
timespec toTimespec(std::chrono::nanoseconds d) {
    if (d < std::chrono::nanoseconds{0}) d = std::chrono::nanoseconds{0};
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(d);
    return {static_cast<time_t>(s.count()), static_cast<long>((d - s).count())};
}

}  // namespace

// Options and store are kept by reference and must outlive the run.
SimRun::SimRun(const SimOptions& options, SimPort port, ImageStore& store, const EepromImage& image)
    : options_(options),
      port_(std::move(port)),
      store_(store),
      set_(image, faultsOf(options)),
      noise_(options.garbage, options.seed),
      inbound_(options.baud),
      outbound_(options.baud) {
    if (!options.logPath.empty()) {
        log_.open(options.logPath, std::ios::binary | std::ios::trunc);
        if (!log_) throw std::runtime_error("impossible d'écrire " + options.logPath);
    }
    // The callback captures this, so the object must stay where it was built. On a reload error
    // the set goes on with the image it has.
    set_.onReadingStart([this](EepromImage& current) {
        const ImageStore::Reload reload = store_.reloadIfChanged(current);
        if (reload.replaced) event("image relue dans " + store_.path().string());
        if (reload.error)
            std::fprintf(stderr, "kt3sim : %s ; image gardée\n", reload.error->c_str());
    });
}

void SimRun::event(const std::string& text) {
    if (!options_.quiet && !text.empty()) std::fprintf(stderr, "kt3sim : %s\n", text.c_str());
}

void SimRun::logLine(const std::string& text, char end) {
    if (!log_.is_open()) return;
    // The line as it came, its own end byte included; a line that ended in
    // CR gets a LF after it so that the log reads as lines.
    log_ << text << end;
    if (end != '\n') log_ << '\n';
    log_.flush();
}

// A failure leaves the set dirty, so run tries again on its way out, but the count keeps the exit
// code at 1 even if that succeeds.
bool SimRun::saveImage() {
    if (const auto error = store_.save(set_.image())) {
        ++saveFailures_;
        std::fprintf(stderr, "kt3sim : %s\n", error->c_str());
        return false;
    }
    set_.markSaved();
    event("image enregistrée dans " + store_.path().string());
    return true;
}

// Reads until nothing is left, which relies on the descriptor being non-blocking. End of file and
// errors also just return; run learns of a dead port from poll.
void SimRun::readInput(SimClock::time_point now) {
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t n = ::read(port_.fd(), buffer.data(), buffer.size());
        if (n <= 0) return;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[static_cast<std::size_t>(i)];
            // Line ends take wire time too. At 9600 baud, ten bytes read at once finish about 10.4
            // ms after now.
            partialLineEnd_ = inbound_.carry(now);
            if (c == '\r' || c == '\n') {
                logLine(partialLine_, c);
                // After CR LF the LF finds an empty line, so the set receives the line once.
                if (!partialLine_.empty()) lines_.push_back({partialLine_, partialLineEnd_});
                partialLine_.clear();
            } else if (partialLine_.size() < kLongestLine) {
                partialLine_ += c;
            }
        }
    }
}

void SimRun::takeLines(SimClock::time_point now) {
    while (!lines_.empty() && lines_.front().complete <= now && !hangUpPending_) {
        const ReceivedLine line = std::move(lines_.front());
        lines_.pop_front();
        const SetResponse response = set_.receiveLine(line.text, line.complete);
        event(response.event);
        // Answers are timed from the end of the line, not from now, so a late pass adds no delay.
        // They are only queued here: a save below finishes before their first byte is written.
        send(response, line.complete);
        if (response.saveImage) saveImage();
        if (response.hangUp) hangUpPending_ = true;
    }
}

void SimRun::send(const SetResponse& response, SimClock::time_point from) {
    for (const OutgoingLine& line : response.lines) {
        for (const WirePiece& piece : noise_.frame(line)) {
            std::chrono::nanoseconds pause = piece.pauseBefore;
            for (char c : piece.bytes) {
                // The pause goes before the first byte of a piece only; the rest follow back to
                // back.
                output_.push_back({c, outbound_.carry(from, pause)});
                pause = {};
            }
        }
    }
}

bool SimRun::writeDue(SimClock::time_point now) {
    std::string due;
    for (const OutgoingByte& b : output_) {
        // Due times never decrease along the queue, so the first byte not yet due ends the search.
        if (b.due > now) break;
        due += b.byte;
    }
    if (due.empty()) return true;
    const ssize_t n = ::write(port_.fd(), due.data(), due.size());
    if (n < 0) {
        if (errno == EAGAIN || errno == EINTR) {
            outputBlocked_ = errno == EAGAIN;
            return true;
        }
        return false;
    }
    // After a partial write the unsent bytes stay queued until POLLOUT reports room.
    outputBlocked_ = static_cast<std::size_t>(n) < due.size();
    output_.erase(output_.begin(), output_.begin() + n);
    return true;
}

int SimRun::run() {
    sigset_t waitMask;
    ::sigprocmask(SIG_SETMASK, nullptr, &waitMask);
    // The stop signals are let in only during ppoll. One that arrives after the loop's test stays
    // pending and interrupts the wait, so it is not lost.
    for (int s : {SIGTERM, SIGINT, SIGHUP}) ::sigdelset(&waitMask, s);

    int status = 0;
    std::optional<SimClock::time_point> hangUpAt;
    while (stopSignal == 0) {
        SimClock::time_point now = SimClock::now();
        takeLines(now);
        if (!writeDue(now)) {
            std::fprintf(stderr, "kt3sim : écriture impossible sur %s : %s\n", port_.path().c_str(),
                         std::strerror(errno));
            status = 1;
            break;
        }
        // The linger starts once the last queued byte is written, and hangUpAt then serves as a
        // wake time.
        if (hangUpPending_ && output_.empty()) {
            if (!hangUpAt) hangUpAt = now + kHangUpLinger;
            if (now >= *hangUpAt) {
                port_.hangUp();
                event("débranché");
                break;
            }
        }

        // Blocked output and lines held back by a pending hang-up are left out: their times may be
        // past, and the loop would spin. With no wake time, ppoll waits indefinitely.
        std::optional<SimClock::time_point> wake = hangUpAt;
        if (!output_.empty() && !outputBlocked_)
            wake = wake ? std::min(*wake, output_.front().due) : output_.front().due;
        if (!lines_.empty() && !hangUpPending_)
            wake = wake ? std::min(*wake, lines_.front().complete) : lines_.front().complete;

        pollfd pfd{port_.fd(), static_cast<short>(POLLIN | (outputBlocked_ ? POLLOUT : 0)), 0};
        const timespec timeout = toTimespec(wake ? *wake - now : std::chrono::nanoseconds{0});
        const int ready = ::ppoll(&pfd, 1, wake ? &timeout : nullptr, &waitMask);
        if (ready < 0) {
            if (errno == EINTR) continue;
            std::fprintf(stderr, "kt3sim : attente impossible : %s\n", std::strerror(errno));
            status = 1;
            break;
        }
        // Read again after the wait, so that incoming bytes are stamped with their arrival.
        now = SimClock::now();
        if (pfd.revents & POLLOUT) outputBlocked_ = false;
        if (pfd.revents & POLLIN) readInput(now);
        if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL) && !(pfd.revents & POLLIN)) {
            std::fprintf(stderr, "kt3sim : %s ne répond plus\n", port_.path().c_str());
            status = 1;
            break;
        }
    }
    // Reached however the loop ends, so records stored by an unfinished programming are saved too.
    if (set_.dirty() && !saveImage()) status = 1;
    if (saveFailures_ > 0) status = 1;
    return status;
}

}  // namespace kt3::sim
