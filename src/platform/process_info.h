#pragma once
// What the batch commands need to know about the running program: where
// its executable lies (the shipped data files are looked for beside it) and
// whether its output goes to a terminal or to a file or a pipe.
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace kt3 {

// The program's executable, resolved; empty when the system does not say.
std::filesystem::path executablePath();

bool standardOutputIsTerminal();
bool standardErrorIsTerminal();

// Writes the program's UTF-8 text on stdout or stderr; false when the write
// failed. A Windows console would read the bytes in its own code page (850
// on a French machine) and show "Ã©" for "é": it is given the characters.
// A file, a pipe and a POSIX terminal get the bytes as they are, on
// Windows too (no CR added before LF).
bool writeText(std::FILE* stream, std::string_view text);

}  // namespace kt3
