// Keeps the two descriptions of a medium's coating equal in the current
// settings: "tkdv-media-sides-coated" with "tkdv-media-coating" (which sides,
// what coating) and "media-front-coating" with "media-back-coating" (the
// coating of each side). Whichever pair the user changes, the other is
// worked out again, in every media collection but the effective one and the
// paper database.
#pragma once

#include <cstdint>
#include <set>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/standarddatasource.h"

class MediaCoatingChangedSettingsHandler : public StandardDataSource {
public:
    MediaCoatingChangedSettingsHandler();
    ~MediaCoatingChangedSettingsHandler() override;

    // Value changes of the four coating settings of every media collection.
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // Remembers the feature services; a device without glossy cardstock
    // needs no reaction to the front coating alone, so that registration is
    // withdrawn.
    void UpdateCurrentSettings(FeatureServices& services) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // Brings the siblings of each changed setting in line, as one mass set.
    void SynchronizeCoatingSettings(std::set<SettingIdentifier>& changed);

private:
    void SynchronizeOneCollection(const SettingIdentifier& changedSetting, std::set<SettingIdentifier>& changed);
    // "glossy", else "treated", else "unspecified", as the job's media
    // collection offers them; nothing (false) when it offers no coating.
    bool ChooseOfferedCoating(DataModelIds::tagValueEnum& coating) const;
};
