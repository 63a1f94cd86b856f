#include "win/winnls.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdio>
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

// The country code of a locale name's territory ("en_GB.UTF-8": GB).
int CountryOfLocaleName(const char* name)
{
    static const struct {
        const char* territory;
        int code;
    } kCountries[] = {{"US", 1},  {"CA", 2},  {"RU", 7},  {"NL", 31}, {"BE", 32}, {"FR", 33},  {"ES", 34},
                      {"IT", 39}, {"CH", 41}, {"AT", 43}, {"GB", 44}, {"DK", 45}, {"SE", 46},  {"NO", 47},
                      {"PL", 48}, {"DE", 49}, {"MX", 52}, {"BR", 55}, {"CL", 56}, {"CO", 57},  {"VE", 58},
                      {"AU", 61}, {"NZ", 64}, {"JP", 81}, {"KR", 82}, {"CN", 86}, {"IN", 91},  {"PT", 351},
                      {"IE", 353}, {"FI", 358}, {"GT", 502}, {"CR", 506}, {"PA", 507}, {"PE", 51}, {"AR", 54}};
    const char* underscore = std::strchr(name, '_');
    if (underscore == nullptr || std::strlen(underscore) < 3) {
        return -1;
    }
    for (const auto& country : kCountries) {
        if (std::strncmp(underscore + 1, country.territory, 2) == 0) {
            return country.code;
        }
    }
    return -1;
}

int UserCountryCode()
{
    if (const char* choice = NonEmptyLocaleEnvironment("TAVIK_COUNTRY")) {
        const std::size_t length = std::strlen(choice);
        if (length <= 6 && std::strspn(choice, "0123456789") == length) {
            return std::atoi(choice);
        }
    }
    const char* name = NonEmptyLocaleEnvironment("LC_ALL");
    if (name == nullptr) {
        name = NonEmptyLocaleEnvironment("LC_PAPER");
    }
    if (name == nullptr) {
        name = NonEmptyLocaleEnvironment("LANG");
    }
    return name != nullptr ? CountryOfLocaleName(name) : -1;
}

}  // namespace

int GetLocaleInfoW(LCID /*locale*/, LCTYPE type, LPWSTR data, int capacity)
{
    if (type == LOCALE_ICOUNTRY) {
        const int country = UserCountryCode();
        if (country < 0) {
            return 0;
        }
        char text[8];
        const int length = std::snprintf(text, sizeof text, "%d", country);
        if (capacity == 0) {
            return length + 1;
        }
        if (data == nullptr || capacity < length + 1) {
            return 0;
        }
        for (int i = 0; i <= length; ++i) {
            data[i] = static_cast<WCHAR>(text[i]);
        }
        return length + 1;
    }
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
