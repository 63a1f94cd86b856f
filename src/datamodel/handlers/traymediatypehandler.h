// Rule handler of the trays that stand for a media type (a tray named like a
// "media-type" value). The first change of the input tray to such a tray
// sets the effective media type; a change of the supported effective media
// types lets the application add those trays to the supported ones; and the
// handler keeps the tray sets of the tray-type conditions of the constraint
// engine, one shared set per distinct condition.
#pragma once

#include <cstdint>
#include <set>

#include "constraintengine/traytypecondition.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/standarddatasource.h"
#include "toolbelt/tvksharedptr.h"

class ApplicationFeatureServicesBase;

class TrayMediaTypeHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null.
    explicit TrayMediaTypeHandler(ApplicationFeatureServicesBase* applicationServices);
    ~TrayMediaTypeHandler() override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

    // Changes of the supported effective media types.
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // Changes of the current input tray; both registrations end at the
    // first of these.
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    static bool HasEffectiveMediaTypeChanged(const SettingIdentifier& setting);
    static bool HasInputTrayChanged(const SettingIdentifier& setting);

    // The media type the tray stands for; "unspecified" without services.
    ValueId GetTrayMediaType(const ValueId& tray) const;

    void UpdateTraysCapabilitiesWithMediaTypes();
    void UpdateEffectiveMediaTypeToReflectTrayChange();

    // Installs the shared tray set of the condition's kind as the
    // condition's value set; conditions equal as registry keys share one.
    void RegisterTrayTypeCondition(TrayTypeCondition& condition);
    // Recomputes the sets of the conditions bound to the changed setting.
    void UpdateRegisteredTrayTypeConditions(const SettingIdentifier& changed);
    // Empties the set, then adds the supported trays of the kind, in list
    // order; "unspecified" is never taken from the capabilities.
    void GetTraysOfTypes(const SettingIdentifier& trayFeature, ValSet& trays, DataModelIds::TrayTypeEnum kind);

    std::size_t GetRegisteredConditionCount() const { return m_entries.size(); }

private:
    struct Entry {
        TvkSharedPtr<TrayTypeCondition> condition;
        bool addsUnspecified;
    };
    struct EntryLess {
        bool operator()(const Entry& a, const Entry& b) const;
    };

    void Recompute(const Entry& entry);
    void SetRegistrations(DataModelObserverInterfaces& observerInterfaces, bool registered);

    ApplicationFeatureServicesBase* m_pApplicationServices;
    std::set<Entry, EntryLess> m_entries;
};
