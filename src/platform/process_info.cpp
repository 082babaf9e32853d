/*
 * Asks /proc and isatty about the running process and writes text to stdio unconverted.
 */
#include "platform/process_info.h"

#include <unistd.h>

namespace kt3 {

std::filesystem::path executablePath() {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

bool standardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

bool standardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

bool writeText(std::FILE* stream, std::string_view text) {
    // Counts what the stream accepted; with buffering, a full disk may show only at a later flush.
    return text.empty() || std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

}  // namespace kt3
