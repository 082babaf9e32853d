#pragma once

namespace kt3 {

// The whole program: start-up, menu bar, exit. Returns the exit code.
int runProgram(int argc, char** argv);

}  // namespace kt3
