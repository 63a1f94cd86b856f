// The Tamarack device's custom paper types and colour modes against the HTTP
// peer: the answers read, the values they become in a real data model, the
// cache blocks, and the answers and settings that change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bidisourcetesting.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "deviceinterface/tamarackvcds.h"
#include "deviceinterface/v52customtype.h"
#include "httppeer.h"
#include "statusmodeltesting.h"
#include "toolbelt/datasource.h"
#include "toolbelt/textresourceloader.h"

namespace tamaracksources_test {

using namespace bidisourcetesting;
using namespace statusmodeltesting;
using tavik::peers::HttpPeer;

// A Tamarack source the test places at a device and downloads on its own thread.
template <class Source>
class PlacedTamarack : public Source {
public:
    ~PlacedTamarack() override { this->ShutDownThreads(); }

    void Place(const std::string& address, ICapabilitiesIntegrator* capabilities, double platform = 3.7)
    {
        ProductData product;
        product.SetControllerFamily(kTamarack);
        product.SetPlatformVersion(platform);
        this->m_productData.CopyFromAnother(product, false, false);
        this->m_strAddress = CXString::FromUtf8(address);
        this->m_pCapabilitiesIntegrator = capabilities;
    }
    void Download() { Source::Download(); }
    bool Succeeded() const { return this->m_bSuccess; }
    bool Proceeds() { return this->ProceedWithBidi(); }
};

// Offers what a Tamarack product offers before the device is asked.
class OfferingSource : public DataSource {
public:
    using Offer = std::function<void(ICapabilitiesIntegrator&)>;
    explicit OfferingSource(Offer offer) : m_offer(std::move(offer)) {}
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        m_offer(integrator.GetCapabilitiesIntegrator());
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    Offer m_offer;
};

std::unique_ptr<DataModelManager> ModelOffering(OfferingSource::Offer offer)
{
    static ProductStringLoader strings;
    auto model =
        std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOCUMENT, CXString(), strings, nullptr, false, false);
    OfferingSource source(std::move(offer));
    std::vector<DataSource*> sources{&source};
    model->PopulateFromSourceData(sources, false);
    return model;
}

std::vector<ValueId> Options(DataModelManager& model, const SettingIdentifier& setting)
{
    std::vector<ValueId> values;
    model.GetCapabilitiesRef().GetSupportedValues(setting, values);
    return values;
}

std::vector<std::string> Names(const std::vector<ValueId>& values)
{
    std::vector<std::string> names;
    for (const ValueId& value : values) {
        names.push_back(value.GetValueName().ToUtf8());
    }
    return names;
}

HttpPeer::Route Page(const char* path, const std::string& body)
{
    HttpPeer::Route route(path);
    route.body = body;
    return route;
}

// ---- Custom paper types ----

class CustomPaperTypes : public ::testing::Test {
protected:
    CustomPaperTypes() : CustomPaperTypes({"stationery", "custom3", "labels"}) {}
    explicit CustomPaperTypes(std::vector<const char*> offered)
    {
        model = ModelOffering([this, offered](ICapabilitiesIntegrator& capabilities) {
            capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {mediaCol, effective, trays}, true);
            capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(mediaCol), {mediaType}, true);
            capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(effective), {mediaCol}, true);
            capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(effective, mediaCol), {mediaType},
                                                              true);
            capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(trays), {mediaCol}, true);
            capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(trays, mediaCol), {mediaType}, true);
            std::vector<ValueId> values;
            for (const char* name : offered) {
                values.push_back(ValueId(mediaType, name));
            }
            capabilities.AddOptionsCapability(SettingIdentifier(mediaCol, mediaType), values, false);
        });
        source.Place(peer.Host(), &model->GetCapabilitiesRef());
    }
    std::vector<std::string> MediaTypes() { return Names(Options(*model, SettingIdentifier(mediaCol, mediaType))); }

    const FeatureId mediaCol{CXString("media-col")};
    const FeatureId mediaType{CXString("media-type")};
    const FeatureId effective{CXString("tkdv-effective-col")};
    const FeatureId trays{CXString("input-trays-col")};
    HttpPeer peer{{Page("/device.xml", FixtureText("tamarack-custompapertypes.xml"))}};
    std::unique_ptr<DataModelManager> model;
    PlacedTamarack<V52CustomType> source;
};

