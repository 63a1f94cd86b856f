#include "toolbelt/xdatetime.h"

#include <string>

#include "toolbelt/utctime.h"

CXString XDateTime::FormatTime(const CXString& format) const
{
    std::string pattern = format.ToUtf8();
    // glibc spells the platform's "no leading zero" flag "-".
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] == '%') {
            if (pattern[i + 1] == '#') {
                pattern[i + 1] = '-';
            }
            ++i;
        }
    }
    char text[257] = {};
    const std::size_t length = std::strftime(text, sizeof text, pattern.c_str(), &m_fields);
    return CXString::FromUtf8(std::string_view(text, length));
}

XDateTime XDateTime::GetTickCount()
{
    std::tm local{};
    UtcTime().GetTimeInCurrentTimeZone(local);
    return XDateTime(local);
}
