// Writes a rule set as a PPD for libcups: one PickOne option per feature,
// its default the first choice, and per pair a "*cupsUIConstraints" entry
// with a "*cupsUIResolver" of the same name that moves the target option to
// its last choice. (Plain "*UIConstraints" cannot name a resolver.)
// A page size and the other entries cupstestppd requires make it a complete
// PPD.
#pragma once

#include <string>

#include "constraintruleset.h"

namespace constraintsbench {

// Throws std::runtime_error when the file cannot be written.
void WritePpd(const ConstraintRuleSet& rules, const std::string& path);

}  // namespace constraintsbench
