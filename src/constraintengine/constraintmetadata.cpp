/*
 * Turns a constraint's raw origin text into readable comments. GetConstraintCommentStrings works
 * on a copy of the stack, removes the known tags, then walks the rest line by line, gathering one
 * comment at a time and handing it over when the next one starts or the text ends.
 */
#include "constraintengine/constraintmetadata.h"

#include <utility>

namespace {

const char* const kConstraintOriginTags[] = {
    "CECIE_ADD_DI_COMMON_CONSTRAINTS",   "CECIE_ADD_DI_OBEL_CONSTRAINTS",
    "CECIE_ADD_DI_QUILLN_CONSTRAINTS",   "CECIE_ADD_DI_HALCYON_CONSTRAINTS",
    "CECIE_ADD_DI_XPS_CONSTRAINTS",      "CECIE_ADD_DI_BASALT_CONSTRAINTS",
    "CECIE_ADD_DI_TAMARACK_CONSTRAINTS", "CECIE_ADD_UI_COMMON_CONSTRAINTS",
    "CECIE_ADD_UI_OBEL_CONSTRAINTS",     "CECIE_ADD_UI_QUILLN_CONSTRAINTS",
    "CECIE_ADD_UI_HALCYON_CONSTRAINTS",  "CECIE_ADD_UI_BASALT_CONSTRAINTS",
    "CECIE_ADD_UI_TAMARACK_CONSTRAINTS", "CECIE_NOT_SPECIFIED",
};

const char* const kConstraintCommentMarker = "::COMMENT:: ";

bool IsBlankConstraintText(const CXString& text)
{
    // Trim changes the string it is called on, so the test runs on a copy.
    CXString trimmed(text);
    return trimmed.Trim().IsEmpty();
}

}  // namespace

ConstraintMetaData::ConstraintMetaData() = default;

ConstraintMetaData::ConstraintMetaData(CXString stack) : m_constraintStack(std::move(stack)) {}

ConstraintMetaData::ConstraintMetaData(const ConstraintMetaData& other) = default;

ConstraintMetaData& ConstraintMetaData::operator=(const ConstraintMetaData& other) = default;

ConstraintMetaData::~ConstraintMetaData() = default;

std::vector<CXString> ConstraintMetaData::GetConstraintCommentStrings() const
{
    CXString stack(m_constraintStack);
    for (const char* tag : kConstraintOriginTags) {
        stack.Replace(tag, "");
    }

    std::vector<CXString> comments;
    CXString current;
    int start = 0;
    // For the three lines "::COMMENT:: A", "B" and "::COMMENT:: C" the result is "A B" with its
    // CR-LF, then "C". After the last line start is one past the length, which ends the loop; an
    // empty stack gives one blank line, which is skipped, and so no comments.
    while (start <= stack.GetLength()) {
        int end = stack.Find(u'\n', start);
        if (end < 0) {
            end = stack.GetLength();
        }
        CXString line = stack.Mid(start, end - start);
        start = end + 1;
        line.Trim();
        if (line.IsEmpty()) {
            continue;
        }
        // The marker counts wherever it stands in the line, not just at its start.
        if (line.Find(kConstraintCommentMarker) >= 0) {
            if (!IsBlankConstraintText(current)) {
                current += "\r\n";
                comments.push_back(current);
                current.Empty();
            }
            line.Replace(kConstraintCommentMarker, "");
            current += line;
        } else {
            current = current + " " + line;
        }
    }
    if (!IsBlankConstraintText(current)) {
        comments.push_back(current);
    }
    return comments;
}