TEST_F(CustomPaperTypes, TheDevicesNamesBecomeMediaTypesOfAllThreeSettings)
{
    source.Download();
    ASSERT_TRUE(source.Succeeded());
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_EQ(peer.Requests()[0], "/device.xml?custompapertypes=1");
    ASSERT_TRUE(source.UpdateDataModelWithBidiInfo());
    // custom3 goes; custom1 and the device's own name follow the rest.
    const std::vector<std::string> expected{"stationery", "labels", "custom1", "Recycled_20Blue"};
    EXPECT_EQ(MediaTypes(), expected);
    EXPECT_EQ(Names(Options(*model, SettingIdentifier(effective, mediaCol, mediaType))), expected);
    EXPECT_EQ(Names(Options(*model, SettingIdentifier(trays, mediaCol, mediaType))), expected);
    const ValueId blue(mediaType, "Recycled_20Blue");
    EXPECT_EQ(blue.GetDisplayString().ToUtf8(), "Recycled Blue");
    EXPECT_TRUE(blue.IsDynamicallyGeneratedAttributeId());

    // Applied again, the run-time value is found again by name.
    ASSERT_TRUE(source.UpdateDataModelWithBidiInfo());
    EXPECT_EQ(MediaTypes(), expected);
}

TEST_F(CustomPaperTypes, NamesCompareExactlyAndTheCacheRestoresThem)
{
    peer.ReplaceRoutes({Page("/device.xml", "<?xml version=\"1.0\"?><customPaperTypes><version>0.1a</version><printer>"
                                            "<customPaperType><name>custom type 1</name></customPaperType>"
                                            "</printer></customPaperTypes>")});
    source.Download();
    ByteBuffer block;
    ASSERT_TRUE(source.ProvideCacheDataBytes(block));
    PlacedTamarack<V52CustomType> restored;
    restored.Place(peer.Host(), &model->GetCapabilitiesRef());
    ASSERT_TRUE(restored.UnpackCachedDataBytes(block));
    ASSERT_TRUE(restored.UpdateDataModelWithCachedBidiInfo());
    EXPECT_EQ(MediaTypes(), (std::vector<std::string>{"stationery", "labels", "custom_20type_201"}));
    EXPECT_EQ(ValueId(mediaType, "custom_20type_201").GetDisplayString().ToUtf8(), "custom type 1");

    // An empty buffer is refused; a count of zero removes every custom type.
    ByteBuffer empty;
    EXPECT_FALSE(restored.UnpackCachedDataBytes(empty));
    PlacedTamarack<V52CustomType> none;
    none.Place(peer.Host(), &model->GetCapabilitiesRef());
    const std::uint8_t zero[] = {0, 0, 0, 0};
    ByteBuffer count(zero, sizeof zero);
    ASSERT_TRUE(none.UnpackCachedDataBytes(count));
    none.UpdateDataModelWithCachedBidiInfo();
    EXPECT_EQ(MediaTypes(), (std::vector<std::string>{"stationery", "labels"}));
}

TEST_F(CustomPaperTypes, AnswersOfAnotherVersionOrKindRemoveTheCustomTypes)
{
    for (const std::string& body : {std::string("<?xml version=\"1.0\"?><customPaperTypes><version>0.2</version>"
                                                "<printer><customPaperType><name>X</name></customPaperType></printer>"
                                                "</customPaperTypes>"),
                                    std::string("<html>no paper types</html>")}) {
        peer.ReplaceRoutes({Page("/device.xml", body)});
        PlacedTamarack<V52CustomType> other;
        other.Place(peer.Host(), &model->GetCapabilitiesRef());
        other.Download();
        other.UpdateDataModelWithBidiInfo();
        EXPECT_EQ(MediaTypes(), (std::vector<std::string>{"stationery", "labels"})) << body;
    }
}

// How many reports of the data model's refusal of more run-time values the trace holds.
std::size_t RunTimeLimitReports(const TraceCapture& trace)
{
    std::size_t reports = 0;
    for (const std::string& line : trace.lines) {
        const bool report = line.find("*Exception*") != std::string::npos &&
                            line.find("ExceptionTooManyRunTimeEntries") != std::string::npos;
        reports += report ? 1 : 0;
    }
    return reports;
}

