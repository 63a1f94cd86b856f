// Holds for the trays of one tray type: the trays named like a media type,
// or the other trays. Which trays those are depends on the device; the
// tray handler of the data model fills and keeps the value set once the
// engine binds the condition.
#pragma once

#include <vector>

#include "constraintengine/multivaluecondition.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/tvksharedptr.h"

class TrayMediaTypeHandler;

class TrayTypeCondition : public MultiValueCondition {
public:
    // The handler is not owned.
    TrayTypeCondition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                      DataModelIds::TrayTypeEnum trayType, TrayMediaTypeHandler& handler,
                      const ConditionOptions& options);
    // Shares what MultiValueCondition's copy shares, the value set included.
    TrayTypeCondition(const TrayTypeCondition& other);
    ~TrayTypeCondition() override;

    DataModelIds::TrayTypeEnum GetTrayType() const { return m_eTrayType; }
    TrayMediaTypeHandler& GetHandler() const { return *m_pHandler; }

    // The bound setting; "media-col" / "input-tray" while unbound.
    TvkSharedPtr<SettingIdentifier> GetTrayFeature() const;

    // The registry key: bound setting, treatment of unspecified, then the
    // tray type. The comparison is no part of it.
    bool operator<(const TrayTypeCondition& other) const;

    // MultiValueCondition's binding, then the registration that installs
    // the handler's shared tray set.
    void Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                    unsigned int& index, bool isTrigger) override;
    TvkSharedPtr<IConditionMkII> Clone() const override;
    TvkSharedPtr<IConditionMkII> CloneToPreSpecializeState() const override;
    bool IsEqual(const IConditionMkII& other) const override;

private:
    TrayTypeCondition& operator=(const TrayTypeCondition&) = delete;

    DataModelIds::TrayTypeEnum m_eTrayType;
    TrayMediaTypeHandler* m_pHandler;
};
