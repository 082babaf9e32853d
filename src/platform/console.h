#pragma once
// What the program needs of the process's console once the full-screen
// terminal has been given back: the "memoire" report's figures and its wait
// for a key.
#include <cstdint>

namespace kt3 {

// Free memory in bytes as the program sees it: physical memory not yet taken
// by the program's heap. Two readings show what the run kept for itself.
std::uint64_t freeMemoryBytes();

// Waits for one key on the controlling terminal in raw mode and puts the
// terminal back as it was; returns at once when standard input is no
// terminal or is closed.
void waitForKeyOnConsole();

}  // namespace kt3
