/*
 * Turns one list of media types, built from the cached device capabilities and the user's registry
 * names, into capability options, and uses it to look up both a ticket's option and a stored
 * setting. Each conversion builds its own list, and the entry it picks lives inside that list. On
 * the way from a ticket, the result goes into the provider's job-level and effective media
 * collections, and the DEVMODE's paper size can override the media type. The way back reads one of
 * these two collections, chosen by the controller family.
 */
#include "complugins/ptpcprovider/ptpcpagemediatype.h"

#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/user.h"

namespace {

const WCHAR* const kPtPcMediaTypeFeature = u"PageMediaType";
constexpr std::int32_t kStationery = 6800;
// Replaces the ticket's media type in both collections when the DEVMODE's paper is one of the
// envelope forms.
constexpr std::int32_t kMediaTypeEnvelope = 6806;
// The cache's Windows media types 1 to 3 stand for these values.
constexpr std::int32_t kWindowsMediaTypes[] = {6800, 6801, 6820};

// The job-level media features of the controller family that keeps them
// apart, by the entry's value.
struct QuillnMedia {
    std::int32_t value;
    // When false, the media type is removed from the job-level collection after it was written;
    // the effective collection keeps it.
    bool keepsMediaType;
    std::int32_t prePrinted;  // 0: deleted
    std::int32_t recycled;    // 0: deleted
    // Written as a plain integer, whereas the two fields above are written as option values.
    std::int32_t orderCount;  // 0: deleted
};
// For example, 6821 drops the job's media type, sets pre-printed to 6892 and deletes recycled and
// order count; 6803 keeps the media type and sets an order count of 3.
constexpr QuillnMedia kQuillnMedia[] = {
    {6803, true, 0, 0, 3},  {6879, true, 0, 0, 3},   {6865, true, 0, 0, 5},  {6881, true, 0, 0, 5},
    {6821, false, 6892, 0, 0}, {6834, false, 6890, 0, 0}, {6839, false, 0, 6910, 0},
};

}  // namespace

// Device types come first, so the front entry, which serves as the default for an unmatched ticket
// option, is a device type whenever one was accepted. The list can be empty, and callers must
// check that before they take an entry.
std::vector<MediaTypeDataEntry> PtPcPageMediaType::BuildMediaTypeList()
{
    std::vector<MediaTypeDataEntry> list;
    std::vector<DevCapsIdName> cached;
    // The query uses the provider's workflow devmode, not the DEVMODE or ticket handed to a
    // conversion.
    GetProvider()->GetMSDeviceCapabilities().GetMediaTypeCachedDeviceCapabilitiesVector(
        GetProvider()->GetPrinterHandle(), &GetProvider()->GetWorkflowXDevmodeRef(), cached);
    for (const DevCapsIdName& type : cached) {
        std::int32_t number = type.id;
        // The ids count from 1 and the table from 0: id 2 reads index 1 and becomes 6801. Other
        // ids pass through unchanged.
        if (number >= 1 && number <= 3) {
            number = kWindowsMediaTypes[number - 1];
        }
        const auto value = static_cast<DataModelIds::tagValueEnum>(number);
        // The cache is outside input: a value unknown here has no mapping.
        if (!ValueId::DoesValueIdExist(value)) {
            continue;
        }
        list.push_back(MediaTypeDataEntry().GetMediaTypeAndPrintSchemaMappings(&value, type.name));
    }
    const User user("PrinterDriver");
    const CXString key = GetPrinterUserKey("CustomMediaType");
    std::int32_t count = 0;
    // A failed registry read counts as no user names, so the device's types are still returned.
    try {
        count = user.GetUserDataLongFromRegistry(key, CXString("count"), 0);
    } catch (const TavikException&) {
        count = 0;
    }
    for (std::int32_t i = 1; i <= count; ++i) {
        CXString name;
        try {
            name = user.GetUserDataStringFromRegistry(key, TavikUtilities::formatString("Custom%d", i), CXString());
        } catch (const TavikException&) {
            // An unreadable or empty name skips just its own number: with a count of 3 and no
            // Custom2, Custom1 and Custom3 are still listed.
            continue;
        }
        if (name.IsEmpty()) {
            continue;
        }
        MediaTypeDataEntry entry;
        entry.m_strDisplayName = name;
        // User names all share this one value, so it cannot tell them apart; the schema name made
        // from the display name does.
        entry.m_eValue = static_cast<DataModelIds::tagValueEnum>(PtPcIds::kFirstDynamicValue);
        entry.m_strPrintSchemaName = CustomOptionName("CustomType_", name);
        entry.m_bIsPrintSchemaKeyword = false;
        list.push_back(std::move(entry));
    }
    return list;
}

