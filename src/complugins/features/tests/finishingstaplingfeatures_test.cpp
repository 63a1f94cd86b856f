#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "complugins/features/finishingstaplingfeatures.h"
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
#include "devicelikemodel.h"

namespace finishingstaplingfeatures_test {

using namespace DataModelIds;

const FeatureId kFinishingsFeature(CXString("finishings"));
const SettingIdentifier kFinishingsSetting(kFinishingsFeature);
const FeatureId kUnitFeature(CXString("installable-output-delivery-unit-actual"));
const SettingIdentifier kUnitSetting(FeatureId(CXString("installable-options-actual-col")), kUnitFeature);

const char* const kSimple = "tkdv-ui-finshing-simple-staple";
const char* const kOne = "tkdv-ui-finshing-1-staple";
const char* const kCenter = "tkdv-ui-finshing-center-staple";
const char* const kTwo = "tkdv-ui-finshing-2-staples";
const char* const kFour = "tkdv-ui-finshing-4-staples";

ValueId Finishing(const char* keyword) { return ValueId(kFinishingsFeature, CXString(keyword)); }

// A device reporting its output delivery unit and the finishings it takes.
struct StaplingDevice : DataSource {
    const char* unit = "c-class-finisher-advanced";
    std::vector<const char*> finishings{"3", "20", "21", "22", "28", "29", "90", "2000"};
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        const FeatureId options(CXString("installable-options-actual-col"));
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {options, kFinishingsFeature}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(options), {kUnitFeature}, true);
        caps.AddOptionsCapability(kUnitSetting,
                                  {ValueId(kUnitFeature, CXString("not-installed")),
                                   ValueId(kUnitFeature, CXString("c-class-finisher-advanced")),
                                   ValueId(kUnitFeature, CXString("offset-catch-tray"))},
                                  false);
        std::vector<ValueId> values;
        for (const char* keyword : finishings) {
            values.push_back(Finishing(keyword));
        }
        caps.AddOptionsCapability(kFinishingsSetting, values, false);
        integrator.GetDefaultSettings()
            .GetOptionFeatureFromContext(kUnitSetting)
            .SetValue(ValueId(kUnitFeature, CXString(unit)), true, false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

struct StaplingModel {
    explicit StaplingModel(StaplingDevice device = StaplingDevice()) : device(std::move(device))
    {
        std::vector<DataSource*> sources{&this->device, &feature};
        model = devicelikemodel::PopulateModel(sources);
    }
    bool Supported(const char* feature) const
    {
        return model->IsFeatureSupported(SettingIdentifier(FeatureId(CXString(feature))), true);
    }
    // The offered values by keyword.
    std::vector<std::string> Offered(const char* feature) const
    {
        std::vector<ValueId> values;
        model->GetCapabilitiesIntegrator().GetSupportedValues(SettingIdentifier(FeatureId(CXString(feature))), values);
        std::vector<std::string> names;
        for (const ValueId& value : values) {
            names.push_back(value.GetValueName().ToUtf8());
        }
        return names;
    }
    // The feature's value: its keyword, "-" when none is set.
    std::string Chosen(const char* feature) const
    {
        const ValueId value = model->GetOptionFeature(SettingIdentifier(FeatureId(CXString(feature)))).GetValue();
        return value.GetValueEnum() == VALUE_ENUM_UNSPECIFIED ? "-" : value.GetValueName().ToUtf8();
    }
    void Choose(const char* feature, const char* value)
    {
        const FeatureId id{CXString(feature)};
        model->GetOptionFeature(SettingIdentifier(id)).SetValue(ValueId(id, CXString(value)), true, false);
    }
    void Unchoose(const char* feature)
    {
        model->GetFeature(SettingIdentifier(FeatureId(CXString(feature))))->SetIsSpecified(false, false);
    }
    void SetFinishings(const std::vector<const char*>& keywords)
    {
        ListOfValuesRef list = model->GetListOfValues(kFinishingsSetting);
        list.DeleteAllItems();
        for (const char* keyword : keywords) {
            list.CreateOptionFeature().SetValue(Finishing(keyword), true, false);
        }
    }
    std::vector<std::string> Finishings() const
    {
        const ListOfValuesRef list = model->GetListOfValues(kFinishingsSetting);
        std::vector<std::string> names;
        for (unsigned int item = 0; item < list.GetNumItems(); ++item) {
            names.push_back(list.GetOptionFeature(item).GetValue().GetValueName().ToUtf8());
        }
        return names;
    }
    std::string DeviceStaple() const
    {
        return model->GetOptionFeature(SettingIdentifier(FeatureId(CXString("tkdv-device-staple"))))
            .GetValue()
            .GetValueName()
            .ToUtf8();
    }

    StaplingDevice device;
    FinishingVerticalFeature feature;
    std::unique_ptr<DataModelManager> model;
};

using Names = std::vector<std::string>;

TEST(FinishingStaplingFeatures, AFeatureValueNamesTheFinishingOfItsNumber)
{
    const FeatureId two{CXString(kTwo)};
    EXPECT_EQ(FinishingStaplingFeatures::FinishingOf(ValueId(two, CXString("tkdv-29"))), Finishing("29").GetValueEnum());
    EXPECT_EQ(FinishingStaplingFeatures::FeatureValueOf(two.GetFeatureEnum(), Finishing("30").GetValueEnum()),
              ValueId(two, CXString("tkdv-30")));
    // The multi-staple value of the simple feature names no finishing.
    EXPECT_EQ(FinishingStaplingFeatures::FinishingOf(ValueId(FeatureId(CXString(kSimple)), CXString("tkdv-2001"))),
              VALUE_ENUM_UNSPECIFIED);
    EXPECT_EQ(FinishingStaplingFeatures::FinishingOf(ValueId()), VALUE_ENUM_UNSPECIFIED);
    EXPECT_EQ(FinishingStaplingFeatures::FeatureValueOf(two.GetFeatureEnum(), Finishing("20").GetValueEnum()), ValueId());
    for (const char* position : {"20", "23", "28", "31", "32", "35", "40", "43", "2000"}) {
        EXPECT_TRUE(FinishingStaplingFeatures::IsStaplePosition(Finishing(position).GetValueEnum())) << position;
    }
    for (const char* other : {"3", "90", "110", "111", "1000"}) {
        EXPECT_FALSE(FinishingStaplingFeatures::IsStaplePosition(Finishing(other).GetValueEnum())) << other;
    }
}

TEST(FinishingStaplingFeatures, AStaplingUnitOffersThePositionsTheDeviceTakes)
{
    const StaplingModel built;
    // The unit staples at 20 to 23, 28 to 31 and 2000; the device takes
    // neither 23 nor 30 and 31.
    EXPECT_EQ(built.Offered(kSimple), (Names{"tkdv-20", "tkdv-28", "tkdv-2000"}));
    EXPECT_EQ(built.Offered(kOne), (Names{"tkdv-20", "tkdv-21", "tkdv-22"}));
    EXPECT_EQ(built.Offered(kTwo), (Names{"tkdv-28", "tkdv-29"}));
    EXPECT_FALSE(built.Supported(kCenter));
    EXPECT_FALSE(built.Supported(kFour));
    // The unit is installed from the start: the device staples at once.
    EXPECT_EQ(built.DeviceStaple(), "stapling-capable");
    for (const char* feature : {kSimple, kOne, kTwo}) {
        EXPECT_EQ(built.Chosen(feature), "-") << feature;
    }

    for (const char* unit : {"not-installed", "offset-catch-tray"}) {
        StaplingDevice device;
        device.unit = unit;
        const StaplingModel plain(device);
        EXPECT_FALSE(plain.Supported(kSimple)) << unit;
        EXPECT_FALSE(plain.Supported(kTwo)) << unit;
        EXPECT_EQ(plain.DeviceStaple(), "not-stapling-capable") << unit;
    }
    // A device taking no stapling finishing offers no feature.
    StaplingDevice bare;
    bare.finishings = {"3", "90"};
    EXPECT_FALSE(StaplingModel(bare).Supported(kSimple));
}

TEST(FinishingStaplingFeatures, AChoicePutsItsPositionIntoTheFinishings)
{
    StaplingModel built;
    built.SetFinishings({"90", "3"});
    built.Choose(kTwo, "tkdv-29");
    EXPECT_EQ(built.Finishings(), (Names{"90", "29"}));  // in place of "3"
    built.Choose(kSimple, "tkdv-28");
    EXPECT_EQ(built.Finishings(), (Names{"90", "28"}));
    EXPECT_EQ(built.Chosen(kTwo), "-");
    EXPECT_EQ(built.Chosen(kSimple), "tkdv-28");
    built.Choose(kOne, "tkdv-22");
    EXPECT_EQ(built.Finishings(), (Names{"90", "22"}));
    EXPECT_EQ(built.Chosen(kSimple), "-");
    built.Unchoose(kOne);
    EXPECT_EQ(built.Finishings(), (Names{"90"}));
    // With no place to take, the position goes at the end.
    built.Choose(kSimple, "tkdv-2000");
    EXPECT_EQ(built.Finishings(), (Names{"90", "2000"}));
    // Several staples in the list: the first takes the new one, the others go.
    built.SetFinishings({"20", "90", "28"});
    built.Choose(kTwo, "tkdv-29");
    EXPECT_EQ(built.Finishings(), (Names{"29", "90"}));
    // Clearing a feature that holds no staple (as a constraint does) leaves
    // the staple of the one that holds it.
    built.SetFinishings({"28"});
    ASSERT_EQ(built.Chosen(kSimple), "tkdv-28");
    built.Unchoose(kTwo);
    built.Unchoose(kOne);
    EXPECT_EQ(built.Finishings(), (Names{"28"}));
    built.Unchoose(kSimple);
    EXPECT_EQ(built.Finishings(), Names{});
}

TEST(FinishingStaplingFeatures, TheFeaturesFollowTheFinishings)
{
    StaplingModel built;
    struct Case {
        std::vector<const char*> finishings;
        const char* simple;
        const char* one;
        const char* two;
    };
    const Case cases[] = {
        {{"28"}, "tkdv-28", "-", "-"},       // the first feature offering it
        {{"90", "29"}, "-", "-", "tkdv-29"},
        {{"21"}, "-", "tkdv-21", "-"},
        {{"20", "28"}, "tkdv-20", "-", "-"},  // the first staple of the list
        {{"3"}, "-", "-", "-"},
        {{"23"}, "-", "-", "-"},              // no feature offers it
        {{}, "-", "-", "-"},
    };
    for (const Case& c : cases) {
        built.SetFinishings(c.finishings);
        EXPECT_EQ(built.Chosen(kSimple), c.simple);
        EXPECT_EQ(built.Chosen(kOne), c.one);
        EXPECT_EQ(built.Chosen(kTwo), c.two);
        // Following them changes the finishings no further.
        std::vector<std::string> given(c.finishings.begin(), c.finishings.end());
        EXPECT_EQ(built.Finishings(), given);
    }
    // A choice the finishings already say stays as chosen.
    built.Choose(kTwo, "tkdv-28");
    EXPECT_EQ(built.Finishings(), (Names{"28"}));
    EXPECT_EQ(built.Chosen(kTwo), "tkdv-28");
    EXPECT_EQ(built.Chosen(kSimple), "-");
}

}  // namespace finishingstaplingfeatures_test
