// OPTIONS.3KT's text, whatever it holds, read over the defaults as the
// start-up reads it: saved and read again the options come back the same,
// and the colours it gives, however large, colour the screen without a
// fault (the options' pairs reach the status line, a framed window and the
// alert box).
#include <cstddef>
#include <cstdint>

#include "files/options_file.h"
#include "fuzz_support.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/headless_terminal.h"
#include "ui/error_box.h"
#include "ui/framed_window.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/ui.h"

using kt3::fuzz::check;
using namespace kt3::literals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kt3::Options options;
    kt3::readOptionsText(kt3::fuzz::asText(data, size), options);

    kt3::Options again;
    again.comPort = 0x77;
    again.alertColours = {0x33, 0x44};
    kt3::readOptionsText(kt3::optionsFileText(options), again);
    check(again == options, "saved options read back otherwise");

    kt3::VirtualClock clock;
    kt3::HeadlessTerminal terminal(clock);
    kt3::Ui ui(terminal, clock);
    std::uint8_t comPort = 0;
    kt3::applyOptions(options, ui, comPort);
    check(comPort == options.comPort, "the port is not the one read");
    {
        kt3::StatusLine status(ui, "\0Esc\1 : abandon"_cp);
        kt3::FramedWindow window(ui, kt3::Rect{10, 5, 30, 8},
                                 kt3::WindowStyle::menu(ui.menuColours.normal, true));
        kt3::writeText(ui, "texte");
        terminal.press(kt3::keys::Esc);
        kt3::showErrorBox(ui, 15, 5, "Echec"_cp, "dans la liaison"_cp);
        kt3::present(ui);
    }
    return 0;
}
