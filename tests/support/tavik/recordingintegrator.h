// The model's integration interfaces with the constraints recorded on their
// way to the engine: a test hands a source the recorder in place of the
// model's interfaces and reads afterwards what the source added.
#pragma once

#include <vector>

#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"

namespace tavik::test {

class RecordingConstraints : public IConstraintsIntegratorMkII {
public:
    explicit RecordingConstraints(IConstraintsIntegratorMkII& engine) : m_engine(engine) {}
    void AddConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition) override
    {
        m_added.push_back(definition);
        m_engine.AddConstraint(definition);
    }
    void RemoveConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition) override
    {
        m_engine.RemoveConstraint(definition);
    }
    void AddConstraintMsgGenerator(const TvkSharedPtr<IConstraintMsgGenerator>& generator) override
    {
        m_engine.AddConstraintMsgGenerator(generator);
    }
    std::vector<TvkSharedPtr<ConstraintMkIIDefinition>> m_added;

private:
    IConstraintsIntegratorMkII& m_engine;
};

// The model's integration interfaces, the constraints recorded.
class RecordingIntegrator : public SourceDataIntegratorInterfaces {
public:
    explicit RecordingIntegrator(SourceDataIntegratorInterfaces& model)
        : m_model(model), m_constraints(model.GetConstraintsIntegrator())
    {
    }
    ICapabilitiesIntegrator& GetCapabilitiesIntegrator() override { return m_model.GetCapabilitiesIntegrator(); }
    IConstraintsIntegratorMkII& GetConstraintsIntegrator() override { return m_constraints; }
    ListOfFeaturesRef GetDefaultSettings() override { return m_model.GetDefaultSettings(); }
    IDefaultSettings& GetAdvancedDefaultSettingsInterface() override
    {
        return m_model.GetAdvancedDefaultSettingsInterface();
    }
    RecordingConstraints& Constraints() { return m_constraints; }

private:
    SourceDataIntegratorInterfaces& m_model;
    RecordingConstraints m_constraints;
};

}  // namespace tavik::test
