// Writes a rule set as a constraint file: one "restriction" relationship
// per pair, "if" the trigger feature is equal to its value "then" the target
// feature is not equal to its value. The file format has no resolvers: which
// value the target is moved to is the engine's choice.
#pragma once

#include <string>

#include "constraintruleset.h"

namespace constraintsbench {

// Throws std::runtime_error when the file cannot be written.
void WriteConstraintXml(const ConstraintRuleSet& rules, const std::string& path);

}  // namespace constraintsbench
