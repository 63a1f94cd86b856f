// Numbers drawn below a bound: every draw in range, every value reachable,
// the same draws under one seed, fresh ones from the system's generator.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "toolbelt/randomsource.h"

namespace randomsource_test {

TEST(RandomSourceTest, UniformDrawsStayBelowTheBoundAndReachEveryValue)
{
    struct Case {
        const char* name;
        bool seeded;
    };
    for (const Case& c : {Case{"the system's generator", false}, Case{"a seeded stream", true}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<RandomSource::ScopedSeed> seed;
        if (c.seeded) {
            seed = std::make_unique<RandomSource::ScopedSeed>(7);
        }
        std::set<std::uint32_t> seen;
        for (int i = 0; i < 400; ++i) {
            const std::uint32_t value = RandomSource::Uniform(6);
            EXPECT_LT(value, 6u);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), 6u);
        // A bound that leaves no choice.
        EXPECT_EQ(RandomSource::Uniform(1), 0u);
        EXPECT_EQ(RandomSource::Uniform(0), 0u);
    }
}

TEST(RandomSourceTest, OneSeedGivesOneSequenceAndTheSystemsGeneratorAnother)
{
    const auto draws = [] {
        std::vector<std::uint32_t> out;
        for (int i = 0; i < 16; ++i) {
            out.push_back(RandomSource::Uniform(9000));
        }
        return out;
    };
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> second;
    {
        const RandomSource::ScopedSeed seed(42);
        first = draws();
    }
    {
        const RandomSource::ScopedSeed seed(42);
        second = draws();
    }
    EXPECT_EQ(first, second);
    // Unseeded, sixteen draws from 9000 values repeating a seeded run is
    // beyond chance.
    EXPECT_NE(draws(), first);
}

}  // namespace randomsource_test
