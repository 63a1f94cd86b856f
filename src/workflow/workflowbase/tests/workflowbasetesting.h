// What the workflow tests share: a device source that declares what a test
// asks of it while the model is integrated, and short forms for reading a
// populated model's capabilities and defaults.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "toolbelt/datasource.h"

namespace workflowbasetesting {

using namespace DataModelIds;

// Lets tests write features as plain numbers. The cast checks nothing, so a mistyped number still
// compiles and simply names another feature.
constexpr tagFeatureEnum F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}
constexpr tagValueEnum V(int value)
{
    return static_cast<tagValueEnum>(value);
}

// Keeps the order given and any duplicates, so the list can serve where order matters.
inline std::vector<ValueId> Values(std::initializer_list<int> numbers)
{
    std::vector<ValueId> values;
    for (const int number : numbers) {
        values.emplace_back(V(number));
    }
    return values;
}

// The way back from Values, so that a test can compare whole lists of plain numbers and get
// readable failures.
inline std::vector<int> Numbers(const std::vector<ValueId>& values)
{
    std::vector<int> numbers;
    for (const ValueId& value : values) {
        numbers.push_back(value.GetValueEnum());
    }
    return numbers;
}

// Declares, while it integrates, what the test's function declares.
struct DeviceSource : DataSource {
    using Declare = std::function<void(ICapabilitiesIntegrator&, SourceDataIntegratorInterfaces&)>;
    explicit DeviceSource(Declare declare = Declare()) : declare(std::move(declare)) {}
    // Runs the test's function each time the model integrates this source, not once at
    // construction, so whatever the function captures by reference must live as long as the model
    // may integrate.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        // A source made without a function holds an empty std::function, and calling that would
        // throw.
        if (declare) {
            declare(integrator.GetCapabilitiesIntegrator(), integrator);
        }
    }
    // Adds nothing to the current settings; this source affects a model only through what it
    // declares during integration.
    void UpdateCurrentSettings(FeatureServices&) override {}
    Declare declare;
};

// Declares the features supported under the job root (or another setting).
inline void Support(ICapabilitiesIntegrator& caps, std::initializer_list<int> features,
                    const SettingIdentifier& under = SettingIdentifier())
{
    // The features are gathered first and declared in a single call, so they form one list under
    // the setting.
    std::vector<FeatureId> list;
    for (const int feature : features) {
        list.emplace_back(F(feature));
    }
    caps.AddListOfFeaturesSupportedCapability(under, list, true);
}

inline bool IsSupported(DataModelManager& model, const SettingIdentifier& setting)
{
    return model.GetCapabilitiesIntegrator().IsFeatureSupported(setting, false, false);
}

inline bool IsRequired(DataModelManager& model, const SettingIdentifier& setting)
{
    return model.GetCapabilitiesIntegrator().IsRequired(setting, true);
}

// The values come back in the order the model reports them, so comparing with a list also checks
// that order.
inline std::vector<int> Options(DataModelManager& model, const SettingIdentifier& setting)
{
    std::vector<ValueId> values;
    model.GetCapabilitiesIntegrator().GetSupportedValues(setting, values);
    return Numbers(values);
}

// Reads the default settings, while Current below asks the model itself; the two can differ once a
// setting has been changed.
inline int Default(DataModelManager& model, const SettingIdentifier& setting)
{
    return model.GetDefaultSettings().GetOptionFeatureFromContext(setting).GetValue().GetValueEnum();
}

inline int Current(DataModelManager& model, const SettingIdentifier& setting)
{
    return model.GetOptionFeature(setting).GetValue().GetValueEnum();
}

}  // namespace workflowbasetesting
