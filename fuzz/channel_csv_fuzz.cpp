// A channel plan CSV as a spreadsheet or a script may leave it, whatever
// the bytes: a refused text names its line and gives no rows; an accepted
// one holds only channels 1..199, once each, with frequencies the editor
// would take, tones and powers it offers; and the plan applied, written
// out and read again is the same plan.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "cli/channel_plan_csv.h"
#include "fuzz_support.h"
#include "model/channel_plan.h"
#include "model/image_codec.h"

namespace {

using kt3::fuzz::check;

// Checks the limits by hand, then asks parseFrequency itself. The fine part counts steps of 100
// Hz; times ten it is in units of 10 Hz, as the rasters are: fine 125 gives 1250, which a raster
// of 1250 divides. The upper band edge is excluded, and a text parseFrequency refuses compares
// unequal to f.
bool editorTakes(const kt3::Frequency& f, const kt3::Settings& settings) {
    const unsigned tenHz = f.fine * 10U;
    return f.tenths >= settings.minFrequencyMHz * 10U &&
           f.tenths < settings.maxFrequencyMHz * 10U && f.fine < 1000 &&
           (tenHz % settings.rasterA == 0 || tenHz % settings.rasterB == 0) &&
           kt3::parseFrequency(kt3::exactMegahertz(f.tenths, f.fine), settings) == f;
}

// A row without where it stood in its file.
auto values(const kt3::ChannelRow& r) {
    // A field left out of this tuple goes uncompared in the round trip.
    return std::tuple(r.channel, r.transmit.tenths, r.transmit.fine, r.receive.tenths,
                      r.receive.fine, r.ctcssTx, r.ctcssRx, r.power, r.dtmfDialling, r.shiftQuartz,
                      r.scanned);
}

// Sorts its own copy, so the caller's rows keep their order, and two readings can be compared pair
// by pair whatever order each lists its channels in.
std::vector<kt3::ChannelRow> byChannel(std::vector<kt3::ChannelRow> rows) {
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.channel < b.channel; });
    return rows;
}

const kt3::Settings& decodedDefault() {
    // Built on the first call and shared by later inputs; being const, it carries no change from
    // one to the next.
    static const kt3::Settings settings = [] {
        const auto image = std::make_unique<kt3::EepromImage>();
        kt3::Settings decoded;
        kt3::decodeImage(*image, decoded);
        return decoded;
    }();
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kt3::Settings& start = decodedDefault();
    const kt3::ChannelPlanReading reading =
        kt3::readChannelPlanCsv(kt3::fuzz::asText(data, size), start);
    if (!reading.ok()) {
        check(reading.rows.empty(), "a refused plan gave rows");
        check(!reading.problem.empty(), "a plan refused without a reason");
        return 0;
    }

    // One slot more than there are channels: the channel number is the index and slot 0 stays
    // unused.
    std::vector<bool> seen(kt3::kChannelCount + 1, false);
    for (const kt3::ChannelRow& row : reading.rows) {
        // Must come before the lookups in seen, whose operator[] checks no bounds.
        check(row.channel >= 1 && row.channel <= kt3::kChannelCount, "a channel out of 1..199");
        check(!seen[row.channel], "a channel taken twice");
        seen[row.channel] = true;
        check(editorTakes(row.transmit, start), "a transmit frequency the editor refuses");
        check(editorTakes(row.receive, start), "a receive frequency the editor refuses");
        check(row.ctcssTx == kt3::kNoCtcss || kt3::isCtcssNumber(row.ctcssTx),
              "a transmit tone out of 0..37");
        check(row.ctcssRx == kt3::kNoCtcss || kt3::isCtcssNumber(row.ctcssRx),
              "a receive tone out of 0..37");
        check(kt3::isPowerLevel(row.power), "a power out of 1..4");
    }

    kt3::Settings applied = start;
    kt3::applyChannelPlan(applied, reading.rows);
    const kt3::ChannelPlanReading again =
        kt3::readChannelPlanCsv(kt3::channelPlanCsv(applied), start);
    check(again.ok(), "an exported plan refused when read back");
    const auto first = byChannel(reading.rows);
    const auto second = byChannel(again.rows);
    // With both ends given, plans of different lengths compare unequal instead of one being read
    // past its end.
    check(std::equal(first.begin(), first.end(), second.begin(), second.end(),
                     [](const auto& a, const auto& b) { return values(a) == values(b); }),
          "an exported plan reads back as another plan");

    // Starts from the untouched settings again: applied over the first result, a channel missing
    // from the second reading would go unnoticed.
    kt3::Settings reapplied = start;
    kt3::applyChannelPlan(reapplied, again.rows);
    check(reapplied == applied, "an exported plan applies to other settings");
    return 0;
}
