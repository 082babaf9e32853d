#include "shell/main_program.h"

namespace kt3 {

int runProgram(int, char**) { return 0; }

}  // namespace kt3
