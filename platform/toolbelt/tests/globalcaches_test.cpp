/*
 * Checks the process-wide caches for property bags, attribute lists, block checksums and
 * halftones. Most tests add an entry and look it up with a matching and a nearly matching key,
 * then fill the cache to its bound to see which entry is given up. The checksums used as keys are
 * made-up numbers, which makes collisions easy to stage. The caches are static and shared by all
 * threads, so the fixture empties them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/globalcaches.h"

namespace globalcaches_test {

// Clearing before as well as after keeps out entries left by code that ran earlier and does not
// use this fixture.
class GlobalCachesTest : public ::testing::Test {
protected:
    GlobalCachesTest() { GlobalCaches::Clear(); }
    ~GlobalCachesTest() override { GlobalCaches::Clear(); }
};

// Builds a bag with one key whose buffer is a single byte, enough to recognise the entry when it
// is found again.
GlobalCaches::PropertyBagEntries Bag(std::uint16_t key, std::uint8_t value)
{
    return {{key, std::make_shared<const ByteBuffer>(&value, 1)}};
}

TEST_F(GlobalCachesTest, AHitNeedsTheSameCrcAndTheSameBytes)
{
    const std::vector<std::uint8_t> body(5896, 7);
    std::vector<std::uint8_t> other = body;
    // One changed byte under the same sum of 42 plays the part of a collision; trusting the sum
    // alone would return settings of another block.
    other[100] = 8;
    GlobalCaches::AddXDevmodePropertyBagCacheEntry(42, body.data(), body.size(), Bag(2, 1));
    GlobalCaches::PropertyBagEntries found;
    EXPECT_TRUE(GlobalCaches::CheckXDevmodePropertyBagCache(42, body.data(), body.size(), found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ((*found[0].second)[0], 1);
    EXPECT_FALSE(GlobalCaches::CheckXDevmodePropertyBagCache(42, other.data(), other.size(), found));
    EXPECT_FALSE(GlobalCaches::CheckXDevmodePropertyBagCache(43, body.data(), body.size(), found));

    AttributeBytesIndexedList list;
    list.SetAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(5),
                                          std::make_unique<AttributeBytesIntegerValue>(3, true)));
    // The name space id is part of the key: the same sum and bytes looked up under id 2 must miss,
    // even though the list was stored under id 1.
    const AttributeBytesNameSpacesId docProps(1);
    GlobalCaches::AddXDevmodeAttributeBytesIndexedListCacheEntry("XDevmodeDocPropABILCache", docProps, 42, body.data(),
                                                                  body.size(), list);
    AttributeBytesIndexedList copy;
    EXPECT_FALSE(GlobalCaches::CheckXDevmodeAttributeBytesIndexedListCache(AttributeBytesNameSpacesId(2), 42,
                                                                           body.data(), body.size(), copy));
    EXPECT_FALSE(
        GlobalCaches::CheckXDevmodeAttributeBytesIndexedListCache(docProps, 42, other.data(), other.size(), copy));
    EXPECT_TRUE(GlobalCaches::CheckXDevmodeAttributeBytesIndexedListCache(docProps, 42, body.data(), body.size(), copy));
    EXPECT_EQ(copy, list);
}

TEST_F(GlobalCachesTest, OnlyTheNewestEntriesAreKept)
{
    std::vector<std::uint8_t> body(16, 0);
    // Adds one entry more than is kept. The bytes are the same throughout, so only the sum tells
    // entries apart: 0 is pushed out, while 1 and the last one remain.
    for (std::uint32_t crc = 0; crc < GlobalCaches::kMaximumEntries + 1; ++crc) {
        GlobalCaches::AddXDevmodePropertyBagCacheEntry(crc, body.data(), body.size(), Bag(2, 1));
    }
    GlobalCaches::PropertyBagEntries found;
    EXPECT_FALSE(GlobalCaches::CheckXDevmodePropertyBagCache(0, body.data(), body.size(), found));
    EXPECT_TRUE(GlobalCaches::CheckXDevmodePropertyBagCache(1, body.data(), body.size(), found));
    EXPECT_TRUE(GlobalCaches::CheckXDevmodePropertyBagCache(GlobalCaches::kMaximumEntries, body.data(), body.size(),
                                                            found));
}

TEST_F(GlobalCachesTest, ThreadsShareTheCachesAndTheirBuffers)
{
    std::vector<std::uint8_t> body(64, 1);
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so no lock is needed, and the totals are read only
    // after the joins.
    std::vector<int> misses(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (std::uint32_t round = 0; round < 300; ++round) {
                // Only eight different sums are used, so the threads keep adding and reading the
                // same entries at the same time.
                const std::uint32_t crc = round % 8;
                GlobalCaches::AddXDevmodePropertyBagCacheEntry(crc, body.data(), body.size(),
                                                               Bag(static_cast<std::uint16_t>(crc), 9));
                GlobalCaches::PropertyBagEntries found;
                // The size is tested before the element is read, because a miss or an empty bag
                // would leave nothing to index.
                if (!GlobalCaches::CheckXDevmodePropertyBagCache(crc, body.data(), body.size(), found) ||
                    found.size() != 1 || (*found[0].second)[0] != 9) {
                    ++misses[t];
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(misses, std::vector<int>(4, 0));
}

TEST_F(GlobalCachesTest, ABlockSumIsFoundOnlyForTheSameBytesAndOnlyForTheNewestBlocks)
{
    std::vector<std::uint8_t> body(5896, 7);
    GlobalCaches::AddXDevmodeCrcCacheEntry(body.data(), body.size(), 42);
    std::uint32_t crc = 0;
    ASSERT_TRUE(GlobalCaches::CheckXDevmodeCrcCache(body.data(), body.size(), crc));
    EXPECT_EQ(crc, 42u);
    // One byte anywhere, the last included, or another length is a miss.
    for (const std::size_t at : {std::size_t{0}, std::size_t{2000}, body.size() - 1}) {
        std::vector<std::uint8_t> other = body;
        other[at] ^= 0x80;
        crc = 0;
        EXPECT_FALSE(GlobalCaches::CheckXDevmodeCrcCache(other.data(), other.size(), crc)) << at;
        // A miss must leave the caller's value alone, so the 0 set before the call is still there.
        EXPECT_EQ(crc, 0u) << at;
    }
    // The bytes present are all equal, but the length is one short, so length must be compared
    // too.
    EXPECT_FALSE(GlobalCaches::CheckXDevmodeCrcCache(body.data(), body.size() - 1, crc));

    // Adding the same bytes again replaces their sum; older blocks give way.
    GlobalCaches::AddXDevmodeCrcCacheEntry(body.data(), body.size(), 43);
    // Adds one block fewer than the bound, which together with body fills the cache exactly. The
    // fills must not reach 7, the byte body consists of, or they would replace its sum; that holds
    // while the bound is at most 8.
    for (std::uint8_t fill = 0; fill < GlobalCaches::kMaximumSummedBlocks - 1; ++fill) {
        const std::vector<std::uint8_t> other(5896, fill);
        GlobalCaches::AddXDevmodeCrcCacheEntry(other.data(), other.size(), 100 + fill);
    }
    ASSERT_TRUE(GlobalCaches::CheckXDevmodeCrcCache(body.data(), body.size(), crc));
    EXPECT_EQ(crc, 43u);
    const std::vector<std::uint8_t> newest(5896, 200);
    // One more block exceeds the bound and body, the oldest, goes. The successful lookup just
    // before does not renew its place.
    GlobalCaches::AddXDevmodeCrcCacheEntry(newest.data(), newest.size(), 300);
    EXPECT_FALSE(GlobalCaches::CheckXDevmodeCrcCache(body.data(), body.size(), crc));
    EXPECT_TRUE(GlobalCaches::CheckXDevmodeCrcCache(newest.data(), newest.size(), crc));
    GlobalCaches::Clear();
    EXPECT_FALSE(GlobalCaches::CheckXDevmodeCrcCache(newest.data(), newest.size(), crc));
}

// A halftone key keeps the first entry added for it, empty ones included,
// and the cache stops taking keys at its bound rather than growing.
TEST_F(GlobalCachesTest, AHalftoneKeyKeepsItsFirstEntry)
{
    const std::uint8_t cells[] = {1, 2, 3, 4};
    GlobalCaches::AddPCLHalftonesCacheEntry(CXString("P_PCL5"), {SIZE{2, 2}, ByteBuffer(cells, sizeof cells)});
    // A second add under a known key is ignored: the lookup below still finds width 2 and four
    // bytes, not this 1 by 1 entry.
    GlobalCaches::AddPCLHalftonesCacheEntry(CXString("P_PCL5"), {SIZE{1, 1}, ByteBuffer(cells, 1)});
    GlobalCaches::AddPCLHalftonesCacheEntry(CXString("P_PCL5_TRC"), {SIZE{16, 16}, ByteBuffer()});
    GlobalCaches::PCLHalftoneEntry found;
    ASSERT_TRUE(GlobalCaches::CheckPCLHalftonesCache(CXString("P_PCL5"), found));
    EXPECT_EQ(found.first.cx, 2);
    EXPECT_EQ(found.second.GetSize(), 4u);
    ASSERT_TRUE(GlobalCaches::CheckPCLHalftonesCache(CXString("P_PCL5_TRC"), found));
    // An empty buffer is a stored answer and counts as a hit, which differs from a key that was
    // never added.
    EXPECT_EQ(found.second.GetSize(), 0u);
    EXPECT_FALSE(GlobalCaches::CheckPCLHalftonesCache(CXString("P_PCL6"), found));

    // Two keys are already stored, so the bound is reached before this loop ends and its last key
    // is turned away. Nothing is evicted, so P_PCL5 remains.
    for (std::size_t i = 0; i < GlobalCaches::kMaximumHalftoneEntries; ++i) {
        GlobalCaches::AddPCLHalftonesCacheEntry(CXString::FromUtf8("K" + std::to_string(i)), {SIZE{}, ByteBuffer()});
    }
    EXPECT_TRUE(GlobalCaches::CheckPCLHalftonesCache(CXString("P_PCL5"), found));
    EXPECT_FALSE(GlobalCaches::CheckPCLHalftonesCache(
        CXString::FromUtf8("K" + std::to_string(GlobalCaches::kMaximumHalftoneEntries - 1)), found));
    GlobalCaches::Clear();
    EXPECT_FALSE(GlobalCaches::CheckPCLHalftonesCache(CXString("P_PCL5"), found));
}

}  // namespace globalcaches_test
