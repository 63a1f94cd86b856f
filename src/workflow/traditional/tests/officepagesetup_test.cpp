// What the document sheets take over from the office suite's programs when
// they open: the word processor's page size (a letter length read a shade
// off is made exact before the best page size is chosen) and orientation,
// the presentation program's orientation; nothing without the device's
// office patch or without an answer from the program.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "dictionaryapplicationfeatureservices.h"
#include "toolbelt/application.h"
#include "traditionalworkflowtesting.h"

namespace officepagesetup_test {

using namespace traditionalworkflowtesting;

constexpr int kMsOrientation = 3;
constexpr int kMsPortrait = 5010;
constexpr int kMsLandscape = 5011;
constexpr int kOfficePatch = 662;
constexpr int kApplicationCol = 478;
constexpr int kMediaCol = 210;
constexpr int kMediaSize = 164;
constexpr int kXDimension = 172;
constexpr int kYDimension = 173;

Dimension Mm(double millimetres)
{
    return Dimension(millimetres, DU_MILLIMETRES);
}

// The page sizes of the dictionary, noting every size asked for and the
// page it chose.
class AskedPageSizes : public DictionaryApplicationFeatureServices {
public:
    PageSize SelectPageSize(const Dimension& width, const Dimension& length, const ValueId& mediaType, bool flag,
                            const std::vector<PageSize>* candidates) override
    {
        asked.emplace_back(width, length);
        chosen = DictionaryApplicationFeatureServices::SelectPageSize(width, length, mediaType, flag, candidates);
        return chosen;
    }
    std::vector<std::pair<Dimension, Dimension>> asked;
    PageSize chosen;
};

class OfficePageSetupTest : public SheetsTest {
protected:
    ~OfficePageSetupTest() override { Application::ResetCallingApplicationSettings(); }
    // Document sheets for the program, over a device with the office patch
    // on or off and the job's orientation as given.
    void OpenFor(const char16_t* application, bool patch, int orientation)
    {
        m_provider.Kind(4).declare = [](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
            Support(caps, {kMsOrientation, kOfficePatch});
            caps.AddOptionsCapability(SettingIdentifier(F(kMsOrientation)), Values({kMsPortrait, kMsLandscape}),
                                      false);
        };
        m_provider.Kind(1).update = [patch, orientation](FeatureServices& services) {
            services.GetBooleanFeature(SettingIdentifier(F(kOfficePatch))).SetValue(patch);
            services.GetOptionFeature(SettingIdentifier(F(kMsOrientation)))
                .SetValue(ValueId(V(orientation)), true, false);
        };
        // The patch is a device setting: what an earlier case stored for the
        // printer would come back.
        Printer(m_printer).DeletePrinterData(CXString(DeviceSettingsManager::kDeviceSettingsValue));
        m_pages = std::make_unique<AskedPageSizes>();
        m_builder = tavik::test::DevmodeBuilder().StringEntry(XDevmode::kEntryApplicationName, application);
        m_devmode = m_builder.Build();
        m_workflow = MakeWorkflow(&m_provider);
        m_workflow->m_pApplicationFeatureServices = m_pages.get();
        ASSERT_TRUE(m_workflow->m_xDevmode.AttachDevmode(reinterpret_cast<DEVMODEW*>(m_devmode.data())));
        PROPSHEETUI_INFO info = m_sheet.MakeInfo();
        m_workflow->DocumentPropertySheets(&info, 0);
        ASSERT_NE(m_workflow->m_pFeatureServices, nullptr);
    }
    void Close()
    {
        m_workflow.reset();
        m_pages.reset();
    }
    int Orientation() { return Current(*m_workflow->m_pDataModelManager, SettingIdentifier(F(kMsOrientation))); }
    Dimension ApplicationSize(int dimension)
    {
        Dimension value;
        Services()
            .GetDimensionFeature(SettingIdentifier(F(kApplicationCol), F(kMediaCol), F(kMediaSize), F(dimension)))
            .GetValue(value, static_cast<UnsupportedFeatureAssertEnum>(4));
        return value;
    }

