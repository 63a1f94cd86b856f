#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "utilitiesstaticlib/moduletimingrecord.h"

namespace moduletimingrecord_test {

TEST(ModuleTimingRecordTest, AttachAndDetachStampTheCounterAndTheLocalTimeInOrder)
{
    ModuleTimingRecord& record = ModuleTimingRecord::Instance();
    EXPECT_FALSE(record.GetDetach().taken);

    const std::time_t before = std::time(nullptr);
    record.StampAttach();
    record.StampDetach();
    const std::time_t after = std::time(nullptr);

    const ModuleTimingRecord::Stamp attach = record.GetAttach();
    const ModuleTimingRecord::Stamp detach = record.GetDetach();
    ASSERT_TRUE(attach.taken);
    ASSERT_TRUE(detach.taken);
    EXPECT_LE(attach.counter, detach.counter);
    // The local time is the UTC time moved by the zone's offset, at most a day.
    for (const ModuleTimingRecord::Stamp& stamp : {attach, detach}) {
        EXPECT_GE(stamp.localTimeSeconds, static_cast<std::int64_t>(before) - 86400);
        EXPECT_LE(stamp.localTimeSeconds, static_cast<std::int64_t>(after) + 86400);
    }
}

}  // namespace moduletimingrecord_test
