#include "datamodel/specialpages/exceptionlist.h"

#include <memory>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/specialpages/exceptionsummaryitem.h"
#include "datamodel/specialpages/selectedspecialpageitems.h"
#include "datamodel/specialpages/specialpagessummaryitemlist.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kExceptionListSource = "datamodel/specialpages/exceptionlist";
constexpr tagFeatureEnum kExceptionListPageOverrides = static_cast<tagFeatureEnum>(199);
constexpr tagFeatureEnum kExceptionListPages = static_cast<tagFeatureEnum>(188);
constexpr tagFeatureEnum kExceptionListMedia = static_cast<tagFeatureEnum>(162);
constexpr tagFeatureEnum kExceptionListInputTray = static_cast<tagFeatureEnum>(193);
constexpr tagFeatureEnum kExceptionListTempCol = static_cast<tagFeatureEnum>(804);
constexpr tagFeatureEnum kExceptionListUiTray = static_cast<tagFeatureEnum>(2087);

// The collection a client fills with the settings of the exception being
// added or edited.
SettingIdentifier ExceptionTempCollection()
{
    return SettingIdentifier(kExceptionListTempCol);
}

}  // namespace

ExceptionList::ExceptionList(FeatureServices& services, Settings& settings)
    : SpecialPageItemList(services, settings), m_excludedFromUICopy(GetFeaturesNeverCopiedIntoItems())
{
    RegisterForChangeNotifications();
}

ExceptionList::~ExceptionList() = default;

std::vector<TvkSharedPtr<SettingId>> ExceptionList::GetExceptionFeaturesToIgnoreWhenComparing()
{
    std::vector<TvkSharedPtr<SettingId>> features;
    features.emplace_back(new FeatureId(kExceptionListPages));
    return features;
}

void ExceptionList::EnsurePaperSizeIsSpecified(const Dimension& width, const Dimension& height)
{
    for (const TvkSharedPtr<ExceptionItem>& item : m_items) {
        item->EnsurePaperSizeIsSpecified(width, height);
    }
}

void ExceptionList::CreateAndAddSpecialPageItemFromSettings(std::uint32_t index)
{
    try {
        m_items.emplace_back(new ExceptionItem(GetSettings(), index));
    } catch (const ExceptionFeatureNotFound&) {
        // A list entry without pages applies nowhere.
    }
}

void ExceptionList::AddLocationFeaturesForItemInSettingsToThisSpecialPageItem(std::uint32_t index,
                                                                              std::uint32_t position)
{
    if (position >= m_items.size()) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(
            kExceptionListSource, __LINE__, "ExceptionList::AddLocationFeaturesForItemInSettingsToThisSpecialPageItem");
    }
    std::vector<PageRange> ranges;
    ExceptionItem::GetPagesFromSettingsItem(GetSettings(), index, ranges);
    m_items[position]->AddPageRanges(ranges);
}

ExceptionItem* ExceptionList::FindItem(const ExceptionItem& item) const
{
    const std::size_t i = IndexOf(item);
    return i < m_items.size() ? m_items[i].get() : nullptr;
}

void ExceptionList::DeleteEmptiedItems()
{
    std::vector<ListOfValuesItemId> doomed;
    for (const TvkSharedPtr<ExceptionItem>& item : m_items) {
        if (item->GetProcessingStatus() == SpecialPageItem::PROCESSING_STATUS_TO_BE_DELETED) {
            doomed.emplace_back(item->GetIndexInSettings());
        }
    }
    if (!doomed.empty()) {
        GetSettings().DeleteListOfValuesItems(GetRootFeatureIdWithContext(), doomed);
    }
}

void ExceptionList::AddExceptions(const std::vector<PageRange>& ranges)
{
    // No pages: nothing to give settings to, and no item without pages;
    // what an edit took away before still goes.
    if (ranges.empty()) {
        DeleteEmptiedItems();
        ReinitializeFromSettings();
        return;
    }
    const SettingIdentifier temp = ExceptionTempCollection();
    bool matched = false;
    for (const TvkSharedPtr<ExceptionItem>& item : m_items) {
        if (item->AreSettingsTheSameExceptFor(temp, m_excludedFromUICopy)) {
            item->AddPageRanges(ranges);
            matched = true;
            break;
        }
    }
    if (!matched) {
        TvkSharedPtr<ExceptionItem> created =
            ExceptionItem::CreateCopyButWithDifferentRanges(temp, GetSettings(), ranges, m_excludedFromUICopy);
        created->SetProcessingStatus(SpecialPageItem::PROCESSING_STATUS_NEW);
        m_items.push_back(created);
    }
    // The pages move to the item that took them.
    for (const TvkSharedPtr<ExceptionItem>& item : m_items) {
        if (item->GetProcessingStatus() == SpecialPageItem::PROCESSING_STATUS_UNCHANGED) {
            item->RemovePages(ranges);
        }
    }
    DeleteEmptiedItems();
    ReinitializeFromSettings();
}

