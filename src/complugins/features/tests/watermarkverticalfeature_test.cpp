// The watermark feature on a populated model with the user's real
// watermark file: the values it offers and their types, the spooler's
// short list, a deleted watermark, the saved draft choice, the collation
// rule and where the collation facts and the driver's capabilities come
// from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "complugins/compluginsexceptions.h"
#include "complugins/features/tests/watermarktesting.h"
#include "tavik/expectthrow.h"
#include "tavik/outsidetool.h"
#include "tavik/temporaryfolder.h"
#include "toolbelt/textresourceloader.h"

namespace watermarkverticalfeature_test {

using namespace watermarktesting;
namespace fs = std::filesystem;

std::map<std::int32_t, std::int32_t> TypesById(const WatermarkVerticalFeature& feature)
{
    std::map<std::int32_t, std::int32_t> types;
    for (const auto& [value, type] : feature.GetTypeMap()) {
        types[WatermarkVerticalFeature::GetWatermarkIdOfValue(value)] = type;
    }
    return types;
}

std::string DisplayName(std::int32_t id)
{
    return ValueId(FeatureId(kWatermark), WatermarkVerticalFeature::GetWatermarkValueName(id))
        .GetDisplayString()
        .ToUtf8();
}

TEST(WatermarkVerticalFeature, ANewFileIsSeededWithTheDefaultsAndOffersNoneAndTheFirstDefaultToo)
{
    const fs::path ini = WatermarkIni().ToUtf8();
    ASSERT_FALSE(fs::exists(ini.parent_path()));
    WatermarkModel m;

    // The folder and the file were made in the user's application-data
    // folder; python3 reads three text watermarks from it.
    EXPECT_EQ(ini.parent_path().parent_path().filename(), "AppData");
    EXPECT_EQ(m.Feature().GetWatermarkIniPath().ToUtf8(), ini.string());
    ASSERT_TRUE(tavik::test::RequireTool("python3"));
    tavik::test::TemporaryFolder folder("tavik-watermark-ini");
    const std::string script = folder.Path() + "/check.py";
    std::ofstream(script) << "import configparser,sys\n"
                             "c=configparser.ConfigParser(interpolation=None)\n"
                             "c.read(sys.argv[1],encoding='utf-8-sig')\n"
                             "print(' '.join(s+'='+c[s]['Name'] for s in c.sections() if 'Text' in c[s]))\n";
    const auto result = tavik::test::RunTool("python3 " + script + " '" + ini.string() + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "1=Confidential 2=Draft 3=Top Secret\n");

    EXPECT_EQ(m.OfferedIds(), (std::vector<std::string>{"0", "65537", "1", "2", "3"}));
    // The file has no 65537: it counts as a text watermark.
    EXPECT_EQ(TypesById(m.Feature()),
              (std::map<std::int32_t, std::int32_t>{{0, 0}, {65537, 2}, {1, 2}, {2, 2}, {3, 2}}));
    EXPECT_EQ(DisplayName(0), TextResourceLoader::LoadStringW(1044).ToUtf8());
    EXPECT_EQ(DisplayName(65537), TextResourceLoader::LoadStringW(1910).ToUtf8());
    EXPECT_EQ(DisplayName(2), "Draft");
    // The draft watermark is the one named like text 58.
    EXPECT_EQ(WatermarkVerticalFeature::GetWatermarkIdOfValue(m.Feature().GetDraftWatermarkValue()), 1);

    // No watermark is the default, typed none.
    EXPECT_EQ(m.SelectedId(), 0);
    EXPECT_EQ(m.Get(kWatermarkType), VAL_WM_TYPE_NONE);
    EXPECT_EQ(m.Get(F(156)), VAL_BLENDED);
    EXPECT_EQ(m.Get(F(157)), VAL_WM_FIRST_PAGE_ONLY_OFF);
}

TEST(WatermarkVerticalFeature, TheTypeFollowsTheSelectedWatermark)
{
    {
        WatermarkModel seeding;
    }
    const int bitmap = AddBitmapWatermark(u"Logo");
    // An XPS driver: bitmap watermarks can be chosen.
    WorkflowPrinters printers;
    WatermarkModel m(XpsModel(printers));
    EXPECT_EQ(TypesById(m.Feature())[bitmap], 1);
    const struct {
        std::int32_t id;
        std::int32_t type;
    } cases[] = {{bitmap, VAL_WM_TYPE_BITMAP},
                 {2, VAL_WM_TYPE_TEXT},
                 {0, VAL_WM_TYPE_NONE},
                 // Without a section of its own the first default is a
                 // text watermark here too, as in the type map.
                 {65537, VAL_WM_TYPE_TEXT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m.Select(c.id);
        EXPECT_EQ(m.SelectedId(), c.id);
        EXPECT_EQ(m.Get(kWatermarkType), c.type);
    }
}

TEST(WatermarkVerticalFeature, AFileThatHoldsTheFirstDefaultGivesItsOwnType)
{
    // A file of before the numbered watermarks: only 65537 is read.
    fs::create_directories(fs::path(WatermarkIni().ToUtf8()).parent_path());
    std::ofstream(WatermarkIni().ToUtf8()) << "[General]\nNextID=1\n[65537]\nName=Company logo\nBmpFile=logo.png\n"
                                              "[7]\nName=Not read\nText=x\n";
    WorkflowPrinters printers;
    WatermarkModel m(XpsModel(printers));
    EXPECT_EQ(m.OfferedIds(), (std::vector<std::string>{"0", "65537"}));
    EXPECT_EQ(TypesById(m.Feature()), (std::map<std::int32_t, std::int32_t>{{0, 0}, {65537, 1}}));
    m.Select(65537);
    EXPECT_EQ(m.Get(kWatermarkType), VAL_WM_TYPE_BITMAP);
}

TEST(WatermarkVerticalFeature, TheSpoolerOffersOnlyNoneAndTheFirstDefaultAndNoBitmapTypeConstraint)
{
    {
        WatermarkModel seeding;
    }
    AddBitmapWatermark(u"Logo");
    const SpoolerContext spooler;
    WatermarkModel m;
    EXPECT_EQ(m.OfferedIds(), (std::vector<std::string>{"0", "65537"}));
    EXPECT_EQ(TypesById(m.Feature()), (std::map<std::int32_t, std::int32_t>{{0, 0}, {65537, 2}}));
    EXPECT_TRUE(m.Feature().GetTypeConditions().empty());
}

TEST(WatermarkVerticalFeature, AWatermarkDeletedFromTheFileGoesBackToNone)
{
    WatermarkModel m;
    m.Select(2);
    ASSERT_EQ(m.SelectedId(), 2);
    ASSERT_EQ(xWmDelete(WatermarkIni().c_str(), 2), 1);
    // Still offered until the list is loaded again, but chosen it falls
    // back to no watermark.
    m.Select(3);
    m.Select(2);
    EXPECT_EQ(m.SelectedId(), 0);
    EXPECT_EQ(m.Get(kWatermarkType), VAL_WM_TYPE_NONE);
    EXPECT_EQ(m.Feature().GetCurrentWatermarkId(), 0);
    m.Select(3);
    EXPECT_EQ(m.SelectedId(), 3);
}

TEST(WatermarkVerticalFeature, DraftOnTurnsTheNextChoiceBackToTheDraftWatermarkOnce)
{
    WatermarkModel m;
    m.Set(kSavedWatermarkSetting, VAL_DRAFT_ON);
    m.Select(2);
    EXPECT_EQ(m.SelectedId(), 1) << "the draft watermark";
    EXPECT_EQ(m.Get(kSavedWatermarkSetting), VAL_DRAFT_OFF);
    EXPECT_EQ(m.Get(kWatermarkType), VAL_WM_TYPE_TEXT);
    m.Select(3);
    EXPECT_EQ(m.SelectedId(), 3);
    // The file has a draft watermark: the mark for none is not set.
    EXPECT_EQ(m.Get(F(2437)), VALUE_ENUM_UNSPECIFIED);
}

TEST(WatermarkVerticalFeature, DraftOnWithoutADraftWatermarkLeavesTheChoiceAlone)
{
    {
        WatermarkModel seeding;
    }
    ASSERT_EQ(xWmDelete(WatermarkIni().c_str(), 1), 1);
    WatermarkModel m;
    EXPECT_EQ(m.Feature().GetDraftWatermarkValue().GetValueEnum(), VALUE_ENUM_UNSPECIFIED);
    m.Set(kSavedWatermarkSetting, VAL_DRAFT_ON);
    m.Select(2);
    // Nothing to turn back to: 155 is never made unspecified.
    EXPECT_EQ(m.SelectedId(), 2);
    EXPECT_EQ(m.Get(kSavedWatermarkSetting), VAL_DRAFT_ON);
    EXPECT_EQ(m.Get(F(2437)), VAL_TKDV_PRIV_UI_DRAFT_WATERMAK_ON);
}

TEST(WatermarkVerticalFeature, TheCollationRuleSetsTheDriverCollationChoice)
{
    const struct {
        const char* name;
        bool required;
        bool supported;
        std::int32_t copies;
        std::int32_t collation;
        std::int32_t expected;
    } cases[] = {
        {"required, two collated", true, false, 2, VAL_COLLATED, VAL_TKDV_DRIVER_COLLATE_REQ_ENABLED},
        {"supported, two collated", false, true, 2, VAL_COLLATED, VAL_TKDV_DRIVER_COLLATE_REQ_ENABLED},
        {"required, one collated", true, false, 1, VAL_COLLATED, VAL_TKDV_DRIVER_COLLATE_REQ_DISABLED},
        {"supported, two uncollated", false, true, 2, VAL_UNCOLLATED, VAL_TKDV_DRIVER_COLLATE_REQ_DISABLED},
        // Neither: the choice stays what the device made it.
        {"neither", false, false, 2, VAL_COLLATED, VAL_TKDV_DRIVER_COLLATE_REQ_ENABLED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModelOptions options;
        options.collationRequired = c.required;
        options.collationSupported = c.supported;
        WatermarkModel m(options);
        EXPECT_EQ(m.Feature().IsDriverCollationRequired(), c.required);
        EXPECT_EQ(m.Feature().IsDriverCollationSupported(), c.supported);
        m.Set(kMsCollation, c.collation);
        m.SetInteger(kMsCopies, c.copies);
        EXPECT_EQ(m.Get(kDriverCollateRequired), c.expected);
    }
}

TEST(WatermarkVerticalFeature, WithoutAPrinterTheOwnersProductGivesTheCollationFacts)
{
    // No owner's product either: both false, and the population goes on.
    WatermarkVerticalFeature alone;
    {
        WatermarkModel m(ModelOptions(), &alone);
        EXPECT_FALSE(alone.IsDriverCollationRequired());
        EXPECT_FALSE(alone.IsDriverCollationSupported());
        EXPECT_EQ(alone.GetDriverCapabilityFlags(), 0u);
        EXPECT_EQ(m.SelectedId(), 0);
    }
    ProductData product;
    product.SetModelRequireDriverCollation(true);
    WatermarkVerticalFeature owned(&product);
    WatermarkModel m(ModelOptions(), &owned);
    EXPECT_TRUE(owned.IsDriverCollationRequired());
    EXPECT_FALSE(owned.IsDriverCollationSupported());
}

TEST(WatermarkVerticalFeature, APrinterGivesTheDriverCapabilityFlags)
{
    WorkflowPrinters printers;
    ModelOptions options;
    options.printer = printers.Make("Watermark XPS", 0x400 | 0x1000 | 0x2);
    WatermarkModel m(options);
    EXPECT_EQ(m.Feature().GetDriverCapabilityFlags(), 0x400u) << "the language bits only";
    // The workflow object gives no product: no driver collation.
    EXPECT_FALSE(m.Feature().IsDriverCollationRequired());

    WatermarkVerticalFeature feature;
    for (HANDLE invalid : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
        tavik::test::ExpectTavikThrow<ExceptionInvalidPrinterHandle>([&] { feature.Initialize(invalid, true); },
                                                                     "complugins/features/watermarkverticalfeature", 0,
                                                                     "WatermarkVerticalFeature::Initialize");
    }
}

TEST(WatermarkVerticalFeature, APrinterWithoutAWorkflowObjectFailsThePopulation)
{
    const Printer printer(CXString("Watermark without workflow"));
    WatermarkVerticalFeature feature;
    feature.Initialize(printer.GetPrinterHandle(false), true);
    tavik::test::ExpectTavikThrow<ExceptionWorkflowObjectNotInitialized>(
        [&] { WatermarkModel m(ModelOptions(), &feature); }, "complugins/workflow/workflowobject", 0,
        "WorkflowObject::GetProductDataObj");
}

}  // namespace watermarkverticalfeature_test
