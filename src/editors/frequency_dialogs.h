#pragma once
// The two entries of the channel editor that are not the toolkit's: a
// frequency in MHz and a band's channel spacing in Hz. Each opens its
// one-row box and status line, asks until the answer is good or empty, and
// closes both; a refused answer plays the error tune and is asked again.
#include <cstdint>
#include <functional>
#include <optional>

#include "model/channel_plan.h"
#include "model/settings.h"
#include "ui/ui.h"

namespace kt3 {

// A frequency, in the box from column x - 1 to x + 35 on row y + 2: one
// that parseFrequency takes and, when given, `fits` too. Nothing after Esc
// or an empty entry.
std::optional<Frequency> askFrequency(Ui& ui, int x, int y, const Settings& settings,
                                      const std::function<bool(Frequency)>& fits = {});

// The spacing (parseSpacing), in the box from column a - 5 to a + 25 on
// row b + 2, into spacing; Esc or an empty entry leaves it as it was.
void askSpacing(Ui& ui, int a, int b, std::uint16_t& spacing);

}  // namespace kt3
