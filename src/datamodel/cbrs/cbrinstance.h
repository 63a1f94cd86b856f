// One context-based restriction of the device: its contexts and what it
// restricts. It is the message request of the constraints made from it, so
// that the restriction services can explain them.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>

#include "constraintengine/iconstraintmsgrequest.h"
#include "datamodel/cbrs/cbrcontexts.h"
#include "datamodel/cbrs/cbrrestrictedattribute.h"

class CbrConstraintServices;
class DataModelObserverInterfaces;
class Settings;
class SourceDataIntegratorInterfaces;

class CbrInstance : public IConstraintMsgRequest {
public:
    explicit CbrInstance(SourceDataIntegratorInterfaces* integrator);
    // Deep copies of the contexts and the restricted part (the attributes
    // themselves are shared).
    CbrInstance(const CbrInstance& other);
    CbrInstance& operator=(const CbrInstance&) = delete;
    ~CbrInstance() override;

    // The same object of the same kind.
    bool IsEqual(const IConstraintMsgRequest& other) const override;
    bool LessThan(const IConstraintMsgRequest& other) const override;

    // False when the restriction has no context or nothing restricted.
    bool ReadFromSettings(const SettingIdentifier& item, const Settings& settings, std::int32_t delta,
                          const ValueId& callingApplication, const std::tm& now);
    // The constraints of an active restriction, one per pass, handed to the
    // services; self is the shared pointer to this restriction.
    void AddConstraints(const TvkSharedPtr<CbrInstance>& self, CbrConstraintServices& services,
                        DataModelObserverInterfaces& observers) const;

    bool IsActive() const { return m_bActive; }
    const CbrContexts& GetContexts() const { return *m_pContexts; }
    const CbrRestrictedAttributes& GetRestricted() const { return *m_pRestricted; }
    CbrRestrictedAttributes& GetRestricted() { return *m_pRestricted; }
    // The feature of the first restricted attribute; "any" when none.
    FeatureId GetFirstRestrictedFeature() const;

private:
    SourceDataIntegratorInterfaces* m_pIntegrator;  // not owned
    bool m_bActive = true;
    std::unique_ptr<CbrContexts> m_pContexts;
    std::unique_ptr<CbrRestrictedAttributes> m_pRestricted;
};
