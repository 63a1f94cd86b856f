#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/featureref/booleanfeatureref.h"
#include "devicelikemodel.h"
#include "deviceinterface/productidlists.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "workflow/workflowbase/miscdriverfeaturedatasource.h"
#include "workflowbasetesting.h"

namespace miscdriverfeaturedatasource_test {

using namespace workflowbasetesting;

const SettingIdentifier kJob;
const SettingIdentifier kMsCopies(F(5));
const SettingIdentifier kCopies(F(43));
const SettingIdentifier kCopiesSelection(F(44));
const SettingIdentifier kSheetCollate(F(45));
const SettingIdentifier kColorOutputCorrection(F(143));
const SettingIdentifier kFitToPage(F(219));
const SettingIdentifier kCollationSelection(F(415));
const SettingIdentifier kBlackConfiguration(F(672));
const SettingIdentifier kColorAdjustmentSet(F(673));
const SettingIdentifier kDevSyncBlackAndWhite(F(971));
const SettingIdentifier kSyncBlackAndWhite(F(972));

constexpr int kNone = 6017;
constexpr int kSrgb = 6012;
constexpr int kSimulateSrgbDisplay = 6043;
constexpr int kCustomCorrection = 6087;
constexpr int kPrinterPanel = 6081;
constexpr int kAutomatic = 6019;
constexpr int kTamarack = 8430;

// A model of the device's source and the feature source over a product
// whose printer says which page-description languages its driver has.
class MiscModelTest : public tavik::test::StateRootTest {
protected:
    MiscModelTest()
    {
        OpenPrinterW(u"Misc Printer", &m_printer, nullptr);
        m_product.SetAssociatedPrinterHandle(m_printer);
    }
    ~MiscModelTest() override { ClosePrinter(m_printer); }

    void SetDriverPdls(std::uint32_t capabilities)
    {
        Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, capabilities);
    }

    DataModelManager& Build(DeviceSource::Declare declare)
    {
        // The model goes before the sources it was built from.
        m_model.reset();
        m_device = std::make_unique<DeviceSource>(std::move(declare));
        m_source = std::make_unique<MiscDriverFeatureDataSource>(m_product);
        m_model = devicelikemodel::PopulateModel({m_device.get(), m_source.get()});
        return *m_model;
    }

    HANDLE m_printer = nullptr;
    ProductData m_product;
    std::unique_ptr<DeviceSource> m_device;
    std::unique_ptr<MiscDriverFeatureDataSource> m_source;
    std::unique_ptr<DataModelManager> m_model;
};

TEST_F(MiscModelTest, CopiesAreChosenInTheDriverOnlyWhenTheDevmodeCannotCarryTheDevicesCopies)
{
    struct Case {
        bool copiesRequired;
        int copiesMaximum;
        int devmodeMaximum;
        bool selectionOffered;
    };
    for (const Case& c : {Case{true, 999, 9999, false}, Case{true, 999, 999, false}, Case{true, 9999, 999, true},
                          Case{false, 999, 9999, true}}) {
        DataModelManager& model = Build([&](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
            Support(caps, {43, 5});
            if (c.copiesRequired) {
                caps.AddFeatureRequiredCapability(kJob, FeatureId(F(43)), true);
            }
            caps.AddIntegerRangeCapability(kCopies, 1, c.copiesMaximum);
            caps.AddIntegerRangeCapability(kMsCopies, 1, c.devmodeMaximum);
        });
        const std::string name = std::to_string(c.copiesMaximum) + " in " + std::to_string(c.devmodeMaximum) +
                                 (c.copiesRequired ? ", required" : "");
        ASSERT_EQ(IsSupported(model, kCopiesSelection), c.selectionOffered) << name;
        if (c.selectionOffered) {
            EXPECT_EQ(Options(model, kCopiesSelection), (std::vector<int>{5400, 5401, 5402})) << name;
            EXPECT_EQ(Default(model, kCopiesSelection), 5400) << name;
        }
    }
}

TEST_F(MiscModelTest, CollationIsChosenInTheDriverOnlyWhenTheDeviceDoesNotRequireIt)
{
    for (const bool required : {true, false}) {
        DataModelManager& model = Build([&](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
            Support(caps, {45});
            if (required) {
                caps.AddFeatureRequiredCapability(kJob, FeatureId(F(45)), true);
            }
            caps.AddOptionsCapability(kSheetCollate, Values({5410, 5411}), false);
        });
        ASSERT_EQ(IsSupported(model, kCollationSelection), !required);
        if (!required) {
            EXPECT_EQ(Options(model, kCollationSelection), (std::vector<int>{8090, 8091, 8092, 8093}));
            EXPECT_EQ(Default(model, kCollationSelection), 8090);
        }
    }
}

