/*
 * A BSTR carries its length in front of its characters, so text may contain nulls and a null
 * pointer counts as empty. The tests check that layout, then the CComBSTR wrapper that owns such
 * strings, and last their comparison. BstrAllocationFaults makes chosen allocations fail: the
 * plain functions answer with null, while the wrapper throws. That plan outlasts a single call, so
 * it has to be used up or reset.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win/combstr.h"
#include "win/oleauto.h"

namespace oleauto_test {

// The stored length decides how much is copied, so embedded nulls are kept. A null text is swapped
// for an empty literal because the string constructor needs a valid pointer.
std::u16string Text(BSTR text)
{
    return std::u16string(text == nullptr ? u"" : text, SysStringLen(text));
}

TEST(Bstr, TheByteCountPrecedesTheTextAndANullFollows)
{
    BSTR text = SysAllocString(u"psk:");
    ASSERT_NE(text, nullptr);
    std::uint32_t bytes = 0;
    // The count sits in the four bytes before the first character: four characters of two bytes
    // make 8, without the ending null.
    std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(text) - 4, 4);
    EXPECT_EQ(bytes, 8u);
    EXPECT_EQ(SysStringLen(text), 4u);
    EXPECT_EQ(SysStringByteLen(text), 8u);
    EXPECT_EQ(text[4], u'\0');
    SysFreeString(text);
}

TEST(Bstr, TheLengthNotANullGivesTheTextAndNullCountsAsEmpty)
{
    const char16_t withNull[] = {u'a', u'\0', u'b'};
    BSTR text = SysAllocStringLen(withNull, 3);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(Text(text), std::u16string(withNull, 3));
    SysFreeString(text);

    // With no source text, the requested length is still allocated and filled with zeros.
    BSTR zeroed = SysAllocStringLen(nullptr, 2);
    EXPECT_EQ(Text(zeroed), std::u16string(2, u'\0'));
    SysFreeString(zeroed);

    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(Bstr, ALengthWhoseBytesDoNotFitAnswersNull)
{
    // 0x7FFFFFFF characters take 0xFFFFFFFE bytes, which leaves no room in 32 bits for the count
    // and the ending null; 0xFFFFFFFF characters overflow the byte count itself.
    EXPECT_EQ(SysAllocStringLen(nullptr, 0x7FFFFFFFu), nullptr);
    EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);
}

TEST(Bstr, PlannedFaultsFailTheChosenAllocationOnly)
{
    // One allocation is let through, the next fails, and the plan is then used up, so the third
    // succeeds.
    BstrAllocationFaults::FailAfter(1);
    BSTR first = SysAllocString(u"a");
    BSTR second = SysAllocString(u"b");
    BSTR third = SysAllocString(u"c");
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);
    SysFreeString(first);
    SysFreeString(third);
}

TEST(CComBstr, CopiesOwnTheirTextAndAppendJoins)
{
    CComBSTR prefix(u"psk:");
    CComBSTR name = prefix;
    name.Append(u"PageMediaSize");
    EXPECT_EQ(Text(prefix), u"psk:");
    EXPECT_EQ(Text(name), u"psk:PageMediaSize");
    // Different pointers show that the copy has its own buffer, which is why Append left prefix
    // alone.
    EXPECT_NE(static_cast<BSTR>(prefix), static_cast<BSTR>(name));

    CComBSTR empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.Copy(), nullptr);
    empty += name;
    EXPECT_EQ(Text(empty), u"psk:PageMediaSize");

    BSTR out = nullptr;
    EXPECT_EQ(name.CopyTo(&out), S_OK);
    EXPECT_EQ(Text(out), u"psk:PageMediaSize");
    SysFreeString(out);
    EXPECT_EQ(name.CopyTo(nullptr), E_POINTER);
}

TEST(CComBstr, ACopyThatCannotBeAllocatedThrowsOutOfMemory)
{
    const CComBSTR held(u"tk:");
    const struct {
        const char* what;
        void (*action)(const CComBSTR&);
    } cases[] = {
        {"construct", [](const CComBSTR&) { CComBSTR copy(u"x"); }},
        {"copy", [](const CComBSTR& from) { CComBSTR copy(from); }},
        {"append",
         [](const CComBSTR& from) {
             CComBSTR copy;
             copy.Append(from);
         }},
        {"Copy", [](const CComBSTR& from) { SysFreeString(from.Copy()); }},
    };
    for (const auto& c : cases) {
        // The very next allocation fails; held was allocated before the loop, so it is unaffected.
        // In the "append" case copy starts empty, so the failure falls inside Append.
        BstrAllocationFaults::FailAfter(0);
        try {
            c.action(held);
            ADD_FAILURE() << c.what << ": nothing thrown";
        } catch (const ATL::CAtlException& e) {
            EXPECT_EQ(static_cast<HRESULT>(e), E_OUTOFMEMORY) << c.what;
        }
        // Clearing the plan keeps an unused fault from failing an allocation in a later case or
        // test.
        BstrAllocationFaults::Reset();
    }
    EXPECT_EQ(Text(held), u"tk:");
}

TEST(VarBstrCmp, ComparesCaseSensitivelyByStoredLength)
{
    CComBSTR portrait(u"Portrait");
    CComBSTR lower(u"portrait");
    CComBSTR empty(u"");
    // The explicit length of 2 keeps the null as a character, so this compares greater than the
    // one-character "a".
    CComBSTR withNull(2, u"a\0");
    CComBSTR a(u"a");
    EXPECT_EQ(VarBstrCmp(portrait, CComBSTR(u"Portrait"), 0x0400, 0), VARCMP_EQ);
    EXPECT_NE(VarBstrCmp(portrait, lower, 0x0400, 0), VARCMP_EQ);
    EXPECT_EQ(VarBstrCmp(nullptr, empty, 0x0400, 0), VARCMP_EQ);
    EXPECT_EQ(VarBstrCmp(a, withNull, 0x0400, 0), VARCMP_LT);
    EXPECT_EQ(VarBstrCmp(lower, portrait, 0x0400, 0), VARCMP_GT);
    // A nonzero last argument is refused, even for equal strings.
    EXPECT_EQ(VarBstrCmp(a, a, 0x0400, 1), E_INVALIDARG);
}

}  // namespace oleauto_test
