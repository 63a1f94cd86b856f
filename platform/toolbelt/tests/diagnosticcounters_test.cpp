#include <gtest/gtest.h>

#include "toolbelt/diagnosticcounters.h"

namespace diagnosticcounters_test {

// Counter numbers no code of the system raises, so the process-wide totals
// start at zero here.
constexpr std::uint32_t kBoundedCounter = 90001;
constexpr std::uint32_t kPlainCounter = 90002;

TEST(DiagnosticCountersTest, ABoundedCounterStopsAtItsLimitAndAPlainOneAddsTheAmount)
{
    for (int call = 0; call < 1005; ++call) {
        TavikUtilities::IncrementProcmonDiagnosticCounterUpTo(nullptr, kBoundedCounter, 1000);
    }
    EXPECT_EQ(TavikUtilities::GetProcmonDiagnosticCounter(kBoundedCounter), 1000);

    TavikUtilities::IncrementProcmonDiagnosticCounter(nullptr, kPlainCounter, 1000);
    TavikUtilities::IncrementProcmonDiagnosticCounter(nullptr, kPlainCounter, 1000);
    EXPECT_EQ(TavikUtilities::GetProcmonDiagnosticCounter(kPlainCounter), 2000);
}

}  // namespace diagnosticcounters_test