void PtPcPageMediaType::AppendMediaProperties(PrintSchemaXmlDocument& document, IXMLDOMElement* option,
                                              const MediaTypeDataEntry& entry)
{
    const struct {
        const WCHAR* name;
        const WCHAR* value;
    } properties[] = {{u"BackCoating", entry.m_pszBackCoating}, {u"FrontCoating", entry.m_pszFrontCoating},
                      {u"Material", entry.m_pszMaterial},       {u"PrePrinted", entry.m_pszPrePrinted},
                      {u"PrePunched", entry.m_pszPrePunched},   {u"Recycled", entry.m_pszRecycled}};
    for (const auto& property : properties) {
        // A property the entry has no mapping for is null or empty and is left out of the option.
        if (property.value != nullptr && *property.value != u'\0') {
            document.AppendChildQNameScoredProperty(option, property.name, property.value);
        }
    }
}

HRESULT PtPcPageMediaType::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument&,
                                                   DEVMODEW*)
{
    return ReturningComFailures([&]() -> HRESULT {
        const std::vector<MediaTypeDataEntry> list = BuildMediaTypeList();
        // Checked before the feature is replaced, so a failure here leaves the capabilities
        // document as it was.
        if (list.empty()) {
            return E_FAIL;
        }
        CComPtr<IXMLDOMElement> feature = ReplacePickOneFeature(capabilities, kPtPcMediaTypeFeature, 816);
        HRESULT result = S_OK;
        for (const MediaTypeDataEntry& entry : list) {
            CComPtr<IXMLDOMElement> option;
            result = AppendCapabilityOption(capabilities, feature, entry.m_strPrintSchemaName,
                                            entry.m_bIsPrintSchemaKeyword,
                                            CComBSTR(entry.m_strDisplayName.GetString()), &option);
            AppendMediaProperties(capabilities, option, entry);
        }
        capabilities.AppendChildToRootNode(feature);
        return result;
    });
}

