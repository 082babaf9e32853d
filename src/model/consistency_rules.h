#pragma once
// The rules a configuration must pass before it is programmed into a set:
// the channel plan, the display and, with selective calls, the sequences,
// trains and abbreviated numbers. They only read the settings. Each rule
// carries the two lines of its message (CP437), so that whoever runs the
// checks shows the set's own words.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/settings.h"

namespace kt3 {

// When a rule applies at all: always, only when the set has selective
// calls, or only when it also calls back.
enum class RuleScope { always, selectiveCalls, callBack };

struct ConsistencyRule {
    std::uint8_t number;  // 1..23, the order the rules are tried in
    RuleScope scope;
    // True when the settings break the rule; asked only within its scope.
    bool (*fails)(const Settings&);
    std::string_view first;  // the message, leading and trailing blanks kept
    std::string_view second;
};

// All the rules, in the order they are tried.
std::span<const ConsistencyRule> consistencyRules();

// The first rule the settings break, or nullptr when they pass them all.
const ConsistencyRule* firstFailingRule(const Settings& settings);

// Every rule the settings break, in the order they are tried.
std::vector<const ConsistencyRule*> failingRules(const Settings& settings);

}  // namespace kt3
