// Advanced secure print appears with the job passcode, during population or
// when the device's capabilities gain it later, with its options and
// defaults, and every population starts with it off.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "complugins/features/advsecureprintverticalfeature.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "devicelikemodel.h"
#include "complugins/features/tests/passcodetesting.h"

namespace advsecureprintverticalfeature_test {

using namespace passcodetesting;

const auto kNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

// A device with or without the job passcode; the first may stand for a
// DEVMODE that stored advanced secure print on.
class SmallDevice : public DataSource {
public:
    explicit SmallDevice(bool jobPassword, bool storedAdvancedOn = false)
        : m_bJobPassword(jobPassword), m_bStoredAdvancedOn(storedAdvancedOn)
    {
    }
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        std::vector<FeatureId> root{FeatureId(F(543))};
        if (m_bJobPassword) {
            root.emplace_back(F(638));
        }
        integrator.GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(SettingIdentifier(), root, true);
    }
    void UpdateCurrentSettings(FeatureServices& services) override
    {
        if (m_bStoredAdvancedOn && services.IsFeatureSupported(SettingIdentifier(F(645)), true)) {
            services.GetFeatures().GetBooleanFeature(FeatureId(F(645))).SetValue(true);
        }
    }

private:
    bool m_bJobPassword;
    bool m_bStoredAdvancedOn;
};

struct Model {
    explicit Model(bool jobPassword, bool storedAdvancedOn = false) : device(jobPassword, storedAdvancedOn)
    {
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(),
                                                   devicelikemodel::NoProductStrings(), nullptr, false, false);
        // The stored settings come in before the feature updates its own.
        std::vector<DataSource*> sources{&device, &feature};
        model->PopulateFromSourceData(sources, true);
    }
    bool Supported(int f) { return model->IsFeatureSupported(SettingIdentifier(F(f)), true); }
    std::vector<int> Listed(bool required)
    {
        const std::vector<int> ours{645, 647, 646, 486};
        std::vector<int> listed;
        ICapabilitiesIntegrator& caps = model->GetCapabilitiesIntegrator();
        for (const int f : ours) {
            if (required ? caps.IsRequired(SettingIdentifier(F(f)), true)
                         : caps.IsFeatureSupportedInParent(SettingIdentifier(), FeatureId(F(f)), true, true)) {
                listed.push_back(f);
            }
        }
        return listed;
    }
    std::vector<int> Options(int f)
    {
        std::vector<ValueId> values;
        model->GetCapabilitiesIntegrator().GetSupportedValues(SettingIdentifier(F(f)), values);
        std::vector<int> numbers;
        for (const ValueId& value : values) {
            numbers.push_back(value.GetValueEnum());
        }
        return numbers;
    }
    int Default(int f) { return model->GetOptionFeature(SettingIdentifier(F(f))).GetDefaultValue().GetValueEnum(); }
    bool AdvancedOn()
    {
        bool on = true;
        model->GetBooleanFeature(SettingIdentifier(F(645))).GetValue(on, kNoAssert);
        return on;
    }

    SmallDevice device;
    AdvSecurePrintVerticalFeature feature;
    std::unique_ptr<DataModelManager> model;
};

void ExpectAdvancedSecurePrint(Model& m)
{
    for (const int f : {645, 646, 647, 486}) {
        EXPECT_TRUE(m.Supported(f)) << f;
    }
    EXPECT_EQ(m.Listed(false), (std::vector<int>{645, 647, 646, 486}));
    EXPECT_EQ(m.Listed(true), (std::vector<int>{645, 647, 646, 486}));
    EXPECT_EQ(m.Options(647), (std::vector<int>{8820, 8821}));
    std::vector<int> expirations;
    for (int v = 8800; v <= 8814; ++v) {
        expirations.push_back(v);
    }
    EXPECT_EQ(m.Options(646), expirations);
    EXPECT_EQ(m.Options(486), (std::vector<int>{8621, 8620}));
    bool on = true;
    EXPECT_TRUE(m.model->GetBooleanFeature(SettingIdentifier(F(645))).GetDefaultValue(on, kNoAssert));
    EXPECT_FALSE(on) << "off";
    EXPECT_EQ(m.Default(646), 8800) << "never expires";
    EXPECT_EQ(m.Default(647), 8821) << "asked on expiration";
    EXPECT_EQ(m.Default(486), 8621) << "secure jobs only: disabled";
}

TEST(AdvSecurePrintVerticalFeature, AModelWithoutTheJobPasscodeHasNoneOfTheSettings)
{
    Model m(false);
    for (const int f : {645, 646, 647, 486}) {
        EXPECT_FALSE(m.Supported(f)) << f;
    }
    EXPECT_TRUE(m.Listed(false).empty());
}

TEST(AdvSecurePrintVerticalFeature, TheJobPasscodeBringsTheFourSettingsWithTheirOptionsAndDefaults)
{
    Model m(true);
    ExpectAdvancedSecurePrint(m);
    EXPECT_FALSE(m.AdvancedOn());
}

TEST(AdvSecurePrintVerticalFeature, AJobPasscodeTheDeviceReportsLaterBringsThemThen)
{
    Model m(false);
    ASSERT_FALSE(m.Supported(645));
    m.model->GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(SettingIdentifier(),
                                                                              {FeatureId(F(638))}, true);
    m.model->NotifyObservers();
    ExpectAdvancedSecurePrint(m);
}

TEST(AdvSecurePrintVerticalFeature, StoredSettingsThatHadItOnLoadWithItOff)
{
    Model m(true, true);
    EXPECT_FALSE(m.AdvancedOn());
    // The feature's own write is the last: setting it on afterwards sticks.
    m.model->GetBooleanFeature(SettingIdentifier(F(645))).SetValue(true);
    EXPECT_TRUE(m.AdvancedOn());
}

TEST(AdvSecurePrintVerticalFeature, OnTheDeviceLikeModelTheJobPasscodeListsThemAsRequired)
{
    // The device-like model offers every option feature, the advanced ones
    // among them, but requires none of them until the job passcode comes.
    AdvSecurePrintVerticalFeature feature;
    devicelikemodel::DeviceLikeSource device([](SourceDataIntegratorInterfaces& integrator) {
        integrator.GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(SettingIdentifier(),
                                                                                  {FeatureId(F(638))}, true);
    });
    const std::unique_ptr<DataModelManager> model = devicelikemodel::PopulateModel({&device, &feature});
    for (const int f : {645, 646, 647, 486}) {
        EXPECT_TRUE(model->GetCapabilitiesIntegrator().IsRequired(SettingIdentifier(F(f)), true)) << f;
    }
    EXPECT_EQ(model->GetOptionFeature(SettingIdentifier(F(646))).GetDefaultValue().GetValueEnum(), 8800);
}

}  // namespace advsecureprintverticalfeature_test
