// Makes the page-size choice of every context a clone of the job's: once a
// context's size option is supported, it and the context's "media-size"
// dimensions take the capabilities of "media-col" / "tkdv-media-size-option"
// and its dimensions, and keep following them. Fax contexts keep their own.
#pragma once

#include <set>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/standarddatasource.h"

class FeatureCloningHandler : public StandardDataSource {
public:
    FeatureCloningHandler();
    ~FeatureCloningHandler() override;

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t priority) override;

    bool IsNotifiedFeatureMediaSizeOption(const SettingIdentifier& setting) const;
    // Supported, and a size option; false before integration.
    bool IsMediaSizeSupported(const SettingIdentifier& setting) const;
    bool IsFaxFeature(const SettingIdentifier& setting) const;
    bool IsMasterFeature(const SettingIdentifier& setting) const;
    // Clones the job's size option and dimensions into the setting's
    // context, once per context.
    void BeginCloning(const SettingIdentifier& setting);

private:
    // The size options cloned so far, by capability type, then path.
    std::set<SettingIdentifier> m_clonedSettings;
};
