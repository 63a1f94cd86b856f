#include "win/winnls.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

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

// The locale name of one category: LC_ALL, else the category's variable,
// else LANG; null when none is set.
const char* LocaleNameOf(const char* category)
{
    const char* name = NonEmptyLocaleEnvironment("LC_ALL");
    if (name == nullptr) {
        name = NonEmptyLocaleEnvironment(category);
    }
    return name != nullptr ? name : NonEmptyLocaleEnvironment("LANG");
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
    const char* name = LocaleNameOf("LC_TIME");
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

// The territory of "language_TERRITORY.codeset@modifier"; empty when absent.
std::string_view Territory(std::string_view locale)
{
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = locale.substr(underscore + 1);
    return rest.substr(0, rest.find_first_of(".@"));
}

std::string_view LocaleTerritory(const char* category)
{
    const char* name = LocaleNameOf(category);
    return name != nullptr ? Territory(name) : std::string_view();
}

// TAVIK_PAPER_SIZES: 1 "english", 0 "metric", -1 anything else.
int PaperSizesChoice()
{
    if (const char* choice = NonEmptyLocaleEnvironment("TAVIK_PAPER_SIZES")) {
        if (::strcasecmp(choice, "english") == 0) {
            return 1;
        }
        if (::strcasecmp(choice, "metric") == 0) {
            return 0;
        }
    }
    return -1;
}

bool UsesInchPaperSizes()
{
    if (const int choice = PaperSizesChoice(); choice >= 0) {
        return choice == 1;
    }
    const std::string_view territory = LocaleTerritory("LC_PAPER");
    return territory == "US" || territory == "CA";
}

bool MeasuresInInches()
{
    if (const int choice = PaperSizesChoice(); choice >= 0) {
        return choice == 1;
    }
    const std::string_view territory = LocaleTerritory("LC_MEASUREMENT");
    return territory == "US" || territory == "LR" || territory == "MM";
}

// An answer with its closing null into data, as GetLocaleInfoW gives it.
int WriteLocaleAnswer(const char* text, LPWSTR data, int capacity)
{
    const int needed = static_cast<int>(std::strlen(text)) + 1;
    if (capacity == 0) {
        return needed;
    }
    if (data == nullptr || capacity < needed) {
        return 0;
    }
    for (int i = 0; i < needed; ++i) {
        data[i] = static_cast<WCHAR>(text[i]);
    }
    return needed;
}

int UserCountryCode()
{
    if (const char* choice = NonEmptyLocaleEnvironment("TAVIK_COUNTRY")) {
        const std::size_t length = std::strlen(choice);
        if (length <= 6 && std::strspn(choice, "0123456789") == length) {
            return std::atoi(choice);
        }
    }
    const char* name = LocaleNameOf("LC_PAPER");
    return name != nullptr ? CountryOfLocaleName(name) : -1;
}

}  // namespace

int GetLocaleInfoW(LCID /*locale*/, LCTYPE type, LPWSTR data, int capacity)
{
    switch (type) {
    case LOCALE_ICOUNTRY: {
        const int country = UserCountryCode();
        if (country < 0) {
            return 0;
        }
        char text[12];
        std::snprintf(text, sizeof text, "%d", country);
        return WriteLocaleAnswer(text, data, capacity);
    }
    case LOCALE_IPAPERSIZE:
        return WriteLocaleAnswer(UsesInchPaperSizes() ? "1" : "9", data, capacity);
    case LOCALE_IMEASURE:
        return WriteLocaleAnswer(MeasuresInInches() ? "1" : "0", data, capacity);
    case LOCALE_ITIME:
        return WriteLocaleAnswer(UsesTwentyFourHourClock() ? "1" : "0", data, capacity);
    default:
        return 0;
    }
}
