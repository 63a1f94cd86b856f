/*
 * Checks a list of SNMP object records and the text made from a record's value. The list test
 * holds pointers to records while many more are added, then tries the indexes just outside the
 * valid range. The text test builds records from raw octets through the Answer helper and compares
 * what GetText makes of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "netkit/simpleoid.h"
#include "toolbelt/exceptions.h"

namespace simpleoid_test {

TEST(CSimpleOIDList, RecordsKeepTheirPlaceWhileTheListGrows)
{
    CSimpleOIDList list(1);
    // This pointer is kept over 101 further additions. A list that moved its records on growing
    // would leave it dangling, and list[0] would no longer equal it.
    SimpleOID* first = list.AddOID("1.3.6.1.2.1.1.6.0");
    for (int i = 0; i < 100; ++i) {
        list.AddOID("1.3.6.1.2.1.1.5.0");
    }
    SimpleOID copied("1.3.6.1.2.1.1.4.0");
    copied.m_iValue = 7;
    SimpleOID* last = list.AddItem(copied);
    // 1 + 100 + 1 records make 102, so the valid indexes run from 0 to 101; 102 and -1 must both
    // throw.
    EXPECT_EQ(list.GetSize(), 102);
    EXPECT_EQ(list[0], first);
    EXPECT_EQ(first->m_strName, CXString("1.3.6.1.2.1.1.6.0"));
    EXPECT_EQ(list[101], last);
    EXPECT_EQ(last->m_iValue, 7);
    EXPECT_THROW(list[102], ExceptionIndexOutOfBounds);
    EXPECT_THROW(list[-1], ExceptionIndexOutOfBounds);
}

// An octet string as an answer holds it: one octet to a unit.
SimpleOID Answer(std::int32_t type, const std::string& octets)
{
    SimpleOID record("1.3.6.1.2.1.1.6.0");
    record.m_iType = type;
    for (const char octet : octets) {
        // The cast through unsigned char matters where char is signed: octet C3 would otherwise be
        // sign-extended to FFC3 instead of 00C3.
        record.m_strValue.Str().push_back(static_cast<char16_t>(static_cast<unsigned char>(octet)));
    }
    return record;
}

TEST(SimpleOID, TextOfAnOctetStringIsUtf8WhenItIsValidUtf8AndOneOctetToACharacterOtherwise)
{
    // The choice is made for the whole string: one cut sequence after "Memo" turns its two octets
    // into two characters. C0 AF would be an overlong "/" and ED A0 80 the surrogate D800, neither
    // valid UTF-8.
    const struct {
        const char* what;
        std::int32_t type;
        std::string octets;
        std::u16string text;
    } rows[] = {
        {"ASCII", SimpleOID::kOctetString, "Memo.odt", u"Memo.odt"},
        {"UTF-8", SimpleOID::kOctetString, "Bericht \xC3\x9C" "ber K\xC3\xB6ln.pdf",
         u"Bericht \u00DCber K\u00F6ln.pdf"},
        {"UTF-8 beyond the BMP", SimpleOID::kOctetString, "\xF0\x9F\x96\xA8", u"\U0001F5A8"},
        {"ISO 8859-1", SimpleOID::kOctetString, "J\xFCrgen", u"J\u00FCrgen"},
        {"a cut sequence", SimpleOID::kOctetString, "Memo\xE2\x82", u"Memo\u00E2\u0082"},
        {"an overlong form", SimpleOID::kOctetString, "\xC0\xAF", u"\u00C0\u00AF"},
        {"an encoded surrogate", SimpleOID::kOctetString, "\xED\xA0\x80", u"\u00ED\u00A0\u0080"},
        {"a C1 control alone", SimpleOID::kOctetString, "bob\x9B" "31m", u"bob\u009B" "31m"},
        {"binary octets", SimpleOID::kOctetString, std::string("\x07\xE8\x05\x1F", 4), u"\u0007\u00E8\u0005\u001F"},
        {"not an octet string", SimpleOID::kObjectId, "1.3.6.1", u"1.3.6.1"},
        {"no value", 0, "", u""},
    };
    for (const auto& row : rows) {
        const SimpleOID answer = Answer(row.type, row.octets);
        EXPECT_EQ(answer.GetText().Str(), row.text) << row.what;
    }
    // The octets themselves stay as they came.
    EXPECT_EQ(Answer(SimpleOID::kOctetString, "K\xC3\xB6ln").m_strValue.Str(), u"K\u00C3\u00B6ln");
}

}  // namespace simpleoid_test
