// A populated data model whose capabilities support covers, exception pages
// and inserted sheets, and helpers that write special pages straight into
// its current settings.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/specialpages/covers.h"
#include "datamodel/specialpages/exceptionlist.h"
#include "datamodel/specialpages/exceptionsummaryitem.h"
#include "datamodel/specialpages/insertlist.h"
#include "datamodel/specialpages/insertsummaryitem.h"
#include "datamodel/specialpages/selectedspecialpageitems.h"
#include "datamodel/specialpages/specialpagesservices.h"
#include "datamodel/specialpages/specialpagessummaryitemlist.h"
#include "tavik/testsupport.h"
#include "toolbelt/datasource.h"

namespace specialpagestesting {

using namespace DataModelIds;

// The cast lets tests name a feature by number. Nothing checks that the number matches a declared
// enumerator, so a wrong one ends up as a different setting.
constexpr tagFeatureEnum F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}
constexpr tagValueEnum V(int value)
{
    return static_cast<tagValueEnum>(value);
}

constexpr tagFeatureEnum kMedia = F(162);
constexpr tagFeatureEnum kMediaSize = F(164);
constexpr tagFeatureEnum kXDimension = F(172);
constexpr tagFeatureEnum kYDimension = F(173);
constexpr tagFeatureEnum kMediaType = F(175);
constexpr tagFeatureEnum kCoverType = F(186);
constexpr tagFeatureEnum kPages = F(188);
constexpr tagFeatureEnum kAfterPage = F(189);
constexpr tagFeatureEnum kInsertCount = F(190);
constexpr tagFeatureEnum kInputTray = F(193);
constexpr tagFeatureEnum kCoverFront = F(197);
constexpr tagFeatureEnum kCoverBack = F(198);
constexpr tagFeatureEnum kPageOverrides = F(199);
constexpr tagFeatureEnum kInsertSheet = F(200);
// Unlike its neighbours, this one is taken from the enumeration by name.
constexpr tagFeatureEnum kMediaCol = FEATURE_ENUM_MEDIA_COL;
constexpr tagFeatureEnum kCoverOptions = F(272);
constexpr tagFeatureEnum kOneOrMoreExceptions = F(416);
constexpr tagFeatureEnum kOneOrMoreInserts = F(417);
constexpr tagFeatureEnum kExceptionTemp = F(804);
constexpr tagFeatureEnum kInsertTemp = F(805);
constexpr tagFeatureEnum kPagesCol = F(808);
constexpr tagFeatureEnum kAfterIndex = F(810);
constexpr tagFeatureEnum kInsertBeforeOne = F(935);
constexpr tagFeatureEnum kUiTray = F(2087);
constexpr tagFeatureEnum kImportEnabled = F(2426);

constexpr tagValueEnum kStationery = V(6800);
constexpr tagValueEnum kTransparency = V(6801);
constexpr tagValueEnum kTabStock = V(6802);
// ExceptionTexts prints the media as a number, so this tray appears as "7122" and the next one as
// "7123" in expected texts.
constexpr tagValueEnum kTray3 = V(7122);
constexpr tagValueEnum kTray4 = V(7123);
constexpr tagValueEnum kPrintNone = V(5950);
constexpr tagValueEnum kPrintFront = V(5951);
// These five are values of kCoverOptions. Deleting a cover moves the option from one to another,
// for example from both different to back only.
constexpr tagValueEnum kCoverNone = V(7760);
constexpr tagValueEnum kCoverFrontOnly = V(7761);
constexpr tagValueEnum kCoverBackOnly = V(7762);
constexpr tagValueEnum kCoverBothSame = V(7763);
constexpr tagValueEnum kCoverBothDifferent = V(7764);

