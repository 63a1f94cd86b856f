#include "datamodel/specialpages/exceptionitem.h"

#include <memory>
#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "datamodel/specialpages/exceptionsummaryitem.h"
#include "datamodel/specialpages/specialpagessummaryitemlist.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kExceptionItemSource = "datamodel/specialpages/exceptionitem";
constexpr tagFeatureEnum kExceptionPageOverrides = static_cast<tagFeatureEnum>(199);
constexpr tagFeatureEnum kExceptionPages = static_cast<tagFeatureEnum>(188);

SettingIdentifier PagesOf(const SettingIdentifier& item)
{
    return SettingIdentifier(item, kExceptionPages);
}

std::vector<std::pair<std::int32_t, std::int32_t>> AsIntegerPairs(const std::list<PageRange>& ranges)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    pairs.reserve(ranges.size());
    for (const PageRange& range : ranges) {
        pairs.emplace_back(static_cast<std::int32_t>(range.GetFrom()), static_cast<std::int32_t>(range.GetTo()));
    }
    return pairs;
}

}  // namespace

ExceptionItem::ExceptionItem(Settings& settings, const SettingIdentifier& setting)
    : SpecialPageItem(settings, setting, DeriveIndexInSettingsFromFeatureIdWithContext(setting))
{
    if (setting.GetLeafFeatureEnum() != kExceptionPageOverrides) {
        ThrowTavikException<ExceptionInappropriateAttributeId>(kExceptionItemSource, __LINE__,
                                                               "ExceptionItem::ExceptionItem");
    }
    ReinitializeFromSettings();
}

ExceptionItem::ExceptionItem(Settings& settings, std::uint32_t index)
    : SpecialPageItem(settings, SettingIdentifier(kExceptionPageOverrides, index), index)
{
    ReinitializeFromSettings();
}

ExceptionItem::ExceptionItem(const SettingIdentifier& source, Settings& settings, const std::vector<PageRange>& ranges,
                             const std::vector<TvkSharedPtr<SettingId>>& excluded)
    : SpecialPageItem(settings, SettingIdentifier())
{
    m_pageRanges.AddPageRanges(ranges);
    const auto count = static_cast<std::uint32_t>(settings.GetNumberOfListItems(GetRootFeatureIdWithContextRef()));
    SetFeatureIdWithContext(SettingIdentifier(kExceptionPageOverrides, count));
    settings.CopyListItem(source, GetFeatureIdWithContext(), excluded.empty() ? nullptr : &excluded);
    settings.SetListOfIntegerRangesValue(PagesOf(GetFeatureIdWithContext()),
                                         AsIntegerPairs(m_pageRanges.GetPageRanges()));
}

ExceptionItem::~ExceptionItem() = default;

TvkSharedPtr<ExceptionItem> ExceptionItem::CreateCopyButWithDifferentRanges(
    const SettingIdentifier& source, Settings& settings, const std::vector<PageRange>& ranges,
    const std::vector<TvkSharedPtr<SettingId>>& excluded)
{
    return TvkSharedPtr<ExceptionItem>(new ExceptionItem(source, settings, ranges, excluded));
}

CXString ExceptionItem::GetDumpDisplayString(bool verbose) const
{
    return TavikUtilities::formatString("ExceptionItem - Page Range(s) %s for %s",
                                        m_pageRanges.GetDumpDisplayString(verbose),
                                        SpecialPageItem::GetDumpDisplayString(verbose));
}

void ExceptionItem::ReinitializeFromSettings()
{
    std::vector<RangeOfInteger> stored;
    if (GetSettings().GetListOfRangesOfIntegerValue(PagesOf(GetFeatureIdWithContext()), stored) != SETTING_SPECIFIED) {
        ThrowTavikException<ExceptionFeatureNotFound>(kExceptionItemSource, __LINE__,
                                                      "ExceptionItem::ReinitializeFromSettings");
    }
    m_pageRanges = ExceptionItemPageRangeList();
    m_pageRanges.AddPageRanges(stored);
    SetProcessingStatus(PROCESSING_STATUS_UNCHANGED);
}

