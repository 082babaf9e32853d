#pragma once
// Where a window stands and how it looks, as two small values, so that a
// call says "an information window over these cells" instead of a row of
// flags and colours.
#include "ui/colours.h"

namespace kt3 {

// A window's interior: 1-based absolute corners, inclusive.
struct Rect {
    int left = 1;
    int top = 1;
    int right = 1;
    int bottom = 1;

    // Columns left..right of one row.
    static constexpr Rect row(int left, int right, int y) { return Rect{left, y, right, y}; }
    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return bottom - top + 1; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class FrameLine { none, single, doubleLine };

struct WindowStyle {
    bool saveUnder = true;
    FrameLine frame = FrameLine::single;
    bool shadow = false;
    ColourPair colours{15, 0};

    // Black on white in a double frame, no shadow: the windows that show a
    // menu's settings beside it, the help, the link's progress boxes.
    static const WindowStyle information;
    // Black on white in a single frame, no shadow: the one-row entry boxes.
    static const WindowStyle dialogBox;
    // A double frame in the given colours (the alert colours, normally).
    static constexpr WindowStyle alert(ColourPair colours) {
        return WindowStyle{true, FrameLine::doubleLine, false, colours};
    }
    // No frame, the cells under it saved.
    static constexpr WindowStyle plain(ColourPair colours) {
        return WindowStyle{true, FrameLine::none, false, colours};
    }
    // A menu's window: single frame, optional shadow.
    static constexpr WindowStyle menu(ColourPair colours, bool shadow) {
        return WindowStyle{true, FrameLine::single, shadow, colours};
    }

    constexpr WindowStyle withColours(ColourPair c) const {
        WindowStyle s = *this;
        s.colours = c;
        return s;
    }
    constexpr WindowStyle unsaved() const {
        WindowStyle s = *this;
        s.saveUnder = false;
        return s;
    }
    friend bool operator==(const WindowStyle&, const WindowStyle&) = default;
};

inline constexpr WindowStyle WindowStyle::information{true, FrameLine::doubleLine, false, {15, 0}};
inline constexpr WindowStyle WindowStyle::dialogBox{true, FrameLine::single, false, {15, 0}};

}  // namespace kt3
