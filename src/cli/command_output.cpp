/*
 * Writes results and messages to the process's two standard streams; the first failed write of a
 * result is remembered, and later results are then dropped.
 */
#include "cli/command_output.h"

#include "platform/process_info.h"

namespace kt3 {

void CommandOutput::error(std::string_view command, std::string_view text) {
    std::string line = "kt3prog ";
    line += command;
    line += " : ";
    line += text;
    line += '\n';
    err(line);
}

StandardOutput::StandardOutput() : errIsTerminal_(standardErrorIsTerminal()) {}

void StandardOutput::out(std::string_view bytes) {
    if (failed_ || bytes.empty()) return;
    if (!writeText(stdout, bytes)) failed_ = true;
}

void StandardOutput::err(std::string_view text) {
    writeText(stderr, text);
    // Flushed at once, so that a progress line ended by "\r" shows without a newline.
    std::fflush(stderr);
}

bool StandardOutput::outputFailed() const {
    return failed_ || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
}

}  // namespace kt3
