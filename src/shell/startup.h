#pragma once
// The start-up in its fixed order, the menu bar, and the exit.
#include <string_view>

#include "shell/program.h"

namespace kt3 {

// The introduction shown before the menu bar.
inline constexpr std::string_view kIntroductionTopic = "*PRELIMINAIRE";

// Runs everything from the screen set-up to the end of the menu bar: the
// default configuration, the introductory help, the title window and the
// bar. Returns when the bar ends, or at once when PROGDEF.KT3 or aide.hlp
// is missing (program.defaultFileMissing, with the reasons in
// program.startupProblems). Fatal file errors throw ProgramExit.
void runStartup(Program& program);

// The exit procedure: gives the terminal back as it was found. Safe to call
// more than once.
void exitHook(Program& program);

// After exitHook: the "memoire" report when asked for (two free-memory
// lines and a wait for a key on the console), then the exit code: 0, or 1
// when a missing file kept the menu from showing (its reasons written on
// stderr).
int finishProgram(Program& program);

}  // namespace kt3