TEST_F(CustomPaperTypes, NamesPastTheModelsRunTimeLimitAreLeftOutOnceItIsReached)
{
    // A name the model made a value for before stays offered after the limit.
    peer.ReplaceRoutes({Page("/device.xml", "<?xml version=\"1.0\"?><customPaperTypes><version>0.1a</version><printer>"
                                            "<customPaperType><name>Early</name></customPaperType>"
                                            "</printer></customPaperTypes>")});
    source.Download();
    ASSERT_TRUE(source.UpdateDataModelWithBidiInfo());

    std::string many = "<?xml version=\"1.0\"?><customPaperTypes><version>0.1a</version><printer>";
    for (std::uint32_t i = 0; i < CapabilitiesManager::kMaxRunTimeCreations + 50; ++i) {
        many += "<customPaperType><name>Type " + std::to_string(i) + "</name></customPaperType>";
    }
    many += "<customPaperType><name>Custom Type 2</name></customPaperType>"
            "<customPaperType><name>Early</name></customPaperType></printer></customPaperTypes>";
    peer.ReplaceRoutes({Page("/device.xml", many)});
    PlacedTamarack<V52CustomType> flooded;
    flooded.Place(peer.Host(), &model->GetCapabilitiesRef());
    flooded.Download();
    TraceCapture trace;
    ASSERT_TRUE(flooded.UpdateDataModelWithBidiInfo());
    EXPECT_EQ(RunTimeLimitReports(trace), 1u);
    const std::vector<std::string> offered = MediaTypes();
    EXPECT_LE(offered.size(), 2 + CapabilitiesManager::kMaxRunTimeCreations + 2);
    EXPECT_EQ(offered.end()[-2], "custom2");
    EXPECT_EQ(offered.back(), "Early");
}

class BlockedCustomPaperTypes : public CustomPaperTypes {
protected:
    BlockedCustomPaperTypes() : CustomPaperTypes({"stationery", "custom-media-type-1"}) {}
};

TEST_F(BlockedCustomPaperTypes, MediaTypesOfTheAdministratorLeaveAllThreeSettingsAlone)
{
    source.Download();
    source.UpdateDataModelWithBidiInfo();
    EXPECT_EQ(MediaTypes(), (std::vector<std::string>{"stationery", "custom-media-type-1"}));
}

TEST(CustomPaperTypesSupport, OnlyTamarackFromPlatform35Asks)
{
    for (const auto& [platform, proceeds] : {std::pair{3.5, true}, std::pair{3.49, false}}) {
        PlacedTamarack<V52CustomType> source;
        source.Place("127.0.0.1", nullptr, platform);
        EXPECT_EQ(source.Proceeds(), proceeds) << platform;
    }
}

// ---- Colour modes ----

class ColourModes : public ::testing::Test {
protected:
    ColourModes() { Rebuild(); }
    // A model offering the twenty placeholders among the output corrections
    // and placeholders 1 to 12 in each pair.
    void Rebuild()
    {
        model = ModelOffering([this](ICapabilitiesIntegrator& capabilities) {
            capabilities.AddListOfFeaturesSupportedCapability(
                SettingIdentifier(), {correction, rgbImages, rgbText, cmykImages, cmykText, spotImages, spotText},
                true);
            std::vector<ValueId> output{ValueId(correction, "automatic")};
            for (int n = 1; n <= 20; ++n) {
                output.push_back(Placeholder(capabilities, correction, n));
            }
            capabilities.AddOptionsCapability(SettingIdentifier(correction), output, false);
            for (const auto& [images, text] : {std::pair{rgbImages, rgbText}, std::pair{cmykImages, cmykText},
                                               std::pair{spotImages, spotText}}) {
                std::vector<ValueId> pair{ValueId(images, "none")};
                for (int n = 1; n <= 12; ++n) {
                    pair.push_back(Placeholder(capabilities, images, n));
                }
                capabilities.AddOptionsCapability(SettingIdentifier(images), pair, false);
                capabilities.AddOptionsCapability(SettingIdentifier(text), pair, false);
            }
        });
        source.Place(peer.Host(), &model->GetCapabilitiesRef());
    }
    static ValueId Placeholder(ICapabilitiesIntegrator& capabilities, const FeatureId& feature, int n)
    {
        return capabilities.GetOrCreateValue(feature, TavikUtilities::formatString("tkdv-custom-vcd-%d", n),
                                             DataModelIds::VALUE_ENUM_UNSPECIFIED, nullptr);
    }
    std::vector<std::string> Offered(const FeatureId& feature)
    {
        return Names(Options(*model, SettingIdentifier(feature)));
    }
    std::string Display(const FeatureId& feature, int n)
    {
        return ValueId(feature, TavikUtilities::formatString("tkdv-custom-vcd-%d", n)).GetDisplayString().ToUtf8();
    }

    const FeatureId correction{CXString("tkdv-color-output-correction")};
    const FeatureId rgbImages{CXString("undefined-source-rgb-images")};
    const FeatureId rgbText{CXString("undefined-source-rgb-text")};
    const FeatureId cmykImages{CXString("undefined-source-cmyk-images")};
    const FeatureId cmykText{CXString("undefined-source-cmyk-text")};
    const FeatureId spotImages{CXString("undefined-spot-color-images")};
    const FeatureId spotText{CXString("undefined-spot-color-text")};
    HttpPeer peer{{Page("/downloadedvcds.html", FixtureText("tamarack-downloadedvcds.xml"))}};
    std::unique_ptr<DataModelManager> model;
    PlacedTamarack<TamarackVCDs> source;
};

