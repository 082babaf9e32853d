#include "platform/native_text.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <memory>

#include "platform/win32/wide_text.h"

namespace kt3 {

namespace {

struct LocalFreeDeleter {
    void operator()(LPWSTR* block) const { ::LocalFree(block); }
};

}  // namespace

// argv holds the command line in the ANSI code page: "é" as the one byte
// 0xE9, which is no UTF-8, and "Ł", which that code page lacks, as "?".
std::vector<std::string> programArguments(int argc, const char* const* argv) {
    int count = 0;
    const std::unique_ptr<LPWSTR, LocalFreeDeleter> words(
        ::CommandLineToArgvW(::GetCommandLineW(), &count));
    if (!words) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) arguments.push_back(win32::narrow(words.get()[i]));
    return arguments;
}

std::string environmentValue(const char* name) {
    const std::wstring wideName = win32::widen(name);
    std::wstring value;
    for (;;) {
        // The size needed, terminator included, while value is too short;
        // the length once it fits. A value may grow between two calls.
        const DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), value.data(),
                                                     static_cast<DWORD>(value.size()));
        if (size == 0) return {};
        if (size < value.size()) {
            value.resize(size);
            return win32::narrow(value);
        }
        value.resize(size);
    }
}

// Not through u8string(): libstdc++ throws on faulty text where the file
// functions replace the faulty characters, and a name must reach one file
// whichever of the two opens it.
std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(win32::widen(text));
}

std::string pathToUtf8(const std::filesystem::path& path) {
    return win32::narrow(path.native());
}

}  // namespace kt3
