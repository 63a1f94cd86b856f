// A populated data model with constraints, for the tests of the data
// model's engine host: a data source makes integer settings supported at
// the job level, each with a range, and hands in the constraints the test
// writes; population starts the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/tests/testconditions.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "toolbelt/datasource.h"

namespace constrainttesting {

using namespace DataModelIds;
using enginetesting::ValueIsCondition;

inline tagFeatureEnum Feature(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

class ConstraintSource : public DataSource {
public:
    using Adder = std::function<void(IConstraintsIntegratorMkII&)>;

    ConstraintSource(std::vector<int> features, Adder adder) : m_features(std::move(features)), m_adder(std::move(adder))
    {
    }

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        std::vector<FeatureId> supported;
        for (int feature : m_features) {
            supported.emplace_back(Feature(feature));
            capabilities.AddIntegerRangeCapability(SettingIdentifier(Feature(feature)), -1000, 1000);
        }
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), supported, true);
        if (m_adder) {
            m_adder(integrator.GetConstraintsIntegrator());
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    std::vector<int> m_features;
    Adder m_adder;
};

// "feature holds value", and the value written to make it false.
inline Condition Holds(int feature, std::int32_t value, std::int32_t otherwise, std::vector<std::string>* log = nullptr,
                       const std::string& name = std::string())
{
    const IntegerValue other(otherwise);
    return Condition(ValueIsCondition(ConstrainableFeature(Feature(feature)), IntegerValue(value), &other, log, name));
}

inline TvkSharedPtr<ConstraintMkIIDefinition> Constraint(const Condition& trigger, const Condition& target,
                                                         const ConstraintMkIIOptions& options = ConstraintMkIIOptions())
{
    return MakeTvkShared<ConstraintMkIIDefinition>(trigger, target, options);
}

struct ConstrainedModel {
    ConstrainedModel(std::vector<int> features, ConstraintSource::Adder adder)
        : model(std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false,
                                                   false)),
          source(std::move(features), std::move(adder))
    {
        std::vector<DataSource*> sources{&source};
        model->PopulateFromSourceData(sources, false);
    }

    ConstraintEngineMkII& Engine() { return dynamic_cast<ConstraintEngineMkII&>(model->GetConstraintsIntegrator()); }
    IConstraintEngineMkIIHost& Host() { return Engine().GetHost(); }
    // One change from outside the engine, delivered at once.
    void Set(int feature, std::int32_t value)
    {
        model->GetCurrentSettingsRef().SetIntegerValue(SettingIdentifier(Feature(feature)), value);
        model->NotifyObservers();
    }
    std::int32_t Get(int feature)
    {
        std::int32_t value = 0;
        model->GetCurrentSettingsRef().GetIntegerValue(SettingIdentifier(Feature(feature)), value);
        return value;
    }

    std::unique_ptr<DataModelManager> model;
    ConstraintSource source;
};

}  // namespace constrainttesting