std::vector<std::string> WithPlaceholders(std::vector<std::string> names, std::vector<int> kept)
{
    for (const int n : kept) {
        names.push_back("tkdv-custom-vcd-" + std::to_string(n));
    }
    return names;
}

TEST_F(ColourModes, TheDevicesColourModesKeepTheirPlaceholdersWithTheirNames)
{
    ASSERT_TRUE(source.Proceeds());
    source.Download();
    ASSERT_TRUE(source.Succeeded());
    EXPECT_EQ(peer.Requests(), std::vector<std::string>{"/downloadedvcds.html"});
    ASSERT_TRUE(source.UpdateDataModelWithBidiInfo());
    // The CMYK mode of slot 1 keeps placeholder 1, the RGB mode of slot 2
    // placeholder 12; the later mode of slot 1 does not count.
    EXPECT_EQ(Offered(correction), WithPlaceholders({"automatic"}, {1, 12}));
    EXPECT_EQ(Display(correction, 1), "Brand Blue");
    EXPECT_EQ(Display(correction, 12), "Photo RGB");
    EXPECT_EQ(Offered(rgbImages), WithPlaceholders({"none"}, {2, 11, 12}));
    EXPECT_EQ(Offered(rgbText), WithPlaceholders({"none"}, {2, 11, 12}));
    EXPECT_EQ(Display(rgbImages, 2), "Photo RGB");
    EXPECT_EQ(Offered(cmykImages), WithPlaceholders({"none"}, {1, 11, 12}));
    EXPECT_EQ(Offered(cmykText), WithPlaceholders({"none"}, {1, 11, 12}));
    EXPECT_EQ(Offered(spotImages), WithPlaceholders({"none"}, {1, 2, 11, 12}));
}

TEST_F(ColourModes, AnAnswerWithoutModesRemovesThePlaceholdersAndTheCacheRestoresModes)
{
    source.Download();
    ByteBuffer block;
    ASSERT_TRUE(source.ProvideCacheDataBytes(block));

    peer.ReplaceRoutes({Page("/downloadedvcds.html", "<?xml version=\"1.0\"?><CIM><!-- ColorModeCount: 0 --></CIM>")});
    PlacedTamarack<TamarackVCDs> empty;
    empty.Place(peer.Host(), &model->GetCapabilitiesRef());
    empty.Download();
    EXPECT_TRUE(empty.Succeeded());
    empty.UpdateDataModelWithBidiInfo();
    EXPECT_EQ(Offered(correction), std::vector<std::string>{"automatic"});
    EXPECT_EQ(Offered(rgbImages), WithPlaceholders({"none"}, {11, 12}));

    // Restored modes stand in the slots of their positions: 1 CMYK, 2 RGB, 3 RGB.
    Rebuild();
    PlacedTamarack<TamarackVCDs> restored;
    restored.Place(peer.Host(), &model->GetCapabilitiesRef());
    ASSERT_TRUE(restored.UnpackCachedDataBytes(block));
    restored.UpdateDataModelWithCachedBidiInfo();
    EXPECT_EQ(Offered(correction), WithPlaceholders({"automatic"}, {1, 12, 13}));
    EXPECT_EQ(Display(correction, 13), "Second In Slot 1");

    ByteBuffer nothing;
    EXPECT_FALSE(restored.UnpackCachedDataBytes(nothing));
}

TEST(ColourModesSupport, WithoutThePlaceholderOrTheFamilyTheDeviceIsNotAsked)
{
    static ProductStringLoader strings;
    auto model =
        std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOCUMENT, CXString(), strings, nullptr, false, false);
    std::vector<DataSource*> none;
    model->PopulateFromSourceData(none, false);
    PlacedTamarack<TamarackVCDs> source;
    source.Place("127.0.0.1", &model->GetCapabilitiesRef());
    EXPECT_FALSE(source.Proceeds());
}

TEST_F(ColourModes, WithoutADeviceThePlaceholdersGetTheirDefaultTexts)
{
    ProductData product;
    product.SetControllerFamily(kTamarack);
    TamarackVCDs offline;
    offline.IntegrateFromProductData(product, &model->GetCapabilitiesRef());
    EXPECT_EQ(Display(correction, 1), TextResourceLoader::LoadStringW(3746).ToUtf8());
    EXPECT_EQ(Display(correction, 11), TextResourceLoader::LoadStringW(3746).ToUtf8());
    EXPECT_EQ(Display(correction, 10), TextResourceLoader::LoadStringW(624).ToUtf8());
    EXPECT_FALSE(Display(correction, 2).empty());
    EXPECT_TRUE(peer.Requests().empty());
}

}  // namespace tamaracksources_test
