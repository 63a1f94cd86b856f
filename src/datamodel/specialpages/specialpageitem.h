// One special page item seen through one settings instance: a cover
// collection, or one item of the list of exception pages or of inserted
// sheets. The settings are the record; the item names its setting and
// remembers what an edit in progress has done to it.
#pragma once

#include <cstdint>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/cxstring.h"

class Dimension;
class FeatureId;
class Settings;

class SpecialPageItem {
public:
    enum ProcessingStatus : std::int32_t {
        PROCESSING_STATUS_UNCHANGED = 1,
        PROCESSING_STATUS_NEW = 2,
        PROCESSING_STATUS_MODIFIED = 3,
        PROCESSING_STATUS_TO_BE_DELETED = 4,
    };

    SpecialPageItem(const SpecialPageItem& other) = default;
    virtual ~SpecialPageItem();

    // Virtual operations, in this order.
    virtual CXString GetDumpDisplayString(bool verbose) const;
    virtual void Dump(bool /*verbose*/) const {}
    virtual const SettingIdentifier& GetRootFeatureIdWithContext() const = 0;
    virtual const FeatureId& GetRootFeatureId() const = 0;
    // Null when the kind has no feature that says where it applies.
    virtual const FeatureId* GetLocationFeatureIdPtr() const = 0;
    virtual const SettingIdentifier& GetLocationFeatureRelativeIdWithContext() const = 0;
    virtual void ReinitializeFromSettings() = 0;

    const SettingIdentifier& GetFeatureIdWithContext() const { return m_featureIdWithContext; }
    std::uint32_t GetIndexInSettings() const { return m_indexInSettings; }
    // Also takes the identifier's item index as the index in settings.
    void SetFeatureIdWithContext(const SettingIdentifier& setting);
    // The item index of the last path element; 0 when it has none.
    static std::uint32_t DeriveIndexInSettingsFromFeatureIdWithContext(const SettingIdentifier& setting);

    ProcessingStatus GetProcessingStatus() const { return m_eProcessingStatus; }
    void SetProcessingStatus(ProcessingStatus status) { m_eProcessingStatus = status; }

    // True when the item names its paper (its media, or both media-size
    // dimensions); otherwise writes the two dimensions and answers false.
    bool EnsurePaperSizeIsSpecified(const Dimension& width, const Dimension& height);

protected:
    SpecialPageItem(Settings& settings, const SettingIdentifier& setting);
    SpecialPageItem(Settings& settings, const SettingIdentifier& setting, std::uint32_t indexInSettings);
    // Keeps the settings it has.
    SpecialPageItem& operator=(const SpecialPageItem& other);
    bool operator==(const SpecialPageItem& other) const
    {
        return m_featureIdWithContext == other.m_featureIdWithContext;
    }
    bool operator<(const SpecialPageItem& /*other*/) const { return false; }

    Settings& GetSettings() const { return *m_pSettings; }

private:
    Settings* m_pSettings;
    SettingIdentifier m_featureIdWithContext;
    std::uint32_t m_indexInSettings;
    ProcessingStatus m_eProcessingStatus = PROCESSING_STATUS_UNCHANGED;
};
