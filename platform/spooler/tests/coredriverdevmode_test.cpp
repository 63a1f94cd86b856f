// The core driver's default DEVMODE takes the user's paper from the locale
// settings: A4 in the C locale and in Germany, Letter in the United States
// or where the paper sizes are set to the inch sizes.
#include <gtest/gtest.h>

#include "spooler/coredriverdevmode.h"

#include <string>
#include <vector>

#include "tavik/testsupport.h"
#include "win/devmode.h"

namespace coredriverdevmode_test {

using tavik::test::ScopedEnvironment;

TEST(MakeCoreDriverDefaultDevmode, ThePaperIsTheUsersPaper)
{
    const struct {
        const char* paperSizes;
        const char* locale;
        short paper;
        short width;
        short length;
        const char16_t* form;
    } cases[] = {
        {nullptr, "C", 9, 2100, 2970, u"A4"},
        {nullptr, nullptr, 9, 2100, 2970, u"A4"},
        {nullptr, "de_DE.UTF-8", 9, 2100, 2970, u"A4"},
        {nullptr, "en_US.UTF-8", 1, 2159, 2794, u"Letter"},
        {"english", "C", 1, 2159, 2794, u"Letter"},
        {"metric", "en_US.UTF-8", 9, 2100, 2970, u"A4"},
    };
    const ScopedEnvironment lang("LANG", nullptr);
    const ScopedEnvironment paper("LC_PAPER", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.paperSizes ? c.paperSizes : "-") + " " + (c.locale ? c.locale : "-"));
        const ScopedEnvironment sizes("TAVIK_PAPER_SIZES", c.paperSizes);
        const ScopedEnvironment all("LC_ALL", c.locale);
        for (const std::uint64_t baseDriver : {std::uint64_t{0x2}, std::uint64_t{0x1}}) {
            const std::vector<std::uint8_t> bytes = MakeCoreDriverDefaultDevmode(u"Office", baseDriver, 0x800);
            ASSERT_GE(bytes.size(), sizeof(DEVMODEW));
            const auto* dm = reinterpret_cast<const DEVMODEW*>(bytes.data());
            EXPECT_EQ(dm->dmPaperSize, c.paper);
            EXPECT_EQ(dm->dmPaperWidth, c.width);
            EXPECT_EQ(dm->dmPaperLength, c.length);
            EXPECT_EQ(std::u16string(dm->dmFormName), c.form);
            // The paper is named by its number and form; the sides are not
            // given as a size of its own.
            EXPECT_EQ(dm->dmFields & (DM_PAPERSIZE | DM_FORMNAME), DWORD{DM_PAPERSIZE | DM_FORMNAME});
            EXPECT_EQ(dm->dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH), DWORD{0});
        }
    }
}

}  // namespace coredriverdevmode_test
