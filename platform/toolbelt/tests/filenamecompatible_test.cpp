/*
 * Checks the replacement of characters that a file name may not hold. A table pairs UTF-16 input
 * with its expected result, and each row is compared both as text and by length.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolbelt/cxstring.h"
#include "toolbelt/filenamecompatible.h"

namespace filenamecompatible_test {

using TavikUtilities::MakeStringCompatibleWithFilenameCompatible;

// Replacement is one for one: two leading backslashes give two underscores rather than one, and in
// "Office: A" the colon changes while the space after it stays.
TEST(FilenameCompatible, EveryCharacterNoFileNameMayHoldBecomesAnUnderscore)
{
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"", u""},
        {u"Office Printer_ann_DCCheckInterval", u"Office Printer_ann_DCCheckInterval"},
        {u"\\\\server\\Office: A/B", u"__server_Office_ A_B"},
        {u"a*b?c\"d<e>f|g", u"a_b_c_d_e_f_g"},
        {u"tab\there\x01\x1F", u"tab_here__"},
        // Space, DEL and letters beyond ASCII stay.
        {u" \x7F\u00E9\u20AC", u" \x7F\u00E9\u20AC"},
    };
    for (const Case& c : cases) {
        const CXString made = MakeStringCompatibleWithFilenameCompatible(CXString(c.text.c_str()));
        EXPECT_EQ(std::u16string(made.c_str()), c.expected);
        // Equal length guards against characters being dropped, merged or widened into several.
        EXPECT_EQ(made.GetLength(), CXString(c.text.c_str()).GetLength());
    }
}

}  // namespace filenamecompatible_test
