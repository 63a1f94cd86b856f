/*
 * Serves two fixed strings by id and fills a placeholder in texts from elsewhere.
 */
#include "jobmonitor/shell/trackerstrings.h"

CXString LoadTrackerProgramString(std::uint32_t id)
{
    switch (id) {
    case kTrackerWindowTitleText:
        return CXString("tvktrakr");
    case kTrackerClassNameText:
        return CXString("Tavik Print Watch");
    default:
        return CXString();
    }
}

CXString FillTextPlaceholder(const CXString& text, const CXString& value)
{
    std::u16string filled = text.Str();
    // The value is not searched after it is put in, so a "%s" inside it stays.
    if (const std::size_t placeholder = filled.find(u"%s"); placeholder != std::u16string::npos) {
        filled.replace(placeholder, 2, value.Str());
    }
    return CXString(filled);
}
