/*
 * Pins down how CXString behaves at its edges: comparing, searching and slicing, editing in place,
 * and converting to and from UTF-8, code pages and Base64. Lengths and positions count UTF-16 code
 * units, not characters. Out-of-range positions are clamped or give an empty result, while text
 * that cannot be decoded gives replacement characters or a false return, depending on the call.
 */
#include <gtest/gtest.h>

#include "toolbelt/cxstring.h"

namespace cxstring_test {

TEST(CXString, CompareFindAndSlices)
{
    const CXString s("media-type");
    EXPECT_EQ(s.Compare("media-type"), 0);
    EXPECT_LT(s.Compare("media-typf"), 0);
    EXPECT_GT(s.compare("media"), 0);
    EXPECT_LT(CXString("A").Compare("a"), 0);  // case-sensitive: capitals sort first
    EXPECT_EQ(CXString("ABC").CompareNoCase("abc"), 0);

    EXPECT_EQ(s.Find("type"), 6);
    EXPECT_EQ(s.Find("absent"), -1);
    EXPECT_EQ(s.Find(u'-'), 5);
    // A start position of 50 lies past the ten units of the text, which counts as not found.
    EXPECT_EQ(s.Find("a", 50), -1);
    EXPECT_EQ(s.Left(5), CXString("media"));
    EXPECT_EQ(s.Right(4), CXString("type"));
    // Asking for more than there is gives the whole text, and a negative count gives none.
    EXPECT_EQ(s.Right(99), s);
    EXPECT_EQ(s.Left(-1), CXString());
    EXPECT_EQ(s.Mid(6), CXString("type"));
    EXPECT_EQ(s.Mid(60), CXString());
}

TEST(CXString, ReplaceEveryOccurrenceAndConcatenate)
{
    CXString s("a-b-c");
    // The result is the number of replacements. The inserted dashes are not searched again,
    // otherwise "--" would keep growing.
    EXPECT_EQ(s.Replace("-", "--"), 2);
    EXPECT_EQ(s, CXString("a--b--c"));
    // An empty search text matches nowhere, so nothing is replaced.
    EXPECT_EQ(s.Replace("", "x"), 0);
    CXString t = CXString("tkdv-") + "job";
    t += u'!';
    EXPECT_EQ(t, CXString("tkdv-job!"));
}

TEST(CXString, FilterRemovesTheUnitsOfTheSet)
{
    const CXString capitals("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const struct {
        const char* text;
        const char* filtered;
    } cases[] = {{"9300DN", "9300"}, {"9300", "9300"}, {"DN", ""}, {"", ""}, {"a9B3c", "a93c"}};
    for (const auto& c : cases) {
        CXString text(c.text);
        // The set is matched unit by unit and by case: "a9B3c" loses its B but keeps a and c.
        EXPECT_EQ(text.Filter(capitals), CXString(c.filtered)) << c.text;
    }
    CXString unchanged("X-Y");
    EXPECT_EQ(unchanged.Filter(CXString()), CXString("X-Y"));
}

TEST(CXString, Utf8RoundTripIncludingSurrogatePairs)
{
    const char* text = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x96\xA8";  // "Grüße € 🖨"
    // The literal is split before the e because a hex escape takes every hex digit that follows,
    // so \x9Fe would be read as one escape.
    const CXString s(text);
    // Five units for the first word, one for the euro sign, two spaces and a surrogate pair make
    // 10.
    EXPECT_EQ(s.GetLength(), 10);  // the printer emoji takes two code units
    EXPECT_EQ(s.ToUtf8(), std::string(text));
}

TEST(CXString, InvalidUtf8BecomesReplacementCharacters)
{
    EXPECT_EQ(CXString::FromUtf8("a\xFF" "b").Str(), std::u16string(u"a\uFFFDb"));
    // Each byte of a broken sequence gives its own U+FFFD, so two bytes give two.
    EXPECT_EQ(CXString::FromUtf8("\xE2\x82").Str(), std::u16string(u"\uFFFD\uFFFD"));  // truncated sequence
    EXPECT_EQ(CXString::FromUtf8("\xC0\xAF").GetAt(0), u'\uFFFD');                     // overlong form
    EXPECT_EQ(CXString::FromUtf8("\xED\xA0\x80!").Str(), std::u16string(u"\uFFFD\uFFFD\uFFFD!"));  // a surrogate
    EXPECT_EQ(CXString::FromUtf8("x\xF0\x9F\x96").Str(), std::u16string(u"x\uFFFD\uFFFD\uFFFD"));  // cut short at the end
    EXPECT_EQ(CXString(static_cast<const char*>(nullptr)), CXString());
}

TEST(CXString, DeleteRemovesWhatLiesInsideTheText)
{
    const struct {
        const char* text;
        int index;
        int count;
        const char* left;
    } cases[] = {
        {"psf:", 3, 1, "psf"}, {"psf:", 0, 4, ""}, {"psf:", 2, 9, "ps"},
        {"psf:", 4, 1, "psf:"}, {"psf:", -1, 1, "sf:"}, {"psf:", 1, 0, "psf:"},
    };
    for (const auto& c : cases) {
        CXString text(c.text);
        // Delete returns the length that is left. A count past the end is cut (index 2, count 9
        // leaves "ps"), and an index of -1 works from the start.
        EXPECT_EQ(text.Delete(c.index, c.count), CXString(c.left).GetLength()) << c.text << " " << c.index;
        EXPECT_EQ(text, CXString(c.left)) << c.text << " " << c.index;
    }
}

TEST(CXString, TheSystemsCodePageAndUtf8GiveUtf8AndOthersNothing)
{
    const CXString text(u"R\u00e9sum\u00e9 \u20ac");
    EXPECT_EQ(text.GetAsMultiByte(0), "R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(text.GetAsMultiByte(65001), text.GetAsMultiByte(0));
    // A code page that is not supported gives an empty string, even for the letters it could hold.
    EXPECT_EQ(text.GetAsMultiByte(1252), "");
    EXPECT_EQ(CXString().GetAsMultiByte(0), "");
}

// Base64 of the UTF-16LE code units, as python's
// base64.b64encode(text.encode("utf-16le")) writes it.
TEST(CXString, Base64OfTheUnicodeTextBothWays)
{
    struct Case {
        const char* text;
        const char* base64;
    };
    // "1234" is the eight bytes 31 00 32 00 33 00 34 00, which makes twelve Base64 characters with
    // one padding sign.
    const Case cases[] = {{"1234", "MQAyADMANAA="}, {"", ""}, {"\xc3\x84rger \xe2\x9c\x93", "xAByAGcAZQByACAAEyc="}};
    for (const Case& c : cases) {
        EXPECT_EQ(CXString::FromUtf8(c.text).Base64EncodeUnicodeString(), CXString(c.base64)) << c.base64;
        // The earlier content shows that success replaces the text, even when the decoded text is
        // empty.
        CXString decoded("left alone");
        EXPECT_TRUE(decoded.Base64DecodeAsUnicodeString(CXString(c.base64))) << c.base64;
        EXPECT_EQ(decoded, CXString::FromUtf8(c.text)) << c.base64;
    }
    // No Base64, or an odd number of bytes (3 here): the text stays.
    for (const char* bad : {"MQAy", "MQ*y", "M"}) {
        CXString decoded("left alone");
        // "MQAy" decodes to 31 00 32, one and a half code units. The star is outside the alphabet,
        // and a single character holds too few bits for a byte.
        EXPECT_FALSE(decoded.Base64DecodeAsUnicodeString(CXString(bad))) << bad;
        EXPECT_EQ(decoded, CXString("left alone")) << bad;
    }
}

}  // namespace cxstring_test
