// Keeps the media types a context's mirror ("tkdv-effective-col" /
// "media-col") offers equal to the context's, less "stationery2"; derives
// further media types of a context from its other media attributes
// (ordered stock, pre-printed and letterhead, recycled); and copies the
// context's media-type default into its mirror.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class SettingIdentifier;
class ValueId;

class EffectiveMediaTypeHandler : public StandardDataSource {
public:
    EffectiveMediaTypeHandler();
    ~EffectiveMediaTypeHandler() override;

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t priority) override;

private:
    void AddDerivedMediaTypes(ICapabilitiesIntegrator& caps, const SettingIdentifier& changed);
    void MirrorOfferedMediaTypes(ICapabilitiesIntegrator& caps, const SettingIdentifier& mediaType);
    void MirrorDefaultMediaType(const SettingIdentifier& mediaType);
};
