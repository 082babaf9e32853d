#pragma once
// The colour records the toolkit is given. Every pair is background first,
// foreground second, as the options file stores them.
#include <cstdint>

namespace kt3 {

struct ColourPair {
    std::uint8_t background = 0;
    std::uint8_t foreground = 7;
    friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

// Menu bar, pull-down menus, pick lists and choice lists.
struct MenuColours {
    ColourPair normal;       // item texts, window, frame, shadow
    ColourPair selected;     // the whole current item
    ColourPair firstLetter;  // first letter of the other items
    friend bool operator==(const MenuColours&, const MenuColours&) = default;
};

// Every status line.
struct StatusColours {
    ColourPair normal;
    ColourPair highlighted;
    friend bool operator==(const StatusColours&, const StatusColours&) = default;
};

// File and directory pickers.
struct ListColours {
    ColourPair normal;
    ColourPair selected;
    friend bool operator==(const ListColours&, const ListColours&) = default;
};

inline constexpr MenuColours kDefaultMenuColours{{1, 14}, {5, 14}, {1, 11}};
inline constexpr MenuColours kDefaultChoiceColours{{2, 14}, {5, 14}, {2, 11}};
inline constexpr StatusColours kDefaultStatusColours{{1, 14}, {1, 11}};
inline constexpr ListColours kDefaultListColours{{15, 0}, {5, 14}};
inline constexpr ColourPair kDefaultAlertColours{12, 15};

inline constexpr MenuColours kMonochromeMenuColours{{0, 7}, {7, 0}, {0, 15}};
inline constexpr StatusColours kMonochromeStatusColours{{0, 7}, {0, 15}};
inline constexpr ListColours kMonochromeListColours{{0, 7}, {15, 0}};
inline constexpr ColourPair kMonochromeAlertColours{15, 0};

}  // namespace kt3
