/*
 * Exercises DataCache, which keeps named blocks of bytes with the time they were stored, at a
 * place made from the printer, a root number, a key and a tag. Blocks written through one object
 * are read through another, to show that the place holds the data and not the object. The last
 * argument of each call picks one of two separate stores. The fixture opens two printers for the
 * tests and closes them afterwards, and some tests open further handles of their own.
 */
#include <gtest/gtest.h>

#include "tavik/testsupport.h"

#include <cstdint>
#include <vector>

#include "spooler/printerhandle.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/datacache.h"
#include "toolbelt/exceptions.h"
#include "win/statedatabase.h"

namespace datacache_test {

ByteBuffer Bytes(const std::vector<std::uint8_t>& bytes) { return ByteBuffer(bytes.data(), bytes.size()); }

// Joins the two halves into one count of 100-nanosecond intervals, so that times can be compared
// as plain numbers.
std::uint64_t Intervals(const FILETIME& time) { return (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

class DataCacheTest : public tavik::test::StateRootTest {
protected:
    DataCacheTest()
    {
        OpenPrinterW(u"Office", &m_office, nullptr);
        OpenPrinterW(u"Lab", &m_lab, nullptr);
    }
    ~DataCacheTest() override
    {
        ClosePrinter(m_office);
        ClosePrinter(m_lab);
    }

    HANDLE m_office = nullptr;
    HANDLE m_lab = nullptr;
};

TEST_F(DataCacheTest, ABlockReadsBackWithItsStoreTimeThroughAnyCacheOfTheSamePlace)
{
    FILETIME before{};
    // The system time is read on both sides of the store, and the time kept with the block has to
    // fall between the two, ends included.
    GetSystemTimeAsFileTime(&before);
    DataCache writer(m_office, 20, "10.0.0.7", true, 1, true);
    EXPECT_FALSE(writer.DoesCacheExist("XDeviceStatus", false));
    writer.SetCachedValue("XDeviceStatus", Bytes({1, 2, 3}), false);
    FILETIME after{};
    GetSystemTimeAsFileTime(&after);

    // Another handle of the same printer, another cache object.
    HANDLE again = nullptr;
    OpenPrinterW(u"Office", &again, nullptr);
    DataCache reader(again, 20, "10.0.0.7", true, 1, true);
    EXPECT_TRUE(reader.DoesCacheExist("XDeviceStatus", false));
    // Starts with a foreign byte so that the read has to replace the content, not add to it.
    ByteBuffer bytes = Bytes({9});
    FILETIME stored{};
    ASSERT_TRUE(reader.GetCachedBytesValue("XDeviceStatus", bytes, &stored, false));
    EXPECT_EQ(bytes, Bytes({1, 2, 3}));
    EXPECT_GE(Intervals(stored), Intervals(before));
    EXPECT_LE(Intervals(stored), Intervals(after));
    ClosePrinter(again);

    // An empty block is a block.
    writer.SetCachedValue("XEmpty", ByteBuffer(), false);
    // Success is told by the return value, not by the size. The null pointer shows that the store
    // time may be left out.
    EXPECT_TRUE(reader.GetCachedBytesValue("XEmpty", bytes, nullptr, false));
    EXPECT_EQ(bytes.GetSize(), 0u);
}

TEST_F(DataCacheTest, PrinterRootKeyTagAndStoreEachMakeADifferentPlace)
{
    DataCache cache(m_office, 20, "10.0.0.7", true, 1, true);
    cache.SetCachedValue("X", Bytes({1}), false);
    // Each of these differs from the writing cache in one part only: printer, root, key or tag.
    const DataCache others[] = {
        DataCache(m_lab, 20, "10.0.0.7", true, 1, true),
        DataCache(m_office, 21, "10.0.0.7", true, 1, true),
        DataCache(m_office, 20, "NO_PORT", true, 1, true),
        DataCache(m_office, 20, "10.0.0.7", true, 2, true),
    };
    for (const DataCache& other : others) {
        ByteBuffer bytes = Bytes({9});
        EXPECT_FALSE(other.GetCachedBytesValue("X", bytes, nullptr, false));
        // A miss also empties the caller's buffer, so the 9 put there must be gone.
        EXPECT_EQ(bytes.GetSize(), 0u);
    }
    EXPECT_FALSE(cache.DoesCacheExist("X", true));
    // The same name in the other store holds its own block: 2 is written there, and 1 must still
    // be read from the first.
    cache.SetCachedValue("X", Bytes({2}), true);
    ByteBuffer bytes;
    ASSERT_TRUE(cache.GetCachedBytesValue("X", bytes, nullptr, false));
    EXPECT_EQ(bytes, Bytes({1}));
    ASSERT_TRUE(cache.GetCachedBytesValue("X", bytes, nullptr, true));
    EXPECT_EQ(bytes, Bytes({2}));
}

TEST_F(DataCacheTest, AStoredValueTooShortForItsTimeReadsAsAbsent)
{
    DataCache cache(m_office, 20, "k", true, 1, true);
    StateValue damaged;
    // Three bytes cannot hold the eight of a FILETIME, so the block has no time to read.
    damaged.data = {1, 2, 3};
    // Written past the cache, straight into the database. The path holds the root 20, the key k
    // and the tag 1, separated by backslashes.
    StateDatabase().WriteValue("printer:Office", "DataCache\\20\\k\\1", "X", damaged);
    EXPECT_FALSE(cache.DoesCacheExist("X", false));
    ByteBuffer bytes = Bytes({7});
    FILETIME untouched{5, 6};
    EXPECT_FALSE(cache.GetCachedBytesValue("X", bytes, &untouched, false));
    EXPECT_EQ(bytes.GetSize(), 0u);
    // On a failed read the buffer is emptied, but the caller's time keeps its value.
    EXPECT_EQ(untouched.dwLowDateTime, 5u);
}

TEST_F(DataCacheTest, AClosedHandleOrAnUnusableKeyIsRefused)
{
    HANDLE closed = nullptr;
    OpenPrinterW(u"Gone", &closed, nullptr);
    ClosePrinter(closed);
    // The constructor does the refusing, so no cache object exists for a printer that cannot be
    // named.
    EXPECT_THROW(DataCache(closed, 20, "k", true, 1, true), ExceptionDataCacheFailure);
    EXPECT_THROW(DataCache(nullptr, 20, "k", true, 1, true), ExceptionDataCacheFailure);
    EXPECT_THROW(DataCache(INVALID_HANDLE_VALUE, 20, "k", true, 1, true), ExceptionDataCacheFailure);
    EXPECT_THROW(DataCache(m_office, 20, "", true, 1, true), ExceptionDataCacheFailure);
    // A backslash separates the parts of the stored path, so a key holding one would reach into
    // another place.
    EXPECT_THROW(DataCache(m_office, 20, "a\\b", true, 1, true), ExceptionDataCacheFailure);
}

TEST_F(DataCacheTest, ThePrintersOwnCacheOfATagIsAPlaceOfItsOwn)
{
    DataCache own(m_office, true, 0xFFFFFFFF, true);
    own.SetCachedValue("writer.exe", Bytes({1, 2}), false);
    // The two flags differ from those of the writer, yet the block is found: they are not part of
    // the place.
    EXPECT_TRUE(DataCache(m_office, false, 0xFFFFFFFF, false).DoesCacheExist("writer.exe", false));
    EXPECT_FALSE(DataCache(m_office, true, 7, true).DoesCacheExist("writer.exe", false));
    EXPECT_FALSE(DataCache(m_lab, true, 0xFFFFFFFF, true).DoesCacheExist("writer.exe", false));
    // 4294967295 is 0xFFFFFFFF in decimal. Root 0 with the tag spelled as the key must still not
    // meet the printer's own cache.
    EXPECT_FALSE(DataCache(m_office, 0, "4294967295", true, 0xFFFFFFFF, true).DoesCacheExist("writer.exe", false));
    EXPECT_TRUE(own.DeleteCache("writer.exe", false));
    EXPECT_FALSE(own.DoesCacheExist("writer.exe", false));
    // Deleting reports whether there was something to delete, so the second call gives false.
    EXPECT_FALSE(own.DeleteCache("writer.exe", false));
    EXPECT_THROW(DataCache(nullptr, true, 0xFFFFFFFF, true), ExceptionDataCacheFailure);
}

}  // namespace datacache_test
