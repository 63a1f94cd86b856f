// Both covers of one settings instance, kept in step with the cover option
// "tkdv-cover-options": a change of the option switches the collections
// "cover-front" and "cover-back" on and off, a change of a collection sets
// the option to match. An option change that arrives before the three
// features are supported waits for their support.
#pragma once

#include <cstdint>
#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/specialpages/coveritem.h"
#include "toolbelt/iobserver.h"

class CoverSummaryItem;
class Dimension;
class FeatureServices;
class SpecialPagesSummaryItemList;

class Covers : public IObserver {
public:
    // Registers for the support of the three features and for value changes
    // of them in the settings' own instance.
    Covers(FeatureServices& services, Settings& settings);
    // Copies flags and items and registers like the constructor.
    Covers(const Covers& other);
    // Copies flags and items; keeps its own services, settings and
    // registrations.
    Covers& operator=(const Covers& other);
    // Drops its registrations.
    ~Covers() override;

    // The two covers' settings and which (flags and initial copies aside).
    bool operator==(const Covers& other) const
    {
        return m_frontCover == other.m_frontCover && m_backCover == other.m_backCover;
    }

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    void Dump(bool /*verbose*/) const override {}

    const CoverItem& GetFrontCover() const { return m_frontCover; }
    const CoverItem& GetBackCover() const { return m_backCover; }
    // What the option says, when both covers are supported; supportKnown
    // false asks the capabilities again first.
    bool IsAFrontCover(bool supportKnown) const;
    bool IsABackCover(bool supportKnown) const;

    void RegisterForChangeNotifications();
    void UnregisterForChangeNotifications();

    // A cover gets its driver defaults and is switched off; the option
    // follows. Items of other kinds are left alone.
    void DeleteItem(const SpecialPageItem& item);
    bool DeleteItems(std::vector<const CoverSummaryItem*>& rows);
    void DeleteAllItems();
    void RemoveCoverAndSetToDefaults(const SettingIdentifier& cover);

    // Present covers (only blank ones, when asked) get the paper size where
    // they name none.
    void EnsurePaperSizeIsSpecified(const Dimension& width, const Dimension& height, bool onlyBlankCovers);
    // A row per specified cover collection, front first.
    void AddSummaryItemsToSummaryItemList(SpecialPagesSummaryItemList& list) const;

    bool IsOptionsSyncPending() const { return m_bOptionsSyncPending; }

private:
    void RegisterForFeatureSupportChangeNotifications();
    void UnregisterForFeatureSupportChangeNotifications();
    void RefreshFrontAndBackSupport() const;
    // The option names the cover alone or both covers.
    bool IsCoverChosen(DataModelIds::tagValueEnum onlyThisCover, bool supportKnown) const;
    bool AreAllSupported() const { return m_bOptionsSupported && m_bFrontSupported && m_bBackSupported; }
    // Mirrors a change of the collections onto the option.
    void SyncOptionToCollections(bool frontChanged, bool backChanged);
    // Mirrors the option onto the collections.
    void SyncCollectionsToOption();
    // The option's value; the unspecified value when it is not specified.
    ValueId GetCoverOption() const;
    void SetCoverOption(const ValueId& value);
    void CopyCover(const SettingIdentifier& from, const SettingIdentifier& to);
    bool IsCurrentSettings() const;
    bool GetImportFlag() const;
    void ResetImportFlag();

    FeatureServices* m_pServices;
    Settings* m_pSettings;
    // Kept by value, so that the registrations can be taken back late.
    SettingsInstanceId m_settingsInstance;
    bool m_bOptionsSupported = false;
    mutable bool m_bFrontSupported = false;
    mutable bool m_bBackSupported = false;
    bool m_bOptionsSyncPending = false;
    CoverItem m_frontCover;
    CoverItem m_backCover;
    CoverItem m_initialFrontCover;
    CoverItem m_initialBackCover;
    bool m_bSupportRegistered = false;
    bool m_bValuesRegistered = false;
};
