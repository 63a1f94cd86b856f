/*
 * Converts between the staple feature of the print documents and the stapling items in the data
 * model's finishings list. GetStapleOptionList turns the device's options into named entries once,
 * and the three conversions work from that list. Going to the data model, the ticket's option is
 * matched to an entry, turned for a landscape page where the finisher needs it, and merged into
 * the finishings without disturbing other kinds. Coming back, the stapling item is found in the
 * list and turned the other way. For the mobile-printing driver the conversions stop before the
 * list or the data model is used.
 */
#include "complugins/ptpcprovider/ptpcstaple.h"

#include <memory>
#include <string>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "datamodel/attributes/valueid.h"
#include "deviceinterface/finisherdbentry.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/productstringloader.h"
#include "win/oleauto.h"
#include "win/unicodetext.h"
#include "win/winnls.h"

namespace {

const WCHAR* const kStapleFeature = u"JobStapleAllDocuments";
// The finishings item for no finishing. The option list folds it into kUnspecified, but in the
// finishings themselves it is written as this value.
constexpr std::int32_t kFinishingsNone = 6250;
constexpr std::int32_t kUnspecified = PtPcIds::kUnspecified;

// Used by two tables with different meanings: in kStaplePositions the option is the value's own
// name, in kLandscapeTurn it is the name the position has on a landscape page.
struct StaplePosition {
    std::int32_t value;
    const char* option;
};
// The sheet positions with a Print Schema name.
constexpr StaplePosition kStaplePositions[] = {
    {6254, "StapleTopLeft"},  {6255, "StapleBottomLeft"}, {6256, "StapleTopRight"}, {6257, "StapleBottomRight"},
    {6258, "StapleDualLeft"}, {6259, "StapleDualTop"},    {6260, "StapleDualRight"}, {6261, "StapleDualBottom"},
};
// A landscape page's position (ticket option) and the sheet's value it is.
constexpr StaplePosition kLandscapeTurn[] = {
    {6255, "StapleTopLeft"},     {6254, "StapleTopRight"},   {6257, "StapleBottomLeft"},
    {6256, "StapleBottomRight"}, {6261, "StapleDualLeft"},   {6259, "StapleDualRight"},
    {6258, "StapleDualTop"},     {6260, "StapleDualBottom"},
};

bool IsStapling(std::int32_t value)
{
    return FinisherDBEntry::isStaplingValue(static_cast<DataModelIds::tagValueEnum>(value));
}

// The "finishings" list of values, in order.
std::vector<std::int32_t> ReadFinishings(const AttributeBytesIndexedList& dataModel)
{
    std::vector<std::int32_t> values;
    // A missing collection and an empty one both give an empty vector, so callers cannot tell them
    // apart.
    const std::unique_ptr<AttributeBytesIndexedList> items =
        dataModel.GetCollection(AttributeBytesFeatureId(PtPcIds::kFinishings));
    if (items == nullptr) {
        return values;
    }
    // GetNextAttributeBytes also moves the iterator on, so it must be called exactly once per
    // round.
    for (AttributeBytesListIterator it = items->GetIterator(); items->IsValid(it);) {
        values.push_back(items->GetOptionValue(items->GetNextAttributeBytes(it).GetAttributeBytesId()));
    }
    return values;
}

// Writes the whole list as one value with item ids counted from 0. After an item is erased the
// others are numbered anew, so three items that lose the first become 0 and 1.
void WriteFinishings(AttributeBytesIndexedList& dataModel, const std::vector<std::int32_t>& values)
{
    AttributeBytesRawList members;
    for (std::size_t i = 0; i < values.size(); ++i) {
        members.AddAttributeBytes(AttributeBytes(
            std::make_unique<AttributeBytesListOfValuesItemId>(static_cast<std::int32_t>(i)),
            std::make_unique<AttributeBytesOptionValue>(std::make_unique<AttributeBytesValueId>(values[i]), true)));
    }
    dataModel.SetAttributeBytes(AttributeBytesFeatureId(PtPcIds::kFinishings), AttributeBytesListValue(0, members));
}

// False means either not landscape or not readable; the caller must look at the read result to
// tell the two apart.
bool IsLandscapeTicket(PrintTicketXmlDocument& ticket, HRESULT& read)
{
    CComBSTR option;
    CComBSTR prefix;
    read = ticket.HasDomDocument() ? ticket.GetFeatureOption(CComBSTR(u"PageOrientation"), &option, &prefix)
                                   : PrintSchema::kNotFound;
    if (FAILED(read)) {
        return false;
    }
    return VarBstrCmp(option, CComBSTR(u"Landscape"), LOCALE_USER_DEFAULT, 0) == VARCMP_EQ ||
           VarBstrCmp(option, CComBSTR(u"ReverseLandscape"), LOCALE_USER_DEFAULT, 0) == VARCMP_EQ;
}

// An option name as the ticket writes it, its prefix (colon included)
// before its local name, cut short where a ticket makes it longer than any
// position's.
std::string QualifiedOptionName(const CComBSTR& prefix, const CComBSTR& option)
{
    // Counted in UTF-16 units of the local name alone: a name of 70 units shows its first 64 and
    // then "...", while the prefix is always shown in full.
    constexpr std::size_t kLongestShown = 64;
    const std::u16string local = option.m_str == nullptr ? std::u16string() : std::u16string(option.m_str, option.Length());
    const std::u16string space = prefix.m_str == nullptr ? std::u16string() : std::u16string(prefix.m_str, prefix.Length());
    return Utf16ToUtf8(space + local.substr(0, kLongestShown)) + (local.size() > kLongestShown ? "..." : "");
}

// Why a ticket's staple position went: the printer's stapling options do
// not name it, so the job is not stapled. The positions it offers are named
// with the ticket's prefixes of the keywords and the private namespace.
std::string DroppedPositionNote(const CComBSTR& keywordPrefix, const CComBSTR& privatePrefix,
                                const CComBSTR& option, const CComBSTR& prefix,
                                const std::vector<PtPcStaple::StapleEntry>& list)
{
    std::string offered;
    for (const PtPcStaple::StapleEntry& entry : list) {
        // Nameless entries are not published and "None" is not a position, so neither belongs
        // among the positions offered.
        if (entry.optionName.IsEmpty() || entry.value == kUnspecified) {
            continue;
        }
        offered += (offered.empty() ? "" : ", ") +
                   QualifiedOptionName(entry.standardKeyword ? keywordPrefix : privatePrefix,
                                       CComBSTR(entry.optionName.GetString()));
    }
    const std::string asked = "the ticket's staple " + QualifiedOptionName(prefix, option);
    return offered.empty() ? asked + ": the printer offers no staple positions, the job is not stapled"
                           : asked + " is not among the printer's positions (" + offered +
                                 "): the job is not stapled";
}

}  // namespace

