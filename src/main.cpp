#include <csignal>
#include <string>
#include <vector>

#include "cli/batch_program.h"
#include "shell/main_program.h"

int main(int argc, char** argv) {
    // A write past the file-size limit must fail like any other failed
    // write (the save then says so) instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (kt3::isBatchCommandLine(args)) {
        kt3::StandardOutput output;
        return kt3::runBatchCommandLine(args, output);
    }
    return kt3::runProgram(argc, argv);
}
