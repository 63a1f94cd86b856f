// Writes the constraint benchmarks' PPD of one rule set for the process
// benchmark's driver, which hands it to CUPS's pstops filter: with
// *cupsUIConstraints and resolvers, or with --plain plain *UIConstraints.
//
// Usage: processbench-ppd [--plain] OPTIONS CONSTRAINTS FILE.ppd
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "constraintruleset.h"
#include "ppdwriter.h"

int main(int argc, char** argv)
{
    const bool plain = argc == 5 && std::strcmp(argv[1], "--plain") == 0;
    if (argc != 4 && !plain) {
        std::fputs("usage: processbench-ppd [--plain] OPTIONS CONSTRAINTS FILE.ppd\n", stderr);
        return 2;
    }
    char** sizes = argv + (plain ? 2 : 1);
    try {
        const constraintsbench::ConstraintRuleSet rules(static_cast<std::uint32_t>(std::stoul(sizes[0])),
                                                        static_cast<std::uint32_t>(std::stoul(sizes[1])));
        constraintsbench::WritePpd(rules, sizes[2],
                                   plain ? constraintsbench::PpdConstraints::kPlain
                                         : constraintsbench::PpdConstraints::kWithResolvers);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "processbench-ppd: %s\n", failure.what());
        return 1;
    }
    return 0;
}