void ExceptionItem::AddPageRanges(const std::vector<PageRange>& ranges)
{
    m_pageRanges.AddPageRanges(ranges);
    UpdatePageRangesInSettings();
    SetProcessingStatus(PROCESSING_STATUS_MODIFIED);
}

bool ExceptionItem::RemovePages(const std::vector<PageRange>& ranges)
{
    if (!m_pageRanges.RemovePages(ranges)) {
        return false;
    }
    UpdatePageRangesInSettings();
    SetProcessingStatus(m_pageRanges.GetCount() == 0 ? PROCESSING_STATUS_TO_BE_DELETED : PROCESSING_STATUS_MODIFIED);
    return true;
}

void ExceptionItem::GetPageRangesAsRangeOfInteger(std::vector<RangeOfInteger>& ranges) const
{
    for (const PageRange& range : m_pageRanges.GetPageRanges()) {
        ranges.emplace_back(static_cast<std::int32_t>(range.GetFrom()), static_cast<std::int32_t>(range.GetTo()));
    }
}

void ExceptionItem::UpdatePageRangesInSettings()
{
    const SettingIdentifier pages = PagesOf(GetFeatureIdWithContext());
    GetSettings().DeleteAllListOfValuesItems(pages);
    GetSettings().SetListOfIntegerRangesValue(pages, AsIntegerPairs(m_pageRanges.GetPageRanges()));
}

bool ExceptionItem::AreSettingsTheSameExceptFor(const SettingIdentifier& other,
                                                const std::vector<TvkSharedPtr<SettingId>>& excluded) const
{
    std::vector<TvkSharedPtr<SettingId>> ignored = excluded;
    ignored.emplace_back(new FeatureId(kExceptionPages));
    return GetSettings().AreSubtreesEqualExcept(GetFeatureIdWithContext(), other, ignored);
}

void ExceptionItem::AddSummaryItemsToSummaryItemList(SpecialPagesSummaryItemList& list) const
{
    for (const PageRange& range : m_pageRanges.GetPageRanges()) {
        list.AddSummaryItem(std::make_unique<ExceptionSummaryItem>(*this, range));
    }
}

void ExceptionItem::GetPagesFromSettingsItem(const Settings& settings, std::uint32_t index,
                                             std::vector<PageRange>& ranges)
{
    ranges.clear();
    std::vector<RangeOfInteger> stored;
    if (settings.GetListOfRangesOfIntegerValue(PagesOf(SettingIdentifier(kExceptionPageOverrides, index)), stored) !=
        SETTING_SPECIFIED) {
        return;
    }
    for (const RangeOfInteger& range : stored) {
        ranges.emplace_back(static_cast<std::uint32_t>(range.GetLowerBound()),
                            static_cast<std::uint32_t>(range.GetUpperBound()));
    }
}

const SettingIdentifier& ExceptionItem::GetRootFeatureIdWithContextRef()
{
    return SettingIdentifier::GetConstantFeatureIdWithContext(kExceptionPageOverrides);
}

const FeatureId& ExceptionItem::GetRootFeatureIdRef()
{
    return FeatureId::GetConstantFeatureId(kExceptionPageOverrides);
}

const FeatureId& ExceptionItem::GetPageRangeFeatureIdRef()
{
    return FeatureId::GetConstantFeatureId(kExceptionPages);
}

const SettingIdentifier& ExceptionItem::GetLocationFeatureRelativeIdWithContextRef()
{
    return SettingIdentifier::GetConstantFeatureIdWithContext(kExceptionPages);
}

void ExceptionItem::GetFeaturesToObserveRef(std::vector<SettingIdentifier>& features)
{
    features.clear();
    features.emplace_back(kExceptionPageOverrides, FEATURE_ENUM_ANY, kExceptionPages);
}
