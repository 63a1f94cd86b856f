// The scale value handler computes the automatic scale from the printed
// and the application paper sizes on a device-like model.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/tables/valueenums.h"
#include "datamodel/handlers/tests/pagesizetesting.h"
#include "devicelikemodel.h"

namespace updatescalevaluehandler_test {

using namespace DataModelIds;
using namespace DataModelValues;

// Sets paper sizes and the fitting option on a small model and compares the resulting scale with
// an expected percentage. ScaleModel joins a page size table and a device-like source, whose
// callback declares the scaling range, into a populated model and seeds it with 100 percent, a
// Letter application size and no fitting. Each case then runs its changes through Set, which
// notifies after every write, and the scale is read once they are all done.
ValueId V(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

const auto kScaling = static_cast<tagFeatureEnum>(160);
const auto kSizeOption = static_cast<tagFeatureEnum>(168);
const auto kFitForce = static_cast<tagFeatureEnum>(219);
const auto kEffectiveCol = static_cast<tagFeatureEnum>(477);
const auto kApplicationCol = static_cast<tagFeatureEnum>(478);
// The same size option under two collections: the effective one holds the printed size, the other
// the size the application laid out for.
const SettingIdentifier kEffectiveSize(kEffectiveCol, FEATURE_ENUM_MEDIA_COL, kSizeOption);
const SettingIdentifier kApplicationSize(kApplicationCol, FEATURE_ENUM_MEDIA_COL, kSizeOption);

struct ScaleModel {
    // The callback takes the limit by value, as it is stored in the source beyond the life of the
    // parameter.
    explicit ScaleModel(std::int32_t largestScale)
        : device([largestScale](SourceDataIntegratorInterfaces& integrator) {
              ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
              caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kScaling)}, true);
              // The lower end is fixed; only the upper end varies between cases.
              caps.AddIntegerRangeCapability(SettingIdentifier(kScaling), 25, largestScale);
          }),
          model(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), &pageSizes, false, false)
    {
        std::vector<DataSource*> sources{&device};
        model.PopulateFromSourceData(sources, true);
        Settings& job = model.GetCurrentSettingsRef();
        // Cases in which no scale is computed expect to find this 100 again.
        job.SetIntegerValue(SettingIdentifier(kScaling), 100);
        job.SetOptionValue(kApplicationSize, V(VAL_NA_LETTER));
        job.SetOptionValue(SettingIdentifier(kFitForce), V(VAL_NO_SCALE));
        model.NotifyObservers();
    }
    void Set(const SettingIdentifier& setting, std::int32_t value)
    {
        model.GetCurrentSettingsRef().SetOptionValue(setting, V(value));
        model.NotifyObservers();
    }
    std::int32_t Scale()
    {
        // Zero lies outside the range and matches no expected value, so a read that delivers
        // nothing fails the comparison.
        std::int32_t scale = 0;
        model.GetCurrentSettingsRef().GetIntegerValue(SettingIdentifier(kScaling), scale);
        return scale;
    }

    // The page sizes and the device come before the model because it is given their addresses:
    // they are constructed first and destroyed last.
    pagesizetesting::TablePageSizes pageSizes;
    devicelikemodel::DeviceLikeSource device;
    DataModelManager model;
};

struct ScaleCase {
    const char* name;
    std::int32_t largest;
    std::function<void(ScaleModel&)> change;
    std::int32_t scale;
};

TEST(UpdateScaleValueHandler, AutoScalingFollowsThePrintedAndTheApplicationSize)
{
    const SettingIdentifier fit(kFitForce);
    const std::vector<ScaleCase> cases = {
        {"A4 printed, Letter laid out", 400,
         [&](ScaleModel& m) {
             // Letter is 215.9 by 279.4 mm and A4 210 by 297 mm. The width ratio is about 0.973
             // and the height ratio about 1.063; the smaller one fits both ways and gives 97.
             m.Set(kEffectiveSize, VAL_ISO_A4);
             m.Set(fit, VAL_AUTO_SCALE);
         },
         97},
        {"cut to the range's largest value", 90,
         [&](ScaleModel& m) {
             // The same sizes as above give 97, which exceeds the limit of 90 and is cut down to
             // it, not discarded.
             m.Set(kEffectiveSize, VAL_ISO_A4);
             m.Set(fit, VAL_AUTO_SCALE);
         },
         90},
        {"no automatic scaling", 400, [&](ScaleModel& m) { m.Set(kEffectiveSize, VAL_ISO_A4); }, 100},
        {"mixed sizes printed", 400,
         [&](ScaleModel& m) {
             // Mixed sizes offer no single printed size to compute from, so the scale stays as it
             // was.
             m.Set(kEffectiveSize, VAL_MIXED_SIZES);
             m.Set(fit, VAL_AUTO_SCALE);
         },
         100},
        {"the printed size changes later", 400,
         [&](ScaleModel& m) {
             m.Set(kEffectiveSize, VAL_NA_LETTER);
             m.Set(fit, VAL_AUTO_SCALE);
             // The size changes while automatic scaling is already on, so the scale has to follow
             // the size and not just the switch to automatic.
             m.Set(kEffectiveSize, VAL_ISO_A4);
         },
         97},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model per case, so no size or scale carries over.
        ScaleModel m(c.largest);
        c.change(m);
        EXPECT_EQ(m.Scale(), c.scale);
    }
}

}  // namespace updatescalevaluehandler_test
