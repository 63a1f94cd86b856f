#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "toolbelt/operatingsystem.h"

namespace operatingsystem_test {

const char* const kVariables[] = {"TAVIK_PAPER_SIZES", "LC_ALL", "LC_PAPER", "LANG"};

// Restores the variables the cases change.
class SavedEnvironment {
public:
    SavedEnvironment()
    {
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (const char* value = std::getenv(kVariables[i])) {
                m_saved[i] = value;
            }
        }
    }
    ~SavedEnvironment()
    {
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            m_saved[i] ? ::setenv(kVariables[i], m_saved[i]->c_str(), 1) : ::unsetenv(kVariables[i]);
        }
    }

private:
    std::optional<std::string> m_saved[std::size(kVariables)];
};

struct PaperCase {
    const char* values[std::size(kVariables)];  // nullptr: unset
    bool english;
};

TEST(OperatingSystem, PaperSizesFollowTheSettingThenTheLocale)
{
    const SavedEnvironment saved;
    //                TAVIK_PAPER_SIZES  LC_ALL          LC_PAPER        LANG
    const PaperCase cases[] = {
        {{"english", nullptr, nullptr, "de_DE.UTF-8"}, true},
        {{"Metric", "en_US.UTF-8", nullptr, nullptr}, false},
        {{"other", nullptr, nullptr, "en_US.UTF-8"}, true},  // an unknown setting leaves it to the locale
        {{nullptr, nullptr, nullptr, "en_US.UTF-8"}, true},
        {{nullptr, nullptr, nullptr, "fr_CA"}, true},
        {{nullptr, nullptr, nullptr, "es_US@variant"}, true},
        {{nullptr, nullptr, nullptr, "en_GB.UTF-8"}, false},
        {{nullptr, nullptr, nullptr, "C.UTF-8"}, false},
        {{nullptr, nullptr, nullptr, nullptr}, false},
        {{nullptr, "de_DE", "en_US", "en_US"}, false},  // LC_ALL comes first
        {{nullptr, "", "en_CA.UTF-8", "de_DE"}, true},  // then LC_PAPER
        {{nullptr, nullptr, "de_AT", "en_US"}, false},
    };
    for (const PaperCase& c : cases) {
        std::string description;
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            c.values[i] ? ::setenv(kVariables[i], c.values[i], 1) : ::unsetenv(kVariables[i]);
            description += std::string(kVariables[i]) + "=" + (c.values[i] ? c.values[i] : "(unset)") + " ";
        }
        EXPECT_EQ(OperatingSystem::UseEnglishPaperSizes(), c.english) << description;
    }
}

}  // namespace operatingsystem_test
