#include "toolbelt/operatingsystem.h"

#include <strings.h>

#include <cstdlib>
#include <string_view>

namespace {

const char* NonEmptyEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? value : nullptr;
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

}  // namespace

bool OperatingSystem::UseEnglishPaperSizes()
{
    if (const char* choice = NonEmptyEnvironment("TAVIK_PAPER_SIZES")) {
        if (::strcasecmp(choice, "english") == 0) {
            return true;
        }
        if (::strcasecmp(choice, "metric") == 0) {
            return false;
        }
    }
    const char* locale = NonEmptyEnvironment("LC_ALL");
    if (locale == nullptr) {
        locale = NonEmptyEnvironment("LC_PAPER");
    }
    if (locale == nullptr) {
        locale = NonEmptyEnvironment("LANG");
    }
    const std::string_view territory = locale != nullptr ? Territory(locale) : std::string_view();
    return territory == "US" || territory == "CA";
}
