#pragma once
// A screen position, the root of the window family.

namespace kt3 {

class ScreenPoint {
  public:
    constexpr ScreenPoint() = default;
    constexpr ScreenPoint(int x, int y) : x_(x), y_(y) {}
    virtual ~ScreenPoint() = default;
    ScreenPoint(const ScreenPoint&) = default;
    ScreenPoint& operator=(const ScreenPoint&) = default;

    int getX() const { return x_; }
    int getY() const { return y_; }
    virtual void moveTo(int x, int y) {
        x_ = x;
        y_ = y;
    }

  protected:
    int x_ = 0;  // column, 1-based
    int y_ = 0;  // row, 1-based
};

}  // namespace kt3
