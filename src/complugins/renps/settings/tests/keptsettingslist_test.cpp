// The settings lists the PDEV keeps for its per-page readers: each answers
// what a new settings reader of the same job data answers, and a change of
// job-data item 22 or of the DEVMODE is seen at the next read.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "complugins/renps/tests/jobsettingsfixture.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/renps/settings/keptsettingslist.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/persistentattributes.h"
#include "complugins/renps/xoempdevps.h"

namespace keptsettingslist_test {

using namespace renpstest;

// Settings the stamp and the start of a page read.
constexpr std::int32_t kJobIdentification = 931;
constexpr std::int32_t kPageLayout = 215;

AttributeBytesIndexedList Settings(std::int32_t mode, std::int32_t layout)
{
    AttributeBytesIndexedList list;
    SetOption(list, kJobIdentification, mode);
    SetOption(list, kPageLayout, layout);
    return list;
}

ByteBuffer StateOf(const AttributeBytesIndexedList& list)
{
    AttributeBytesRawList raw;
    raw.ImportFromIndexedList(list);
    return raw.GetAttributeBytesRawListState();
}

TEST(KeptSettingsList, HoldsOnlyForTheExactBytesItWasDecodedFrom)
{
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4};
    KeptSettingsList kept;
    EXPECT_FALSE(kept.IsDecodedFrom(bytes.data(), bytes.size()));
    kept.Keep(bytes.data(), bytes.size(), Settings(10185, 7241));
    EXPECT_TRUE(kept.IsDecodedFrom(bytes.data(), bytes.size()));
    const std::vector<std::uint8_t> other{1, 2, 3, 5};
    EXPECT_FALSE(kept.IsDecodedFrom(other.data(), other.size()));
    EXPECT_FALSE(kept.IsDecodedFrom(bytes.data(), 3));
    EXPECT_EQ(kept.GetOptionValueFromAttributeBytes(Id(kPageLayout)), 7241);
    kept.Forget();
    EXPECT_FALSE(kept.IsDecodedFrom(bytes.data(), bytes.size()));
    EXPECT_EQ(kept.GetOptionValueFromAttributeBytes(Id(kPageLayout)), 5001);
}

class PdevSettingsTest : public PsPrinterTest {
protected:
    PdevSettingsTest() : PsPrinterTest(u"Tavik PostScript Colour")
    {
        m_devobj.dwSize = sizeof m_devobj;
        m_devobj.pdevOEM = &m_pdev;
        m_devobj.hPrinter = m_printer;
    }

    void Job(const AttributeBytesIndexedList& list)
    {
        MakeJobDevmode(list, [](DEVMODEW&) {});
        m_devobj.pPublicDM = m_settings->GetDevmode();
    }

    // What a settings reader made now answers, and what the kept list does.
    std::int32_t Fresh(std::int32_t feature)
    {
        return XDevmodeWithCachingInPdev(&m_devobj, &m_pdev)->GetOptionValueFromAttributeBytes(Id(feature));
    }
    std::int32_t Kept(std::int32_t feature)
    {
        return SettingsListInPdev(&m_devobj, &m_pdev).GetOptionValueFromAttributeBytes(Id(feature));
    }

    XOemPdevPs m_pdev;
    DEVOBJ m_devobj{};
};

// Item 22 is what both read once it is held: first made from the DEVMODE,
// then replaced, then unreadable (the DEVMODE again), then emptied by a new
// item 1.
TEST_F(PdevSettingsTest, TheKeptListFollowsItem22)
{
    Job(Settings(10185, 7241));
    EXPECT_EQ(Kept(kJobIdentification), 10185);
    ByteBuffer state;
    ASSERT_TRUE(m_pdev.GetBytes(XOemPdev::kDerivedFromDevmodeItem, state));
    EXPECT_EQ(state, StateOf(Settings(10185, 7241)));
    // Read again without a change: the same list, not a new decoding.
    const AttributeBytesReader* first = &SettingsListInPdev(&m_devobj, &m_pdev);
    EXPECT_EQ(&SettingsListInPdev(&m_devobj, &m_pdev), first);
    EXPECT_TRUE(m_pdev.m_derivedSettings.IsDecodedFrom(state.GetData(), state.GetSize()));

    struct Step {
        const char* name;
        ByteBuffer item22;
        std::int32_t mode;
        std::int32_t layout;
    };
    const std::vector<Step> steps{
        {"another state", StateOf(Settings(5001, 7242)), 5001, 7242},
        {"the same state again", StateOf(Settings(5001, 7242)), 5001, 7242},
        {"a state that is no list", ByteBuffer("\x07\x00\x00", 3), 10185, 7241},
        {"back to a state", StateOf(Settings(10184, 7240)), 10184, 7240},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        m_pdev.SetBytes(XOemPdev::kDerivedFromDevmodeItem, step.item22);
        EXPECT_EQ(Kept(kJobIdentification), step.mode);
        EXPECT_EQ(Kept(kPageLayout), step.layout);
        EXPECT_EQ(Fresh(kJobIdentification), step.mode);
        EXPECT_EQ(Fresh(kPageLayout), step.layout);
    }
    // A new DEVMODE in item 1 empties item 22: the DEVMODE is decoded again.
    Job(Settings(10186, 7243));
    m_pdev.SetBytes(XOemPdev::kDevmodeItem, ByteBuffer(m_devmodeBytes.data(), m_devmodeBytes.size()));
    EXPECT_EQ(Kept(kJobIdentification), 10186);
    EXPECT_EQ(Fresh(kPageLayout), 7243);
}

TEST_F(PdevSettingsTest, ThePageListFollowsTheDevmodesBytes)
{
    Job(Settings(10185, 7241));
    DEVMODEW& dm = *m_settings->GetDevmode();
    const AttributeBytesReader& kept = PageDevmodeSettings(dm, m_pdev);
    EXPECT_EQ(kept.GetOptionValueFromAttributeBytes(Id(kPageLayout)), 7241);
    EXPECT_EQ(&PageDevmodeSettings(dm, m_pdev), &kept);
    // The settings change in the same DEVMODE: the next read sees them.
    m_settings->SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(),
                                             Settings(10185, 7244));
    EXPECT_EQ(PageDevmodeSettings(dm, m_pdev).GetOptionValueFromAttributeBytes(Id(kPageLayout)), 7244);
    XDevmode fresh(&dm);
    EXPECT_EQ(fresh.GetOptionValueFromAttributeBytes(Id(kPageLayout)), 7244);
    // So does a change of a public field alone (the key is the whole DEVMODE).
    dm.dmCopies = static_cast<std::int16_t>(dm.dmCopies + 1);
    const std::size_t size = std::size_t{dm.dmSize} + dm.dmDriverExtra;
    EXPECT_FALSE(m_pdev.m_pageDevmodeSettings.IsDecodedFrom(reinterpret_cast<const std::uint8_t*>(&dm), size));
    EXPECT_EQ(PageDevmodeSettings(dm, m_pdev).GetOptionValueFromAttributeBytes(Id(kPageLayout)), 7244);
    EXPECT_TRUE(m_pdev.m_pageDevmodeSettings.IsDecodedFrom(reinterpret_cast<const std::uint8_t*>(&dm), size));
}

}  // namespace keptsettingslist_test
