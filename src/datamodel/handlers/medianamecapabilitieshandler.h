// Gives every context in which "media" is supported the features that let a
// medium be chosen by name as well as by its attributes: whether the name is
// in force ("tkdv-use-media-by-name"), the name or media key that mirrors the
// choice ("tkdv-media-or-media-key-name") and the list a named paper comes
// from ("tkdv-named-paper-list-origin"), with their values and defaults. A
// context parent that stops supporting "media" loses them again. The
// effective and the application's collections are left alone.
#pragma once

#include <cstdint>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/standarddatasource.h"

class FeatureChangeNotification;
class SharedFeatureIdIndexedSets;

class MediaNameCapabilitiesHandler : public StandardDataSource {
public:
    MediaNameCapabilitiesHandler();
    ~MediaNameCapabilitiesHandler() override;

    // Support changes of "media" in every context.
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // The context that holds the setting's medium: its parent, or for a
    // setting other than "media" or "media-col" its grandparent.
    static SettingIdentifier GetMediaColContext(const SettingIdentifier& setting);
    static SettingIdentifier GetMediaColContextFromNotification(const FeatureChangeNotification* change);
    static bool IsFeaturePartOfEffectiveApplicationOrFitToCollection(const SettingIdentifier& context);
    static bool IsFeatureIdAContextParent(const SettingIdentifier& context);
    static bool IsMediaNameSupported(const SharedFeatureIdIndexedSets& sets);
    static bool IsMediaOrMediaKeyNameSupported(const SharedFeatureIdIndexedSets& sets);
    static bool IsMediaOrMediaKeyNameOriginSupported(const SharedFeatureIdIndexedSets& sets);
    static bool IsUseMediaByNameSupported(const SharedFeatureIdIndexedSets& sets);

    void RemoveSupportForFeatureCapabilty(const SettingIdentifier& setting);
    // Adds the companions the context lacks; "tkdv-use-media-by-name" only
    // where "media" is a supported setting of the context itself.
    void AddSupportForMediaNameRelatedFeatures(const SharedFeatureIdIndexedSets& sets,
                                               const SettingIdentifier& context);
    void AddSupportedValuesForMediaOrMediaKeyNameOrigin(const SettingIdentifier& context);
    // Media are chosen by their attributes unless the user picks a name.
    void AddDefaultValuesForMediaNameRelatedFeatures(const SettingIdentifier& context);

private:
    void ProcessMediaSupportChange(const SettingIdentifier& context);
};