using Ranges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// The capabilities the special pages need, given during integration as a
// product's data would give them. Each of the three kinds can be left out.
class SupportingSource : public DataSource {
public:
    // Runs while the model is populated. The root list decides which kinds exist at all, and the
    // calls after it describe what each holder may contain, one level of nesting per call.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        const SettingIdentifier root;
        // These four are supported whatever the flags say, so the temporary collections exist even
        // when a kind of special page is left out.
        std::vector<FeatureId> top{FeatureId(kMediaCol), FeatureId(kExceptionTemp), FeatureId(kInsertTemp),
                                   FeatureId(kImportEnabled)};
        // The flags are read here, during integration, so they take effect only if set before
        // Populate.
        if (exceptions) {
            top.emplace_back(kPageOverrides);
        }
        if (inserts) {
            top.emplace_back(kInsertSheet);
        }
        if (frontCover) {
            top.emplace_back(kCoverFront);
        }
        if (backCover) {
            top.emplace_back(kCoverBack);
        }
        caps.AddListOfFeaturesSupportedCapability(root, top, true);
        const std::vector<FeatureId> paper{FeatureId(kMedia), FeatureId(kMediaCol)};
        const std::vector<FeatureId> mediaCol{FeatureId(kMediaSize), FeatureId(kInputTray), FeatureId(kMediaType)};
        const std::vector<FeatureId> size{FeatureId(kXDimension), FeatureId(kYDimension)};
        // The details are given for all six holders regardless of the flags; leaving a kind out of
        // the root list is what removes it.
        const tagFeatureEnum holders[] = {kPageOverrides, kInsertSheet,   kCoverFront,
                                          kCoverBack,     kExceptionTemp, kInsertTemp};
        // Each holder needs three declarations: its paper, the members of its media collection and
        // the two dimensions of the size. The temporary collections get the same paper features as
        // the real items, so that paper can be carried from one to the other.
        for (const tagFeatureEnum holder : holders) {
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(holder), paper, true);
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(holder, kMediaCol), mediaCol, true);
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(holder, kMediaCol, kMediaSize), size, true);
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kMediaCol), mediaCol, true);
        // The paper features of this holder were given in the loop; this call supplies the page
        // ranges, which only exceptions have.
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kPageOverrides), {FeatureId(kPages)}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kInsertSheet),
                                                  {FeatureId(kAfterPage), FeatureId(kInsertCount)}, true);
        // The temporary insert has a sheet count but no page, because the pages are passed to the
        // add or edit as an argument. The temporary exception below has no pages for the same
        // reason.
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kInsertTemp),
                                                  {FeatureId(kInsertCount), FeatureId(kUiTray)}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kExceptionTemp), {FeatureId(kUiTray)}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kCoverFront), {FeatureId(kCoverType)}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kCoverBack), {FeatureId(kCoverType)}, true);
    }
    // Empty, so this source contributes capabilities only and the tests write the values they need
    // themselves.
    void UpdateCurrentSettings(FeatureServices& /*services*/) override {}

    // A fixture that wants a kind left out must clear its flag before it calls Populate.
    bool exceptions = true;
    bool inserts = true;
    bool frontCover = true;
    bool backCover = true;
};

inline SettingIdentifier Item(tagFeatureEnum list, std::uint32_t index)
{
    // Indexes count from zero: the first exception item is Item(kPageOverrides, 0).
    return SettingIdentifier(list, index);
}

inline std::vector<PageRange> PR(const Ranges& ranges)
{
    // Both ends of a pair belong to the range: {3, 4} is two pages and {1, 1} a single one. The
    // order given is kept and touching ranges are not joined here, so that any merging seen in a
    // test is the work of the services.
    std::vector<PageRange> pages;
    for (const auto& [from, to] : ranges) {
        pages.emplace_back(from, to);
    }
    return pages;
}

// Holds the source and the model together with short readers and writers for the current settings.
// The writers go past the special pages services, while the text helpers show what the services
// make of the settings.
class SpecialPagesModel : public tavik::test::StateRootTest {
protected:
    // Left to the derived fixture instead of a constructor, so that it can adjust support first.
    void Populate()
    {
        // The vector holds a plain pointer; the fixture keeps owning the source.
        std::vector<DataSource*> sources{&support};
        model.PopulateFromSourceData(sources, true);
    }

    Settings& Current() { return model.GetCurrentSettingsRef(); }
    // The three list accessors below go through this call each time and keep no reference, so they
    // follow whatever services object the model currently hands out.
    SpecialPagesServices& Services() { return model.GetSpecialPagesServices(); }
    ExceptionList& Exceptions() { return Services().GetExceptions(); }
    InsertList& Inserts() { return Services().GetInserts(); }
    Covers& TheCovers() { return Services().GetCovers(); }

