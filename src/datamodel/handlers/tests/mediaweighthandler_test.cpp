// The media weight handler keeps "media-weight-metric" and
// "tkdv-media-weight-option" of the media collection in step on a
// device-like model: one option per weight, weight groups on the products
// of its list without the productivity pack, and weights a professional
// finisher cannot take refused; its registrations are made once however
// often the product id changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/handlers/mediaweighthandler.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/tables/valueenums.h"
#include "devicelikemodel.h"

namespace mediaweighthandler_test {

using namespace DataModelIds;
using namespace DataModelValues;

constexpr tagFeatureEnum F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

const tagFeatureEnum kMediaCol = FEATURE_ENUM_MEDIA_COL;
const tagFeatureEnum kMetric = F(179);
const tagFeatureEnum kWeightOption = F(483);
const tagFeatureEnum kProductUid = F(543);
const tagFeatureEnum kInstalled = F(926);
const tagFeatureEnum kProductivityPack = F(494);
const tagFeatureEnum kDeliveryUnit = F(263);

const SettingIdentifier kMetricPath(kMediaCol, kMetric);
const SettingIdentifier kOptionPath(kMediaCol, kWeightOption);

// Counts the handler's weight registrations.
class RecordingModel : public DataModelManager {
public:
    RecordingModel() : DataModelManager(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr, false, false)
    {
    }
    using DataModelManager::RegisterObserver;
    void RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance, SettingIdentifier&& setting,
                          const FeatureChangeId& changeKind, std::uint32_t priority) override
    {
        if (setting.GetLeafFeatureEnum() == kMetric && dynamic_cast<const MediaWeightHandler*>(&observer)) {
            ++weightRegistrations;
        }
        DataModelManager::RegisterObserver(observer, instance, std::move(setting), changeKind, priority);
    }
    int weightRegistrations = 0;
};

// A device whose media collection takes weights 75 and 90 (or a true range
// as well), with the installed options the product checks read.
struct WeightModel {
    explicit WeightModel(bool range = false)
        : device([range](SourceDataIntegratorInterfaces& integrator) {
              ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
              caps.AddListOfFeaturesSupportedCapability(
                  SettingIdentifier(), {FeatureId(kMediaCol), FeatureId(kProductUid), FeatureId(kInstalled)}, true);
              caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kMediaCol), {FeatureId(kMetric)}, true);
              std::vector<RangeOfInteger> weights{RangeOfInteger(75, 75), RangeOfInteger(90, 90)};
              if (range) {
                  weights.emplace_back(60, 300);
              }
              caps.AddListOfRangesCapability(kMetricPath, weights, false);
              caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kInstalled),
                                                        {FeatureId(kProductivityPack), FeatureId(kDeliveryUnit)}, true);
          })
    {
        std::vector<DataSource*> sources{&device};
        model.PopulateFromSourceData(sources, true);
    }

    void Product(const char* id, std::int32_t pack, std::int32_t deliveryUnit)
    {
        Settings& job = model.GetCurrentSettingsRef();
        job.SetOptionValue(SettingIdentifier(kInstalled, kProductivityPack), ValueId(static_cast<tagValueEnum>(pack)));
        job.SetOptionValue(SettingIdentifier(kInstalled, kDeliveryUnit),
                           ValueId(static_cast<tagValueEnum>(deliveryUnit)));
        model.NotifyObservers();
        job.SetStringValue(SettingIdentifier(kProductUid), CXString(id));
        model.NotifyObservers();
    }
    void SetMetric(std::int32_t weight)
    {
        model.GetCurrentSettingsRef().SetIntegerValue(kMetricPath, weight);
        model.NotifyObservers();
    }
    void SetOption(const ValueId& value, bool specified = true)
    {
        model.GetCurrentSettingsRef().SetOptionValue(kOptionPath, value, specified);
        model.NotifyObservers();
    }
    // -1 when not specified.
    std::int32_t Metric()
    {
        std::int32_t weight = 0;
        return model.GetCurrentSettingsRef().GetIntegerValue(kMetricPath, weight) == SETTING_SPECIFIED ? weight : -1;
    }
    // The option's value name, "" when not specified.
    std::string Option()
    {
        ValueId value;
        if (model.GetCurrentSettingsRef().GetOptionValue(kOptionPath, value) != SETTING_SPECIFIED) {
            return "";
        }
        return value.GetValueName().ToUtf8();
    }
    ValueId Named(tagFeatureEnum feature, const char* name)
    {
        return model.GetCapabilitiesRef().GetValueIdForStringValue(FeatureId(feature), CXString(name));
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

    devicelikemodel::DeviceLikeSource device;
    RecordingModel model;
};

const char* const kOtherProduct = "TVK-QZ1000";
const char* DepictionProduct()
{
    static const std::string id = MediaWeightHandler::GetDepictionProductIds().front().ToUtf8();
    return id.c_str();
}