PtPcStaple::~PtPcStaple() = default;

// Looks up by the name on the page, not by the value: "StapleTopLeft" on a landscape page gives
// 6255, which is the sheet's bottom left, and "StapleDualTop" gives 6258, the sheet's dual left.
std::int32_t PtPcStaple::TurnForLandscapePage(const CXString& optionName, std::int32_t value)
{
    for (const StaplePosition& turn : kLandscapeTurn) {
        if (optionName == CXString(turn.option)) {
            return turn.value;
        }
    }
    return value;
}

// The inverse of TurnForLandscapePage: 6255 gives "StapleTopLeft" again. Each name and each value
// occurs once in the table, so a position survives the way there and back; keep it so when adding
// rows.
CXString PtPcStaple::PagePositionOfLandscapeSheet(std::int32_t value)
{
    for (const StaplePosition& turn : kLandscapeTurn) {
        if (turn.value == value) {
            return CXString(turn.option);
        }
    }
    return CXString();
}

bool PtPcStaple::IsMobilePrintingDriver() const
{
    return Printer::IsTavikRoamwellDriver(GetProvider()->GetPrinterHandle());
}

// The answer comes from the product data, judged by the values of the whole option list, so the
// list is built here if it does not exist yet.
bool PtPcStaple::DoesFinisherTurnStaples()
{
    std::vector<std::int32_t> values;
    for (const StapleEntry& entry : GetStapleOptionList()) {
        values.push_back(entry.value);
    }
    return GetProvider()->GetProductData().DetermineFinishingCapabilities(values).staplesTurnWithLandscapePages;
}

