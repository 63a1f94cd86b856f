// Writes a rule set as a PPD for libcups: one PickOne option per feature,
// its default the first choice, and per pair a "*cupsUIConstraints" entry
// with a "*cupsUIResolver" of the same name that moves the target option to
// its last choice (plain "*UIConstraints" cannot name a resolver), or, as a
// printer's PPD states them, a plain "*UIConstraints" entry per pair.
// A page size and the other entries cupstestppd requires make it a complete
// PPD. The same writer gives PPDs of options alone, of any sizes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "constraintruleset.h"

namespace constraintsbench {

enum class PpdConstraints {
    kWithResolvers,  // *cupsUIConstraints and *cupsUIResolver
    kPlain,          // *UIConstraints
};

// Throws std::runtime_error when the file cannot be written.
void WritePpd(const ConstraintRuleSet& rules, const std::string& path,
              PpdConstraints form = PpdConstraints::kWithResolvers);
// Options alone, without constraints: option i ("BenchOption0007") has
// choiceCounts[i] choices ("Value0", ...), its default the first.
// extraEntries (whole lines) stand before the fonts, e.g. a job's JCL.
void WritePpd(const std::vector<std::uint32_t>& choiceCounts, const std::string& path,
              const std::string& extraEntries = {});

}  // namespace constraintsbench