    void SetOption(const SettingIdentifier& setting, tagValueEnum value)
    {
        Current().SetOptionValue(setting, ValueId(value));
    }
    ValueId Option(const SettingIdentifier& setting)
    {
        // The result of the getter is not checked. If it writes nothing, the caller gets a default
        // ValueId, so use Specified where a missing value has to be told from a stored one.
        ValueId value;
        Current().GetOptionValue(setting, value);
        return value;
    }
    int OptionEnum(const SettingIdentifier& setting) { return Option(setting).GetValueEnum(); }
    bool Specified(const SettingIdentifier& setting) { return Current().IsSettingSpecified(setting); }
    std::int32_t Integer(const SettingIdentifier& setting)
    {
        // Starts at -1, which no sheet count uses, so a value that was not written cannot be
        // mistaken for zero sheets.
        std::int32_t value = -1;
        Current().GetIntegerValue(setting, value);
        return value;
    }
    bool Boolean(const SettingIdentifier& setting)
    {
        // Starts as false, so a false result can mean either a stored false or a flag that was not
        // written.
        bool value = false;
        Current().GetBooleanValue(setting, value);
        return value;
    }

    // An exception item written as an older driver or an import would.
    void WriteException(std::uint32_t index, const Ranges& ranges, tagValueEnum media)
    {
        // The settings take signed pairs, so the page numbers are converted and must fit into 31
        // bits.
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        for (const auto& [from, to] : ranges) {
            pairs.emplace_back(static_cast<std::int32_t>(from), static_cast<std::int32_t>(to));
        }
        // Media and pages are written under the same index without any check, so overlapping
        // ranges, touching ranges and gaps in the index sequence can be set up here that an add
        // might merge or refuse.
        SetOption(SettingIdentifier(kPageOverrides, index, kMedia), media);
        Current().SetListOfIntegerRangesValue(SettingIdentifier(kPageOverrides, index, kPages), pairs);
    }
    // The temporary collection of exceptions as a user interface fills it.
    void FillExceptionTemp(tagValueEnum media)
    {
        SetOption(SettingIdentifier(kExceptionTemp, kMedia), media);
        // The collection itself has to be marked as specified besides the media inside it; the
        // tests check this state to see whether an edit has used the collection up.
        Current().SetSettingState(SettingIdentifier(kExceptionTemp), true);
    }
    // Sets the count explicitly as well as the media, so an add after it does not depend on the
    // count that a reset leaves.
    void FillInsertTemp(tagValueEnum media, std::int32_t count)
    {
        SetOption(SettingIdentifier(kInsertTemp, kMedia), media);
        Current().SetIntegerValue(SettingIdentifier(kInsertTemp, kInsertCount), count);
        Current().SetSettingState(SettingIdentifier(kInsertTemp), true);
    }
    // One page entry of an insert item.
    void WriteInsertEntry(std::uint32_t item, std::uint32_t entry, std::int32_t afterPage, std::int32_t count,
                          std::int32_t order, tagValueEnum media)
    {
        // The media belongs to the item and is shared by its entries, while page, count and order
        // are stored per entry. Writing a second entry with another media therefore changes the
        // paper of the first one too.
        SetOption(SettingIdentifier(kInsertSheet, item, kMedia), media);
        // Builds the path in two steps: first the insert item, then the numbered page entry inside
        // it.
        SettingIdentifier at(SettingIdentifier(kInsertSheet, item), kPagesCol, entry);
        Current().SetIntegerValue(SettingIdentifier(at, kAfterPage), afterPage);
        Current().SetIntegerValue(SettingIdentifier(at, kInsertCount), count);
        // The order tells apart several inserts after the same page; 0 is the first of them.
        Current().SetIntegerValue(SettingIdentifier(at, kAfterIndex), order);
    }

