// The data model's constraint engine: made on first request of the
// constraints integrator, started once during population.
#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/xmlconstraintparser.h"
#include "constraintengine/xmlliteconstraintparser.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/istateinfomanager.h"
#include "datamodel/datamodeldll/constraintenginemkiihost.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"

#include <utility>

namespace {

// Builds the constraint engine on demand and gives the rest of the model access to it. Asking for
// the integrator, adding an alias or importing XML constraints creates the engine, while
// initializing, clearing and the state info getter only use one that already exists. The
// population probe may be set before or after creation and reaches the host either way.
const char* const kDataModelManagerConstraintsSource = "datamodel/datamodeldll/datamodelmanagerconstraints";

}  // namespace

IConstraintsIntegratorMkII& DataModelManager::GetConstraintsIntegrator()
{
    if (!m_pConstraintEngine) {
        // The engine owns the host.
        auto* made = new ConstraintEngineMkIIHost(*this);
        // The shared pointer takes the host over at once; the raw pointer stays only to reach the
        // concrete class's SetPopulationProbe.
        const TvkSharedPtr<IConstraintEngineMkIIHost> host(made);
        made->SetPopulationProbe(m_pPopulationProbe);
        m_pConstraintEngine = std::make_unique<ConstraintEngineMkII>(host);
    }
    return *m_pConstraintEngine;
}

void DataModelManager::SetPopulationProbe(PopulationProbe* probe)
{
    // Stored even without an engine, because GetConstraintsIntegrator hands it to the host it
    // makes later.
    m_pPopulationProbe = probe;
    if (m_pConstraintEngine) {
        // A cast to a reference throws std::bad_cast if the host is of another class.
        dynamic_cast<ConstraintEngineMkIIHost&>(m_pConstraintEngine->GetHost()).SetPopulationProbe(probe);
    }
}

void DataModelManager::InitializeConstraintEngine()
{
    // With no engine made so far there is nothing to start, and this call does not make one.
    if (!m_pConstraintEngine) {
        return;
    }
    const ScopedExecutionContext context(31535, kDataModelManagerConstraintsSource,
                                         "DataModelManager::InitializeConstraintEngine", __LINE__);
    // The host registers its context settings before the constraints are initialized; keep this
    // order.
    m_pConstraintEngine->GetHost().RegisterContextSettings(*m_pConstraintEngine);
    m_pConstraintEngine->InitializeConstraints();
}

const IStateInfoManager* DataModelManager::GetStateInfoManagerPtr() const
{
    // Null until something has created the engine, so callers must check.
    return m_pConstraintEngine ? &m_pConstraintEngine->GetStateInfoManager() : nullptr;
}

void DataModelManager::AddOptionConstrAlias(const SettingIdentifier& setting, const ValueId& value,
                                            const SettingIdentifier& aliasSetting, const ValueId& aliasValue)
{
    // Called for its side effect: it guarantees that the pointer used on the next line is set.
    GetConstraintsIntegrator();
    m_pConstraintEngine->GetStateInfoManager().AddOptionConstraintAlias(setting, value, aliasSetting, aliasValue);
}

void DataModelManager::ClearPrevious()
{
    if (m_pConstraintEngine) {
        m_pConstraintEngine->GetHost().ClearAllPreviousValues();
    }
}

XmlConstraintServices& DataModelManager::GetXmlConstraintServices()
{
    // One member object is refilled on each call and returned by reference, so earlier holders see
    // the new pointers too. This line also creates the engine if needed.
    m_xmlConstraintServices.m_pConstraintsIntegrator = &GetConstraintsIntegrator();
    m_xmlConstraintServices.m_pMediaSizeRangeConditionHandler = GetMediaSizeRangeConditionHandler();
    m_xmlConstraintServices.m_pMediaSizeTypeConditionHandler = GetMediaSizeTypeConditionHandler();
    m_xmlConstraintServices.m_pTrayMediaTypeHandler = GetTrayMediaTypeHandler();
    return m_xmlConstraintServices;
}

void DataModelManager::ImportXmlConstraints(const ByteBuffer& data)
{
    XmlConstraintParser::ImportFromBuffer(GetXmlConstraintServices(), data);
}

void DataModelManager::ImportXmlConstraints(CXString path)
{
    // Files go through the lite parser and buffers through the other one, but both fill the same
    // services.
    XmlLiteConstraintParser::ImportFromFile(GetXmlConstraintServices(), std::move(path));
}
