#pragma once
// A radio set on the other end of a serial device that exists only in the
// test: it sees the program's lines (CR-terminated) when they have left the
// line, answers after a delay on the virtual clock, and can fail to open or
// disappear. Waits advance the virtual clock instead of sleeping, and a wait
// with nothing to come and no key left fails the test (ScriptExhausted)
// rather than hanging it. So does a program that keeps polling the set
// without a byte moving or the clock going on (NoProgress): a loop that
// forgot to wait would otherwise spin for ever on a clock that never moves.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/srecord.h"
#include "model/eeprom_image.h"
#include "platform/clock.h"
#include "platform/headless_terminal.h"
#include "platform/serial_device.h"

namespace kt3::test {

class NoProgress : public std::runtime_error {
  public:
    NoProgress() : std::runtime_error("the set was polled over and over with nothing happening") {}
};

class FakeSet final : public SerialDevice {
  public:
    struct SentLine {
        std::string text;        // without its CR
        std::uint64_t atMs = 0;  // when its last byte had left
        bool rtsWhileSent = false;
    };

    explicit FakeSet(VirtualClock& clock) : clock_(clock) {}

    // What the set does with each line the program sends; the default is
    // the protocol of a set in personalisation mode (see actLikeASet).
    std::function<void(FakeSet&, const std::string& line)> onLine =
        [](FakeSet& set, const std::string& line) { set.actLikeASet(line); };

    // Bytes on their way to the program, due delayMs from now (after what
    // is already on its way).
    void send(const std::string& bytes, int delayMs = answerDelayMs) {
        std::uint64_t at = clock_.nowMs() + static_cast<std::uint64_t>(delayMs);
        if (!incoming_.empty()) at = std::max(at, incoming_.back().atMs);
        for (char c : bytes) incoming_.push_back({static_cast<std::uint8_t>(c), at});
    }
    void answer(const std::string& line, int delayMs = answerDelayMs) {
        send(line + "\r\n", delayMs);
    }

    // The set's behaviour: answers the connection line, "S0PROG", every
    // record (storing it) and "S9FIN" with "S0OK"; answers "S0LECTURE"
    // with "S0OK", then sends the records of `memory` (or readLines), the
    // next one at each "S0OK" of the program, and "S9" after the last.
    void actLikeASet(const std::string& line) {
        if (line.starts_with("S0ktSYS") || line == "S0PROG" || line == "S9FIN") {
            answer("S0OK");
        } else if (line.starts_with("S1")) {
            const ReceivedRecord r = parseRecord(line);
            if (r.checksumMatches())
                for (std::size_t i = 0; i < r.data.size(); ++i)
                    memory.setByte(r.address + i, r.data[i]);
            answer(r.checksumMatches() ? "S0OK" : "S0NOOK");
        } else if (line == "S0LECTURE") {
            nextRead_ = 0;
            reading_ = true;
            answer("S0OK");
            // The first record comes unasked, once the program has taken
            // the answer (after its 20 ms), or right behind it.
            sendNextRecord(recordWithAnswer ? answerDelayMs : firstRecordDelayMs);
        } else if (line == "S0OK" && reading_) {
            sendNextRecord();
        } else if (line == "S0NOOK") {
            reading_ = false;
        }
    }

    // The records a reading sends, as lines (without line end).
    std::vector<std::string> readRecords() const {
        std::vector<std::string> lines;
        for (std::size_t address = kImageFirstAddress; address <= kImageLastAddress; address += 16)
            lines.push_back(dataRecord(static_cast<std::uint16_t>(address),
                                       memory.bytes().subspan(address - kImageFirstAddress, 16)));
        if (descending) std::reverse(lines.begin(), lines.end());
        return lines;
    }

    // What to put into the reading in place of the records (empty: the
    // memory's 160 records).
    std::vector<std::string> readLines;
    bool descending = false;
    // The first record follows the answer to "S0LECTURE" at once (two
    // lines in the program's ring for one flag).
    bool recordWithAnswer = false;
    EepromImage memory;
    static constexpr int answerDelayMs = 2;
    static constexpr int firstRecordDelayMs = 30;
    // Polls in a row (reads and waits) with no byte either way and the
    // clock standing still before the test fails. An exchange takes a few
    // at one instant; a stuck loop takes as many as it is given.
    int maxIdlePolls = 10000;

    // Faults.
    SerialFault openFault = SerialFault::none;
    int openError = 0;
    // After this many lines sent, the device disappears (-1: never).
    int goneAfterLines = -1;
    // The device is back (the adapter plugged in again).
    void plugBackIn() {
        gone_ = false;
        goneAfterLines = -1;
    }
    // RTS cannot be set once this many lines have been sent.
    SerialFault modemFault = SerialFault::none;
    int modemError = 0;
    int modemFaultAfterLines = 0;