const std::vector<PtPcStaple::StapleEntry>& PtPcStaple::GetStapleOptionList()
{
    if (m_pList != nullptr) {
        return *m_pList;
    }
    // Stored in m_pList only when complete, so a throw on the way leaves no half-filled list
    // behind. Once stored it is not rebuilt, and references to it and its entries stay good as
    // long as the converter.
    auto list = std::make_unique<std::vector<StapleEntry>>();
    std::vector<DevCapsIdValueName> cached;
    GetProvider()->GetMSDeviceCapabilities().GetStaplingOptionsCachedDeviceCapabilitiesVector(
        GetProvider()->GetPrinterHandle(), &GetProvider()->GetWorkflowXDevmodeRef(), cached);
    for (const DevCapsIdValueName& option : cached) {
        const std::int32_t value = option.secondValue;
        StapleEntry entry{option.name, static_cast<DataModelIds::tagValueEnum>(value), CXString(), false};
        // Both ways of saying no staple become one "None" entry with the value kUnspecified, so
        // later code needs to test for that value only. The device's own display name is replaced
        // by the product's string.
        if (value == kUnspecified || value == kFinishingsNone) {
            entry.value = static_cast<DataModelIds::tagValueEnum>(kUnspecified);
            entry.displayName = GetProvider()->GetProductStringLoader().LoadStringW(2240);
            entry.optionName = CXString("None");
            entry.standardKeyword = true;
        } else if (value != 0) {
            // For example, 6254 becomes "StapleTopLeft" as a standard keyword.
            for (const StaplePosition& position : kStaplePositions) {
                if (position.value == value) {
                    entry.optionName = CXString(position.option);
                    entry.standardKeyword = true;
                }
            }
            // Other values take the name of their value id and belong to the private namespace. A
            // value without an id stays in the list with an empty name, which the conversions have
            // to skip.
            if (!entry.standardKeyword && ValueId::DoesValueIdExist(entry.value)) {
                entry.optionName = ValueId(entry.value).GetValueName();
            }
        }
        list->push_back(std::move(entry));
    }
    m_pList = std::move(list);
    return *m_pList;
}

HRESULT PtPcStaple::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument&,
                                            DEVMODEW*)
{
    return ReturningComFailures([&]() -> HRESULT {
        // Done before the driver check, because the mobile-printing driver must lose the feature
        // too.
        capabilities.DeleteFeatureNodeIfExists(capabilities.GetKeywordsNsPrefix(), kStapleFeature);
        if (IsMobilePrintingDriver()) {
            return S_OK;
        }
        const std::vector<StapleEntry>& list = GetStapleOptionList();
        if (list.empty()) {
            return S_OK;
        }
        CComPtr<IXMLDOMElement> feature = ReplacePickOneFeature(capabilities, kStapleFeature, 367);
        HRESULT result = S_OK;
        for (const StapleEntry& entry : list) {
            // An entry without an option name has nothing to offer.
            if (entry.optionName.IsEmpty()) {
                continue;
            }
            result = AppendCapabilityOption(capabilities, feature, entry.optionName, entry.standardKeyword,
                                            entry.displayName.IsEmpty() ? CComBSTR()
                                                                        : CComBSTR(entry.displayName.GetString()));
        }
        capabilities.AppendChildToRootNode(feature);
        return result;
    });
}