void ExceptionList::EditAndCreateExceptions(SelectedSpecialPageItems& selection, const std::vector<PageRange>& ranges)
{
    // The selected rows give up their own range and the new pages first.
    std::vector<const ExceptionSummaryItem*> rows;
    selection.ResetIndex();
    while (selection.HasMoreSelectedItems()) {
        const auto* row = dynamic_cast<const ExceptionSummaryItem*>(&selection.GetNextSelectedItem());
        if (row == nullptr) {
            continue;
        }
        rows.push_back(row);
        if (ExceptionItem* item = FindItem(row->GetExceptionItem())) {
            std::vector<PageRange> taken = ranges;
            taken.push_back(row->GetPageRange());
            item->RemovePages(taken);
        }
    }
    if (selection.GetNumberSelected() == 1) {
        AddExceptions(ranges);
        return;
    }

    // Several rows: each keeps its own range and becomes an exception of its
    // own with the temporary collection laid over its settings, unless it
    // then equals an item already there.
    Settings& settings = GetSettings();
    const SettingIdentifier temp = ExceptionTempCollection();
    const std::vector<TvkSharedPtr<SettingId>> pagesOnly = GetExceptionFeaturesToIgnoreWhenComparing();
    const bool unspecified = false;
    for (const ExceptionSummaryItem* row : rows) {
        const ExceptionItem* original = FindItem(row->GetExceptionItem());
        if (original == nullptr) {
            continue;
        }
        const SettingIdentifier source = original->GetFeatureIdWithContext();
        const PageRange range = row->GetPageRange();
        const auto n = static_cast<std::uint32_t>(settings.GetNumberOfListItems(GetRootFeatureIdWithContext()));
        const SettingIdentifier created(kExceptionListPageOverrides, n);
        settings.CopyListItem(source, created, &pagesOnly);
        std::unique_ptr<AttributeValue> overlay;
        settings.GetAttributeValue(temp, overlay);
        if (overlay) {
            if (overlay->GetAttributeValueType() == AttributeValue::AVTE_LISTOFATTRIBUTES) {
                settings.SetValueHelper(created, std::move(overlay), nullptr, true, false,
                                        m_excludedFromUICopy.empty() ? nullptr : &m_excludedFromUICopy);
            } else if (overlay->IsSpecified()) {
                settings.SetListOfAttributesValue(created, *overlay);
            }
        }
        if (settings.IsSettingSpecified(SettingIdentifier(source, kExceptionListMedia)) &&
            !settings.IsSettingSpecified(SettingIdentifier(temp, kExceptionListMedia))) {
            settings.SetValueHelper(SettingIdentifier(created, kExceptionListMedia), nullptr, &unspecified, false,
                                    false, nullptr);
        }
        if (settings.IsSettingSpecified(SettingIdentifier(source, FEATURE_ENUM_MEDIA_COL, kExceptionListInputTray)) &&
            !settings.IsSettingSpecified(SettingIdentifier(temp, kExceptionListUiTray))) {
            settings.SetValueHelper(SettingIdentifier(created, FEATURE_ENUM_MEDIA_COL, kExceptionListInputTray),
                                    nullptr, &unspecified, false, false, nullptr);
        }
        bool matched = false;
        for (const TvkSharedPtr<ExceptionItem>& item : m_items) {
            if (item->AreSettingsTheSameExceptFor(created, {})) {
                item->AddPageRanges({range});
                settings.DeleteListOfValuesItem(created);
                matched = true;
                break;
            }
        }
        if (!matched) {
            settings.SetListOfIntegerRangesValue(
                SettingIdentifier(created, kExceptionListPages),
                {{static_cast<std::int32_t>(range.GetFrom()), static_cast<std::int32_t>(range.GetTo())}});
            TvkSharedPtr<ExceptionItem> item(new ExceptionItem(settings, n));
            item->SetProcessingStatus(SpecialPageItem::PROCESSING_STATUS_NEW);
            m_items.push_back(item);
        }
    }
    DeleteEmptiedItems();
    ReinitializeFromSettings();
}

