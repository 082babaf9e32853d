/*
 * Builds dot-names that carry a process number, and reads the number back: base "data", process
 * 123 and counter 0 give .data.kt3-123-0.
 */
#include "platform/temporary_names.h"

#include <atomic>
#include <charconv>

#include "platform/directory.h"

namespace kt3 {

namespace {

std::atomic<unsigned> temporaryCounter{0};

constexpr std::string_view kTemporaryMark = ".kt3-";

bool allDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string temporaryName(const std::string& folder, const std::string& base,
                          std::uint32_t process) {
    return joinPath(folder, "." + base + std::string(kTemporaryMark) + std::to_string(process) +
                                "-" + std::to_string(temporaryCounter++));
}

std::optional<std::uint32_t> temporaryOwner(std::string_view name) {
    // The last mark counts, so a base that itself contains the mark still parses. A mark at 0, as
    // in .kt3-5-1, is refused.
    const auto mark = name.rfind(kTemporaryMark);
    if (!name.starts_with('.') || mark == std::string_view::npos || mark == 0) return std::nullopt;
    const std::string_view owner = name.substr(mark + kTemporaryMark.size());
    const auto dash = owner.find('-');
    if (dash == std::string_view::npos || !allDigits(owner.substr(0, dash)) ||
        !allDigits(owner.substr(dash + 1)))
        return std::nullopt;
    std::uint32_t process = 0;
    // A number above 4294967295 makes from_chars report an error, so such a name has no owner, and
    // neither has process 0.
    const auto [end, error] = std::from_chars(owner.data(), owner.data() + dash, process);
    if (error != std::errc{} || process == 0) return std::nullopt;
    return process;
}

}  // namespace kt3