TEST(MediaWeightHandler, EachWeightIsAnOptionOfItsOwnAndTheTwoFormsFollowEachOther)
{
    WeightModel m;
    m.Product(kOtherProduct, VAL_INSTALLABLE_PRODUCTIVITY_PACK_ACTUAL_NOT_INSTALLED,
              VAL_INSTALLABLE_OUTPUT_DELIVERY_UNIT_ACTUAL_NOT_INSTALLED);
    EXPECT_EQ(m.Offered(), (std::vector<std::string>{"75", "90"}));

    struct Step {
        const char* name;
        std::function<void()> change;
        std::int32_t metric;
        std::string option;
    };
    const std::vector<Step> steps = {
        {"metric 90 selects the option 90", [&] { m.SetMetric(90); }, 90, "90"},
        {"option 75 sets the metric", [&] { m.SetOption(m.Named(kWeightOption, "75")); }, 75, "75"},
        {"an unspecified option unspecifies the metric",
         [&] { m.SetOption(ValueId(), false); }, -1, ""},
        {"metric 90 again", [&] { m.SetMetric(90); }, 90, "90"},
        {"an unspecified metric unspecifies the option",
         [&] { m.model.GetIntegerFeature(kMetricPath).SetIsSpecified(false); },
         -1, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(m.Metric(), step.metric);
        EXPECT_EQ(m.Option(), step.option);
    }
}

TEST(MediaWeightHandler, WeightGroupsStandForTheirRepresentativeWeight)
{
    WeightModel m;
    m.Product(DepictionProduct(), VAL_INSTALLABLE_PRODUCTIVITY_PACK_ACTUAL_NOT_INSTALLED,
              VAL_INSTALLABLE_OUTPUT_DELIVERY_UNIT_ACTUAL_NOT_INSTALLED);
    EXPECT_EQ(m.Offered(), (std::vector<std::string>{"weight-light", "weight-medium", "weight-heavy"}));

    struct Case {
        std::int32_t set;
        std::int32_t metric;
        std::string option;
    };
    for (const Case& c : {Case{90, 100, "weight-medium"}, Case{84, 75, "weight-light"}, Case{150, 199, "weight-heavy"}}) {
        SCOPED_TRACE(c.set);
        m.SetMetric(c.set);
        EXPECT_EQ(m.Metric(), c.metric);
        EXPECT_EQ(m.Option(), c.option);
    }
    // Outside every group: the metric has no default here, so it is left
    // unspecified.
    m.SetMetric(201);
    EXPECT_EQ(m.Metric(), -1);

    m.SetOption(m.Named(F(539), "weight-heavy"));
    EXPECT_EQ(m.Metric(), 199);
}

TEST(MediaWeightHandler, AProfessionalFinisherRefusesWeightsItCannotTake)
{
    WeightModel m(true);
    m.Product(DepictionProduct(), VAL_INSTALLABLE_PRODUCTIVITY_PACK_ACTUAL_INSTALLED, VAL_PROFESSIONAL_PLUS_MFF);
    m.SetMetric(120);
    EXPECT_EQ(m.Metric(), 120);
    EXPECT_EQ(m.Option(), "120");
    for (const std::int32_t refused : {250, 40}) {
        SCOPED_TRACE(refused);
        m.SetMetric(refused);
        EXPECT_EQ(m.Metric(), -1);
        EXPECT_EQ(m.Option(), "");
    }
}

TEST(MediaWeightHandler, EveryProductIdChangeRemapsButRegistersOnce)
{
    WeightModel m;
    m.Product(kOtherProduct, VAL_INSTALLABLE_PRODUCTIVITY_PACK_ACTUAL_NOT_INSTALLED,
              VAL_INSTALLABLE_OUTPUT_DELIVERY_UNIT_ACTUAL_NOT_INSTALLED);
    m.SetMetric(90);
    ASSERT_EQ(m.Option(), "90");
    // Into the groups: the specified weight is mapped in the new vocabulary.
    m.Product(DepictionProduct(), VAL_INSTALLABLE_PRODUCTIVITY_PACK_ACTUAL_NOT_INSTALLED,
              VAL_INSTALLABLE_OUTPUT_DELIVERY_UNIT_ACTUAL_NOT_INSTALLED);
    EXPECT_EQ(m.Metric(), 100);
    EXPECT_EQ(m.Option(), "weight-medium");
    m.Product(kOtherProduct, VAL_INSTALLABLE_PRODUCTIVITY_PACK_ACTUAL_NOT_INSTALLED,
              VAL_INSTALLABLE_OUTPUT_DELIVERY_UNIT_ACTUAL_NOT_INSTALLED);
    // One registration for the weight's value changes, one for its support.
    EXPECT_EQ(m.model.weightRegistrations, 2);
}

}  // namespace mediaweighthandler_test
