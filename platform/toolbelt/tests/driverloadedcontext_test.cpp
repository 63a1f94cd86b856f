/*
 * Checks the process-wide spooler mark by toggling it; it starts out false and is put back to
 * false, leaving later tests unaffected.
 */
#include <gtest/gtest.h>

#include "toolbelt/driverloadedcontext.h"

namespace driverloadedcontext_test {

TEST(DriverLoadedContext, OnlyAProcessMarkedAsTheSpoolerIsIt)
{
    EXPECT_FALSE(DriverLoadedContext::IsSpoolerContext());
    DriverLoadedContext::SetSpoolerContext(true);
    EXPECT_TRUE(DriverLoadedContext::IsSpoolerContext());
    DriverLoadedContext::SetSpoolerContext(false);
    EXPECT_FALSE(DriverLoadedContext::IsSpoolerContext());
}

}  // namespace driverloadedcontext_test
