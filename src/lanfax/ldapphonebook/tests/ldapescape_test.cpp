/*
 * Runs tables of inputs through the two escaping functions and the attribute check of LDAPEscape.
 * Filters and distinguished names have different special characters, so each has its own table.
 */
#include "lanfax/ldapphonebook/ldapescape.h"

#include <gtest/gtest.h>

namespace ldapescape_test {

TEST(LDAPEscape, FilterValuesKeepNoCharacterThatMeansSomethingInAFilter)
{
    // The inputs carry their length, because a text with a zero character would otherwise end
    // there. Only the special characters become a backslash and two hex digits; the equals sign
    // stays.
    const struct {
        std::u16string in;
        const char* out;
    } cases[] = {
        {u"Smith", "Smith"},
        {u"*", "\\2a"},
        {u"a*)(objectClass=*", "a\\2a\\29\\28objectClass=\\2a"},
        {u"back\\slash", "back\\5cslash"},
        {std::u16string(u"nul\0x", 5), "nul\\00x"},
        {u"M\u00fcller", "M\u00fcller"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LDAPEscape::FilterValue(CXString(c.in)), CXString(c.out)) << c.out;
    }
}

TEST(LDAPEscape, DistinguishedNameValuesStayOneValue)
{
    // Position matters here: a number sign is escaped only in front, and spaces only at the two
    // ends, so the one inside "Sales, East" stays.
    const struct {
        std::u16string in;
        const char* out;
    } cases[] = {
        {u"Sales", "Sales"},
        {u"Sales, East", "Sales\\, East"},
        {u"a+b;c<d>e\"f\\g", "a\\+b\\;c\\<d\\>e\\\"f\\\\g"},
        {u"#1", "\\#1"},
        {u"a#1", "a#1"},
        {u" padded ", "\\ padded\\ "},
        {u"x=y", "x=y"},
        {std::u16string(u"a\0b", 3), "a\\00b"},
        {u"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LDAPEscape::DistinguishedNameValue(CXString(c.in)), CXString(c.out)) << c.out;
    }
}

TEST(LDAPEscape, OnlyAttributeDescriptionsAreAttributes)
{
    for (const char* good : {"cn", "facsimileTelephoneNumber", "x-custom-1", "2.5.4.3", "cn;lang-en", "cn;binary;x"}) {
        EXPECT_TRUE(LDAPEscape::IsAttributeDescription(good)) << good;
    }
    // Among the refused are empty parts between dots or semicolons and a number with a leading
    // zero, as in "01.2".
    for (const char* bad : {"", "1cn", "cn=*", "cn)(uid=*", "c n", "2.5..4", "2.5.4.", "01.2", "cn;", "cn;;x",
                            "-cn", "mail*"}) {
        EXPECT_FALSE(LDAPEscape::IsAttributeDescription(bad)) << bad;
    }
}

}  // namespace ldapescape_test
