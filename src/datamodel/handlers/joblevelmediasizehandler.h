// Keeps the job's three media sizes in step: the size the application asked
// for ("tkdv-application-col"), the effective size the job uses
// ("tkdv-effective-col") and the job's own "media-col" size, with the
// output-size and scaling options that depend on them. After saved settings
// are imported it restores the effective size from the application's.
#pragma once

#include <set>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/standarddatasource.h"

class FeatureServices;

class JobLevelMediaSizeHandler : public StandardDataSource {
public:
    JobLevelMediaSizeHandler();
    ~JobLevelMediaSizeHandler() override;

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t priority) override;

private:
    void FollowApplicationSize(FeatureServices& services, const SettingIdentifier& applicationSize);
    void ReconcileSizes(FeatureServices& services, const std::set<SettingIdentifier>& changed);
    void RestoreEffectiveSizeAfterImport(FeatureServices& services);
};