bool ExceptionList::DeleteItems(std::vector<const ExceptionSummaryItem*>& rows)
{
    bool removed = false;
    for (const ExceptionSummaryItem* row : rows) {
        ExceptionItem* item = row != nullptr ? FindItem(row->GetExceptionItem()) : nullptr;
        if (item != nullptr && item->RemovePages({row->GetPageRange()})) {
            removed = true;
        }
    }
    DeleteEmptiedItems();
    ReinitializeFromSettings();
    return removed;
}

void ExceptionList::DeleteAllItems()
{
    m_items.clear();
    GetSettings().DeleteAllListOfValuesItems(GetRootFeatureIdWithContext());
}

void ExceptionList::AddSummaryItemsToSummaryItemList(SpecialPagesSummaryItemList& list) const
{
    for (const TvkSharedPtr<ExceptionItem>& item : m_items) {
        item->AddSummaryItemsToSummaryItemList(list);
    }
}

void ExceptionList::AddFeaturesToExcludeFromUICopy(const std::vector<TvkSharedPtr<SettingId>>& features)
{
    m_excludedFromUICopy.insert(m_excludedFromUICopy.end(), features.begin(), features.end());
}

ExceptionList::Forecast ExceptionList::MakeForecast() const
{
    Forecast forecast;
    for (const TvkSharedPtr<ExceptionItem>& item : m_items) {
        forecast.ranges.push_back(item->GetPageRanges());
        forecast.touched.push_back(false);
    }
    return forecast;
}

std::size_t ExceptionList::IndexOf(const ExceptionItem& item) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == &item) {
            return i;
        }
    }
    return m_items.size();
}

// The steps of AddExceptions on the forecast.
unsigned ExceptionList::ForecastAdd(Forecast& forecast, const std::vector<PageRange>& ranges) const
{
    unsigned total = 0;
    if (!ranges.empty()) {
        const SettingIdentifier temp = ExceptionTempCollection();
        std::size_t matched = m_items.size();
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i]->AreSettingsTheSameExceptFor(temp, m_excludedFromUICopy)) {
                matched = i;
                break;
            }
        }
        if (matched < m_items.size()) {
            forecast.ranges[matched].AddPageRanges(ranges);
            forecast.touched[matched] = true;
        } else {
            total += ExceptionItemPageRangeList(ranges).GetCount();
        }
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (!forecast.touched[i]) {
                forecast.ranges[i].RemovePages(ranges);
            }
        }
    }
    for (const ExceptionItemPageRangeList& list : forecast.ranges) {
        total += list.GetCount();
    }
    return total;
}

unsigned ExceptionList::GetTotalPageRangesAfterAdd(const std::vector<PageRange>& ranges) const
{
    Forecast forecast = MakeForecast();
    return ForecastAdd(forecast, ranges);
}

unsigned ExceptionList::GetTotalPageRangesAfterEdit(const SelectedSpecialPageItems& selection,
                                                    const std::vector<PageRange>& ranges) const
{
    Forecast forecast = MakeForecast();
    unsigned rows = 0;
    selection.ResetIndex();
    while (selection.HasMoreSelectedItems()) {
        const auto* row = dynamic_cast<const ExceptionSummaryItem*>(&selection.GetNextSelectedItem());
        const std::size_t i = row != nullptr ? IndexOf(row->GetExceptionItem()) : m_items.size();
        if (i == m_items.size()) {
            continue;
        }
        ++rows;
        std::vector<PageRange> taken = ranges;
        taken.push_back(row->GetPageRange());
        if (forecast.ranges[i].RemovePages(taken)) {
            forecast.touched[i] = true;
        }
    }
    if (selection.GetNumberSelected() == 1) {
        return ForecastAdd(forecast, ranges);
    }
    unsigned total = rows;
    for (const ExceptionItemPageRangeList& list : forecast.ranges) {
        total += list.GetCount();
    }
    return total;
}

unsigned ExceptionList::GetTotalPageRanges() const
{
    unsigned total = 0;
    for (const TvkSharedPtr<ExceptionItem>& item : m_items) {
        total += item->GetNumberOfRanges();
    }
    return total;
}