    std::unique_ptr<AskedPageSizes> m_pages;
};

TEST_F(OfficePageSetupTest, TheWordProcessorsPageIsMatchedWithALetterLengthMadeExact)
{
    struct Case {
        const char* name;
        double width;
        double height;
        double askedWidth;
        double askedHeight;
    };
    // 279.2 < a side < 279.4 with the other side exactly 540 is the letter
    // length read a shade off; anything else is asked for as it is.
    const Case cases[] = {
        {"width a shade off", 279.3, 540, 279, 540},
        {"height a shade off", 540, 279.3, 540, 279},
        {"other side not 540", 279.3, 541, 279.3, 541},
        {"outside the shade", 279.4, 540, 279.4, 540},
        {"an ordinary page", 210, 297, 210, 297},
    };
    for (const Case& c : cases) {
        Application::SetWordDocumentPage(Application::DocumentPage{c.width, c.height, true});
        OpenFor(u"WINWORD.EXE", true, kMsPortrait);
        ASSERT_EQ(m_pages->asked.size(), 1u) << c.name;
        EXPECT_EQ(m_pages->asked[0].first, Mm(c.askedWidth)) << c.name;
        EXPECT_EQ(m_pages->asked[0].second, Mm(c.askedHeight)) << c.name;
        // The application's page is the page chosen.
        EXPECT_EQ(ApplicationSize(kXDimension), m_pages->chosen.GetWidth()) << c.name;
        EXPECT_EQ(ApplicationSize(kYDimension), m_pages->chosen.GetLength()) << c.name;
        Close();
    }
}

TEST_F(OfficePageSetupTest, TheProgramsOrientationIsTakenOverAsThePartSays)
{
    struct Case {
        const char* name;
        const char16_t* application;
        bool patch;
        std::optional<Application::DocumentPage> wordPage;
        std::optional<bool> presentationPortrait;
        int before;
        int after;
        std::size_t asked;
    };
    const Application::DocumentPage portrait{210, 297, true};
    const Application::DocumentPage landscape{297, 210, false};
    const Case cases[] = {
        {"Word portrait over landscape", u"WINWORD.EXE", true, portrait, std::nullopt, kMsLandscape, kMsPortrait, 1},
        {"Word landscape over portrait", u"winword.exe", true, landscape, std::nullopt, kMsPortrait, kMsLandscape, 1},
        {"Word landscape, already landscape", u"WINWORD.EXE", true, landscape, std::nullopt, kMsLandscape,
         kMsLandscape, 1},
        // A page the word processor does not tell leaves everything alone.
        {"Word tells nothing", u"WINWORD.EXE", true, std::nullopt, std::nullopt, kMsLandscape, kMsLandscape, 0},
        {"no office patch", u"WINWORD.EXE", false, landscape, std::nullopt, kMsPortrait, kMsPortrait, 0},
        {"another program", u"report.exe", true, landscape, false, kMsPortrait, kMsPortrait, 0},
        {"presentation landscape", u"POWERPNT.EXE", true, std::nullopt, false, kMsPortrait, kMsLandscape, 0},
        {"presentation portrait", u"powerpnt.exe", true, std::nullopt, true, kMsLandscape, kMsPortrait, 0},
        {"presentation tells nothing", u"powerpnt.exe", true, std::nullopt, std::nullopt, kMsLandscape, kMsLandscape,
         0},
    };
    for (const Case& c : cases) {
        Application::SetWordDocumentPage(c.wordPage);
        Application::SetPowerPointOrientation(c.presentationPortrait);
        OpenFor(c.application, c.patch, c.before);
        EXPECT_EQ(Orientation(), c.after) << c.name;
        EXPECT_EQ(m_pages->asked.size(), c.asked) << c.name;
        Close();
    }
}

}  // namespace officepagesetup_test
