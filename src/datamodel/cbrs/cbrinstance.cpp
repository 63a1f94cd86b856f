#include "datamodel/cbrs/cbrinstance.h"

#include "datamodel/cbrs/cbrconstraintservices.h"

using namespace DataModelIds;

CbrInstance::CbrInstance(SourceDataIntegratorInterfaces* integrator)
    : IConstraintMsgRequest(IConstraintMsgGenerator::ConstraintMsgTypeEnum(0)),
      m_pIntegrator(integrator),
      m_pContexts(std::make_unique<CbrContexts>()),
      m_pRestricted(std::make_unique<CbrRestrictedAttributes>(integrator))
{
}

CbrInstance::CbrInstance(const CbrInstance& other)
    : IConstraintMsgRequest(other),
      m_pIntegrator(other.m_pIntegrator),
      m_bActive(other.m_bActive),
      m_pContexts(std::make_unique<CbrContexts>(*other.m_pContexts)),
      m_pRestricted(std::make_unique<CbrRestrictedAttributes>(*other.m_pRestricted))
{
}

CbrInstance::~CbrInstance() = default;

bool CbrInstance::IsEqual(const IConstraintMsgRequest& other) const
{
    return this == &other && GetConstraintMsgTypeEnum() == other.GetConstraintMsgTypeEnum();
}

bool CbrInstance::LessThan(const IConstraintMsgRequest& other) const
{
    if (GetConstraintMsgTypeEnum() != other.GetConstraintMsgTypeEnum()) {
        return GetConstraintMsgTypeEnum() < other.GetConstraintMsgTypeEnum();
    }
    return static_cast<const void*>(this) < static_cast<const void*>(&other);
}

bool CbrInstance::ReadFromSettings(const SettingIdentifier& item, const Settings& settings, std::int32_t delta,
                                   const ValueId& callingApplication, const std::tm& now)
{
    auto contexts = std::make_unique<CbrContexts>();
    const bool result = contexts->ReadFromSettings(item, settings, delta, callingApplication, now);
    if (result) {
        m_pContexts = std::move(contexts);
        if (!m_pContexts->Applies()) {
            m_bActive = false;
        }
    }
    if (!m_pRestricted->ReadFromSettings(item, settings)) {
        return false;
    }
    return result;
}

FeatureId CbrInstance::GetFirstRestrictedFeature() const
{
    const auto& attributes = m_pRestricted->GetAttributes();
    return attributes.empty() ? FeatureId() : attributes.front()->GetFeature();
}

void CbrInstance::AddConstraints(const TvkSharedPtr<CbrInstance>& self, CbrConstraintServices& services,
                                 DataModelObserverInterfaces& observers) const
{
    if (!m_bActive) {
        return;
    }
    const auto& attributes = m_pRestricted->GetAttributes();
    // Input trays need six passes at most; the bound keeps a fault from
    // looping.
    constexpr int kMostPasses = 8;
    bool done = false;
    for (int pass = 0; !done && pass < kMostPasses; ++pass) {
        Condition trigger = m_pContexts->BuildTriggerCondition();
        Condition target;
        done = true;
        if (!trigger.GetICondition()) {
            break;
        }
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const bool last = i + 1 == attributes.size();
            bool attributeDone = true;
            const Condition condition =
                attributes[i]->BuildCondition(pass, last ? NOT_EQUAL_TO : EQUAL_TO, observers, m_pIntegrator,
                                             attributeDone);
            done = done && attributeDone;
            if (last) {
                target = condition;
            } else {
                trigger = trigger | condition;
            }
        }
        if (target.GetICondition()) {
            services.AddCbrConstraint(self, trigger, target);
        }
    }
}
