// Keeps the two forms of the paper size of every media collection in step:
// the dimensions "media-size"/"x-dimension" and "y-dimension", and the
// option "tkdv-media-size-option". When either changes it resolves the pair
// to one page size of the plug-in's page-size services and writes that
// size's value and dimensions; when no page size fits it clears the sizes.
// A size resolved in an item's effective media collection is handed back to
// the item's own when the user interface asked for it.
//
// A resolved size the options of "media-col" lack joins them. Where the
// device names paper sizes, a standard or envelope size it does not name
// becomes a custom size of its dimensions (a transient size with a custom
// paper number). A model whose device names no paper sizes at all (one
// built without the device behind it, or for a device that reported none)
// has nothing to tell the device's papers by: there a standard size keeps
// its name and paper number (A4 stays paper 9).
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "datamodel/attributes/valueid.h"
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
    // Whether the options hold a paper size the device named: one that is
    // none of the model's own (mixed sizes, the custom sizes, the sizes
    // this handler offered while the device named none).
    bool OffersDeviceSizes(const std::vector<ValueId>& options);

    ApplicationFeatureServicesBase* m_pApplicationServices;
    // The standard sizes that joined the options here because the device
    // named no paper sizes.
    std::vector<ValueId> m_offeredForDevice;
};
