// A frequency as the technician may type it, whatever the characters: a
// text accepted is made only of digits and at most one "," or ".", gives a
// frequency inside the band and on one of the two rasters, and that
// frequency written out in full (MHz, a comma and four decimals) reads
// back as itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "model/channel_plan.h"
#include "model/settings.h"

namespace {

using kt3::fuzz::check;

bool onlyDigitsAndOnePoint(std::string_view text) {
    int points = 0;
    for (const char c : text) {
        if (c == ',' || c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    return points <= 1;
}

std::string fullText(const kt3::Frequency& f) {
    std::string fine = std::to_string(f.fine);
    fine.insert(0, 3 - fine.size(), '0');
    return std::to_string(f.tenths / 10) + "," + std::to_string(f.tenths % 10) + fine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kt3::Settings settings;
    const std::string_view text = kt3::fuzz::asText(data, size);
    const auto frequency = kt3::parseFrequency(text, settings);
    if (!frequency) return 0;

    check(onlyDigitsAndOnePoint(text), "a frequency accepted with other characters");
    check(frequency->tenths >= settings.minFrequencyMHz * 10U &&
              frequency->tenths < settings.maxFrequencyMHz * 10U,
          "a frequency accepted outside the band");
    check(frequency->fine < 1000, "a fine part of a tenth of MHz or more");
    const unsigned tenHz = frequency->fine * 10U;
    check(tenHz % settings.rasterA == 0 || tenHz % settings.rasterB == 0,
          "a frequency accepted off both rasters");
    check(kt3::parseFrequency(fullText(*frequency), settings) == frequency,
          "a frequency written in full reads back otherwise");
    return 0;
}
