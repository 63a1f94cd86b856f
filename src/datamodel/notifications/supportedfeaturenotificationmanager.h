// Reports the children of context parents that exist only by being
// supported: a supported feature without an attribute of its own is still a
// setting observers must hear about, when the parent's supported features
// change, when the parent is created or specified during an import, and once
// after the data model has been populated. Every report is a value change,
// made through the notification manager of the settings concerned; only the
// current settings and the active default settings are served.
//
// The data-model manager owns the one instance of a model. Nothing here is
// owned but the managed list; one thread uses it and it takes no lock.
#pragma once

#include <cstdint>
#include <vector>

#include "datamodel/notifications/notificationenums.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settingidwithcontextoperator.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/iobserver.h"

class AttributeFilter;
class DataModelFeatureServices;
class FeaturePolicies;
class ICapabilitiesIntegrator;
class IDataModelSettings;
class INotification;
class ListOfAttributes;
class ListValue;
class Settings;
class SettingIdCache;

class SupportedFeatureNotificationManager : public IObserver {
public:
    using ManagedInstances = std::vector<DataModelIds::SettingsEnum>;

    // Neither pointer is owned. The settings trees of an instance and the
    // capabilities' supported features are reached through settings.
    SupportedFeatureNotificationManager(DataModelFeatureServices* services, IDataModelSettings* settings,
                                        ICapabilitiesIntegrator* capabilities, const ManagedInstances& managed,
                                        bool importInProgress);
    SupportedFeatureNotificationManager(const SupportedFeatureNotificationManager&) = delete;
    SupportedFeatureNotificationManager& operator=(const SupportedFeatureNotificationManager&) = delete;
    ~SupportedFeatureNotificationManager() override;

    // The settings became newly supported (toReport) or no longer supported
    // (toRevoke) under parent: reports the first and withdraws pending and
    // staged reports of the second, in every managed instance whose
    // notifications are on and in which the parent is specified (the job
    // root always counts). Items of lists of collections on the way are
    // expanded over the items present in each instance.
    void SupportedFeaturesHaveChanged(const SettingIdentifier& parent, const SetOfSettingIds& toReport,
                                      const SetOfSettingIds& toRevoke);

    // After population: reports, once, every supported feature that has no
    // attribute of its own under its context parent.
    void ReportManagedParentsOfSettings(const SettingsInstanceId& instance);

    // During imports only (the translators register it): gathers the
    // managed context parents a bundle says were created or specified and
    // reports their supported children, instance by instance.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    void ProcessNotificationsForNewlyCreatedOrSpecifiedManagedParents(const SettingsInstanceId& instance,
                                                                      const SetOfSettingIds& parents);

    // Adds to out the children of one specified context parent that the
    // filter admits: the parent's supported features, once per item of a
    // list of values (with the item set on the parent's last element).
    // isListOfValues tells whether the parent is a list of values, whose
    // items the caller then need not hand in again.
    void ProcessManagedParentSetting(const SettingIdentifier& parent, bool parentSpecified, const ListValue& list,
                                     const AttributeFilter& filter, SetOfSettingIds& out, bool& isListOfValues);

    // Instances are added after their post-population walk; the list only grows.
    void AddManagedInstance(DataModelIds::SettingsEnum instance) { m_managedInstances.push_back(instance); }
    const ManagedInstances& GetManagedInstances() const { return m_managedInstances; }

    // Set by the settings translators around an import.
    void SetImportInProgress(bool importInProgress) { m_bImportInProgress = importInProgress; }
    bool IsImportInProgress() const { return m_bImportInProgress; }

    DataModelFeatureServices* GetServices() const { return m_pServices; }

private:
    // The settings of a served instance; null for any other instance or
    // when the model has none.
    Settings* GetSettingsOfInstance(DataModelIds::SettingsEnum instance) const;

    // Reports and withdraws in one settings tree, expanding the lists of
    // collections of parent from level on.
    void ReportAndRevokeAtLevel(Settings& settings, const SettingIdentifier& parent, std::uint32_t level,
                                std::uint32_t levels, SetOfSettingIds& toReport, SetOfSettingIds& toRevoke) const;
    static void ReportAndRevoke(Settings& settings, const SetOfSettingIds& toReport, const SetOfSettingIds& toRevoke);

    // The post-population walk of one context parent list and of the
    // attributes of a list.
    void WalkContextParentList(const Settings& settings, const SettingIdentifier& context,
                               const SettingIdentifier& listPath, const ListValue& list, bool unspecified,
                               SetOfSettingIds& collected) const;
    void WalkAttributesOfList(const Settings& settings, const SettingIdentifier& context,
                              const SettingIdentifier& listPath, const ListValue& list, bool unspecified,
                              std::vector<DataModelIds::tagFeatureEnum>& present, SetOfSettingIds& collected) const;

    DataModelFeatureServices* m_pServices;
    IDataModelSettings* m_pSettings;
    ICapabilitiesIntegrator* m_pCapabilities;
    ManagedInstances m_managedInstances;
    bool m_bImportInProgress;
};

// Collects, for the status-feature manager, the status features among
// changed settings: each under its parent path without item ids.
class StatusFeatureNotifier : public SettingIdWithContextOperator {
public:
    // The policies answer which features are status features; neither
    // pointer is owned.
    StatusFeatureNotifier(const FeaturePolicies* policies, SettingIdCache* featuresByParentList);

    using SettingIdWithContextOperator::operator();
    void operator()(const SettingIdentifier& id) const override;

    // The parent key a changed setting is collected under; false when the
    // setting is not a feature identifier of a status feature.
    static bool GetParentListKey(const FeaturePolicies& policies, const SettingIdentifier& id,
                                 SettingIdentifier& key);

private:
    const FeaturePolicies* m_pFeaturePolicies;
    SettingIdCache* m_pFeaturesByParentList;
};
