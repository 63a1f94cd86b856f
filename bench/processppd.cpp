// Writes the constraint benchmarks' PPD of one rule set for the process
// benchmark's driver, which hands it to CUPS's pstops filter.
//
// Usage: processbench-ppd OPTIONS CONSTRAINTS FILE.ppd
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "constraintruleset.h"
#include "ppdwriter.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: processbench-ppd OPTIONS CONSTRAINTS FILE.ppd\n", stderr);
        return 2;
    }
    try {
        const constraintsbench::ConstraintRuleSet rules(static_cast<std::uint32_t>(std::stoul(argv[1])),
                                                        static_cast<std::uint32_t>(std::stoul(argv[2])));
        constraintsbench::WritePpd(rules, argv[3]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "processbench-ppd: %s\n", failure.what());
        return 1;
    }
    return 0;
}
