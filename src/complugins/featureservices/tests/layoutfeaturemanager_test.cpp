#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "complugins/featureservices/layoutfeaturemanager.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/msdevmodeusingreverseengineering.h"
#include "complugins/devmode/msdevmodevaluemapper.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "devicelikemodel.h"
#include "complugins/tests/servicestesting.h"
#include "tavik/devmodebuilder.h"
#include "tavik/temporaryfolder.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/dimension.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"

namespace layoutfeaturemanager_test {

using namespace DataModelIds;
using servicestesting::PrinterServices;
using servicestesting::ServicesPrinter;
using tavik::test::DevmodeBuilder;

constexpr auto F(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr auto V(int value) { return static_cast<tagValueEnum>(value); }
const auto kNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

constexpr int kPdlPclXl = 7360;
constexpr int kPdlPcl5 = 7361;
constexpr int kPdlPostScript = 7363;
constexpr int kPdlXps = 7364;
constexpr int kPdlPdf = 7365;
constexpr int kTamarack = 8430;
constexpr int kHalcyon = 8431;
constexpr int kQuilln = 8432;
constexpr int kBasalt = 8433;
constexpr int kObelisk = 8434;
constexpr int kLudgate = 11159;
constexpr int kPortrait = 5010;
constexpr int kLandscape = 5011;

// The features the manager may declare: N-up and booklet first.
const std::vector<int> kLayoutGroup{216, 215, 217, 813};
const std::vector<int> kMarginGroup{422, 423, 424, 425, 313, 312, 51, 311, 160};

// A device that names its page description language and controller family.
struct LayoutDevice : DataSource {
    int pdl = kPdlPostScript;
    int family = kHalcyon;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(F(231)), FeatureId(F(285))}, true);
        caps.AddOptionsCapability(SettingIdentifier(F(231)),
                                  {ValueId(V(kPdlPclXl)), ValueId(V(kPdlPcl5)), ValueId(V(kPdlPostScript)),
                                   ValueId(V(kPdlXps)), ValueId(V(kPdlPdf))},
                                  false);
        caps.AddOptionsCapability(SettingIdentifier(F(285)),
                                  {ValueId(V(kTamarack)), ValueId(V(kHalcyon)), ValueId(V(kQuilln)),
                                   ValueId(V(kBasalt)), ValueId(V(kObelisk)), ValueId(V(kLudgate))},
                                  false);
        const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
        defaults.GetOptionFeature(FeatureId(F(231))).SetValue(ValueId(V(pdl)), true, false);
        defaults.GetOptionFeature(FeatureId(F(285))).SetValue(ValueId(V(family)), true, false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

// A printer of a driver kind, the plug-in's services over a DEVMODE of
// their own, the manager bound to the printer and a model populated with
// the device and the manager.
struct LayoutModel {
    explicit LayoutModel(LayoutDevice device = LayoutDevice(), std::uint32_t driverCapability = 0x200 | 0x2,
                         int productFamily = kHalcyon)
        : device(device), plugin(printer.handle)
    {
        printer.printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, driverCapability);
        product.SetControllerFamily(productFamily);
        manager.SetDriverContext(printer.handle, false, &product);
        model = devicelikemodel::PopulateModel({&this->device, &manager}, nullptr, &plugin.services);
    }
    bool Supported(int feature) const { return model->IsFeatureSupported(SettingIdentifier(F(feature)), true); }
    int Integer(int feature) const
    {
        std::int32_t value = -1;
        model->GetIntegerFeature(SettingIdentifier(F(feature))).GetValue(value, kNoAssert);
        return value;
    }
    std::vector<int> Margins() const { return {Integer(422), Integer(423), Integer(424), Integer(425)}; }
    int DefaultOption(int feature) const
    {
        return model->GetDefaultSettings().GetOptionFeature(FeatureId(F(feature)))
            .GetValue()
            .GetValueEnum();
    }

    ServicesPrinter printer{"Layout Printer"};
    ProductData product;
    LayoutDevice device;
    PrinterServices plugin;
    LayoutFeatureManager manager;
    std::unique_ptr<DataModelManager> model;
};

class LayoutTest : public tavik::test::StateRootTest {};

// ---- The driver context ----

TEST_F(LayoutTest, AFreshManagerHoldsTheLayoutStatesFirstValues)
{
    const LayoutFeatureManager manager;
    const JobLayoutSettings& state = manager.GetLayoutSettings();
    EXPECT_FALSE(state.coreOptionBit || state.ReportsBooklet() || state.scaleToOutputSize ||
                 state.manualOrAutomaticScaling || state.pluginPostProcessing);
    EXPECT_EQ(state.chosenPageLayout, 7240);
    EXPECT_EQ(state.copies, 1);
    EXPECT_FALSE(manager.IsContextBound());
    EXPECT_FALSE(manager.AreLayoutFeaturesOffered());
    EXPECT_EQ(manager.GetDriverCapabilityBits(), 0u);
    EXPECT_EQ(manager.GetDriverClassBits(), 0u);
}

TEST_F(LayoutTest, OnlyAPostScriptDriverWithoutPcl5OrXpsOffersNupAndBooklet)
{
    struct Case {
        std::uint32_t capability;
        bool force;
        bool offered;
        std::uint64_t pdlBits;
        std::uint64_t classBits;
    };
    const Case cases[] = {
        {0x200 | 0x800 | 0x2, false, true, 0x200, 0x2},
        {0x200 | 0x400 | 0x4, false, false, 0x600, 0x4},
        {0x200 | 0x80000, false, false, 0x80200, 0},
        {0x200 | 0x80, false, true, 0x280, 0},
        {0x40 | 0x1000, false, false, 0x40, 0},
        {0, false, false, 0, 0},
        // Forced: offered whatever the driver, and the bits are not read.
        {0x40, true, true, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const ServicesPrinter printer(("Context Printer " + std::to_string(++n)).c_str());
        printer.printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, c.capability);
        ProductData product;
        LayoutFeatureManager manager;
        manager.SetDriverContext(printer.handle, c.force, &product);
        EXPECT_TRUE(manager.IsContextBound()) << std::hex << c.capability;
        EXPECT_EQ(manager.AreLayoutFeaturesOffered(), c.offered) << std::hex << c.capability;
        EXPECT_EQ(manager.GetDriverCapabilityBits(), c.pdlBits) << std::hex << c.capability;
        EXPECT_EQ(manager.GetDriverClassBits(), c.classBits) << std::hex << c.capability;
    }
}

// ---- What the manager declares ----

TEST_F(LayoutTest, WithoutTheLayoutContextOnlyTheMarginGroupIsDeclared)
{
    for (const bool postScript : {true, false}) {
        const LayoutModel held(LayoutDevice(), postScript ? 0x200 | 0x2 : 0x80);
        for (const int feature : kLayoutGroup) {
            EXPECT_EQ(held.Supported(feature), postScript) << feature;
        }
        for (const int feature : kMarginGroup) {
            EXPECT_TRUE(held.Supported(feature)) << feature << " postScript " << postScript;
        }
        std::int32_t low = -1;
        std::int32_t high = -1;
        ICapabilitiesIntegrator& caps = held.model->GetCapabilitiesRef();
        ASSERT_TRUE(caps.GetIntegerRange(SettingIdentifier(F(313)), low, high));
        EXPECT_EQ(std::make_pair(low, high), std::make_pair(0, 353));
        ASSERT_TRUE(caps.GetIntegerRange(SettingIdentifier(F(312)), low, high));
        EXPECT_EQ(std::make_pair(low, high), std::make_pair(0, 76200));
        ASSERT_TRUE(caps.GetIntegerRange(SettingIdentifier(F(160)), low, high));
        EXPECT_EQ(std::make_pair(low, high), std::make_pair(1, 999));
        std::vector<ValueId> values;
        caps.GetSupportedValues(SettingIdentifier(F(51)), values);
        EXPECT_EQ(values, (std::vector<ValueId>{ValueId(V(5460)), ValueId(V(5461))}));
        caps.GetSupportedValues(SettingIdentifier(F(311)), values);
        EXPECT_EQ(values, (std::vector<ValueId>{ValueId(V(8010)), ValueId(V(8011))}));
        EXPECT_EQ(held.Integer(313), 0);
        EXPECT_EQ(held.Integer(312), 8467);
        EXPECT_EQ(held.Integer(160), 100);
        EXPECT_EQ(held.DefaultOption(51), 5460);
    }
}

TEST_F(LayoutTest, NupAndBookletComeWithTheirOptionsAndDefaults)
{
    const LayoutModel held;
    std::vector<ValueId> values;
    ICapabilitiesIntegrator& caps = held.model->GetCapabilitiesRef();
    caps.GetSupportedValues(SettingIdentifier(F(215)), values);
    EXPECT_EQ(values, (std::vector<ValueId>{ValueId(V(7240)), ValueId(V(7241)), ValueId(V(7242)), ValueId(V(7243)),
                                            ValueId(V(7244)), ValueId(V(7245))}));
    caps.GetSupportedValues(SettingIdentifier(F(217)), values);
    EXPECT_EQ(values, (std::vector<ValueId>{ValueId(V(7610)), ValueId(V(7611))}));
    caps.GetSupportedValues(SettingIdentifier(F(813)), values);
    EXPECT_EQ(values, (std::vector<ValueId>{ValueId(V(8010)), ValueId(V(8011))}));
    EXPECT_EQ(held.DefaultOption(215), 7240);
    EXPECT_EQ(held.DefaultOption(217), 7611);
    bool booklet = true;
    ASSERT_TRUE(held.model->GetDefaultSettings().GetBooleanFeature(FeatureId(F(216)))
                    .GetValue(booklet, kNoAssert));
    EXPECT_FALSE(booklet);
}

TEST_F(LayoutTest, MarginDefaultsFollowTheProductsAndTheModelsFamily)
{
    struct Case {
        int productFamily;  // for "tkdv-margins"
        int modelFamily;    // the default of "tkdv-printer-controller-family", for "tkdv-booklet-margins"
        int margins;
        int bookletMargins;
    };
    const Case cases[] = {
        {kQuilln, kQuilln, 8011, 8011},
        {kQuilln, kHalcyon, 8011, 8010},
        {kHalcyon, kQuilln, 8010, 8011},
        {kTamarack, kTamarack, 8010, 8010},
    };
    for (const Case& c : cases) {
        LayoutDevice device;
        device.family = c.modelFamily;
        const LayoutModel held(device, 0x200 | 0x2, c.productFamily);
        EXPECT_EQ(held.DefaultOption(311), c.margins) << c.productFamily << " " << c.modelFamily;
        EXPECT_EQ(held.DefaultOption(813), c.bookletMargins) << c.productFamily << " " << c.modelFamily;
    }
    // Without product data "tkdv-margins" is standard.
    LayoutDevice device;
    ServicesPrinter printer("Productless Printer");
    PrinterServices held(printer.handle);
    LayoutFeatureManager manager;
    manager.SetDriverContext(printer.handle, true, nullptr);
    const auto model = devicelikemodel::PopulateModel({&device, &manager}, nullptr, &held.services);
    EXPECT_EQ(model->GetDefaultSettings().GetOptionFeature(FeatureId(F(311))).GetValue()
                  .GetValueEnum(),
              8010);
}

// ---- The custom-size margins ----

TEST_F(LayoutTest, AChangeOfTheLeftMarginResetsAllFourToTheMarginOfPdlAndFamily)
{
    struct Case {
        int pdl;
        int family;
        int margin;
    };
    const Case cases[] = {
        {kPdlPostScript, kTamarack, 1500}, {kPdlPostScript, kHalcyon, 1152}, {kPdlXps, kQuilln, 1152},
        {kPdlPdf, kTamarack, 1500},        {kPdlPdf, kLudgate, 1152},        {kPdlPcl5, kTamarack, 0},
        {kPdlPclXl, kHalcyon, 0},
    };
    for (const Case& c : cases) {
        LayoutDevice device;
        device.pdl = c.pdl;
        device.family = c.family;
        LayoutModel held(device);
        EXPECT_EQ(LayoutFeatureManager::GetCustomSizeMargin(V(c.pdl), V(c.family)), c.margin);
        // The others first: only the left margin's change is watched.
        held.model->GetIntegerFeature(SettingIdentifier(F(423))).SetValue(777);
        held.model->GetIntegerFeature(SettingIdentifier(F(425))).SetValue(888);
        EXPECT_EQ(held.Integer(423), 777) << c.pdl << " " << c.family;
        EXPECT_EQ(held.Integer(425), 888) << c.pdl << " " << c.family;
        held.model->GetIntegerFeature(SettingIdentifier(F(422))).SetValue(5000);
        EXPECT_EQ(held.Margins(), std::vector<int>(4, c.margin)) << c.pdl << " " << c.family;
    }
}

TEST_F(LayoutTest, ANotificationThatIsNoSettingChangeSetsTheDefaultMarginsToo)
{
    struct Case {
        int pdl;
        int family;
        int micrometres;  // of M
    };
    const Case cases[] = {{kPdlPostScript, kTamarack, 5292}, {kPdlXps, kBasalt, 4064}, {kPdlPcl5, kHalcyon, 0}};
    for (const Case& c : cases) {
        LayoutDevice device;
        device.pdl = c.pdl;
        device.family = c.family;
        LayoutModel held(device);
        held.manager.ProcessNotification(EventNotification(EventId(EVENT_DRIVER_DEFAULT_ALL)), 0);
        const ListOfFeaturesRef defaults = held.model->GetDefaultSettings();
        const int margin = LayoutFeatureManager::GetCustomSizeMargin(V(c.pdl), V(c.family));
        for (const int feature : {422, 423, 424, 425}) {
            std::int32_t value = -1;
            defaults.GetIntegerFeature(FeatureId(F(feature))).GetValue(value, kNoAssert);
            EXPECT_EQ(value, margin) << feature;
        }
        Dimension left;
        Dimension top;
        Dimension right;
        Dimension bottom;
        held.plugin.services.GetDefaultMargins(left, top, right, bottom);
        for (const Dimension* side : {&left, &top, &right, &bottom}) {
            EXPECT_EQ(side->GetValue(DU_MICROMETRES).GetIntValue(0.499999), c.micrometres) << c.pdl;
        }
    }
}

// Stores the printer's device settings: integers by feature.
void StoreDeviceSettings(const ServicesPrinter& printer, const std::vector<std::pair<int, int>>& integers)
{
    AttributeBytesRawList settings;
    for (const auto& [feature, value] : integers) {
        settings.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                                                  std::make_unique<AttributeBytesIntegerValue>(value, true)));
    }
    printer.printer.SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                        settings.GetAttributeBytesRawListState());
}

