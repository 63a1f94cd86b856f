// Rule handler of the capabilities of the effective collections. It holds
// what the effective-collection handlers share about contexts and their
// mirrors ("tkdv-effective-col" / "media-col"); it does not yet give
// contexts their mirrors' support.
#pragma once

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/standarddatasource.h"

class EffectiveCapabilitiesHandler : public StandardDataSource {
public:
    EffectiveCapabilitiesHandler();
    ~EffectiveCapabilitiesHandler() override;

    // The context a supported-changed setting belongs to: the setting
    // without its leaf, and without one more step unless that leaf was
    // "media" or "media-col".
    static SettingIdentifier GetNotifiedContext(const SettingIdentifier& setting);
    // Contexts inside an effective or application collection get no
    // mirror of their own.
    static bool IsMirrorContext(const SettingIdentifier& context);
    // The context's mirror: context / "tkdv-effective-col" / "media-col".
    static SettingIdentifier GetMirror(const SettingIdentifier& context);
};
