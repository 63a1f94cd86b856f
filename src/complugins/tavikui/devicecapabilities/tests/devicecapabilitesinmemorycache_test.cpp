// The process-wide cache of device-capability answers: records packed with
// their three values, the 101st record of one printer and user evicting the
// 20 lowest rated (hits keep a record, age loses it), replacement without
// the clock moving, and emptying one entry only.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "complugins/tavikui/devicecapabilities/devicecapabilitesinmemorycache.h"

namespace devicecapabilitesinmemorycache_test {

using Answer = DeviceCapabilitesInMemoryCache::Answer;

// The cache is a single instance for the whole process, so the fixture clears it before and after
// each test; otherwise records and clocks of one test would change the counts seen by the next.
class DeviceCapabilitesInMemoryCacheTest : public ::testing::Test {
protected:
    DeviceCapabilitesInMemoryCacheTest() { Cache().Clear(); }
    ~DeviceCapabilitesInMemoryCacheTest() override { Cache().Clear(); }

    static DeviceCapabilitesInMemoryCache& Cache() { return DeviceCapabilitesInMemoryCache::GetInstance(); }
    static Answer Make(std::uint32_t count, std::uint8_t fill)
    {
        Answer answer;
        answer.m_result = 0x0004DC01;
        answer.m_sizeQueryCount = count;
        // One less than the size query's count, so that a mix-up of the two values would show. The
        // count must therefore be at least 1, or the subtraction wraps around.
        answer.m_dataCount = count - 1;
        answer.m_bytes.assign(count, fill);
        return answer;
    }
    // Both ends are included: 0 to 99 stores 100 records. The fill byte is the index, which tells
    // the records apart.
    void StoreIndexes(std::uint32_t first, std::uint32_t last)
    {
        for (std::uint32_t index = first; index <= last; ++index) {
            Cache().Insert(m_printer, m_user, index, Make(2, static_cast<std::uint8_t>(index)));
        }
    }

