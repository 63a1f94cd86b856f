// The whole state of a populated device-like model as attribute bytes: the
// capabilities, the current settings and every default layer, each byte for
// byte as the golden export in the fixtures folder. A second model starts a
// constraint engine whose synchronization moves a default, so the engine's
// start and first pass are in its state too. Any change of what population leaves
// in a model shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "constraintengine/condition.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/translators/tests/xmltesting.h"
#include "devicelikemodel.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/tvksharedptr.h"

namespace populatedmodelexport_test {

using namespace DataModelIds;
using devicelikemodel::OptionFeature;

constexpr std::int32_t kSides = 46;
constexpr std::int32_t kImageCompression = 1050;

struct Instance {
    const char* name;
    SettingsEnum instance;
    DefaultSettingsEnum kind;
};

const Instance kInstances[] = {
    {"capabilities", SETTINGS_CAPABILITIES, DEFAULT_SETTINGS_ACTIVE},
    {"current", SETTINGS_CURRENT, DEFAULT_SETTINGS_ACTIVE},
    {"defaults-standard", SETTINGS_DEFAULT, DEFAULT_SETTINGS_STANDARD},
    {"defaults-overridden", SETTINGS_DEFAULT, DEFAULT_SETTINGS_OVERRIDDEN},
    {"defaults-supplemental", SETTINGS_SUPPLEMENTAL_DEFAULT, DEFAULT_SETTINGS_ACTIVE},
    {"defaults-printer", SETTINGS_PRINTER_DEFAULT, DEFAULT_SETTINGS_ACTIVE},
};

std::string Bytes(DataModelManager& model, const Instance& instance)
{
    const AttributeBytesRawList list = model.ExportAttributeBytesRawList(
        instance.instance, instance.kind, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    const ByteBuffer state = list.GetAttributeBytesRawListState();
    return std::string(reinterpret_cast<const char*>(state.GetData()), state.GetSize());
}

// Every instance of the model against its golden file "<prefix>-<name>.bin".
void ExpectGolden(DataModelManager& model, const std::string& prefix)
{
    for (const Instance& instance : kInstances) {
        const std::string name = prefix + "-" + instance.name + ".bin";
        const std::string made = Bytes(model, instance);
        const std::string golden = xmltesting::Fixture(name.c_str(), made);
        EXPECT_FALSE(golden.empty()) << name;
        EXPECT_TRUE(made == golden) << name << ": " << made.size() << " bytes made, " << golden.size()
                                    << " in the golden export";
    }
}

// The device's option of the feature; null when it has none.
const OptionFeature* DeviceOption(std::int32_t feature)
{
    for (const OptionFeature& option : devicelikemodel::DeviceOptions()) {
        if (option.feature.GetFeatureEnum() == feature && option.values.size() > 1) {
            return &option;
        }
    }
    return nullptr;
}

Condition OptionIs(const OptionFeature& option, tagComparisonEnum comparison, const ValueId& value)
{
    return Condition(ConstrainableFeature(option.feature), comparison, value, ConditionOptions());
}

class PopulatedModelExportTest : public tavik::test::StateRootTest {};

TEST_F(PopulatedModelExportTest, TheDeviceLikeModelsStateIsTheGoldenExport)
{
    devicelikemodel::DeviceLikeSource device;
    const std::unique_ptr<DataModelManager> model = devicelikemodel::PopulateModel({&device});
    ExpectGolden(*model, "devicelike");
}

TEST_F(PopulatedModelExportTest, WithAConstraintOnTheDefaultsTheStateIsTheGoldenExport)
{
    const OptionFeature* sides = DeviceOption(kSides);
    const OptionFeature* compression = DeviceOption(kImageCompression);
    ASSERT_TRUE(sides != nullptr && compression != nullptr);
    const OptionFeature& trigger = *sides;
    const OptionFeature& target = *compression;
    // While the trigger holds its default, the target takes its second
    // value.
    devicelikemodel::DeviceLikeSource device([&](SourceDataIntegratorInterfaces& integrator) {
        integrator.GetConstraintsIntegrator().AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>(
            OptionIs(trigger, EQUAL_TO, trigger.values.front()), OptionIs(target, EQUAL_TO, target.values[1]),
            ConstraintMkIIOptions(ConstraintMkIIOptions::CT_INTERATTRIBUTE_SYNCHRONIZATION)));
    });
    const std::unique_ptr<DataModelManager> model = devicelikemodel::PopulateModel({&device});
    ValueId moved;
    model->GetCurrentSettingsRef().GetOptionValue(SettingIdentifier(target.feature), moved);
    EXPECT_NE(moved, target.values.front());
    ExpectGolden(*model, "devicelike-constrained");
}

}  // namespace populatedmodelexport_test
