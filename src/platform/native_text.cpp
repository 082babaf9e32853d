/*
 * Copies bytes unchanged between the system's forms and the program's strings, so even invalid
 * UTF-8 survives a round trip.
 */
#include "platform/native_text.h"

#include <cstdlib>

namespace kt3 {

std::vector<std::string> programArguments(int argc, const char* const* argv) {
    return std::vector<std::string>(argv, argv + argc);
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    // A std::string must not be built from null.
    return value != nullptr ? value : "";
}

std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(text);
}

std::string pathToUtf8(const std::filesystem::path& path) {
    return path.string();
}

}  // namespace kt3
