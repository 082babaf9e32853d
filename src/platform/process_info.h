#pragma once
// What the batch commands need to know about the running program: where
// its executable lies (the shipped data files are looked for beside it) and
// whether its output goes to a terminal or to a file or a pipe.
#include <filesystem>

namespace kt3 {

// The program's executable, resolved; empty when the system does not say.
std::filesystem::path executablePath();

bool standardOutputIsTerminal();
bool standardErrorIsTerminal();

}  // namespace kt3
