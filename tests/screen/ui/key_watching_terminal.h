#pragma once
// A terminal that hands everything to the headless one and lets a test keep
// what the user saw each time the program waited for a key: the dialogs
// and lists have closed their windows by the time they return.
#include "platform/headless_terminal.h"
#include "ui/ui.h"

namespace kt3::test {

class KeyWatchingTerminal : public Terminal {
  public:
    explicit KeyWatchingTerminal(HeadlessTerminal& inner) : inner_(inner) {}

    void present(const CellGrid& cells, int column, int row, std::uint16_t shape) override {
        inner_.present(cells, column, row, shape);
    }
    bool keyReady(int timeoutMs) override { return inner_.keyReady(timeoutMs); }
    int takeKey() override {
        keyTaken(inner_);
        return inner_.takeKey();
    }
    void bell() override { inner_.bell(); }
    void sound(int hz) override { inner_.sound(hz); }
    bool monochrome() const override { return inner_.monochrome(); }
    void restore() override { inner_.restore(); }

  protected:
    // The screen as presented, just before the key is taken.
    virtual void keyTaken(HeadlessTerminal& screen) = 0;

  private:
    HeadlessTerminal& inner_;
};

}  // namespace kt3::test
