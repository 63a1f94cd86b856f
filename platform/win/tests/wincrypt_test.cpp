/*
 * Checks the CryptoAPI hash calls against known digests and against requests they must refuse.
 * Each digest test opens a provider, creates a hash on it, feeds in data, reads the value and
 * destroys the hash before the provider is released at the end of the scope. Reading the value
 * finishes the hash, so all data has to go in first.
 */
#include "win/wincrypt.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace wincrypt_test {

// Holds a provider context for one test. A failed acquire is recorded but doesn't end the test,
// since a constructor can't use ASSERT; the ASSERT on CryptCreateHash then stops it, as a zero
// provider is refused.
struct Provider {
    Provider() { EXPECT_TRUE(CryptAcquireContextW(&handle, nullptr, nullptr, PROV_RSA_FULL, kFlags)); }
    ~Provider() { CryptReleaseContext(handle, 0); }
    static constexpr DWORD kFlags = CRYPT_VERIFYCONTEXT | CRYPT_MACHINE_KEYSET;
    HCRYPTPROV handle = 0;
};

TEST(WinCrypt, Md5DigestOfDataHashedInPieces)
{
    Provider provider;
    HCRYPTHASH hash = 0;
    ASSERT_TRUE(CryptCreateHash(provider.handle, CALG_MD5, 0, 0, &hash));
    // "a" and then "bc" must give the same digest as "abc" in one call.
    ASSERT_TRUE(CryptHashData(hash, reinterpret_cast<const BYTE*>("a"), 1, 0));
    ASSERT_TRUE(CryptHashData(hash, reinterpret_cast<const BYTE*>("bc"), 2, 0));

    DWORD size = 0;
    DWORD sizeLength = sizeof size;
    ASSERT_TRUE(CryptGetHashParam(hash, HP_HASHSIZE, reinterpret_cast<BYTE*>(&size), &sizeLength, 0));
    EXPECT_EQ(size, 16u);

    std::array<BYTE, 16> digest{};
    // Four bytes are too few for an MD5 value: the call fails but sets length to the 16 it needs,
    // and the next call relies on that.
    DWORD length = 4;
    EXPECT_FALSE(CryptGetHashParam(hash, HP_HASHVAL, digest.data(), &length, 0));
    EXPECT_EQ(length, 16u);
    ASSERT_TRUE(CryptGetHashParam(hash, HP_HASHVAL, digest.data(), &length, 0));
    const std::array<BYTE, 16> expected = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                           0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
    EXPECT_EQ(digest, expected);
    // The value stays readable; the hash takes no more data.
    ASSERT_TRUE(CryptGetHashParam(hash, HP_HASHVAL, digest.data(), &length, 0));
    EXPECT_EQ(digest, expected);
    EXPECT_FALSE(CryptHashData(hash, reinterpret_cast<const BYTE*>("d"), 1, 0));
    EXPECT_TRUE(CryptDestroyHash(hash));
}

TEST(WinCrypt, Sha256Digest)
{
    Provider provider;
    HCRYPTHASH hash = 0;
    ASSERT_TRUE(CryptCreateHash(provider.handle, CALG_SHA_256, 0, 0, &hash));
    ASSERT_TRUE(CryptHashData(hash, reinterpret_cast<const BYTE*>("abc"), 3, 0));
    std::array<BYTE, 32> digest{};
    DWORD length = sizeof digest;
    ASSERT_TRUE(CryptGetHashParam(hash, HP_HASHVAL, digest.data(), &length, 0));
    EXPECT_EQ(length, 32u);
    const std::array<BYTE, 32> expected = {0xba, 0x78, 0x16, 0xbf, 0x8f, 0x01, 0xcf, 0xea, 0x41, 0x41, 0x40,
                                           0xde, 0x5d, 0xae, 0x22, 0x23, 0xb0, 0x03, 0x61, 0xa3, 0x96, 0x17,
                                           0x7a, 0x9c, 0xb4, 0x10, 0xff, 0x61, 0xf2, 0x00, 0x15, 0xad};
    EXPECT_EQ(digest, expected);
    EXPECT_TRUE(CryptDestroyHash(hash));
}

TEST(WinCrypt, RefusesWhatItDoesNotProvide)
{
    HCRYPTPROV provider = 0;
    // Refused in turn: a named container, another provider type, and flags without
    // CRYPT_VERIFYCONTEXT.
    EXPECT_FALSE(CryptAcquireContextW(&provider, u"container", nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT));
    EXPECT_FALSE(CryptAcquireContextW(&provider, nullptr, nullptr, 24, CRYPT_VERIFYCONTEXT));
    EXPECT_FALSE(CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, 0));

    Provider opened;
    HCRYPTHASH hash = 0;
    EXPECT_FALSE(CryptCreateHash(opened.handle, 0x8004, 0, 0, &hash));  // SHA-1 is not offered
    // Zero handles must make the calls return false, not crash.
    EXPECT_FALSE(CryptCreateHash(0, CALG_MD5, 0, 0, &hash));
    EXPECT_FALSE(CryptHashData(0, nullptr, 0, 0));
    EXPECT_FALSE(CryptDestroyHash(0));
}

}  // namespace wincrypt_test