TEST_F(LayoutTest, TheDeviceCustomSizeMarginsAreHundredthsOfAPointGivenInMicrometres)
{
    const ServicesPrinter printer("Margins Printer");
    StoreDeviceSettings(printer, {{422, 1152}, {423, 1500}, {424, 0}});
    RECT margins{-1, -1, -1, -1};
    LayoutFeatureManager::GetDeviceCustomSizeMargins(printer.handle, margins);
    EXPECT_EQ(margins.left, 4064);
    EXPECT_EQ(margins.right, 5292);
    EXPECT_EQ(margins.top, 0);
    EXPECT_EQ(margins.bottom, 0);  // absent
    RECT none{-1, -1, -1, -1};
    LayoutFeatureManager::GetDeviceCustomSizeMargins(nullptr, none);
    EXPECT_EQ(std::vector<LONG>({none.left, none.top, none.right, none.bottom}), std::vector<LONG>(4, 0));
}

// ---- The output paper size ----

AttributeBytes CollectionEntry(int feature, const AttributeBytesRawList& members)
{
    return AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                          std::make_unique<AttributeBytesListValue>(1, members));
}

// The job's settings as a reader over a list.
class JobSettings : public AttributeBytesReader {
public:
    const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override { return m_list; }
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override { return m_list; }
    void Dump() const override {}
    void Option(int feature, int value)
    {
        m_list.SetAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                                                std::make_unique<AttributeBytesOptionValue>(
                                                    std::make_unique<AttributeBytesValueId>(value), true)));
    }
    void Collection(int feature, const AttributeBytesRawList& members)
    {
        m_list.SetAttributeBytes(CollectionEntry(feature, members));
    }

