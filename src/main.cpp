#include "shell/main_program.h"

int main(int argc, char** argv) { return kt3::runProgram(argc, argv); }
