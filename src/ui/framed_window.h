#pragma once
// A rectangle on the screen: interior, optional single or double frame with
// a drop shadow, centred titles, and the cells it covers kept so that
// closing it gives the screen back exactly. Windows close in reverse order
// of opening; nothing redraws a covered window.
//
// Opening draws through the virtual drawWindow. A C++ base constructor
// cannot reach a derived drawing, so a derived type builds its object
// closed (the protected constructor) and opens it from its own constructor
// or run operation with openWindow; the destructor closes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/terminal.h"
#include "ui/screen_point.h"
#include "ui/ui.h"
#include "ui/window_style.h"

namespace kt3 {

class FramedWindow : public ScreenPoint {
  public:
    // openWindow: the interior's corners, absolute, inclusive, and the
    // window's look. Afterwards the interior is the viewport, the window's
    // colours are current and the cursor is at the interior's (1, 1).
    // Coordinates off the screen, a frame touching the border or a shadow
    // that does not fit end the program (200).
    FramedWindow(Ui& ui, Rect interior, const WindowStyle& style);
    ~FramedWindow() override;
    FramedWindow(const FramedWindow&) = delete;
    FramedWindow& operator=(const FramedWindow&) = delete;

    // Reopens a closed window object (the same rules as the constructor).
    void openWindow(Rect interior, const WindowStyle& style);

    // Moves the window (not used by the program): the saved cells go back,
    // the window is saved and drawn again at the new interior corner.
    virtual void moveWindow(int x, int y);
    // Puts the saved cells back; closing twice does nothing. The viewport
    // and the attribute stay: the caller selects what it returns to.
    virtual void closeWindow();
    // The interior becomes the viewport; colours unchanged.
    virtual void selectWindow();
    // Frame and shadow in the current attribute, interior selected and
    // cleared.
    virtual void drawWindow();
    // Centred titles in the frame, in the colours current at the call; an
    // empty title leaves the plain border. A title wider than the interior
    // is cut to its width, so that it never leaves the frame. No frame:
    // exit 200.
    virtual void setTopTitle(std::string_view title);
    virtual void setBottomTitle(std::string_view title);

    Ui& ui() const { return *ui_; }
    bool isOpen() const { return open_; }
    bool isFramed() const { return framed_; }
    bool hasShadow() const { return shadow_; }
    bool isDoubleLine() const { return doubleLine_; }
    std::uint8_t background() const { return background_; }
    std::uint8_t foreground() const { return foreground_; }
    const ScreenPoint& corner() const { return corner_; }
    Rect interior() const { return Rect{x_, y_, corner_.getX(), corner_.getY()}; }
    const ScreenPoint& frameTopLeft() const { return frameTopLeft_; }
    const ScreenPoint& frameBottomRight() const { return frameBottomRight_; }
    int interiorWidth() const { return corner_.getX() - x_ + 1; }
    int interiorHeight() const { return corner_.getY() - y_ + 1; }

  protected:
    // A closed window object, to be opened with openWindow.
    explicit FramedWindow(Ui& ui);

  private:
    void drawTopBorder();
    void drawBottomBorder();
    void setTitle(std::string_view title, bool top);

    Ui* ui_;
    std::uint8_t background_ = 0;
    std::uint8_t foreground_ = 7;
    ScreenPoint corner_;
    ScreenPoint frameTopLeft_;
    ScreenPoint frameBottomRight_;
    std::vector<Cell> savedUnder_;
    bool saving_ = false;
    bool open_ = false;
    bool framed_ = false;
    bool doubleLine_ = false;
    bool shadow_ = false;
};

// Selects the window and makes its colours current (after a status line
// left the bottom row and the status colours current).
void reselectWindow(FramedWindow& window);

}  // namespace kt3
