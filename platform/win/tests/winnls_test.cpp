// The user's clock format as the locale settings report it.
#include <gtest/gtest.h>

#include <string>

#include "tavik/testsupport.h"
#include "win/winnls.h"

namespace winnls_test {

using tavik::test::ScopedEnvironment;

std::u16string ClockFormat()
{
    WCHAR buffer[3] = {u'x', u'x', u'x'};
    const int written = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ITIME, buffer, 3);
    return written == 2 ? std::u16string(buffer) : std::u16string(u"none");
}

TEST(GetLocaleInfoW, TheClockFollowsTheSettingThenTheLocale)
{
    const struct {
        const char* clock;
        const char* locale;
        const char16_t* format;
    } cases[] = {
        {"12", "C", u"0"},
        {"24", nullptr, u"1"},
        {nullptr, "C", u"1"},
        {"", "POSIX", u"1"},
        // A locale that is not installed counts as the C locale.
        {"sometimes", "xx_NOWHERE.UTF-8", u"1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock == nullptr ? "unset" : c.clock);
        const ScopedEnvironment clock("TAVIK_CLOCK", c.clock);
        const ScopedEnvironment all("LC_ALL", c.locale);
        EXPECT_EQ(ClockFormat(), c.format);
    }
}

TEST(GetLocaleInfoW, OtherTypesAndShortBuffersGetNothing)
{
    WCHAR buffer[3] = {};
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ITIME, nullptr, 0), 2);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ITIME, buffer, 1), 0);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x0024, buffer, 3), 0);
}

}  // namespace winnls_test
