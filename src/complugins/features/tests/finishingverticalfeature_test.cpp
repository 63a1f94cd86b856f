#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "complugins/features/finishingverticalfeature.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "deviceinterface/finisherdatabase.h"
#include "deviceinterface/productidlists.h"
#include "devicelikemodel.h"
#include "spooler/printerdriverdirectory.h"
#include "tavik/testsupport.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykey.h"

namespace finishingverticalfeature_test {

using namespace DataModelIds;

constexpr auto F(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr auto V(int value) { return static_cast<tagValueEnum>(value); }

const SettingIdentifier kUnit(F(926), F(263));
const SettingIdentifier kBooklet(F(926), F(265));
const SettingIdentifier kStaple(F(252));
const SettingIdentifier kFinishings(F(144));
const SettingIdentifier kModels(F(574));

constexpr int kCapable = 7720;
constexpr int kNotCapable = 7721;
constexpr int kNotInstalled = 7788;
constexpr int kGenericInstalled = 7787;
constexpr int kOfficeFinisher = 7796;    // "110" in the model's file
constexpr int kStandardFinisher = 7798;  // no "110" there
constexpr int kFinishingNone = 6250;     // "3"
constexpr int kFinishing20 = 6254;       // "20"
constexpr int kFinishing110 = 6277;      // "110"

std::vector<ValueId> Values(const std::vector<int>& numbers)
{
    std::vector<ValueId> values;
    for (const int number : numbers) {
        values.emplace_back(V(number));
    }
    return values;
}

// A device with an output delivery unit, a booklet module, finishings and
// the universal driver's models.
struct FinishingDevice : DataSource {
    std::vector<int> finishings{kFinishingNone, kFinishing20, kFinishing110};
    int booklet = 0;  // 0: not given
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        caps.AddListOfFeaturesSupportedCapability(
            SettingIdentifier(), {FeatureId(F(926)), FeatureId(F(144)), FeatureId(F(574))}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(926)), {FeatureId(F(263)), FeatureId(F(265))},
                                                  true);
        caps.AddOptionsCapability(kUnit, Values({kNotInstalled, kGenericInstalled, kOfficeFinisher, kStandardFinisher}),
                                  false);
        caps.AddOptionsCapability(kBooklet, Values({7836, 7835}), false);
        caps.AddOptionsCapability(kFinishings, Values(finishings), false);
        const CXString display("Tavik Model 7");
        const ValueId model7 = caps.GetOrCreateValue(FeatureId(F(574)), "model-7", VALUE_ENUM_UNSPECIFIED, &display);
        caps.AddOptionsCapability(kModels, {ValueId(V(8840)), ValueId(V(8843)), model7}, false);
        const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
        defaults.GetOptionFeatureFromContext(kUnit).SetValue(ValueId(V(kNotInstalled)), true, false);
        if (booklet != 0) {
            defaults.GetOptionFeatureFromContext(kBooklet).SetValue(ValueId(V(booklet)), true, false);
        }
        defaults.GetOptionFeature(FeatureId(F(574))).SetValue(model7, true, false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

// Takes "tkdv-device-staple" out of what the model supports, after the feature.
struct StapleWithdrawn : DataSource {
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        integrator.GetCapabilitiesIntegrator().RemoveFeatureCapability(kStaple);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

// A product whose finisher file describes the office finisher with "110"
// and the standard finisher without it.
class FinisherProduct {
public:
    explicit FinisherProduct(const char* modelName)
    {
        std::ofstream(m_path)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><finisher-capabilities>"
               "<installable-output-delivery-unit-actual><name>office-finisher</name><finishings>"
               "<value>3</value><value>20</value><value>110</value></finishings>"
               "</installable-output-delivery-unit-actual>"
               "<installable-output-delivery-unit-actual><name>standard-finisher</name><finishings>"
               "<value>3</value><value>20</value></finishings></installable-output-delivery-unit-actual>"
               "</finisher-capabilities>";
        product.SetPath(FinisherDatabase::kFinisherFileKind, CXString::FromUtf8(m_path));
        product.SetModelName(modelName);
    }
    ProductData product;

private:
    tavik::test::TemporaryFolder m_folder{"tavik-finisher"};
    std::string m_path = m_folder.Path() + "/finisher.xml";
};

struct FinishingModel {
    explicit FinishingModel(FinishingDevice device = FinishingDevice(), HANDLE printer = INVALID_HANDLE_VALUE,
                            bool withdrawStaple = false, const char* productModel = "Tavik Model 7")
        : finisher(productModel), device(std::move(device)), feature(printer, finisher.product)
    {
        std::vector<DataSource*> sources{&this->device, &feature};
        if (withdrawStaple) {
            sources.push_back(&withdrawn);
        }
        model = devicelikemodel::PopulateModel(sources);
    }
    int Staple() const { return model->GetOptionFeature(kStaple).GetValue().GetValueEnum(); }
    void Install(int unit) { model->GetOptionFeature(kUnit).SetValue(ValueId(V(unit)), true, false); }
    void Choose(const SettingIdentifier& setting, int value)
    {
        model->GetOptionFeature(setting).SetValue(ValueId(V(value)), true, false);
    }
    void SetFinishings(const std::vector<int>& values)
    {
        ListOfValuesRef list = model->GetListOfValues(kFinishings);
        list.DeleteAllItems();
        for (const int value : values) {
            list.CreateOptionFeature().SetValue(ValueId(V(value)), true, false);
        }
    }
    std::vector<int> Finishings() const
    {
        const ListOfValuesRef list = model->GetListOfValues(kFinishings);
        std::vector<int> values;
        for (unsigned int item = 0; item < list.GetNumItems(); ++item) {
            values.push_back(list.GetOptionFeature(item).GetValue().GetValueEnum());
        }
        return values;
    }

    FinisherProduct finisher;
    FinishingDevice device;
    FinishingVerticalFeature feature;
    StapleWithdrawn withdrawn;
    std::unique_ptr<DataModelManager> model;
};

TEST(FinishingVerticalFeature, TheTablesOfStaplingFinishingsAndFinishers)
{
    const FeatureId finishings(CXString("finishings"));
    struct Finishing {
        const char* keyword;
        bool stapling;
    };
    const Finishing codes[] = {
        {"20", true},   {"23", true},  {"28", true},   {"35", true},   {"2000", true}, {"40", true},
        {"47", true},   {"259", true}, {"266", true},  {"261", true},  {"262", true},  {"3", false},
        {"110", false}, {"7", false},  {"50", false},  {"255", false},
    };
    for (const Finishing& code : codes) {
        ASSERT_TRUE(ValueId::DoesValueIdExist(finishings, code.keyword)) << code.keyword;
        EXPECT_EQ(FinishingVerticalFeature::IsStaplingFinishing(ValueId(finishings, code.keyword).GetValueEnum()),
                  code.stapling)
            << code.keyword;
    }
    const FeatureId units(CXString("installable-output-delivery-unit-actual"));
    struct Unit {
        const char* keyword;
        bool stapling;
    };
    const Unit finishers[] = {
        {"oct-mailbox-stapler", true},
        {"bfm-bfm-psk-psk-psk-psk", true},
        {"professional-mff-tarnwick", true},
        {"office-finisher-staple-free-staple-booklet-maker", true},
        {"installed", false},  // decided by the finishings
        {"not-installed", false},
    };
    for (const Unit& unit : finishers) {
        ASSERT_TRUE(ValueId::DoesValueIdExist(units, unit.keyword)) << unit.keyword;
        EXPECT_EQ(FinishingVerticalFeature::IsAlwaysStaplingFinisher(ValueId(units, unit.keyword).GetValueEnum()),
                  unit.stapling)
            << unit.keyword;
    }
    EXPECT_FALSE(FinishingVerticalFeature::IsAlwaysStaplingFinisher(VALUE_ENUM_UNSPECIFIED));
}

TEST(FinishingVerticalFeature, AFinisherValueIsSupportedWhenItStaples)
{
    const FinishingVerticalFeature alone;
    struct Case {
        int unit;
        bool supported;
    };
    const Case cases[] = {
        {7792, false}, {7793, true},   {7799, true},   {7800, false}, {7806, false}, {7815, true},
        {7816, false}, {7951, true},   {7955, false},  {8894, false}, {9890, true},  {10609, true},
        {11183, false}, {11192, true}, {11264, true},  {11265, false}, {5001, false}, {kNotInstalled, false},
        // The generic finisher needs the model's finishings.
        {kGenericInstalled, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alone.IsFinishingValueSupported(V(c.unit)), c.supported) << c.unit;
    }

    for (const auto& [finishings, supported] :
         std::vector<std::pair<std::vector<int>, bool>>{{{kFinishingNone, kFinishing20}, true},
                                                       {{kFinishingNone, kFinishing110}, false}}) {
        FinishingDevice device;
        device.finishings = finishings;
        FinishingModel built(device);
        EXPECT_EQ(built.feature.IsFinishingValueSupported(V(kGenericInstalled)), supported);
        EXPECT_TRUE(built.feature.IsFinishingValueSupported(V(kOfficeFinisher)));
        EXPECT_FALSE(built.feature.IsFinishingValueSupported(V(5001)));
    }
}

TEST(FinishingVerticalFeature, TheStapleCapabilityFollowsTheFinisher)
{
    struct Case {
        std::vector<int> finishings;
        int unit;
        int model;  // 0: the model named by the device
        int staple;
    };
    const Case cases[] = {
        {{kFinishingNone, kFinishing20}, kGenericInstalled, 0, kCapable},
        {{kFinishingNone, kFinishing110}, kGenericInstalled, 0, kNotCapable},  // "110" is no stapling
        {{kFinishingNone}, kOfficeFinisher, 0, kCapable},                      // always staples
        {{kFinishingNone, kFinishing20}, kNotInstalled, 0, kNotCapable},
        {{kFinishingNone, kFinishing20}, kOfficeFinisher, 8840, kNotCapable},
        {{kFinishingNone, kFinishing20}, kGenericInstalled, 8843, kNotCapable},
    };
    for (const Case& c : cases) {
        FinishingDevice device;
        device.finishings = c.finishings;
        FinishingModel built(device);
        // Not stapling until something changes.
        EXPECT_EQ(built.model->GetDefaultSettings().GetOptionFeature(FeatureId(F(252))).GetValue().GetValueEnum(),
                  kNotCapable);
        EXPECT_EQ(built.Staple(), kNotCapable);
        if (c.model != 0) {
            built.Choose(kModels, c.model);
        }
        built.Install(c.unit);
        EXPECT_EQ(built.Staple(), c.staple) << c.unit << " " << c.model;
    }
    // The model alone brings the capability back and takes it away.
    FinishingModel built;
    built.Install(kOfficeFinisher);
    EXPECT_EQ(built.Staple(), kCapable);
    built.Choose(kModels, 8840);
    EXPECT_EQ(built.Staple(), kNotCapable);

    // On a family model, a product of its own that serves the model staples
    // with its unit; the universal driver's own product never does (the
    // generic one, the configured one, or none).
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductIdLists::kUniversalDriver, "UD01");
    struct Product {
        const char* id;
        int staple;
    };
    for (const Product& product : {Product{"QLN7F", kCapable}, Product{"UNIV", kNotCapable},
                                   Product{"UD01", kNotCapable}, Product{"", kNotCapable}}) {
        for (const int family : {8840, 8843}) {
            FinishingModel served;
            served.finisher.product.SetPrinterProductUniqueId(CXString(product.id));
            served.feature.SetPrinterContext(INVALID_HANDLE_VALUE, served.finisher.product);
            served.Choose(kModels, family);
            served.Install(kOfficeFinisher);
            EXPECT_EQ(served.Staple(), product.staple) << product.id << " " << family;
            served.Install(kNotInstalled);
            EXPECT_EQ(served.Staple(), kNotCapable) << product.id << " " << family;
        }
    }
}

TEST(FinishingVerticalFeature, AStapleFeatureTheModelDoesNotSupportIsLeftAlone)
{
    FinishingModel built(FinishingDevice(), INVALID_HANDLE_VALUE, true);
    ASSERT_FALSE(built.model->GetCapabilitiesIntegrator().IsFeatureSupported(kStaple, true, true));
    const int before = built.Staple();
    built.Install(kOfficeFinisher);
    EXPECT_EQ(built.Staple(), before);
    EXPECT_NE(before, kCapable);
}

TEST(FinishingVerticalFeature, OnlyAFinisherWithoutItAndNoBookletModuleTakes110Away)
{
    const std::vector<int> chosen = {kFinishing110, kFinishing20, kFinishing110};
    struct Case {
        int booklet;  // 0: not given
        int unit;
        std::vector<int> finishings;
    };
    const Case cases[] = {
        {0, kStandardFinisher, {kFinishing20}},
        {7836, kStandardFinisher, {kFinishing20}},
        {7835, kStandardFinisher, chosen},        // a booklet module does it
        {0, kOfficeFinisher, chosen},             // the finisher does it
        {0, kGenericInstalled, chosen},           // no such unit in the database
    };
    for (const Case& c : cases) {
        FinishingDevice device;
        device.booklet = c.booklet;
        FinishingModel built(device);
        built.SetFinishings(chosen);
        EXPECT_EQ(built.Finishings(), chosen);
        built.Install(c.unit);
        EXPECT_EQ(built.Finishings(), c.finishings) << c.booklet << " " << c.unit;
    }
    // A change of the finishings alone updates the capability and keeps "110".
    FinishingModel built;
    built.Install(kStandardFinisher);
    EXPECT_EQ(built.Staple(), kCapable);
    built.SetFinishings(chosen);
    EXPECT_EQ(built.Finishings(), chosen);
}

TEST(FinishingVerticalFeature, TheUniversalDriversOwnProductKeeps110)
{
    char folder[4096] = {};
    DWORD needed = 0;
    ASSERT_TRUE(GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed));
    std::filesystem::create_directories(std::string(folder) + "/3");
    const std::string setup = std::string(folder) + "/3/" + Printer::kSetupFileName;
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductIdLists::kUniversalDriver, "UD01");
    const std::vector<int> chosen = {kFinishing110, kFinishing20};
    struct Case {
        const char* productId;
        const char* modelName;  // of the product, against the model the device names
        std::vector<int> finishings;
    };
    const Case cases[] = {
        {"UD01", "Tavik Model 7", chosen},             // the universal driver's own
        {"UNIV", "Tavik Model 9", chosen},             // the generic one for another model
        {"UNIV", "Tavik Model 7", {kFinishing20}},     // the generic one for this model
        {"KX90", "Tavik Model 9", {kFinishing20}},     // any other product
    };
    for (const Case& c : cases) {
        std::ofstream(setup) << "[Office]\nPrinterProductUniqueId=" << c.productId << "\n";
        const Printer office(CXString("Office"));
        FinishingModel built(FinishingDevice(), office.GetPrinterHandle(false), false, c.modelName);
        built.SetFinishings(chosen);
        built.Install(kStandardFinisher);
        EXPECT_EQ(built.Finishings(), c.finishings) << c.productId << " " << c.modelName;
    }
}

}  // namespace finishingverticalfeature_test