private:
    AttributeBytesIndexedList m_list;
};

AttributeBytes DimensionEntry(int feature, double micrometres)
{
    return AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                          std::make_unique<AttributeBytesDimensionValue>(Dimension(micrometres, DU_MICROMETRES), true));
}

// The effective collection: media-col with media-size of the given sides,
// media-col without a size, or no media-col.
enum class Effective { Size, MediaWithoutSize, NoMedia, None };

AttributeBytesRawList EffectiveCollection(Effective kind, double width, double length)
{
    AttributeBytesRawList size;
    size.AddAttributeBytes(DimensionEntry(172, width));
    size.AddAttributeBytes(DimensionEntry(173, length));
    AttributeBytesRawList media;
    if (kind == Effective::Size) {
        media.AddAttributeBytes(CollectionEntry(164, size));
    }
    AttributeBytesRawList effective;
    if (kind != Effective::NoMedia) {
        effective.AddAttributeBytes(CollectionEntry(210, media));
    }
    return effective;
}

TEST_F(LayoutTest, TheOutputSizeIsTheEffectiveMediaSizeOnlyWhenHonouredOrScaledAndNeverForFax)
{
    struct Case {
        const char* what;
        int jobType;
        int honor;
        int fit;
        Effective effective;
        std::int32_t width;
        std::int32_t length;
    };
    constexpr int kPrint = 7890;
    constexpr int kFax = 7894;
    constexpr int kHonor = 9685;
    constexpr int kNoHonor = 9686;
    constexpr int kAutoScale = 7260;
    constexpr int kNoScale = 7261;
    const Case cases[] = {
        {"a fax job with the last size honoured", kFax, kHonor, kAutoScale, Effective::Size, 1000, 2000},
        {"a fax job without an effective collection", kFax, kHonor, kNoScale, Effective::None, 1000, 2000},
        {"the last output size honoured", kPrint, kHonor, kNoScale, Effective::Size, 2970, 4200},
        {"scaled to the page", kPrint, kNoHonor, kAutoScale, Effective::Size, 2970, 4200},
        {"neither", kPrint, kNoHonor, kNoScale, Effective::Size, 1000, 2000},
        {"no media collection", kPrint, kHonor, kNoScale, Effective::NoMedia, 1000, 2000},
        {"a media collection without a size", kPrint, kHonor, kNoScale, Effective::MediaWithoutSize, 1000, 2000},
        {"no effective collection", kPrint, kHonor, kNoScale, Effective::None, 0, 0},
    };
    const ServicesPrinter printer("Output Size Printer");
    printer.printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x2);
    std::vector<std::uint8_t> bytes = DevmodeBuilder().Public([](DEVMODEW& dm) {
        dm.dmPaperWidth = 1000;
        dm.dmPaperLength = 2000;
    }).Build();
    auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
    MsDevmodeUsingReverseEngineering layer(printer.handle, dm, 0);
    XDevmode devmode(dm);
    MsDevmodeValueMapper mapper(&layer, &devmode, nullptr);
    for (const Case& c : cases) {
        JobSettings settings;
        settings.Option(36, c.jobType);
        settings.Option(751, c.honor);
        settings.Option(219, c.fit);
        if (c.effective != Effective::None) {
            // A3, its sides just off whole tenths: they round to the nearest.
            settings.Collection(477, EffectiveCollection(c.effective, 296996, 420004));
        }
        EXPECT_EQ(LayoutFeatureManager::GetOutputPaperSize(settings, mapper),
                  LayoutFeatureManager::PackPaperSize(c.width, c.length))
            << c.what;
    }
    EXPECT_EQ(LayoutFeatureManager::PackPaperSize(2100, 2970), (std::uint64_t{2970} << 32) | 2100u);
}

