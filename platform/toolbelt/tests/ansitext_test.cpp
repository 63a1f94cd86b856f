/*
 * Checks the conversion between wide and one-byte text, the percent-encoding of URIs, and the
 * lookup of interface texts by number.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolbelt/ansitext.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/encodeuri.h"
#include "toolbelt/textresourceloader.h"

namespace ansitext_test {

using TavikUtilities::ConvertFromAnsi;
using TavikUtilities::ConvertToAnsi;

TEST(AnsiText, NarrowsOneByteAUnitAndWidensExactly)
{
    // The euro sign has no one-byte form here and becomes a question mark. The expected literal is
    // split after \xDF because the letter e is a hexadecimal digit and would be read as part of
    // the escape.
    EXPECT_EQ(ConvertToAnsi(u"Gr\u00FC\u00DFe \u20AC"), std::string("Gr\xFC\xDF" "e ?"));
    EXPECT_EQ(ConvertToAnsi("abcdef", 3), "abc");
    // Runs through each byte value, zero included. The length of 256 further down shows that the
    // zero byte at the front does not end the text.
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    EXPECT_EQ(ConvertToAnsi(ConvertFromAnsi(all)), all);
    const ByteBuffer answer(all.data(), all.size());
    EXPECT_EQ(answer.getAsStringValueFromAnsiBuffer(), ConvertFromAnsi(all));
    EXPECT_EQ(answer.getAsStringValueFromAnsiBuffer().GetLength(), 256);
}

TEST(EncodeUri, KeepsWhatAUriMayHoldAndEncodesTheRest)
{
    EXPECT_EQ(TavikUtilities::EncodeURI("a-Z_0.~!*'();/?:@&=+$,#"), CXString("a-Z_0.~!*'();/?:@&=+$,#"));
    // Encoding works on UTF-8 bytes, so the one letter U+00E9 becomes two escapes, %C3%A9.
    EXPECT_EQ(TavikUtilities::EncodeURI(u"a b%\u00E9\"<"), CXString("a%20b%25%C3%A9%22%3C"));
    EXPECT_EQ(TavikUtilities::EncodeURI(""), CXString());
}

TEST(TextResourceLoader, TheInterfaceLanguageAndItsTexts)
{
    TextResourceLoader::Initialize(nullptr, false);
    TextResourceLoader::InitializeByUsingFirstAvailableThreadData();
    EXPECT_EQ(TextResourceLoader::LoadStringW(4099), CXString("ENU"));
    EXPECT_FALSE(TextResourceLoader::LoadStringW(1151).IsEmpty());
    EXPECT_EQ(TextResourceLoader::GetCurrentLanguage(), CXString("en-us"));
    // The fax cover sheet's title, labels and headings.
    for (const std::uint32_t id : {3470u, 2632u, 1366u, 619u, 3476u}) {
        EXPECT_FALSE(TextResourceLoader::LoadStringW(id).IsEmpty()) << id;
    }
}

}  // namespace ansitext_test
