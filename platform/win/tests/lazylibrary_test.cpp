// A system library bound on first use: its entries call the library's own
// functions, and one that cannot be had is a false Load with the reason,
// never an exception out of Load or a crash.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "win/lazylibrary.h"

// Declared only: the library below that would hold it does not exist.
extern "C" int tavik_lazylibrary_test_missing_entry(int);

namespace lazylibrary_test {

#define ZLIB_TEST_ENTRIES(X) X(zlibVersion) X(crc32)
TAVIK_LAZY_LIBRARY(lazyzlib, "libz.so.1", ZLIB_TEST_ENTRIES)

#define MISSING_TEST_ENTRIES(X) X(tavik_lazylibrary_test_missing_entry)
TAVIK_LAZY_LIBRARY(lazymissing, "libtaviknosuchlibrary.so.7", MISSING_TEST_ENTRIES)

#define ABSENT_ENTRY_TEST_ENTRIES(X) X(tavik_lazylibrary_test_missing_entry)
TAVIK_LAZY_LIBRARY(lazyabsententry, "libz.so.1", ABSENT_ENTRY_TEST_ENTRIES)

TEST(LazyLibrary, EntriesCallTheLibrarysOwnFunctions)
{
    std::string why;
    ASSERT_TRUE(lazyzlib::Load(why)) << why;
    EXPECT_EQ(std::string(lazyzlib::zlibVersion()), std::string(ZLIB_VERSION));
    const unsigned char bytes[] = "123456789";
    EXPECT_EQ(lazyzlib::crc32(0UL, bytes, 9U), 0xCBF43926UL);
}

TEST(LazyLibrary, AMissingLibraryOrEntryIsAFalseLoadWithTheReason)
{
    std::string why;
    EXPECT_FALSE(lazymissing::Load(why));
    EXPECT_NE(why.find("libtaviknosuchlibrary.so.7"), std::string::npos) << why;
    // Asked again, it fails the same way rather than holding a null entry.
    why.clear();
    EXPECT_FALSE(lazymissing::Load(why));
    EXPECT_FALSE(why.empty());

    why.clear();
    EXPECT_FALSE(lazyabsententry::Load(why));
    EXPECT_NE(why.find("tavik_lazylibrary_test_missing_entry"), std::string::npos) << why;
}

}  // namespace lazylibrary_test
