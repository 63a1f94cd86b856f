// The interface through which clients reach one data model. So far it holds
// the names of its filter arguments for dumps and logs and the operations the
// feature references run through; the rest joins it with the data model's
// services.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/attributefilterenums.h"
#include "toolbelt/cxstring.h"

class IObserver;
class SettingIdentifier;
class SettingsInstanceId;
class TransactionRef;

class FeatureServices {
public:
    virtual ~FeatureServices();

    // Each gives the enumerator's name, "UNKNOWN!" for any other number.
    static CXString GetDebugDisplayStringForParticipatingFeatures(DataModelIds::FeaturesParticipatingInFormatEnum value);
    static CXString GetDebugDisplayStringForFilterMeaning(DataModelIds::IncludeOrExcludeFeaturesEnum value);
    static CXString GetDebugDisplayStringForContextFilter(DataModelIds::IncludeOrExcludeContextsEnum value);
    static CXString GetDebugDisplayStringForCpssDefinedFlagEnum(DataModelIds::CpssDefinedFlagEnum value);

    // The operations below are the data model's to supply. Until a model
    // does, each throws ExceptionApplicationFailure rather than pretend to
    // have done its work.

    // An open transaction level; the caller closes and deletes it.
    virtual std::unique_ptr<TransactionRef> GetOpenTransactionRef();
    // Delivers the staged setting changes (nothing while a mass set or a
    // hold keeps them back).
    virtual void NotifyObservers();
    // Observation of any change but a parent's becoming specified or created.
    virtual void RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                  const SettingIdentifier& setting, std::uint32_t priority);
    virtual void UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                    const SettingIdentifier& setting, std::uint32_t priority);
    // The identifier under which the setting's default is kept.
    virtual std::unique_ptr<SettingIdentifier> GetAppropriateFeatureForDefaults(const SettingIdentifier& setting) const;

protected:
    FeatureServices() = default;
};
