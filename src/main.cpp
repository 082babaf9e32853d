#include <csignal>
#include <string>
#include <vector>

#include "cli/batch_program.h"
#include "platform/native_text.h"
#include "shell/main_program.h"

int main(int argc, char** argv) {
    // A write past the file-size limit must fail like any other failed
    // write (the save then says so) instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Names on the command line in UTF-8, as every name in the program:
    // Windows gives argv in its ANSI code page.
    std::vector<std::string> arguments = kt3::programArguments(argc, argv);
    if (arguments.empty()) arguments.emplace_back("kt3prog");  // execve() may give none
    const std::vector<std::string> args(arguments.begin() + 1, arguments.end());
    if (kt3::isBatchCommandLine(args)) {
        kt3::StandardOutput output;
        return kt3::runBatchCommandLine(args, output);
    }
    std::vector<char*> utf8Argv;
    for (std::string& argument : arguments) utf8Argv.push_back(argument.data());
    utf8Argv.push_back(nullptr);
    return kt3::runProgram(static_cast<int>(arguments.size()), utf8Argv.data());
}