// ---- Short edge first ----

// A printer whose stored device record gives its custom-size extents.
struct ExtentPrinter {
    ExtentPrinter(const char* name, std::uint16_t maxX, std::uint16_t maxY, std::uint16_t minX, std::uint16_t minY)
        : printer(name)
    {
        DevCapsDeviceRec record{};
        record.presence = DevCapsPresence::kHasCustomExtents;
        record.maxCustomWidth = maxX;
        record.maxCustomLength = maxY;
        record.minCustomWidth = minX;
        record.minCustomLength = minY;
        printer.StoreAnswer(MSDeviceCapabilities::kAnswerDeviceRecord, ByteBuffer(&record, sizeof record));
    }
    ServicesPrinter printer;
};

TEST_F(LayoutTest, TheDeviceExtentsInThePrinterDataDecideShortEdgeFirst)
{
    const ExtentPrinter tall("Tall Extents", 3300, 4880, 900, 1400);
    const ExtentPrinter wide("Wide Extents", 4880, 3300, 1400, 900);
    const ServicesPrinter unanswered("Unanswered Extents");
    // The queries the paper check makes see the stored extents.
    MSDeviceCapabilities answers;
    std::uint32_t extent = 0;
    ASSERT_EQ(answers.GetCachedDeviceCapabilities(nullptr, tall.printer.handle, nullptr, DC_MAXEXTENT, nullptr, nullptr,
                                                  nullptr, 0, &extent),
              S_OK);
    EXPECT_EQ(extent, 3300u | (4880u << 16));
    struct Case {
        const char* what;
        HANDLE printer;
        std::int32_t width;
        std::int32_t length;
        bool sef;
    };
    const Case cases[] = {
        // Tall device: a length beyond the widest width, a width below the
        // narrowest or the shortest length, or a short length.
        {"A4 on the tall device", tall.printer.handle, 2100, 2970, false},
        {"A3 on the tall device", tall.printer.handle, 2970, 4200, true},
        {"a narrow width on the tall device", tall.printer.handle, 1300, 2000, true},
        {"a short length on the tall device", tall.printer.handle, 1500, 1350, true},
        {"the widest on the tall device", tall.printer.handle, 1400, 3300, false},
        // Wide device: the same against the other sides.
        {"A4 on the wide device", wide.printer.handle, 2100, 2970, false},
        {"A3 on the wide device", wide.printer.handle, 2970, 4200, true},
        {"a narrow width on the wide device", wide.printer.handle, 1300, 2000, true},
        {"a short length on the wide device", wide.printer.handle, 2000, 1350, true},
        // Without a printer, or without stored extents: x 2970, y 0 at most,
        // x 0, y 1400 at least, so every sheet goes short edge first.
        {"A4 without a printer", nullptr, 2100, 2970, true},
        {"A5 without stored extents", unanswered.handle, 1480, 2100, true},
    };
    ProductData product;
    product.SetControllerFamily(kTamarack);
    for (const Case& c : cases) {
        EXPECT_EQ(LayoutFeatureManager::CheckPaperSizeLimits(product, nullptr,
                                                             LayoutFeatureManager::PackPaperSize(c.width, c.length),
                                                             c.printer),
                  c.sef)
            << c.what;
    }
}

