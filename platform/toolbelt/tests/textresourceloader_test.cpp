/*
 * Checks which user interface languages count as written from right to left.
 */
#include <gtest/gtest.h>

#include "toolbelt/textresourceloader.h"

namespace textresourceloader_test {

TEST(TextResourceLoader, TheLanguagesThatReadFromRightToLeft)
{
    struct Case {
        const char* language;
        bool rightToLeft;
    };
    // AR shows that case is ignored, and ur that no region is needed. The tag arn-cl also begins
    // with ar but is another language, so comparing two letters would not do.
    for (const Case& c : {Case{"", false}, Case{"en-us", false}, Case{"de-de", false}, Case{"ar-sa", true},
                          Case{"AR", true}, Case{"he-il", true}, Case{"fa-ir", true}, Case{"ur", true},
                          Case{"arn-cl", false}, Case{"hr-hr", false}}) {
        TextResourceLoader::SetCurrentUserUILanguage(CXString(c.language));
        EXPECT_EQ(TextResourceLoader::IsRightToLeftLanguage(), c.rightToLeft) << c.language;
    }
    TextResourceLoader::SetCurrentUserUILanguage(CXString());
}

}  // namespace textresourceloader_test
