#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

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

// The stamp keeps the clock readings only; the local time is that of the
// zone in force when the record is read.
TEST(ModuleTimingRecordTest, TheLocalTimeIsTheZoneInForceWhenTheRecordIsRead)
{
    const char* previous = std::getenv("TZ");
    const std::string saved = previous != nullptr ? previous : "";
    struct Case {
        const char* zone;
        std::int64_t offsetSeconds;
    };
    const Case cases[] = {{"UTC0", 0}, {"XST-5", 5 * 3600}, {"YST+3:30", -(3 * 3600 + 1800)}};

    ModuleTimingRecord record;
    EXPECT_FALSE(record.IsAttached());
    EXPECT_FALSE(record.GetAttach().taken);
    const std::time_t before = std::time(nullptr);
    record.StampAttach();
    const std::time_t after = std::time(nullptr);
    EXPECT_TRUE(record.IsAttached());
    EXPECT_FALSE(record.GetDetach().taken);
    for (const Case& c : cases) {
        ::setenv("TZ", c.zone, 1);
        ::tzset();
        const std::int64_t local = record.GetAttach().localTimeSeconds;
        EXPECT_GE(local, static_cast<std::int64_t>(before) + c.offsetSeconds) << c.zone;
        EXPECT_LE(local, static_cast<std::int64_t>(after) + c.offsetSeconds) << c.zone;
    }
    if (previous != nullptr) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace moduletimingrecord_test