TEST_F(LayoutTest, TheFamiliesSizesWithinTenNeverGoShortEdgeFirst)
{
    // Extents that would send every one of these sizes short edge first.
    const ExtentPrinter small("Small Extents", 900, 1000, 800, 900);
    const std::pair<int, int> sizes[] = {{1620, 2290}, {2290, 3240}, {984, 1905}, {1048, 2413},
                                         {1100, 2200}, {1760, 2500}, {1200, 2350}};
    struct Offset {
        int width;
        int length;
        bool kept;
    };
    const Offset offsets[] = {{0, 0, true}, {-5, 5, true}, {9, -9, true}, {-10, 0, false}, {0, 10, false}};
    for (const int family : {kHalcyon, kBasalt, kLudgate, kObelisk, kTamarack, kQuilln}) {
        const bool keeps = family != kTamarack && family != kQuilln;
        ProductData product;
        product.SetControllerFamily(family);
        for (const auto& [width, length] : sizes) {
            for (const Offset& offset : offsets) {
                const std::uint64_t size =
                    LayoutFeatureManager::PackPaperSize(width + offset.width, length + offset.length);
                EXPECT_EQ(LayoutFeatureManager::CheckPaperSizeLimits(product, nullptr, size, small.printer.handle),
                          !(keeps && offset.kept))
                    << family << ": " << width + offset.width << " x " << length + offset.length;
            }
        }
    }
    // The edge cases as named: 1100 x 2200 and 1095 x 2205 kept, 1090 x 2200 to the extents.
    ProductData halcyon;
    halcyon.SetControllerFamily(kHalcyon);
    EXPECT_FALSE(LayoutFeatureManager::CheckPaperSizeLimits(halcyon, nullptr, LayoutFeatureManager::PackPaperSize(1095, 2205),
                                                            nullptr));
    EXPECT_TRUE(LayoutFeatureManager::CheckPaperSizeLimits(halcyon, nullptr, LayoutFeatureManager::PackPaperSize(1090, 2200),
                                                           nullptr));
}