    const CXString m_printer{"Office"};
    const CXString m_user{"ann"};
};

TEST_F(DeviceCapabilitesInMemoryCacheTest, ARecordIsPackedAsThreeValuesAndItsBytes)
{
    EXPECT_EQ(DeviceCapabilitesInMemoryCache::BucketName(m_printer, m_user), CXString("Office_ann"));
    const std::vector<std::uint8_t> packed = DeviceCapabilitesInMemoryCache::PackRecord(Make(3, 0xAB));
    // Each value takes four bytes, lowest first: 0x0004DC01 becomes 01 DC 04 00, then come the
    // counts 3 and 2, then the three data bytes.
    EXPECT_EQ(packed, (std::vector<std::uint8_t>{0x01, 0xDC, 0x04, 0x00, 3, 0, 0, 0, 2, 0, 0, 0, 0xAB, 0xAB, 0xAB}));

    Cache().Insert(m_printer, m_user, 16, Make(3, 0xAB));
    Answer answer;
    ASSERT_TRUE(Cache().Lookup(m_printer, m_user, 16, answer));
    EXPECT_EQ(answer.m_result, 0x0004DC01);
    EXPECT_EQ(answer.m_sizeQueryCount, 3u);
    EXPECT_EQ(answer.m_dataCount, 2u);
    EXPECT_EQ(answer.m_bytes, (std::vector<std::uint8_t>{0xAB, 0xAB, 0xAB}));
    EXPECT_FALSE(Cache().Lookup(m_printer, m_user, 17, answer));
    // The same printer and index under another user is a miss, as the user is part of the bucket's
    // name.
    EXPECT_FALSE(Cache().Lookup(m_printer, CXString("bob"), 16, answer));
}

TEST_F(DeviceCapabilitesInMemoryCacheTest, TheHundredAndFirstRecordLeavesEightyOneAndItself)
{
    StoreIndexes(0, 99);
    EXPECT_EQ(Cache().GetRecordCount(m_printer, m_user), 100u);
    // The clock moves by one for each new record, so it equals the record count until something is
    // evicted.
    EXPECT_EQ(Cache().GetClock(m_printer, m_user), 100u);
    StoreIndexes(100, 100);
    // Storing index 100 in a full bucket first drops 20 records: 100 - 20 + 1 = 81. The clock
    // still counts every insertion and reaches 101.
    EXPECT_EQ(Cache().GetRecordCount(m_printer, m_user), 81u);
    EXPECT_EQ(Cache().GetClock(m_printer, m_user), 101u);
    EXPECT_TRUE(Cache().HoldsRecord(m_printer, m_user, 100));
    // Unused, the oldest rate lowest.
    for (std::uint32_t index = 0; index < 20; ++index) {
        EXPECT_FALSE(Cache().HoldsRecord(m_printer, m_user, index)) << index;
    }
    // Index 20 is the first survivor, which fixes the edge of the eviction at exactly 20 records.
    EXPECT_TRUE(Cache().HoldsRecord(m_printer, m_user, 20));
}

TEST_F(DeviceCapabilitesInMemoryCacheTest, ARecordLookedUpOftenOutlivesNewerOnesNeverLookedUp)
{
    StoreIndexes(0, 99);
    Answer answer;
    // Two hits lift the oldest record above its unused neighbours; by age alone it would be the
    // first to go.
    ASSERT_TRUE(Cache().Lookup(m_printer, m_user, 0, answer));
    ASSERT_TRUE(Cache().Lookup(m_printer, m_user, 0, answer));
    StoreIndexes(100, 100);
    EXPECT_TRUE(Cache().HoldsRecord(m_printer, m_user, 0));
    // Twenty records still go, but the range moves up by one, from 0 to 19 to 1 to 20, because
    // index 0 is kept.
    for (std::uint32_t index = 1; index <= 20; ++index) {
        EXPECT_FALSE(Cache().HoldsRecord(m_printer, m_user, index)) << index;
    }
    EXPECT_EQ(Cache().GetRecordCount(m_printer, m_user), 81u);
}

TEST_F(DeviceCapabilitesInMemoryCacheTest, StoringAnIndexAgainReplacesItsBytesWithoutMovingTheClock)
{
    StoreIndexes(1, 3);
    // The new record is longer than the old one, 5 bytes instead of 2, so the check below also
    // shows that the size is replaced.
    Cache().Insert(m_printer, m_user, 2, Make(5, 0x77));
    // The clock stays at 3, so storing an index again does not age the other records.
    EXPECT_EQ(Cache().GetClock(m_printer, m_user), 3u);
    EXPECT_EQ(Cache().GetRecordCount(m_printer, m_user), 3u);
    Answer answer;
    ASSERT_TRUE(Cache().Lookup(m_printer, m_user, 2, answer));
    EXPECT_EQ(answer.m_bytes, std::vector<std::uint8_t>(5, 0x77));
}

TEST_F(DeviceCapabilitesInMemoryCacheTest, RemoveEmptiesOneEntryAndKeepsItsClock)
{
    StoreIndexes(1, 3);
    // A second user of the same printer, to show that Remove does not reach beyond one printer and
    // user pair.
    Cache().Insert(m_printer, CXString("bob"), 1, Make(2, 9));
    Cache().Remove(m_printer, m_user);
    Answer answer;
    EXPECT_FALSE(Cache().Lookup(m_printer, m_user, 1, answer));
    EXPECT_EQ(Cache().GetRecordCount(m_printer, m_user), 0u);
    // The bucket is emptied and not deleted: its clock continues from 3 instead of starting over.
    EXPECT_EQ(Cache().GetClock(m_printer, m_user), 3u);
    EXPECT_TRUE(Cache().Lookup(m_printer, CXString("bob"), 1, answer));
    // Removing an entry that was never made makes none.
    Cache().Remove(CXString("Other"), m_user);
    EXPECT_FALSE(Cache().Lookup(CXString("Other"), m_user, 1, answer));
}

}  // namespace devicecapabilitesinmemorycache_test
