// Carries settings imported from data of older driver versions over to the
// features that replaced them, in the current and in the default settings,
// right after each import. It adds no source data; it only watches imports
// through the upgrade services.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/handlers/standarddatasource.h"
#include "datamodel/notifications/notificationenums.h"
#include "toolbelt/tvksharedptr.h"

class ListOfFeaturesRef;
class SettingIdentifier;
class UpgradeServices;

class UpgradeImportedDataHandler : public StandardDataSource {
public:
    UpgradeImportedDataHandler();
    ~UpgradeImportedDataHandler() override;

    // Default settings: imports into them are watched from here on.
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void SaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(SourceDataIntegratorInterfaces& integrator) override;
    // Current settings: the same.
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void SaveFeatureServicesReferenceForUpgradeHandling(FeatureServices& services) override;
    bool ExportSettings(AttributeBytesNameSpacesId& nameSpace, AttributeBytesRawList& list) override;
    void Dump() const override {}
    using IObserver::Dump;

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

private:
    using TrayList = std::vector<TvkSharedPtr<SettingIdentifier>>;

    void RegisterFor(DataModelObserverInterfaces& observerInterfaces, DataModelIds::SettingsEnum instance);

    void ProcessColorUpgradeInParticularSettings(UpgradeServices& upgrade, const std::set<FeatureId>& features,
                                                 ListOfFeaturesRef& root);
    void ProcessInputTrayUpgradeInParticularSettings(const TrayList& trays, ListOfFeaturesRef& root);
    void ProcessJobSheetUpgradeInParticularSettings(ListOfFeaturesRef& root);
    void ProcessDraftModeUpgradeInParticularSettings(ListOfFeaturesRef& root);
    void ProcessPersonalSavedAndPrintUpgradeInParticularSettings(ListOfFeaturesRef& root);
    void ProcessBlackEnhancementUpgradeInParticularSettings(ListOfFeaturesRef& root);
    void ProcessEdgeEnhancementUpgradeInParticularSettings(ListOfFeaturesRef& root);
    void ProcessColorTrappingUpgradeInParticularSettings(ListOfFeaturesRef& root);
    void ProcessFinishingBindingEdgeUpgradeInParticularSettings(ListOfFeaturesRef& root);
    void ProcessFeedEdgeUpgradeInParticularSettings(ListOfFeaturesRef& root);
    void ProcessScalingAndFitToSizeInParticularSettings(ListOfFeaturesRef& root);
};