TEST_F(LayoutTest, AProductThatFeedsShortEdgeFirstOnlyAlwaysAnswersTrue)
{
    const ExtentPrinter tall("Short Edge Extents", 3300, 4880, 900, 1400);
    ProductData product;
    product.SetControllerFamily(kHalcyon);
    product.SetSEFOnlyProduct(true);
    // A4 on the tall device and a family size would both answer false.
    for (const auto& [width, length] : {std::pair{2100, 2970}, {1100, 2200}, {0, 0}}) {
        for (const HANDLE printer : {tall.printer.handle, HANDLE(nullptr)}) {
            EXPECT_TRUE(LayoutFeatureManager::CheckPaperSizeLimits(
                product, nullptr, LayoutFeatureManager::PackPaperSize(width, length), printer))
                << width << " x " << length;
        }
    }
}

// ---- Orientation ----

TEST_F(LayoutTest, TwoUpSixUpAndBookletTurnTheDevmodesOrientation)
{
    struct Case {
        int layout;
        bool booklet;
        short orientation;
        int expected;
    };
    const Case cases[] = {
        {7240, false, 1, kPortrait}, {7240, false, 2, kLandscape}, {7241, false, 1, kLandscape},
        {7241, false, 2, kPortrait}, {7242, false, 1, kPortrait},  {7242, false, 2, kLandscape},
        {7243, false, 1, kLandscape}, {7244, false, 2, kLandscape}, {7245, false, 1, kPortrait},
        {7240, true, 2, kPortrait},  {7240, true, 1, kLandscape},  {7241, true, 1, kLandscape},
    };
    LayoutModel held;
    for (const Case& c : cases) {
        held.model->GetOptionFeature(SettingIdentifier(F(215))).SetValue(ValueId(V(c.layout)), true, false);
        held.model->GetBooleanFeature(SettingIdentifier(F(216))).SetValue(c.booklet);
        DEVMODEW devmode{};
        devmode.dmOrientation = c.orientation;
        EXPECT_EQ(LayoutFeatureManager::GetLayoutOrientation(devmode, *held.model), c.expected)
            << c.layout << " booklet " << c.booklet << " orientation " << c.orientation;
    }
}

// ---- Imageable areas ----

class ImageableAreaTest : public LayoutTest {
protected:
    CXString Write(const std::string& text) const
    {
        const std::string path = m_root + "/product" + std::to_string(++m_files) + ".ini";
        std::ofstream(path, std::ios::binary) << text;
        return CXString::FromUtf8(path);
    }
    static std::vector<std::int32_t> Fields(const LayoutFeatureManager::PaperSizeRecord& r)
    {
        return {r.width, r.length, r.left, r.top, r.right, r.bottom};
    }
    mutable int m_files = 0;
};

TEST_F(ImageableAreaTest, EachLineOfSixNumbersGivesAPaperWithItsMarginsInWholePoints)
{
    const CXString path = Write("[Other]\n612 792 1 1 611 791\n"
                                "[PostScript]\n"
                                "612 792 12 12 600 780\n"
                                "612x792=12 12 600 780\n"
                                "612 792 12.7 12.2 599.5 779.9 comment\n"
                                "499\t709  10 10 489 699\n"
                                "612 792 12 12 600\n"
                                "595.3 841.9 0 0 595.3 841.9\n");
    const std::vector<LayoutFeatureManager::PaperSizeRecord> records =
        LayoutFeatureManager::ReadImageableAreaTable(path);
    ASSERT_EQ(records.size(), 5u);
    const std::vector<std::int32_t> letter{215900, 279400, 4586, 4586, 4586, 4586};
    EXPECT_EQ(Fields(records[0]), letter);
    EXPECT_EQ(Fields(records[1]), letter);
    EXPECT_EQ(Fields(records[2]), letter);  // 13.7, 13.2, 13.5 and 13.1 points cut to 13
    EXPECT_EQ(Fields(records[3]), (std::vector<std::int32_t>{176036, 250119, 3881, 3881, 3881, 3881}));
    EXPECT_EQ(Fields(records[4]), (std::vector<std::int32_t>{210009, 297004, 353, 353, 353, 353}));
    EXPECT_TRUE(LayoutFeatureManager::ReadImageableAreaTable(CXString()).empty());
    EXPECT_TRUE(LayoutFeatureManager::ReadImageableAreaTable(CXString(m_root.c_str()) + "/none.ini").empty());
}

