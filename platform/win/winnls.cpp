#include "win/winnls.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

const char* NonEmptyLocaleEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// A time format that writes the hour on a 12-hour dial.
bool FormatUsesTwelveHours(std::string_view format)
{
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] == '%') {
            const char conversion = format[i + 1];
            if (conversion == 'I' || conversion == 'l' || conversion == 'r') {
                return true;
            }
            ++i;
        }
    }
    return false;
}

bool UsesTwentyFourHourClock()
{
    if (const char* choice = NonEmptyLocaleEnvironment("TAVIK_CLOCK")) {
        if (std::strcmp(choice, "12") == 0) {
            return false;
        }
        if (std::strcmp(choice, "24") == 0) {
            return true;
        }
    }
    const char* name = NonEmptyLocaleEnvironment("LC_ALL");
    if (name == nullptr) {
        name = NonEmptyLocaleEnvironment("LC_TIME");
    }
    if (name == nullptr) {
        name = NonEmptyLocaleEnvironment("LANG");
    }
    if (name == nullptr) {
        return true;
    }
    locale_t locale = ::newlocale(LC_TIME_MASK, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        return true;
    }
    const bool twelve = FormatUsesTwelveHours(::nl_langinfo_l(T_FMT, locale));
    ::freelocale(locale);
    return !twelve;
}

}  // namespace

int GetLocaleInfoW(LCID /*locale*/, LCTYPE type, LPWSTR data, int capacity)
{
    if (type != LOCALE_ITIME) {
        return 0;
    }
    constexpr int kNeeded = 2;
    if (capacity == 0) {
        return kNeeded;
    }
    if (data == nullptr || capacity < kNeeded) {
        return 0;
    }
    data[0] = UsesTwentyFourHourClock() ? u'1' : u'0';
    data[1] = u'\0';
    return kNeeded;
}
