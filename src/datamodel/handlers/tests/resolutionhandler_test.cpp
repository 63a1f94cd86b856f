// The resolution handler keeps "printer-resolution" and its option in step
// on a device-like model: in the capabilities while the model is
// populated, and in the default and current settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/resolutionfeatureref.h"
#include "datamodel/handlers/resolutionhandler.h"
#include "devicelikemodel.h"

namespace resolutionhandler_test {

using namespace DataModelIds;

const auto kResolution = static_cast<tagFeatureEnum>(94);
const auto kResolutionOption = static_cast<tagFeatureEnum>(470);
const SettingIdentifier kResolutionPath(kResolution);
const SettingIdentifier kOptionPath(kResolutionOption);

struct ResolutionModel {
    explicit ResolutionModel(std::vector<Resolution> reported)
        : device([reported](SourceDataIntegratorInterfaces& integrator) {
              ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
              caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kResolution)}, true);
              caps.AddListOfFeaturesRequiredCapability(SettingIdentifier(), {FeatureId(kResolution)}, true);
              caps.AddResolutionsCapability(kResolutionPath, reported, false);
              if (!reported.empty()) {
                  integrator.GetDefaultSettings().GetResolutionFeature(FeatureId(kResolution)).SetValue(reported.back());
              }
          }),
          model(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr, false, false)
    {
        std::vector<DataSource*> sources{&device};
        model.PopulateFromSourceData(sources, true);
    }

    std::vector<std::string> Offered()
    {
        std::vector<ValueId> values;
        model.GetCapabilitiesRef().GetSupportedValues(kOptionPath, values);
        std::vector<std::string> names;
        for (const ValueId& value : values) {
            names.push_back(value.GetValueName().ToUtf8());
        }
        return names;
    }
    // "" when not specified.
    std::string Option(Settings& settings)
    {
        ValueId value;
        return settings.GetOptionValue(kOptionPath, value) == SETTING_SPECIFIED ? value.GetValueName().ToUtf8() : "";
    }
    std::string Option() { return Option(model.GetCurrentSettingsRef()); }
    std::string ResolutionText()
    {
        Resolution value;
        if (!model.GetResolutionFeature(kResolutionPath).GetValue(value, UnsupportedFeatureAssertEnum())) {
            return "";
        }
        return std::to_string(value.GetCrossFeedValue()) + "x" + std::to_string(value.GetFeedValue());
    }
    ValueId OptionValue(const char* name) { return ValueId(FeatureId(kResolutionOption), CXString(name)); }

    devicelikemodel::DeviceLikeSource device;
    DataModelManager model;
};

TEST(ResolutionHandler, TheDevicesResolutionsBecomeOptionValuesAndTheTwoFormsFollowEachOther)
{
    ResolutionModel m({Resolution(600, 600, 3), Resolution(1200, 1200, 3)});
    EXPECT_EQ(m.Offered(), (std::vector<std::string>{"600 x 600 x 3", "1200 x 1200 x 3"}));
    // The default resolution gave the default option, which the job took.
    EXPECT_EQ(m.Option(), "1200 x 1200 x 3");
    EXPECT_TRUE(m.model.GetCapabilitiesRef().GetRequiredFeaturesCapability(SettingIdentifier())
                    .IsFeatureIdInList(FeatureId(kResolutionOption)));

    m.model.GetOptionFeature(kOptionPath).SetValue(m.OptionValue("600 x 600 x 3"));
    EXPECT_EQ(m.ResolutionText(), "600x600");
    m.model.GetResolutionFeature(kResolutionPath).SetValue(Resolution(1200, 1200, 3));
    EXPECT_EQ(m.Option(), "1200 x 1200 x 3");
    m.model.GetResolutionFeature(kResolutionPath).SetIsSpecified(false);
    EXPECT_EQ(m.Option(), "");

    // A resolution the value table does not name gets a value of its own.
    ResolutionHandler handler;
    const ValueId made = handler.GetResolutionOptionValue(Resolution(1234, 567, 3));
    EXPECT_EQ(handler.GetResolutionOptionValue(Resolution(1234, 567, 3)), made);
    EXPECT_EQ(made.GetValueName().ToUtf8(), "1234 x 567 x 3");
    EXPECT_EQ(made.GetDisplayString().ToUtf8(), "1234 x 567");

    // After population the capabilities are no longer followed.
    m.model.GetCapabilitiesRef().AddResolutionsCapability(kResolutionPath, {Resolution(300, 300, 3)}, false);
    m.model.NotifyObservers();
    EXPECT_EQ(m.Offered().size(), 2u);
}

TEST(ResolutionHandler, WithoutResolutionsTheOptionOffersNothing)
{
    ResolutionModel m({});
    EXPECT_TRUE(m.Offered().empty());
}

}  // namespace resolutionhandler_test