TEST_F(ImageableAreaTest, LinesWhoseNumbersAreNoLengthsOnThePaperAreSkipped)
{
    const char* const lines[] = {
        "nan 792 12 12 600 780",   "612 inf 12 12 600 780", "612 792 -12 12 600 780", "612 792 12 12 600 1e9",
        "612 792 12 12 600 780abc", "612 792 12 zwolf 600 780", "20000 792 12 12 600 780",
        "612 792 12 12 700 780",   // the imageable box runs past the paper's right edge
        "612 792 12 12 600 800",   // and past its top
        "612 792 600 12 12 780",   // its left edge right of its right edge
        "612 792 12 780 600 12",   // its bottom above its top
        "14173 1492 12 721 0 73",  // both, on a paper of 5 m
        "612 792 12 12 \xC3\xA9 780",
    };
    for (const char* line : lines) {
        const CXString path = Write(std::string("[PostScript]\n") + line + "\n612 792 12 12 600 780\n");
        const std::vector<LayoutFeatureManager::PaperSizeRecord> records =
            LayoutFeatureManager::ReadImageableAreaTable(path);
        ASSERT_EQ(records.size(), 1u) << line;
        EXPECT_EQ(records[0].right, 4586) << line;
    }
    // The largest length taken: 5 m.
    const CXString path = Write("[PostScript]\n14173 14173 0 0 14173 14173\n14174 792 12 12 600 780\n");
    ASSERT_EQ(LayoutFeatureManager::ReadImageableAreaTable(path).size(), 1u);
    // A box of no size at the paper's lower left corner: the margins to its
    // right and top edges are the paper's sides, not the point more that
    // whole points add.
    const std::vector<LayoutFeatureManager::PaperSizeRecord> corner =
        LayoutFeatureManager::ReadImageableAreaTable(Write("[PostScript]\n14173 14173 0 0 0 0\n"));
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_EQ(Fields(corner[0]), (std::vector<std::int32_t>{4999919, 4999919, 353, 4999919, 4999919, 353}));
}

TEST_F(ImageableAreaTest, ALineCutByTheSectionsSizeLimitIsDropped)
{
    // "pad" (4 units with its terminator) and 185 lines of 22 units fill
    // 4074 of the 4094 units the section may hold; the 186th line is cut to
    // "612 792 12 12 600 78", which would read as a right margin of 535 points.
    std::string text = "[PostScript]\npad\n";
    for (int i = 0; i < 190; ++i) {
        text += "612 792 12 12 600 780\n";
    }
    const std::vector<LayoutFeatureManager::PaperSizeRecord> records =
        LayoutFeatureManager::ReadImageableAreaTable(Write(text));
    ASSERT_EQ(records.size(), 185u);
    for (const LayoutFeatureManager::PaperSizeRecord& record : records) {
        EXPECT_EQ(record.right, 4586);
    }
    static_assert(LayoutFeatureManager::kImageableAreaSectionBytes == 8192);
}

