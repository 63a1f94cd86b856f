// One item of "page-overrides": a set of settings that some page ranges of
// the job print with, the ranges kept in the item's own "pages" list.
#pragma once

#include <cstdint>
#include <vector>

#include "datamodel/attributes/settingid.h"
#include "datamodel/specialpages/exceptionitempagerangelist.h"
#include "datamodel/specialpages/specialpageitem.h"
#include "toolbelt/tvksharedptr.h"

class RangeOfInteger;
class SpecialPagesSummaryItemList;

class ExceptionItem : public SpecialPageItem {
public:
    // The identifier must name an item of "page-overrides", else
    // ExceptionInappropriateAttributeId. Both read the ranges from the
    // settings: ExceptionFeatureNotFound when the item has no pages.
    ExceptionItem(Settings& settings, const SettingIdentifier& setting);
    ExceptionItem(Settings& settings, std::uint32_t index);
    ExceptionItem(const ExceptionItem& other) = default;
    ~ExceptionItem() override;

    // A new last item of "page-overrides", a copy of the source collection
    // without the excluded features, holding the ranges.
    static TvkSharedPtr<ExceptionItem> CreateCopyButWithDifferentRanges(
        const SettingIdentifier& source, Settings& settings, const std::vector<PageRange>& ranges,
        const std::vector<TvkSharedPtr<SettingId>>& excluded);

    CXString GetDumpDisplayString(bool verbose) const override;
    const SettingIdentifier& GetRootFeatureIdWithContext() const override { return GetRootFeatureIdWithContextRef(); }
    const FeatureId& GetRootFeatureId() const override { return GetRootFeatureIdRef(); }
    const FeatureId* GetLocationFeatureIdPtr() const override { return &GetLocationFeatureIdPtrRef(); }
    const SettingIdentifier& GetLocationFeatureRelativeIdWithContext() const override
    {
        return GetLocationFeatureRelativeIdWithContextRef();
    }
    // ExceptionFeatureNotFound when the item's pages are unspecified or
    // absent; touching ranges are merged in memory only.
    void ReinitializeFromSettings() override;

    // Both write the ranges back to the settings.
    void AddPageRanges(const std::vector<PageRange>& ranges);
    // False, and nothing changed, when no page was removed.
    bool RemovePages(const std::vector<PageRange>& ranges);

    unsigned GetNumberOfRanges() const { return m_pageRanges.GetCount(); }
    const ExceptionItemPageRangeList& GetPageRanges() const { return m_pageRanges; }
    void GetPageRangesAsRangeOfInteger(std::vector<RangeOfInteger>& ranges) const;
    // The item's settings equal the other's but for the excluded features
    // and the pages.
    bool AreSettingsTheSameExceptFor(const SettingIdentifier& other,
                                     const std::vector<TvkSharedPtr<SettingId>>& excluded) const;
    // One row per range, in order.
    void AddSummaryItemsToSummaryItemList(SpecialPagesSummaryItemList& list) const;

    // The pages of item index as stored; empty when they are not specified.
    static void GetPagesFromSettingsItem(const Settings& settings, std::uint32_t index, std::vector<PageRange>& ranges);

    static const SettingIdentifier& GetRootFeatureIdWithContextRef();
    static const FeatureId& GetRootFeatureIdRef();
    static const FeatureId& GetPageRangeFeatureIdRef();
    static const FeatureId& GetLocationFeatureIdPtrRef() { return GetPageRangeFeatureIdRef(); }
    static const SettingIdentifier& GetLocationFeatureRelativeIdWithContextRef();
    // The pages of every item.
    static void GetFeaturesToObserveRef(std::vector<SettingIdentifier>& features);

    // Rewrites the item's pages from the ranges held.
    void UpdatePageRangesInSettings();

private:
    ExceptionItem(const SettingIdentifier& source, Settings& settings, const std::vector<PageRange>& ranges,
                  const std::vector<TvkSharedPtr<SettingId>>& excluded);

    ExceptionItemPageRangeList m_pageRanges;
};
