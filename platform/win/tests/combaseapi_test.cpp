// GUIDs: the registry form of known GUIDs, and new GUIDs that python3's
// uuid module reads as random (version 4) RFC 4122 GUIDs, all different.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tavik/outsidetool.h"
#include "win/combaseapi.h"

namespace combaseapi_test {

std::string Narrow(const WCHAR* text)
{
    std::string narrow;
    for (; *text != 0; ++text) {
        narrow += static_cast<char>(*text);
    }
    return narrow;
}

TEST(StringFromGUID2, WritesTheBracedUpperCaseRegistryForm)
{
    const GUID guid = {0x0f8a1c2e, 0x3b4d, 0x4e5f, {0x8a, 0x6b, 0x7c, 0x8d, 0x9e, 0x0f, 0x1a, 0x2b}};
    WCHAR text[39];
    ASSERT_EQ(StringFromGUID2(guid, text, 39), 39);
    EXPECT_EQ(Narrow(text), "{0F8A1C2E-3B4D-4E5F-8A6B-7C8D9E0F1A2B}");
    WCHAR small[38];
    EXPECT_EQ(StringFromGUID2(guid, small, 38), 0);
    EXPECT_EQ(StringFromGUID2(guid, nullptr, 39), 0);
}

TEST(CoCreateGuid, MakesDistinctVersionFourGuids)
{
    EXPECT_EQ(CoCreateGuid(nullptr), E_POINTER);
    std::set<std::string> seen;
    std::string lines;
    for (int i = 0; i < 64; ++i) {
        GUID guid{};
        ASSERT_EQ(CoCreateGuid(&guid), S_OK);
        WCHAR text[39];
        ASSERT_EQ(StringFromGUID2(guid, text, 39), 39);
        seen.insert(Narrow(text));
        lines += Narrow(text) + "\n";
    }
    EXPECT_EQ(seen.size(), 64u);
    const std::string checked = tavik::test::Python3Output(
        "import sys, uuid\n"
        "for line in open(sys.argv[1]).read().split():\n"
        "    u = uuid.UUID(line)\n"
        "    assert u.version == 4 and u.variant == uuid.RFC_4122, line\n"
        "print('ok')\n",
        lines);
    EXPECT_EQ(checked, "ok\n");
}

}  // namespace combaseapi_test