TEST_F(ImageableAreaTest, TheB5EnvelopeTakesTheWidestMarginsAndB5PaperTheNarrowest)
{
    const CXString path = Write("[PostScript]\n"
                                "612 792 12 12 600 780\n"  // Letter, 13 points
                                "612 792 2 2 610 790\n"    // Letter again: the first match counts
                                "499 709 10 10 489 699\n"  // B5, 11 points each
                                // Left 25, top 25, right 15, bottom 15: the widest.
                                "499 709 24 14 485 685\n"
                                // The same four margins otherwise placed: the first keeps it.
                                "499 709 14 24 475 695\n"
                                // Left 5, top 6, right 6, bottom 7: the narrowest, then again.
                                "499 709 4 6 494 704\n"
                                "499 709 6 4 494 704\n");
    ProductData product;
    product.SetPath(LayoutFeatureManager::kImageableAreaFileKind, path);
    const ServicesPrinter printer("Imageable Printer");
    StoreDeviceSettings(printer, {{422, 1152}});
    struct Case {
        const char* what;
        const ProductData* product;
        std::int32_t paperId;
        std::int32_t width;
        std::int32_t length;
        std::vector<LONG> margins;  // left, top, right, bottom
    };
    const ProductData withoutFile;
    const Case cases[] = {
        {"Letter", &product, 1, 215900, 279400, {4586, 4586, 4586, 4586}},
        {"the B5 envelope", &product, 34, 176000, 250000, {8819, 8819, 5292, 5292}},
        {"B5 paper", &product, 42, 176000, 250000, {1764, 2117, 2117, 2469}},
        {"B5 paper without a number", &product, 0, 176000, 250000, {1764, 2117, 2117, 2469}},
        {"paper 34 of another size", &product, 34, 215900, 279400, {4586, 4586, 4586, 4586}},
        {"A4, not in the file: the device's margins", &product, 9, 210000, 297000, {4064, 0, 0, 0}},
        {"a product without the file", &withoutFile, 1, 215900, 279400, {4064, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CFormRecord form{};
        form.width = c.width;
        form.length = c.length;
        RECT margins{-1, -1, -1, -1};
        LayoutFeatureManager::GetProductImageableAreaForPaper(*c.product, printer.handle, c.paperId, form, margins);
        EXPECT_EQ(std::vector<LONG>({margins.left, margins.top, margins.right, margins.bottom}), c.margins) << c.what;
    }
}

}  // namespace layoutfeaturemanager_test

namespace layoutfeaturemanager_test {

// ---- The layout decisions before a document starts ----

class PrepareLayoutTest : public tavik::test::StateRootTest {
protected:
    // A DEVMODE of the PostScript core's layout whose private settings say
    // whether a booklet is asked for.
    static std::vector<std::uint8_t> BookletDevmode(bool booklet)
    {
        std::vector<std::uint8_t> bytes = DevmodeBuilder(tavik::test::CoreLayout::PostScript).Fresh().Build();
        auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());
        devmode->dmFields |= DM_DUPLEX;
        devmode->dmDuplex = 1;
        XDevmode settings(devmode);
        AttributeBytesIndexedList list;
        list.SetAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(216),
                                              std::make_unique<AttributeBytesBooleanValue>(booklet, true)));
        settings.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        return bytes;
    }
};

TEST_F(PrepareLayoutTest, ACoreBookletIsHandedShortEdgeDuplexCollatedAndPortable)
{
    struct Case {
        const char* what;
        std::uint32_t capability;
        bool booklet;
        bool coreBooklet;
        short duplex;
    };
    const Case cases[] = {
        {"booklet on a PostScript core", 0x200 | 0x1000 | 0x2, true, true, 3},
        {"no booklet", 0x200 | 0x1000 | 0x2, false, false, 1},
        // A PostScript core with the XPS path: its booklet, but the
        // DEVMODE it is handed is not changed for it.
        {"booklet on an XPS driver", 0x400 | 0x200 | 0x2, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServicesPrinter printer{(std::string("Prepare ") + c.what).c_str()};
        printer.printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, c.capability);
        std::vector<std::uint8_t> bytes = BookletDevmode(c.booklet);
        auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());
        tagOEMDEV* block = XDevmode::GetOemDevmodeFromDevmode(devmode);
        ASSERT_NE(block, nullptr);
        block->reserved[0] = 2;
        MsDevmodeUsingReverseEngineering layer(printer.handle, devmode, 0);
        LayoutFeatureManager manager;
        PrepareLayoutForDocument(manager, printer.handle, devmode, &layer, nullptr);
        EXPECT_EQ(manager.GetLayoutSettings().IsCoreBooklet(), c.coreBooklet);
        EXPECT_EQ(devmode->dmDuplex, c.duplex);
        if (c.duplex == 3) {
            EXPECT_EQ(layer.GetMsFeatureValue(24, 1), 5161);
            EXPECT_EQ(layer.GetMsFeatureValue(6, 1), 5410);
            EXPECT_EQ(layer.GetMsFeatureValue(10, 1), 5422);
        }
        // The saved-duplex byte is cleared on this system generation.
        EXPECT_EQ(block->reserved[0], 0);
    }
}

TEST_F(PrepareLayoutTest, ADevmodeWithoutItsWholePublicPartIsLeftAlone)
{
    ServicesPrinter printer{"Prepare short"};
    printer.printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x1000 | 0x2);
    std::vector<std::uint8_t> bytes = BookletDevmode(true);
    reinterpret_cast<DEVMODEW*>(bytes.data())->dmSize = 219;
    const std::vector<std::uint8_t> before = bytes;
    LayoutFeatureManager manager;
    PrepareLayoutForDocument(manager, printer.handle, reinterpret_cast<DEVMODEW*>(bytes.data()), nullptr, nullptr);
    PrepareLayoutForDocument(manager, printer.handle, nullptr, nullptr, nullptr);
    EXPECT_EQ(bytes, before);
    EXPECT_FALSE(manager.GetLayoutSettings().ReportsBooklet());
}

}  // namespace layoutfeaturemanager_test
