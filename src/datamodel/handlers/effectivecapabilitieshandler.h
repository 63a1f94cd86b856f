// Gives every context whose "media-col" supports a media size or a media
// type an effective collection, "tkdv-effective-col", whose own "media-col"
// (the mirror) supports the size and type members of the context's. The
// items of a list of collections (exception pages, inserted sheets) get no
// mirror: they are kept and compared by their settings, and the effective
// collection that the model requires wherever it is supported would make
// an item differ from the collection it was made from.
#pragma once

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/standarddatasource.h"

class EffectiveCapabilitiesHandler : public StandardDataSource {
public:
    EffectiveCapabilitiesHandler();
    ~EffectiveCapabilitiesHandler() override;

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t priority) override;

    // The context a supported-changed setting belongs to: the setting
    // without its leaf, and without one more step unless that leaf was
    // "media" or "media-col".
    static SettingIdentifier GetNotifiedContext(const SettingIdentifier& setting);
    // Contexts inside an effective or application collection get no
    // mirror of their own.
    static bool IsMirrorContext(const SettingIdentifier& context);
    // The context's mirror: context / "tkdv-effective-col" / "media-col".
    static SettingIdentifier GetMirror(const SettingIdentifier& context);
    // Whether the context is (inside) an item of a list of collections.
    static bool IsListItemContext(const SettingIdentifier& context);

private:
    void SupportMirror(ICapabilitiesIntegrator& caps, const SettingIdentifier& context);
};
