#pragma once
// The consistency rules as the batch commands report them.
#include <string>

#include "model/consistency_rules.h"

namespace kt3 {

// The rule's number and its two lines as the "erreur" window shows them,
// without their surrounding blanks (UTF-8, each line ended by "\n"):
//   règle 2 : fréquences des canaux  incompatibles
//             avec le type de poste
std::string failingRuleText(const ConsistencyRule& rule);

}  // namespace kt3
