/*
 * Turns a command line into numbers written straight to the variables the options point at.
 * Parsing stops at the first error, and options read before it keep their new values.
 */
#include "soak_options.h"

#include <charconv>

namespace kt3::soak {

namespace {

std::optional<std::uint64_t> number(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "12k" stops early, "-5" does not parse as unsigned, and a
    // value beyond 64 bits gives an error.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> parseNumberOptions(int argc, char** argv,
                                              std::span<const NumberOption> options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view text;
        const std::size_t equals = arg.find('=');
        // "--seed=12" is split into "--seed" and "12" at the first equals sign.
        if (equals != std::string_view::npos) {
            text = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        const NumberOption* option = nullptr;
        for (const NumberOption& o : options)
            if (o.name == arg) option = &o;
        if (option == nullptr) return "unknown option " + std::string(argv[i]);
        if (equals == std::string_view::npos) {
            if (i + 1 >= argc) return std::string(arg) + " needs a number";
            // Moving i on keeps the value from being read as the next option.
            text = argv[++i];
        }
        const auto value = number(text);
        if (!value) return std::string(arg) + " needs a number, not " + std::string(text);
        *option->value = *value;
        if (option->given != nullptr) *option->given = true;
    }
    return std::nullopt;
}

}  // namespace kt3::soak