TEST_F(MiscModelTest, TheColorCorrectionLeavesOutNoneOnlyForATamarackDriverWithPcl)
{
    struct Case {
        const char* name;
        int family;
        std::uint32_t pdls;
        bool spotColorText;
        std::vector<int> corrections;
    };
    const std::vector<Case> cases = {
        {"tamarack, PCL XL", kTamarack, 0x40, false, {kAutomatic, kSrgb, kSimulateSrgbDisplay, kPrinterPanel}},
        {"tamarack, PCL 5", kTamarack, 0x80 | 0x200, false, {kAutomatic, kSrgb, kSimulateSrgbDisplay, kPrinterPanel}},
        {"tamarack, PostScript", kTamarack, 0x200, false,
         {kNone, kAutomatic, kSrgb, kSimulateSrgbDisplay, kPrinterPanel}},
        {"another family, PCL XL", 5001, 0x40, false, {kNone, kAutomatic, kSrgb, kSimulateSrgbDisplay, kPrinterPanel}},
        {"an sRGB display with spot colours", kTamarack, 0x40, true,
         {kAutomatic, kSrgb, kSimulateSrgbDisplay, kCustomCorrection, kPrinterPanel}},
    };
    for (const Case& c : cases) {
        m_product.SetControllerFamily(c.family);
        SetDriverPdls(c.pdls);
        DataModelManager& model = Build([&](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
            Support(caps, {673});
            if (c.spotColorText) {
                Support(caps, {295});
            }
            caps.AddOptionsCapability(kColorAdjustmentSet, Values({kNone, kAutomatic, kSrgb, kSimulateSrgbDisplay}),
                                      false);
        });
        EXPECT_TRUE(IsSupported(model, kColorOutputCorrection)) << c.name;
        EXPECT_TRUE(IsRequired(model, kColorOutputCorrection)) << c.name;
        EXPECT_EQ(Options(model, kColorOutputCorrection), c.corrections) << c.name;
        EXPECT_EQ(Default(model, kColorOutputCorrection), kAutomatic) << c.name;
        // The device's adjustments become the driver's custom correction.
        EXPECT_EQ(Options(model, kColorAdjustmentSet), (std::vector<int>{kCustomCorrection})) << c.name;
        EXPECT_EQ(Default(model, kColorAdjustmentSet), kCustomCorrection) << c.name;
        EXPECT_FALSE(IsSupported(model, kBlackConfiguration)) << c.name;
    }
}

TEST_F(MiscModelTest, WithoutColorAdjustmentsNoColorFeatureIsAdded)
{
    DataModelManager& model = Build([](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
        Support(caps, {128});
    });
    EXPECT_FALSE(IsSupported(model, kColorOutputCorrection));
    EXPECT_FALSE(IsSupported(model, kBlackConfiguration));
    // Fit to page is always there.
    EXPECT_TRUE(IsSupported(model, kFitToPage));
    EXPECT_TRUE(IsRequired(model, kFitToPage));
    EXPECT_EQ(Options(model, kFitToPage), (std::vector<int>{7260, 7261, 7262}));
    EXPECT_EQ(Default(model, kFitToPage), 7261);

    DataModelManager& gray = Build([](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
        Support(caps, {673, 128});
        caps.AddOptionsCapability(kColorAdjustmentSet, Values({kNone}), false);
    });
    EXPECT_TRUE(IsSupported(gray, kBlackConfiguration));
    EXPECT_TRUE(IsRequired(gray, kBlackConfiguration));
    EXPECT_EQ(Options(gray, kBlackConfiguration), (std::vector<int>{9525, 9526, 9527}));
    EXPECT_EQ(Default(gray, kBlackConfiguration), 9527);
}

