// Keeps the two forms of the paper size of every media collection in step:
// the dimensions "media-size"/"x-dimension" and "y-dimension", and the
// option "tkdv-media-size-option". When either changes it resolves the pair
// to one page size of the plug-in's page-size services and writes that
// size's value and dimensions; when no page size fits it clears the sizes.
// A size resolved in an item's effective media collection is handed back to
// the item's own when the user interface asked for it.
#pragma once

#include <cstdint>
#include <set>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;

class ProcessPageSizeChangeHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null (then the
    // handler resolves nothing).
    explicit ProcessPageSizeChangeHandler(ApplicationFeatureServicesBase* applicationServices);
    ~ProcessPageSizeChangeHandler() override;

    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

private:
    void ProcessChangedPageSizes(std::set<SettingIdentifier>& changed);
    void ProcessPageSizeChange(const SettingIdentifier& changed, const SettingIdentifier& size,
                               const SettingIdentifier& option);

    ApplicationFeatureServicesBase* m_pApplicationServices;
};
