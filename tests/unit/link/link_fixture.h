#pragma once
// The link on the headless terminal with a fake set behind its port.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "link/radio_link.h"
#include "link/serial_port.h"
#include "model/eeprom_image.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "platform/headless_terminal.h"
#include "ui/ui.h"
#include "unit/link/fake_set.h"

namespace kt3::test {

class LinkFixture : public ::testing::Test {
  protected:
    LinkFixture() {
        auto device = std::make_unique<FakeSet>(clock);
        set = device.get();
        state.serialPort.device = std::move(device);
        state.serialPort.devicePaths = {"/dev/fake0", "/dev/fake1"};
        initSerial(state.serialPort, 0);
    }

    // Bytes as the set's line delivered them into the receive ring.
    void received(const std::string& bytes) {
        for (char c : bytes) receiveByte(state.serialPort, static_cast<std::uint8_t>(c));
    }
    std::string ringText() {
        std::string out;
        ByteRing copy = state.serialPort.receiveRing;
        while (auto b = ringGet(copy)) out.push_back(static_cast<char>(*b));
        return out;
    }

    VirtualClock clock;
    HeadlessTerminal term{clock};
    Ui ui{term, clock};
    EepromImage image;
    Settings settings;
    LinkState state;
    FakeSet* set = nullptr;
    RadioLink link{ui, image, settings, state, 0};
};

}  // namespace kt3::test