    // What the program did.
    std::vector<SentLine> lines;
    std::vector<std::string> openedPaths;
    bool rts = false;
    bool dtr = false;
    int opens = 0;

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(l.text);
        return out;
    }

    // SerialDevice
    SerialFault open(const std::string& path, const SerialLineSettings& line) override {
        openedPaths.push_back(path);
        settings = line;
        if (openFault != SerialFault::none) {
            error_ = openError;
            return openFault;
        }
        open_ = true;
        ++opens;
        dtr = true;
        rts = false;
        return SerialFault::none;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    int lastError() const override { return error_; }

    SerialFault readAvailable(std::vector<std::uint8_t>& bytes) override {
        if (!open_) return SerialFault::none;
        while (!incoming_.empty() && incoming_.front().atMs <= clock_.nowMs()) {
            bytes.push_back(incoming_.front().byte);
            incoming_.pop_front();
            moved_ = true;
        }
        notePoll();
        if (gone_) {
            open_ = false;
            error_ = 5;
            return SerialFault::gone;
        }
        return SerialFault::none;
    }

    SerialFault write(std::span<const std::uint8_t> bytes) override {
        if (!open_) return SerialFault::none;
        if (gone_) {
            open_ = false;
            return SerialFault::gone;
        }
        pendingOut_.insert(pendingOut_.end(), bytes.begin(), bytes.end());
        moved_ = moved_ || !bytes.empty();
        rtsWhileWriting_ = rts;
        return SerialFault::none;
    }

    SerialFault drain() override {
        // 10 bits a byte at 9600 bit/s.
        wireMicros_ += static_cast<std::int64_t>(pendingOut_.size()) * 1042;
        clock_.advance(static_cast<int>(wireMicros_ / 1000));
        wireMicros_ %= 1000;
        for (std::uint8_t b : pendingOut_) {
            if (b != '\r') {
                partial_.push_back(static_cast<char>(b));
                continue;
            }
            lines.push_back({partial_, clock_.nowMs(), rtsWhileWriting_});
            const std::string line = partial_;
            partial_.clear();
            if (goneAfterLines >= 0 && static_cast<int>(lines.size()) >= goneAfterLines)
                gone_ = true;
            if (!gone_ && onLine) onLine(*this, line);
        }
        pendingOut_.clear();
        return SerialFault::none;
    }

    SerialFault setRts(bool on) override {
        if (modemFault != SerialFault::none && open_ &&
            static_cast<int>(lines.size()) >= modemFaultAfterLines) {
            open_ = false;
            error_ = modemError;
            return modemFault;
        }
        rts = on;
        return SerialFault::none;
    }
    SerialFault setDtr(bool on) override {
        dtr = on;
        return SerialFault::none;
    }
    bool hasModemLines() const override { return true; }

    Wake wait(Terminal* keyboard, int timeoutMs) override {
        notePoll();
        int limit = timeoutMs;
        if (open_ && (gone_ || !incoming_.empty())) {
            const std::uint64_t due = gone_ ? clock_.nowMs() : incoming_.front().atMs;
            const int until = due > clock_.nowMs() ? static_cast<int>(due - clock_.nowMs()) : 0;
            if (limit < 0 || until < limit) limit = until;
        }
        if (keyboard != nullptr) {
            if (keyboard->keyReady(limit)) return Wake::key;
        } else {
            if (limit < 0) throw ScriptExhausted();
            clock_.advance(limit);
        }
        if (open_ && (gone_ || (!incoming_.empty() && incoming_.front().atMs <= clock_.nowMs())))
            return Wake::input;
        return Wake::timeout;
    }

    SerialLineSettings settings;

  private:
    void notePoll() {
        if (moved_ || clock_.nowMs() != lastPollMs_) {
            moved_ = false;
            lastPollMs_ = clock_.nowMs();
            idlePolls_ = 0;
            return;
        }
        if (++idlePolls_ <= maxIdlePolls) return;
        idlePolls_ = 0;  // a test that goes on after the failure starts afresh
        throw NoProgress();
    }

    struct Incoming {
        std::uint8_t byte;
        std::uint64_t atMs;
    };

    void sendNextRecord(int delayMs = answerDelayMs) {
        const std::vector<std::string> records = readLines.empty() ? readRecords() : readLines;
        if (nextRead_ < records.size()) {
            answer(records[nextRead_++], delayMs);
        } else {
            reading_ = false;
            answer("S9", delayMs);
        }
    }

    VirtualClock& clock_;
    std::deque<Incoming> incoming_;
    std::vector<std::uint8_t> pendingOut_;
    std::string partial_;
    std::int64_t wireMicros_ = 0;
    bool rtsWhileWriting_ = false;
    bool open_ = false;
    bool gone_ = false;
    int error_ = 0;
    std::size_t nextRead_ = 0;
    bool reading_ = false;
    bool moved_ = false;
    std::uint64_t lastPollMs_ = 0;
    int idlePolls_ = 0;
};

}  // namespace kt3::test
