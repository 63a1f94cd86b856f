#include "toolbelt/xdatetime.h"

#include <string>

CXString XDateTime::FormatTime(const CXString& format) const
{
    const std::string pattern = format.ToUtf8();
    char text[257] = {};
    const std::size_t length = std::strftime(text, sizeof text, pattern.c_str(), &m_fields);
    return CXString::FromUtf8(std::string_view(text, length));
}
