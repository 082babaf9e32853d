#pragma once
// The soak runs' command lines: "--name N" (or "--name=N") for each
// number they take, nothing else.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kt3::soak {

struct NumberOption {
    std::string_view name;  // "--seed"
    std::uint64_t* value;
    bool* given = nullptr;  // set when the command line named it
};

// Fills the options from argv[1..]; the reason when the command line is
// wrong.
std::optional<std::string> parseNumberOptions(int argc, char** argv,
                                              std::span<const NumberOption> options);

}  // namespace kt3::soak
