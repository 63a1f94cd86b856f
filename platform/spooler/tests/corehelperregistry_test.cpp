// The registry of live core helpers: a token finds its helper while it is
// registered, never after, and no token (0, another's) finds one.
#include <gtest/gtest.h>

#include "spooler/corehelperregistry.h"

namespace corehelperregistry_test {

TEST(CoreHelperRegistry, ATokenFindsItsHelperOnlyWhileRegistered)
{
    auto* helper = reinterpret_cast<IPrintCoreHelper*>(0x1234);
    const std::uint64_t token = corehelperregistry::Register(helper);
    const std::uint64_t other = corehelperregistry::Register(helper);
    EXPECT_NE(token, 0u);
    EXPECT_NE(token, other);
    EXPECT_EQ(corehelperregistry::Find(token), helper);
    corehelperregistry::Unregister(token);
    EXPECT_EQ(corehelperregistry::Find(token), nullptr);
    EXPECT_EQ(corehelperregistry::Find(other), helper);
    corehelperregistry::Unregister(other);
    EXPECT_EQ(corehelperregistry::Find(0), nullptr);
    EXPECT_EQ(corehelperregistry::Find(other + 1000), nullptr);
}

}  // namespace corehelperregistry_test
