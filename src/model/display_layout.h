#pragma once
// Building a display layout symbol by symbol from the left, apart from the
// screen: what fits in the cells left, what is placed already, where a
// telephone symbol may go and what a finished layout must hold.
//
// The standard layout starts empty. The telephone layout starts from the
// standard one: the set shows the standard symbols in telephone mode too,
// except the call code, whose cells (and the blanks) are the only ones the
// interface and subscriber numbers may take.
//
// A construction works on its own copy of the symbol table (the symbols it
// has placed, the width chosen for the channel number): the settings change
// only when a finished layout is accepted, so a layout abandoned with Esc or
// refused for a missing symbol leaves them exactly as they were.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "model/display_symbol.h"
#include "model/settings.h"

namespace kt3 {

enum class LayoutKind { standard, telephone };

struct DisplayConstruction {
    LayoutKind kind = LayoutKind::standard;
    DisplayLine buffer{};    // the symbol of each cell
    std::size_t length = 0;  // cells decided, 0..16
    bool finished = false;   // 16 cells decided, or the technician said so
    SymbolTable symbols{};   // used flags and widths of this construction
};

enum class Placement {
    placed,
    tooLong,       // not enough cells left for its width
    alreadyUsed,   // only the blank may be placed more than once
    notOverBlank,  // a telephone symbol over a standard symbol other than the call code
    notInLayout,   // a symbol of the other layout
};

// The symbols a layout of the kind may hold, in the order its symbol list
// offers them.
inline constexpr auto kStandardLayoutSymbols = std::to_array<std::uint8_t>({
    kSymbolSpace,
    kSymbolFieldStrength,
    kSymbolChannel,
    kSymbolLoudspeaker,
    kSymbolCallCode,
    kSymbolRelayCode,
    kSymbolIndications,
    kSymbolInCom,
    kSymbolHorn,
});
inline constexpr auto kTelephoneLayoutSymbols = std::to_array<std::uint8_t>({
    kSymbolSpace,
    kSymbolInterface,
    kSymbolSubscriber,
});
std::span<const std::uint8_t> layoutSymbols(LayoutKind kind);

// No symbol placed, every cell blank, codes 1..9 unused.
DisplayConstruction startStandardLayout(const Settings& settings);
// The standard layout, with the cells before its first blank or call-code
// cell already decided; the blank, "I" and "a" unused.
DisplayConstruction startTelephoneLayout(const Settings& settings);

// Places a symbol at the next cell, its width taken from the
// construction's table (a width of 0 places nothing but counts as used).
// A telephone construction then moves on over the standard symbols that
// follow. Reaching the 16th cell finishes the layout.
Placement placeSymbol(DisplayConstruction& construction, std::uint8_t code);

// What "Nombre de C" offers for the channel number's width, from the digits
// of the highest channel: 0..2 when no channel is defined, 1..2 up to
// channel 9; nothing is asked from channel 10 on, the width being the digit
// count.
struct WidthRange {
    std::uint8_t min;
    std::uint8_t max;
};
std::optional<WidthRange> channelWidthRange(std::uint8_t channelDigits);

// Every symbol of the layout's kind that is mandatory has been placed.
bool hasMandatorySymbols(const DisplayConstruction& construction);

// The 16 cells the layout ends with: the undecided cells of a standard
// layout are blank; those of a telephone layout keep the standard symbols,
// the call code turned into blanks, as the set shows them.
DisplayLine finishedLayout(const DisplayConstruction& construction);

// When the layout holds its mandatory symbols: it becomes the standard or
// telephone display and its symbol table the settings' one; true. Otherwise
// nothing changes; false.
bool acceptLayout(const DisplayConstruction& construction, Settings& settings);

// After the standard line changed: the telephone line as the image (and so
// the set, and the next loading) will show it.
void followStandardLayout(Settings& settings);

}  // namespace kt3
