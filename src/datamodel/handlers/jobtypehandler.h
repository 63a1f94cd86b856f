// Rule handler of the job type: at population it offers the job types the
// device's features allow and defaults the job type to "normal-print"; while
// the model lives it turns the delay fields of a delayed print or LAN-fax job
// (hour, minute, AM/PM) into a hold-until time within the next 24 hours,
// keeps that time within the next 24 hours, and keeps the default job type
// off "none".
#pragma once

#include <cstdint>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/handlers/standarddatasource.h"

class AttributeBytesNameSpacesId;
class AttributeBytesRawList;
class DataModelObserverInterfaces;
class ListOfFeaturesRef;
class SettingIdentifier;
class SettingsInstanceId;

class JobTypeHandler : public StandardDataSource {
public:
    JobTypeHandler();
    ~JobTypeHandler() override;

    // Products whose devices keep no personal saved jobs, by product unique id.
    static bool IsProductWithoutPersonalSavedPrint(const CXString& productUniqueId);

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void SaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(
        SourceDataIntegratorInterfaces& integrator) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void SaveFeatureServicesReferenceForUpgradeHandling(FeatureServices& services) override;
    bool ExportSettings(AttributeBytesNameSpacesId& nameSpace, AttributeBytesRawList& list) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    void RegisterForDelayFieldUpgrades(const SettingsInstanceId& instance);
    void RegisterForHoldUntilTimeChanges(const SettingsInstanceId& instance);
    void UnregisterForHoldUntilTimeChanges(const SettingsInstanceId& instance);

private:
    void AddJobTypeOptions();
    void AddCompanionFeatures();
    void OnJobHoldUntilTimeChanged(ListOfFeaturesRef settings, bool defaults);
    void OnFaxJobHoldUntilTimeChanged(ListOfFeaturesRef settings, bool defaults);
    void OnDelayPrintTimeChanged(ListOfFeaturesRef settings, bool defaults);
    void OnLanFaxDelayTimeChanged(ListOfFeaturesRef settings, bool defaults);
    void ReplaceNoneDefaultJobType();
    static void KeepHoldTimeWithinOneDay(ListOfFeaturesRef settings, const SettingIdentifier& holdTime);
    static void SetHoldUntilTimeFromDelayFields(ListOfFeaturesRef settings, const SettingIdentifier& hour,
                                                const SettingIdentifier& minute, const SettingIdentifier& amPm,
                                                const SettingIdentifier& holdTime);
    bool IsSupported(const SettingIdentifier& setting) const;

    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
    DataModelObserverInterfaces* m_pObserverInterfaces = nullptr;
};
