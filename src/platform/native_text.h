#pragma once
// The program keeps every name, path and message in UTF-8. What the system
// hands over in a form of its own comes in through these: on Windows the
// command line and the environment are UTF-16 (their char forms are in the
// ANSI code page, which lacks most of the world's letters), and
// std::filesystem::path reads a char string in the C runtime's code page,
// not as UTF-8. On POSIX all of it is already the bytes the program keeps.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kt3 {

// The program's arguments, its own name first, as main() got them.
std::vector<std::string> programArguments(int argc, const char* const* argv);

// The environment variable `name`; "" when it is not set.
std::string environmentValue(const char* name);

// A name of the program as a path for std::filesystem, and back: the same
// file as the program's file functions reach by that name. On Windows,
// faulty UTF-8 or UTF-16 has its characters replaced as those functions
// replace them, never an exception.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string pathToUtf8(const std::filesystem::path& path);

}  // namespace kt3
