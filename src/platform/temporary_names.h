#pragma once
// The names of the hidden files a save writes before it renames them over
// the file they replace: ".NAME.kt3-PID-N", hidden from every listing and
// telling whose they are, so that those of killed saves can be found again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kt3 {

// A name in folder for a new temporary file of process `process` standing
// for the file `base`; each call gives another one.
std::string temporaryName(const std::string& folder, const std::string& base,
                          std::uint32_t process);

// The process that made the temporary file of that name; nothing when name
// is not one of them.
std::optional<std::uint32_t> temporaryOwner(std::string_view name);

}  // namespace kt3
