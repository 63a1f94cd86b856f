// Driver versions: components, the two halves settings carry, order and text.
#include <gtest/gtest.h>

#include <cstdint>

#include "toolbelt/driverversion.h"
#include "toolbelt/exceptions.h"

namespace driverversion_test {

TEST(DriverVersion, ComponentsAndHalvesAreOneValue)
{
    // The four values are all different and the revision is the largest sixteen-bit number, so a
    // swapped or truncated component would show up below.
    const DriverVersion version(5125, 300, 7, 65535);
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    version.GetLongComponents(high, low);
    EXPECT_EQ(high, (5125u << 16) | 300u);
    EXPECT_EQ(low, (7u << 16) | 65535u);
    // Two arguments are read as the packed halves, four as components; both ways must build the
    // same value.
    EXPECT_EQ(DriverVersion(high, low), version);
    EXPECT_EQ(version.GetMajor(), 5125);
    EXPECT_EQ(version.GetMinor(), 300);
    EXPECT_EQ(version.GetBuild(), 7);
    EXPECT_EQ(version.GetRevision(), 65535);
    EXPECT_EQ(DriverVersion(), DriverVersion(0, 0, 0, 0));
}

TEST(DriverVersion, TextShowsTheComponentsAndTheDumpTheHalves)
{
    EXPECT_EQ(DriverVersion(5125, 300, 7, 65535).GetVersionDisplayString().ToUtf8(), "5125.300.7.65535");
    // Major 5130 is 0x140A and sits in the upper half of the high word, which gives 0x140A0000.
    EXPECT_EQ(DriverVersion(5130, 0, 0, 0).GetDumpDisplayString().ToUtf8(), "5130.0.0.0 (0x140A0000, 0x00000000)");
}

TEST(DriverVersion, OrderIsByComponentsMajorFirst)
{
    const DriverVersion v5125_300(5125, 300, 0, 0);
    const DriverVersion v5126(5126, 0, 0, 0);
    EXPECT_TRUE(v5125_300 < v5126);
    EXPECT_TRUE(DriverVersion(5125, 300, 0, 1) > v5125_300);
    // A smaller minor loses even against build and revision at their maximum: 299.65535.65535 is
    // still below 300.0.0.
    EXPECT_TRUE(DriverVersion(5125, 299, 65535, 65535) < v5125_300);
    EXPECT_TRUE(v5126 >= v5126);
    EXPECT_TRUE(v5126 <= v5126);
    EXPECT_FALSE(v5126 != v5126);
    // High halves above 2^31 still order as unsigned numbers.
    EXPECT_TRUE(DriverVersion(100, 0, 0, 0) < DriverVersion(40000, 0, 0, 0));
}

TEST(DriverVersion, ComponentsOutsideSixteenBitsAreRefused)
{
    // 65536 is one more than sixteen bits can hold; packing it unchecked would spill out of the
    // component's half.
    EXPECT_THROW(DriverVersion(65536, 0, 0, 0), ExceptionInvalidArgument);
    EXPECT_THROW(DriverVersion(0, 0, -1, 0), ExceptionInvalidArgument);
}

}  // namespace driverversion_test
