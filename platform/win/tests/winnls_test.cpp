// The user's clock format, paper and measurements as the locale settings
// report them.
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

std::u16string Answer(LCTYPE type)
{
    WCHAR buffer[3] = {u'x', u'x', u'x'};
    const int written = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 3);
    return written == 2 ? std::u16string(buffer) : std::u16string(u"none");
}

// Canada prints on Letter but measures in millimetres; the paper setting
// decides both; a locale is read from its name, installed or not.
TEST(GetLocaleInfoW, PaperAndMeasurementsFollowTheSettingThenTheLocale)
{
    const struct {
        const char* paperSizes;
        const char* all;
        const char* measurement;
        const char16_t* paper;
        const char16_t* measure;
    } cases[] = {
        {nullptr, "C", nullptr, u"9", u"0"},
        {nullptr, "de_DE.UTF-8", nullptr, u"9", u"0"},
        {nullptr, "en_US.UTF-8", nullptr, u"1", u"1"},
        {nullptr, "en_CA.UTF-8", nullptr, u"1", u"0"},
        {nullptr, nullptr, "en_US.UTF-8", u"9", u"1"},
        {"english", "C", nullptr, u"1", u"1"},
        {"METRIC", "en_US.UTF-8", nullptr, u"9", u"0"},
    };
    const ScopedEnvironment lang("LANG", nullptr);
    const ScopedEnvironment paper("LC_PAPER", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.paperSizes ? c.paperSizes : "-") + " " + (c.all ? c.all : "-") + " " +
                     (c.measurement ? c.measurement : "-"));
        const ScopedEnvironment sizes("TAVIK_PAPER_SIZES", c.paperSizes);
        const ScopedEnvironment all("LC_ALL", c.all);
        const ScopedEnvironment measurement("LC_MEASUREMENT", c.measurement);
        EXPECT_EQ(Answer(LOCALE_IPAPERSIZE), c.paper);
        EXPECT_EQ(Answer(LOCALE_IMEASURE), c.measure);
    }
}

TEST(GetLocaleInfoW, OtherTypesAndShortBuffersGetNothing)
{
    WCHAR buffer[3] = {};
    for (const LCTYPE type : {LOCALE_ITIME, LOCALE_IPAPERSIZE, LOCALE_IMEASURE}) {
        EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, type, nullptr, 0), 2);
        EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 1), 0);
    }
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x0024, buffer, 3), 0);
}

}  // namespace winnls_test
