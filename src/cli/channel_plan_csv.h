#pragma once
// The channel plan as a CSV file, for a spreadsheet or a script: one row
// per channel under a header naming the columns,
//
//   channel,txMHz,rxMHz,ctcssTx,ctcssRx,powerW,dtmfDialling,shiftQuartz,scanned
//   1,450.1125,460.1125,12,,25,non,non,oui
//
// frequencies in MHz ("." or ","), CTCSS numbers 0..37 (empty: none),
// the power in watts (2.5, 5, 10 or 25), the flags "oui" or "non". Every
// value is checked as the channel editor checks what is typed.
//
// Reading and writing are pure functions of their text and the settings.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/channel_plan.h"
#include "model/settings.h"

namespace kt3 {

inline constexpr std::string_view kChannelPlanHeader =
    "channel,txMHz,rxMHz,ctcssTx,ctcssRx,powerW,dtmfDialling,shiftQuartz,scanned";

// One row of the plan.
struct ChannelRow {
    std::size_t line = 0;  // where the row starts in the file, 1-based
    std::uint8_t channel = 0;
    Frequency transmit;
    Frequency receive;
    std::uint8_t ctcssTx = kNoCtcss;  // kNoCtcss: no tone
    std::uint8_t ctcssRx = kNoCtcss;
    std::uint8_t power = 1;  // 1..4
    bool dtmfDialling = false;
    bool shiftQuartz = false;
    bool scanned = false;
};

struct ChannelPlanReading {
    std::vector<ChannelRow> rows;  // in the order of the file
    std::size_t badLine = 0;       // the first line refused, 0 when none is
    std::string problem;           // why, in French (UTF-8)
    bool ok() const { return badLine == 0; }
};

// A frequency as an exact decimal number of MHz with four decimals and a
// "." ("450.1125"), as the CSV and the JSON text write it.
std::string exactMegahertz(std::uint16_t coarse, std::uint16_t fine);

// Every channel that holds a frequency, in channel order. A channel with
// one frequency only gets an empty cell for the other (and is refused when
// read back: the editor defines a channel by both).
std::string channelPlanCsv(const Settings& settings);

// Reads a plan: a header line with the nine columns in any order (names
// in either case; "," or ";" between the cells, whichever the header
// uses), then one row per channel; blank lines are skipped, cells may be
// quoted ("..." with "" for a quote). The first row that cannot be taken
// (a frequency the editor refuses, a channel given twice, a cell missing)
// stops the reading: the result names its line and gives no rows.
ChannelPlanReading readChannelPlanCsv(std::string_view text, const Settings& settings);

// The plan into the settings: each channel of the rows takes its values,
// every other channel is deleted as the editor deletes one (its other
// fields kept); then the defined flags and the highest channel as the
// editor leaves them.
void applyChannelPlan(Settings& settings, std::span<const ChannelRow> rows);

}  // namespace kt3
