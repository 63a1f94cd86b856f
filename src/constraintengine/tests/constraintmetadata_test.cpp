/*
 * Checks how a constraint's stack string is split into readable comments, and that copies of the
 * meta data keep a string of their own. A ::COMMENT:: mark opens a new comment, the lines after it
 * are joined on, and origin tags drop out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constraintengine/constraintmetadata.h"

namespace constraintmetadata_test {

std::vector<std::string> Comments(const char* stack)
{
    std::vector<std::string> comments;
    for (const CXString& comment : ConstraintMetaData(CXString(stack)).GetConstraintCommentStrings()) {
        comments.push_back(comment.ToUtf8());
    }
    return comments;
}

TEST(ConstraintMetaData, CommentStringsLeaveTheOriginTagsOut)
{
    // Lines are trimmed and joined with one blank, and a comment followed by another ends in \r\n:
    // "one" and "two" give "one two\r\n", while the last, "three", has no line end. Text before
    // the first mark joins an empty comment, hence its leading blank.
    const struct {
        const char* what;
        const char* stack;
        std::vector<std::string> comments;
    } cases[] = {
        {"empty", "", {}},
        {"a tag, a comment and its continuation",
         "CECIE_ADD_DI_COMMON_CONSTRAINTS\n::COMMENT:: first\nmore",
         {"first more"}},
        {"two comments", "::COMMENT:: one\n  two  \n::COMMENT:: three\n", {"one two\r\n", "three"}},
        {"a line before any comment starts with a blank", "loose\n::COMMENT:: next", {" loose\r\n", "next"}},
        {"blank lines and tags only", "CECIE_NOT_SPECIFIED\n\n   \nCECIE_ADD_UI_TAMARACK_CONSTRAINTS", {}},
        {"a tag inside a line", "::COMMENT:: from CECIE_ADD_DI_XPS_CONSTRAINTS here", {"from  here"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Comments(c.stack), c.comments) << c.what;
    }
}

TEST(ConstraintMetaData, KeepsItsStackString)
{
    ConstraintMetaData metaData;
    EXPECT_TRUE(metaData.GetConstraintStackString().IsEmpty());
    metaData.SetConstraintStackString("::COMMENT:: a");
    const ConstraintMetaData copy(metaData);
    ConstraintMetaData assigned;
    assigned = copy;
    EXPECT_EQ(assigned.GetConstraintStackString().ToUtf8(), "::COMMENT:: a");
    // A change to the source after copying must not reach the copy.
    metaData.SetConstraintStackString("other");
    EXPECT_EQ(copy.GetConstraintStackString().ToUtf8(), "::COMMENT:: a");
}

}  // namespace constraintmetadata_test