HRESULT PtPcStaple::ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW*)
{
    return ReturningComFailures([&]() -> HRESULT {
        AttributeBytesIndexedList* dataModel = GetProvider()->GetAttributeBytesIndexedListPtr();
        if (IsMobilePrintingDriver() || dataModel == nullptr) {
            return S_OK;
        }
        CComBSTR option;
        CComBSTR prefix;
        // A ticket that says nothing about stapling leaves the finishings as they are, unlike one
        // that asks for "None", which removes a staple.
        if (ReadTicketOption(ticket, kStapleFeature, option, prefix) == PrintSchema::kNotFound) {
            return S_OK;
        }
        const std::vector<StapleEntry>& list = GetStapleOptionList();
        const StapleEntry* found = nullptr;
        for (const StapleEntry& entry : list) {
            // The test for an empty name comes first so that a nameless entry is never compared
            // with the ticket's option.
            if (!entry.optionName.IsEmpty() &&
                IsSameOption(ticket, entry.optionName, entry.standardKeyword, option, prefix)) {
                found = &entry;
                break;
            }
        }
        // A ticket asking for no staple gets it on any printer: only a
        // position the printer lacks is worth a word.
        if (found == nullptr && !IsSameOption(ticket, CXString("None"), true, option, prefix)) {
            GetProvider()->NoteConversion(
                DroppedPositionNote(PrefixFor(ticket, true), PrefixFor(ticket, false), option, prefix, list), false);
        }
        // False both for "None" and for a position the printer lacks; from here on the two are
        // handled alike, as no staple.
        const bool choice = found != nullptr && found->value != kUnspecified;
        std::int32_t chosen = choice ? found->value : kUnspecified;
        HRESULT result = S_OK;
        // The orientation is read only for a real position on a finisher that turns staples. If
        // reading fails, the position stays unturned, the finishings are still updated, and the
        // failure is returned at the end. On a landscape ticket "StapleTopLeft" is stored as 6255
        // instead of 6254.
        if (choice && DoesFinisherTurnStaples() && IsLandscapeTicket(ticket, result)) {
            chosen = TurnForLandscapePage(CXString(option.m_str == nullptr ? u"" : option.m_str, option.Length()),
                                          chosen);
        }

        std::vector<std::int32_t> items = ReadFinishings(*dataModel);
        bool changed = false;
        // An empty list gets the chosen position. Without a choice it gets 6250, except on the
        // controller family tested here, where it stays empty.
        if (items.empty()) {
            if (choice) {
                items.push_back(chosen);
                changed = true;
            } else if (GetProvider()->GetProductData().GetControllerFamily(true) != PtPcIds::kQuillnFamily) {
                items.push_back(kFinishingsNone);
                changed = true;
            }
        } else if (choice) {
            bool walked = false;
            // The first item that is a staple or 6250 is overwritten in place, so the order and
            // the other finishings are kept: with 6254 chosen, a list holding just 6250 becomes
            // one holding just 6254.
            for (std::int32_t& item : items) {
                if (!IsStapling(item) && item != kFinishingsNone) {
                    continue;
                }
                walked = true;
                if (item != chosen) {
                    item = chosen;
                    changed = true;
                }
                break;
            }
            // The list holds other kinds of finishing only, so the staple is added behind them.
            if (!walked) {
                items.push_back(chosen);
                changed = true;
            }
        } else {
            // Takes out the first stapling item and leaves the other finishings. The loop must end
            // after erase, which invalidates the iterator.
            for (auto it = items.begin(); it != items.end(); ++it) {
                if (IsStapling(*it)) {
                    items.erase(it);
                    changed = true;
                    break;
                }
            }
            // If the staple was the only item, 6250 takes its place, so the removal does not leave
            // an empty list.
            if (changed && items.empty()) {
                items.push_back(kFinishingsNone);
            }
        }
        // A list that already says what the ticket asks for is not written again.
        if (changed) {
            WriteFinishings(*dataModel, items);
        }
        return result;
    });
}

HRESULT PtPcStaple::ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode)
{
    return ReturningComFailures([&]() -> HRESULT {
        // Removed ahead of every early return, so a staple option from before cannot stay in a
        // ticket that gets no new one.
        ticket.DeleteFeatureNodeIfExists(ticket.GetKeywordsNsPrefix(), kStapleFeature);
        const AttributeBytesIndexedList* dataModel = GetProvider()->GetAttributeBytesIndexedListPtr();
        if (IsMobilePrintingDriver() || dataModel == nullptr) {
            return S_OK;
        }
        const std::vector<StapleEntry>& list = GetStapleOptionList();
        if (list.empty()) {
            return S_OK;
        }
        const std::vector<std::int32_t> items = ReadFinishings(*dataModel);
        const StapleEntry* remembered = nullptr;
        for (const std::int32_t item : items) {
            if (!IsStapling(item)) {
                continue;
            }
            // The break ends only the search through the options, so with several stapling items
            // the last one that has an entry is remembered.
            for (const StapleEntry& entry : list) {
                if (entry.value == item) {
                    remembered = &entry;
                    break;
                }
            }
        }
        if (remembered != nullptr && !remembered->optionName.IsEmpty()) {
            CXString name = remembered->optionName;
            const DEVMODEW* attached = devmode.GetDevmode();
            // The value 2 is landscape. Here the orientation comes from the DEVMODE, while the
            // other direction takes it from the ticket.
            if (attached != nullptr && attached->dmOrientation == 2 && DoesFinisherTurnStaples()) {
                const CXString turned = PagePositionOfLandscapeSheet(remembered->value);
                // A value without a turn keeps its own name. The turn table covers the same eight
                // values as kStaplePositions, so a turned name goes with an entry already marked
                // as a standard keyword.
                if (!turned.IsEmpty()) {
                    name = turned;
                }
            }
            WriteTicketFeatureOption(ticket, kStapleFeature, remembered->standardKeyword, name);
        } else if (!items.empty() && items.back() != kUnspecified) {
            WriteTicketFeatureOption(ticket, kStapleFeature, true, CXString("None"));
        }
        return S_OK;
    });
}