HRESULT PtPcPageMediaType::ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode)
{
    // The lambda's result is not passed on: the caller gets S_OK even where a COM failure cut the
    // work short.
    ReturningComFailures([&]() -> HRESULT {
        CComBSTR option;
        CComBSTR prefix;
        if (ReadTicketOption(ticket, kPtPcMediaTypeFeature, option, prefix) == PrintSchema::kNotFound) {
            // A ticket that does not mention the media type leaves both collections untouched.
            return S_OK;
        }
        const std::vector<MediaTypeDataEntry> list = BuildMediaTypeList();
        // The empty check must precede the fallback below, because front() on an empty vector is
        // undefined.
        if (list.empty() || GetProvider()->GetAttributeBytesIndexedListPtr() == nullptr) {
            return S_OK;
        }
        const MediaTypeDataEntry* found = FindEntryForOption(ticket, list, option, prefix);
        const MediaTypeDataEntry& entry = found != nullptr ? *found : list.front();
        std::int32_t value = entry.m_eValue;
        WithCachedDeviceCapabilities(devmode, [&](MsCachedDeviceCapabilities& cached) {
            FormsInfoList forms;
            cached.GetAnswersForDevmode(forms, GetProvider()->GetPrinterHandle());
            for (const _tag_FormsInfoRec& form : forms) {
                // dmPaperSize is a signed short, so it is compared as unsigned: paper id 33000 is
                // held as -32536 and would not match otherwise. Without a DEVMODE no form matches
                // and the entry's value stands.
                if (devmode != nullptr && form.paperId == static_cast<std::uint16_t>(devmode->dmPaperSize) &&
                    form.type == DataModelIds::PAGE_SIZE_TYPE_TAVIK_ENVELOPE) {
                    value = kMediaTypeEnvelope;
                }
            }
        });
        AttributeBytesIndexedList& jobMedia = *GetProvider()->GetJobLevelMediaColAttributeBytesIndexedListPtr();
        AttributeBytesIndexedList& effectiveMedia = *GetProvider()->GetEffectiveMediaColAttributeBytesIndexedListPtr();
        for (AttributeBytesIndexedList* media : {&jobMedia, &effectiveMedia}) {
            WriteMediaOption(*media, PtPcIds::kMediaType, value, entry.m_strDisplayName, found != nullptr,
                             kStationery);
        }
        if (GetProvider()->GetProductData().GetControllerFamily(true) == PtPcIds::kQuillnFamily) {
            const QuillnMedia* row = nullptr;
            for (const QuillnMedia& known : kQuillnMedia) {
                // Matched on the entry's own value, not on the envelope override, so the row
                // follows what was picked from the list.
                if (known.value == entry.m_eValue) {
                    row = &known;
                }
            }
            const auto put = [&](std::int32_t feature, std::int32_t number, bool integer) {
                if (number == 0) {
                    DeleteFeature(jobMedia, feature);
                } else if (integer) {
                    SetInteger(jobMedia, feature, number);
                } else {
                    SetOption(jobMedia, feature, number);
                }
            };
            if (row != nullptr && !row->keepsMediaType) {
                // This has to come after the loop that writes the media type to both collections,
                // or that loop would put it back.
                DeleteFeature(jobMedia, PtPcIds::kMediaType);
            }
            // Without a row all three numbers are 0, which deletes whatever an earlier ticket left
            // in these features.
            put(PtPcIds::kMediaPrePrinted, row != nullptr ? row->prePrinted : 0, false);
            put(PtPcIds::kMediaRecycled, row != nullptr ? row->recycled : 0, false);
            put(PtPcIds::kMediaOrderCount, row != nullptr ? row->orderCount : 0, true);
        }
        return S_OK;
    });
    return S_OK;
}

HRESULT PtPcPageMediaType::ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode&)
{
    return ReturningComFailures([&]() -> HRESULT {
        const bool quillnFamily = GetProvider()->GetProductData().GetControllerFamily(true) == PtPcIds::kQuillnFamily;
        // For this family the job-level media type may have been deleted by the conversion from a
        // ticket, while the effective collection still holds it.
        AttributeBytesIndexedList* media = quillnFamily
                                               ? GetProvider()->GetEffectiveMediaColAttributeBytesIndexedListPtr()
                                               : GetProvider()->GetJobLevelMediaColAttributeBytesIndexedListPtr();
        CXString newValueName;
        const std::int32_t value =
            media->GetOptionValueOrNewId(AttributeBytesFeatureId(PtPcIds::kMediaType), newValueName);
        // Built with the same prefix and function as in BuildMediaTypeList, so a stored user name
        // yields the schema name of its list entry. The prefix must stay the same in both places.
        const CXString customName = newValueName.IsEmpty() ? CXString() : CustomOptionName("CustomType_", newValueName);
        const std::vector<MediaTypeDataEntry> list = BuildMediaTypeList();
        if (list.empty()) {
            return E_FAIL;
        }
        const MediaTypeDataEntry& entry = FindEntryForSetting(list, value, customName);
        CComPtr<IXMLDOMElement> option;
        WriteTicketFeatureOption(ticket, kPtPcMediaTypeFeature, entry.m_bIsPrintSchemaKeyword, entry.m_strPrintSchemaName,
                                 &option);
        AppendMediaProperties(ticket, option, entry);
        return S_OK;
    });
}