TEST_F(MiscModelTest, SeparatorsAreOfTheFirstKindWithoutJobSheetsAndOfTheSecondWithThem)
{
    const SettingIdentifier interleavedTray(F(709), F(210), F(193));
    const SettingIdentifier separatorTray(F(420), F(210), F(193));
    const SettingIdentifier separatorFeed(F(420), F(210), F(711));
    const SettingIdentifier transparency(F(420), F(419));
    const SettingIdentifier ends(F(420), F(418));
    const auto declare = [](bool jobSheets) {
        return [jobSheets](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
            Support(caps, {709, 208});
            if (jobSheets) {
                Support(caps, {707});
            }
            Support(caps, {210}, SettingIdentifier(F(709)));
            Support(caps, {193, 711}, SettingIdentifier(F(709), F(210)));
            caps.AddOptionsCapability(SettingIdentifier(F(709), F(210), F(193)), Values({7153, 7154}), false);
        };
    };

    DataModelManager& first = Build(declare(false));
    EXPECT_TRUE(IsSupported(first, SettingIdentifier(F(420))));
    EXPECT_TRUE(IsSupported(first, transparency));
    EXPECT_FALSE(IsSupported(first, ends));
    EXPECT_EQ(Options(first, transparency), (std::vector<int>{8140, 8141}));
    EXPECT_TRUE(IsSupported(first, separatorTray));
    EXPECT_TRUE(IsRequired(first, separatorTray));
    EXPECT_EQ(Options(first, separatorFeed), (std::vector<int>{9605, 9606}));
    EXPECT_EQ(first.GetSupplementalDefaultSettings().GetOptionFeatureFromContext(interleavedTray).GetValue()
                  .GetValueEnum(),
              7153);  // "tray-1"

    DataModelManager& second = Build(declare(true));
    EXPECT_TRUE(IsSupported(second, ends));
    EXPECT_FALSE(IsSupported(second, transparency));
    // End of page, of job and of set: each end the device knows, in this order.
    EXPECT_EQ(Options(second, ends), (std::vector<int>{8132, 8130, 8131}));
    EXPECT_TRUE(IsRequired(second, separatorTray));
    EXPECT_EQ(Options(second, separatorFeed), (std::vector<int>{9605, 9606}));
    EXPECT_EQ(
        second.GetSupplementalDefaultSettings().GetOptionFeatureFromContext(interleavedTray).GetValue().GetValueEnum(),
        7153);
}

TEST_F(MiscModelTest, BlackAndWhiteSynchronisationIsForColorProductsNotConfiguredOut)
{
    struct Case {
        const char* name;
        const char* color;
        const char* tkptLevel;
        const char* excluded;  // the product id list of products kept out
        bool offered;
    };
    const std::vector<Case> cases = {
        {"a colour product", "Color", "1.0", "", true},
        {"a black-and-white product", "Mono", "1.0", "", false},
        {"a product below the ticket level", "Color", "0.5", "", false},
        {"a product kept out", "Color", "2.0", "OTHER, HAL9 ", false},
    };
    for (const Case& c : cases) {
        m_product.SetInfo(14, c.color);
        m_product.SetInfo("TKPT_SUPPORT", c.tkptLevel);
        m_product.SetPrinterProductUniqueId("HAL9");
        RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
            .SetStringValue(ProductIdLists::kNoBlackAndWhiteSync, c.excluded);
        DataModelManager& model = Build(DeviceSource::Declare());
        for (const SettingIdentifier& sync : {kDevSyncBlackAndWhite, kSyncBlackAndWhite}) {
            ASSERT_EQ(IsSupported(model, sync), c.offered) << c.name;
            if (c.offered) {
                EXPECT_TRUE(IsRequired(model, sync)) << c.name;
                EXPECT_EQ(Options(model, sync), (std::vector<int>{10301, 10300})) << c.name;
                EXPECT_EQ(Default(model, sync), 10300) << c.name;
            }
        }
    }
}

TEST_F(MiscModelTest, ImageShiftUnitsFollowThePaperSizesOfTheUser)
{
    const SettingIdentifier units(F(432));
    const SettingIdentifier options(F(431));
    const SettingIdentifier formUnits(F(77));
    for (const char* sizes : {"english", "metric"}) {
        tavik::test::ScopedEnvironment paper("TAVIK_PAPER_SIZES", sizes);
        const int expected = std::string(sizes) == "english" ? 7492 : 7491;
        DataModelManager& model = Build([](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
            Support(caps, {95, 96, 206});
        });
        EXPECT_TRUE(IsSupported(model, units)) << sizes;
        EXPECT_TRUE(IsRequired(model, units)) << sizes;
        EXPECT_TRUE(IsSupported(model, options)) << sizes;
        EXPECT_EQ(Options(model, units), (std::vector<int>{7492, 7491})) << sizes;
        EXPECT_EQ(Options(model, options).size(), 9u) << sizes;
        EXPECT_EQ(model.GetSupplementalDefaultSettings().GetOptionFeature(FeatureId(F(432))).GetValue().GetValueEnum(),
                  expected)
            << sizes;
        EXPECT_EQ(Default(model, formUnits), expected) << sizes;
    }
}

TEST_F(MiscModelTest, AccessAndVerificationComesWithTheAuthenticationModule)
{
    for (const bool module : {false, true}) {
        DataModelManager& model = Build([module](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
            if (module) {
                Support(caps, {926});
                Support(caps, {814}, SettingIdentifier(F(926)));
            }
        });
        const SettingIdentifier access(F(961));
        EXPECT_EQ(IsSupported(model, access), module);
        if (module) {
            bool value = true;
            model.GetDefaultSettings().GetBooleanFeature(FeatureId(F(961))).GetValue(
                value, static_cast<UnsupportedFeatureAssertEnum>(4));
            EXPECT_FALSE(value);
        }
    }
}

}  // namespace miscdriverfeaturedatasource_test
