#pragma once
// Keys as the PC delivered them (an extended key is 0, then its scan code on
// the next read), and the waits. Every wait hands the screen to the terminal
// first.
#include "ui/ui.h"

namespace kt3 {

namespace key {
inline constexpr int Extended = 0;  // first code of an extended key
inline constexpr int Backspace = 8;
inline constexpr int Enter = 13;
inline constexpr int Esc = 27;
}  // namespace key

// The next key code: a character 1..255, or 0 followed by the scan code.
int readKey(Ui& ui);
// True when a key is waiting (the second half of an extended key included).
bool keyPressed(Ui& ui);
// Discards keys until 100 ms pass without one.
void flushKeyboard(Ui& ui);
// Waits ms milliseconds.
void delay(Ui& ui, int ms);

}  // namespace kt3
