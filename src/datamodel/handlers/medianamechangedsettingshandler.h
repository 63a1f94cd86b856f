// Keeps the two ways of choosing a medium in a context apart and in step in
// the current settings: choosing a name ("media") switches the context to
// "tkdv-use-media-by-name" and leaves the media collection unspecified;
// choosing by attributes ("media-col") switches it back; the mirror
// "tkdv-media-or-media-key-name" follows whichever is in force, and a new
// mirror value is written back to the name or the media key.
#pragma once

#include <cstdint>
#include <set>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/standarddatasource.h"

class MediaNameChangedSettingsHandler : public StandardDataSource {
public:
    MediaNameChangedSettingsHandler();
    ~MediaNameChangedSettingsHandler() override;

    // Value changes of the medium, its collection, its media key and the
    // two name features, in every context.
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // Brings the siblings of each changed setting in line, as one mass set.
    void SynchronizeMediaNameSettings(std::set<SettingIdentifier>& changed);

    // Whether "media" is supported for the job, as the last synchronisation
    // found it.
    bool IsMediaSupportedForJob() const { return m_bJobSupportsMedia; }

private:
    bool IsChangeAdmitted(const SettingIdentifier& setting) const;
    void SynchronizeOneContext(const SettingIdentifier& changedSetting, std::set<SettingIdentifier>& changed);

    bool m_bJobSupportsMedia = false;
};
