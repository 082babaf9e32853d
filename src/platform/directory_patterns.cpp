#include "platform/directory.h"

#include <utility>

// The patterns and the letter case are the program's, not the system's: the
// same on every system (directory.cpp, win32/directory.cpp).
namespace kt3 {

namespace {

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// One part (base or extension) against its pattern part.
bool matchesPart(std::string_view name, std::string_view pattern) {
    std::size_t i = 0;
    for (const char p : pattern) {
        if (p == '*') return true;
        if (p == '?') {
            if (i < name.size()) ++i;
            continue;
        }
        if (i >= name.size() || upperAscii(name[i]) != upperAscii(p)) return false;
        ++i;
    }
    return i == name.size();
}

std::pair<std::string_view, std::string_view> splitAtLastDot(std::string_view s) {
    const auto dot = s.rfind('.');
    if (dot == std::string_view::npos) return {s, {}};
    return {s.substr(0, dot), s.substr(dot + 1)};
}

}  // namespace

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    return true;
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
    // "." and ".." are names of their own, not a base and an extension.
    const auto [base, extension] =
        name == "." || name == ".." ? std::pair{name, std::string_view{}} : splitAtLastDot(name);
    const auto [patternBase, patternExtension] = splitAtLastDot(pattern);
    return matchesPart(base, patternBase) && matchesPart(extension, patternExtension);
}

}  // namespace kt3
