/*
 * Looks up the first broken rule and shows its two texts; a null pointer from firstFailingRule
 * means that the settings pass.
 */
#include "link/consistency_checks.h"

#include "model/consistency_rules.h"
#include "ui/error_box.h"

namespace kt3 {

namespace {

constexpr int kMessageColumn = 10;
constexpr int kMessageRow = 10;

}  // namespace

bool checkConfiguration(Ui& ui, const Settings& settings) {
    const ConsistencyRule* failing = firstFailingRule(settings);
    if (failing == nullptr) return true;
    showErrorBox(ui, kMessageColumn, kMessageRow, failing->first, failing->second);
    return false;
}

}  // namespace kt3