    // The ranges of every exception item, in list order: "media:1-3,5".
    std::vector<std::string> ExceptionTexts()
    {
        std::vector<std::string> texts;
        for (const TvkSharedPtr<ExceptionItem>& item : Exceptions().GetItems()) {
            // Declared inside the loop, so an item without media cannot show the media of the item
            // before it. The value is read from the settings through the item's identifier, which
            // also checks that list and settings belong together.
            ValueId media;
            Current().GetOptionValue(SettingIdentifier(item->GetFeatureIdWithContext(), kMedia), media);
            std::string text = std::to_string(media.GetValueEnum()) + ":";
            bool first = true;
            for (const PageRange& range : item->GetPageRanges().GetPageRanges()) {
                // The comma goes before each range but the first, so an item with pages 2 and 4
                // from tray 4 reads "7123:2,4".
                text += (first ? "" : ",") + range.GetRange().ToUtf8();
                first = false;
            }
            texts.push_back(text);
        }
        return texts;
    }
    // Every insert entry by page and order: "page.order:count@item".
    std::vector<std::string> InsertTexts()
    {
        std::vector<std::string> texts;
        for (const auto& [page, entries] : Inserts().GetMapper().GetPages()) {
            for (const InsertPageMappingItemPtr& entry : entries) {
                // For example "3.1:4@0" is the second insert after page 3, four sheets, described
                // by item 0. Entries with the same number after the @ share one item in the
                // settings.
                texts.push_back(std::to_string(page) + "." + std::to_string(entry->GetOrder()) + ":" +
                                std::to_string(entry->GetQuantity()) + "@" +
                                std::to_string(entry->GetInsertItem().GetIndexInSettings()));
            }
        }
        return texts;
    }
    // The summary rows of every kind, in order: "F", "B", "E3-4", "I3".
    std::vector<std::string> Summary()
    {
        SpecialPagesSummaryItemList list;
        list.PopulateFromSpecialPages(Services(), true, true, true);
        std::vector<std::string> rows;
        // The list is walked with its own position, so this is set back to the start before the
        // loop.
        list.ResetIndex();
        while (list.HasMoreItems()) {
            const SpecialPageSummaryItem& row = list.GetNextItem();
            // There is no default case: a row of another kind would be missing from the result
            // rather than cause a failure.
            switch (row.GetSamePageOrderEnum()) {
                case SpecialPageSummaryItem::ORDER_FRONT_COVER:
                    rows.push_back("F");
                    break;
                case SpecialPageSummaryItem::ORDER_BACK_COVER:
                    rows.push_back("B");
                    break;
                case SpecialPageSummaryItem::ORDER_EXCEPTION:
                    rows.push_back("E" + row.GetPagesControlString().ToUtf8());
                    break;
                case SpecialPageSummaryItem::ORDER_INSERT:
                    // Only the page is shown, so two inserts after page 3 give "I3" twice. Use
                    // InsertTexts where the order or the count matters.
                    rows.push_back("I" + std::to_string(row.GetStartingPage()));
                    break;
            }
        }
        return rows;
    }
    // A selection of the summary rows of one kind whose pages text is one of
    // texts (the pages of exception rows, the after page of insert rows).
    SelectedSpecialPageItems Select(SpecialPagesSummaryItemList& list, SpecialPageSummaryItem::OrderEnum kind,
                                    const std::vector<std::string>& texts)
    {
        // The caller's list is filled again first, which replaces a view from before the last
        // edit.
        list.PopulateFromSpecialPages(Services(), true, true, true);
        SelectedSpecialPageItems selection;
        // The selection follows the order of texts, not the page order. A text that matches no row
        // is passed over silently, so a misspelt one gives a smaller or empty selection.
        for (const std::string& text : texts) {
            for (const TvkSharedPtr<SpecialPageSummaryItem>& row : list.GetItemList()) {
                if (row->GetSamePageOrderEnum() != kind) {
                    continue;
                }
                // Inserts are matched by page and order, such as "3.1", since the page alone is
                // ambiguous when several follow it. The cast relies on the check above, which has
                // already skipped rows of other kinds.
                const std::string own = kind == SpecialPageSummaryItem::ORDER_INSERT
                                            ? std::to_string(row->GetStartingPage()) + "." +
                                                  std::to_string(static_cast<const InsertSummaryItem&>(*row).GetOrder())
                                            : row->GetPagesControlString().ToUtf8();
                if (own == text) {
                    selection.AddSelectedItem(*row);
                }
            }
        }
        return selection;
    }

    // Declared before the model and so destroyed after it: the model is given a pointer to this
    // source in Populate, which stays valid for the model's whole life.
    SupportingSource support;
    DataModelManager model{DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false};
};

}  // namespace specialpagestesting
