/*
 * Takes the program from command line to exit code in a fixed order: terminal, Program, the
 * command line's values, start-up, exit hook, final result. A ProgramExit thrown on the way
 * becomes a message on stderr and a return code; other exceptions pass on to the caller.
 */
#include "shell/main_program.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "platform/clock.h"
#include "platform/curses_terminal.h"
#include "platform/process_info.h"
#include "platform/program_exit.h"
#include "platform/terminal_guard.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace kt3 {

namespace {

std::filesystem::path startFolder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing; the relative path "." then stands
    // in.
    auto folder = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : folder;
}

}  // namespace

int runProgram(int argc, char** argv) {
    // Declared first so that it is destroyed last, after the terminal and the Program.
    TerminalGuard guard;
    const CommandLine commandLine = parseCommandLine(argc, argv);
    // Lives outside the try block so that the handler below can still reach it; it stays null if
    // the constructor itself throws.
    std::unique_ptr<CursesTerminal> terminal;
    try {
        terminal = std::make_unique<CursesTerminal>();
        SystemClock clock;
        Program program(*terminal, clock, startFolder());
        program.memoryReport = commandLine.memoryReport;
        program.link.serialPort.devicePaths = {commandLine.com1Device, commandLine.com2Device};
        program.drives.folderA = commandLine.driveA;
        program.drives.folderB = commandLine.driveB;
        program.printerName = commandLine.printer;
        try {
            runStartup(program);
        } catch (...) {
            // The hook needs the Program, which is gone once the exception leaves the outer block,
            // so it runs here before the same exception is thrown on.
            exitHook(program);
            throw;
        }
        exitHook(program);
        return finishProgram(program);
    } catch (const ProgramExit& stop) {
        // The terminal is restored before the message is written, so the text does not land on the
        // curses screen.
        if (terminal) terminal->restore();
        if (!stop.message.empty()) writeText(stderr, stop.message + "\n");
        return stop.code;
    }
}

}  // namespace kt3
