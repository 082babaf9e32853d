// What a set (or a noisy line) sends during a reading, whatever the bytes:
// they go into the receive ring as the port delivers them, and the link
// takes them out as records (receiveRecord) or as answers (checkAnswer).
// - The image being read lives alone on the heap, so that a write beside
//   its 2560 bytes lands in the sanitizer's guard zones.
// - A record refused is answered "S0NOOK", ends the reading and stores
//   nothing; a record stored is answered "S0OK" and changes at most the 16
//   bytes a set sends in one record; the end of a reading answers nothing.
// - An answer takes one line out of the ring and no more: everything up to
//   the first line feed (all there is when none has come), and it is
//   positive exactly when the third character taken is "O".
// - The line flag says whether a whole line is waiting.
//
// The input is cut into steps: a step byte, then (step byte & 31) bytes
// that arrive on the line; the top three bits choose what the link does
// next.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "link/link_io.h"
#include "link/radio_link.h"
#include "link/serial_port.h"
#include "platform/clock.h"
#include "platform/headless_terminal.h"
#include "platform/serial_device.h"
#include "ui/ui.h"

namespace {

using kt3::fuzz::check;

// The far end of the line: it takes the program's lines and sends nothing.
class ListeningDevice final : public kt3::SerialDevice {
  public:
    std::vector<std::string> lines;

    kt3::SerialFault open(const std::string&, const kt3::SerialLineSettings&) override {
        open_ = true;
        return kt3::SerialFault::none;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    int lastError() const override { return 0; }
    kt3::SerialFault readAvailable(std::vector<std::uint8_t>&) override {
        return kt3::SerialFault::none;
    }
    kt3::SerialFault write(std::span<const std::uint8_t> bytes) override {
        for (const std::uint8_t b : bytes) {
            if (b == '\r') {
                lines.push_back(partial_);
                partial_.clear();
            } else {
                partial_.push_back(static_cast<char>(b));
            }
        }
        return kt3::SerialFault::none;
    }
    kt3::SerialFault drain() override { return kt3::SerialFault::none; }
    kt3::SerialFault setRts(bool) override { return kt3::SerialFault::none; }
    kt3::SerialFault setDtr(bool) override { return kt3::SerialFault::none; }
    bool hasModemLines() const override { return false; }
    kt3::Wake wait(kt3::Terminal*, int) override { return kt3::Wake::timeout; }

  private:
    bool open_ = false;
    std::string partial_;
};

// The bytes the ring would hand out, in order, leaving it as it is.
std::string ringText(const kt3::ByteRing& ring) {
    kt3::ByteRing copy = ring;
    std::string text;
    while (const auto b = kt3::ringGet(copy)) text.push_back(static_cast<char>(*b));
    return text;
}

struct Link {
    Link() {
        auto owned = std::make_unique<ListeningDevice>();
        device = owned.get();
        state.serialPort.device = std::move(owned);
        state.serialPort.devicePaths = {"/dev/kt3-fuzz-com1", "/dev/kt3-fuzz-com2"};
        kt3::initSerial(state.serialPort, 0);
    }

    kt3::VirtualClock clock;
    kt3::HeadlessTerminal terminal{clock};
    kt3::Ui ui{terminal, clock};
    kt3::EepromImage image;
    kt3::Settings settings;
    kt3::LinkState state;
    ListeningDevice* device = nullptr;
    kt3::RadioLink link{ui, image, settings, state, 0};
};

void takeRecord(Link& l, kt3::EepromImage& destination) {
    const kt3::EepromImage before = destination;
    l.state.linkAborted = false;
    l.state.readingFinished = false;
    l.device->lines.clear();
    kt3::receiveRecord(l.link, destination);

    const std::vector<std::string>& sent = l.device->lines;
    if (l.state.readingFinished) {
        check(sent.empty(), "the end of a reading was answered");
        check(destination == before, "the end of a reading stored something");
        return;
    }
    check(sent.size() == 1, "a record not answered exactly once");
    if (sent.front() == "S0NOOK") {
        check(l.state.linkAborted, "a refused record did not end the reading");
        check(destination == before, "a refused record stored something");
        return;
    }
    check(sent.front() == "S0OK", "a record answered neither S0OK nor S0NOOK");
    check(!l.state.linkAborted, "an accepted record ended the reading");
    std::optional<std::size_t> first, last;
    for (std::size_t i = 0; i < kt3::kImageSize; ++i) {
        if (destination.bytes()[i] == before.bytes()[i]) continue;
        if (!first) first = i;
        last = i;
    }
    if (first) check(*last - *first < 16, "one record changed more than 16 bytes");
}

void takeAnswer(Link& l) {
    kt3::SerialPort& port = l.state.serialPort;
    const std::string before = ringText(port.receiveRing);
    const bool positive = kt3::checkAnswer(port);
    const std::string after = ringText(port.receiveRing);

    const std::size_t lineFeed = before.find('\n');
    const std::size_t taken = lineFeed == std::string::npos ? before.size() : lineFeed + 1;
    check(after == before.substr(taken), "an answer took other than its one line");
    check(positive == (taken >= 3 && before[2] == 'O'),
          "an answer judged on other than its third character");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Link l;
    kt3::SerialPort& port = l.state.serialPort;
    check(kt3::openPort(port), "the port does not open");
    auto destination = std::make_unique<kt3::EepromImage>();

    kt3::fuzz::Input input(data, size);
    while (!input.empty()) {
        const std::uint8_t step = input.byte();
        for (const char c : input.take(step & 31U))
            kt3::receiveByte(port, static_cast<std::uint8_t>(c));
        check(port.receiveRing.held <= kt3::ByteRing::kCapacity, "the ring holds too much");

        switch (step >> 5) {
            case 0:
            case 1:
            case 2:
                takeRecord(l, *destination);
                break;
            case 3:
                takeAnswer(l);
                break;
            case 4:
                // As the reading loop does: a record only once its line
                // feed has come.
                kt3::lineTaken(port);
                check(port.lineReceived ==
                          (ringText(port.receiveRing).find('\n') != std::string::npos),
                      "the line flag does not tell whether a line is waiting");
                if (port.lineReceived) takeRecord(l, *destination);
                break;
            case 5:
                kt3::resetReceiveRing(port);
                check(ringText(port.receiveRing).empty() && !port.lineReceived,
                      "a reset ring still holds something");
                break;
            default:
                break;
        }
    }
    return 0;
}
