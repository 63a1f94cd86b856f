/*
 * Carries the media colour between a ticket and the job's media collection in the data model; the
 * DEVMODE itself is neither read nor written. The three conversions each build the list of known
 * colours first and look their entry up in it. The list holds the device's colours followed by
 * names stored for the user, and its first entry serves as the fallback for a ticket's unknown
 * option, so the order matters. Device colours are told apart by value, whereas the user's names
 * share one value and are told apart by their option name.
 */
#include "complugins/ptpcprovider/ptpcpagemediacolor.h"

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/user.h"

namespace {

const WCHAR* const kMediaColor = u"PageMediaColor";
constexpr std::int32_t kWhite = 6751;
constexpr std::int32_t kNoColor = 6750;
constexpr std::int32_t kTransparency = 6801;

}  // namespace

std::vector<MediaColorDataEntry> PtPcPageMediaColor::BuildMediaColorList()
{
    std::vector<MediaColorDataEntry> list;
    std::vector<DevCapsIdName> cached;
    // The query goes through the workflow's DEVMODE, not the one handed to a conversion, so the
    // list does not depend on the caller's argument.
    GetProvider()->GetMSDeviceCapabilities().GetMediaColorCachedDeviceCapabilitiesVector(
        GetProvider()->GetPrinterHandle(), &GetProvider()->GetWorkflowXDevmodeRef(), cached);
    for (const DevCapsIdName& colour : cached) {
        const auto value = static_cast<DataModelIds::tagValueEnum>(colour.id);
        // The cache is outside input: a value no dictionary of this process
        // knows (a run-time value of another process) has no mapping.
        if (!ValueId::DoesValueIdExist(value)) {
            continue;
        }
        MediaColorDataEntry entry = MediaColorDataEntry().GetMediaColorAndPrintSchemaMappings(&value);
        entry.m_strDisplayName = colour.name;
        list.push_back(std::move(entry));
    }
    const User user("PrinterDriver");
    const CXString key = GetPrinterUserKey("MediaColor");
    // A value is never without its key: without the key the ten reads find
    // nothing, and the key is asked for once instead. When even that fails,
    // the reads meet the failure one by one as before.
    bool keyed = true;
    try {
        keyed = user.DoesUserKeyExist(key);
    } catch (const TavikException&) {
    }
    // A slot that is empty or cannot be read is passed over and the loop goes on, so a gap is
    // harmless: with only MRU0 and MRU3 filled, two names are added.
    for (int i = 0; keyed && i <= 9; ++i) {
        CXString name;
        try {
            name = user.GetUserDataStringFromRegistry(key, TavikUtilities::formatString("MRU%d", i), CXString());
        } catch (const TavikException&) {
            continue;
        }
        if (name.IsEmpty()) {
            continue;
        }
        MediaColorDataEntry entry;
        entry.m_strDisplayName = name;
        // All typed names get this same number. What identifies one is the option name made from
        // its text on the next line, which is why ConvertDevmodeToPrintTicket computes that name
        // too.
        entry.m_eValue = static_cast<DataModelIds::tagValueEnum>(PtPcIds::kFirstDynamicValue);
        entry.m_strPrintSchemaName = CustomOptionName("CustomColor_", name);
        entry.m_bIsPrintSchemaKeyword = false;
        // Null means that no colour value is known for a typed name, and AppendColorValue then
        // adds no property.
        entry.m_pszColorArgb = nullptr;
        list.push_back(std::move(entry));
    }
    return list;
}

// Used for capabilities and tickets alike, hence the common base class of the two documents as
// parameter. Both a null and an empty colour string count as no value.
void PtPcPageMediaColor::AppendColorValue(PrintSchemaXmlDocument& document, IXMLDOMElement* option,
                                          const MediaColorDataEntry& entry)
{
    if (entry.m_pszColorArgb != nullptr && *entry.m_pszColorArgb != u'\0') {
        document.AppendChildStringScoredProperty(option, u"MediaColorsRGB", CComBSTR(entry.m_pszColorArgb));
    }
}

HRESULT PtPcPageMediaColor::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities,
                                                    PrintTicketXmlDocument&, DEVMODEW*)
{
    return ReturningComFailures([&]() -> HRESULT {
        const std::vector<MediaColorDataEntry> list = BuildMediaColorList();
        // Failing here, before the feature is replaced, leaves the capabilities untouched.
        if (list.empty()) {
            return E_FAIL;
        }
        CComPtr<IXMLDOMElement> feature = ReplacePickOneFeature(capabilities, kMediaColor, 816);
        HRESULT result = S_OK;
        for (const MediaColorDataEntry& entry : list) {
            CComPtr<IXMLDOMElement> option;
            result = AppendCapabilityOption(capabilities, feature, entry.m_strPrintSchemaName,
                                            entry.m_bIsPrintSchemaKeyword,
                                            CComBSTR(entry.m_strDisplayName.GetString()), &option);
            AppendColorValue(capabilities, option, entry);
        }
        capabilities.AppendChildToRootNode(feature);
        return result;
    });
}

// The result is S_OK whatever happens inside, so trouble with the colour does not stop the rest of
// a ticket's conversion.
HRESULT PtPcPageMediaColor::ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW*)
{
    ReturningComFailures([&]() -> HRESULT {
        CComBSTR option;
        CComBSTR prefix;
        if (ReadTicketOption(ticket, kMediaColor, option, prefix) == PrintSchema::kNotFound) {
            return S_OK;
        }
        const std::vector<MediaColorDataEntry> list = BuildMediaColorList();
        AttributeBytesIndexedList* dataModel = GetProvider()->GetAttributeBytesIndexedListPtr();
        // Without a data model there is nowhere to store the colour, and without a list there is
        // no first entry to fall back on.
        if (list.empty() || dataModel == nullptr) {
            return S_OK;
        }
        const MediaColorDataEntry* found = FindEntryForOption(ticket, list, option, prefix);
        // The entry is a reference into the local list, so the list has to outlive its use below.
        // An unknown option takes the first entry, and the flag passed on tells WriteMediaOption
        // that nothing matched.
        const MediaColorDataEntry& entry = found != nullptr ? *found : list.front();
        AttributeBytesIndexedList& media = *GetProvider()->GetJobLevelMediaColAttributeBytesIndexedListPtr();
        WriteMediaOption(media, PtPcIds::kMediaColor, entry.m_eValue, entry.m_strDisplayName, found != nullptr,
                         kWhite);
        // The effective media type as the request found it: transparencies
        // have no colour.
        std::int32_t effectiveType = PtPcIds::kUnspecified;
        // Either collection may be absent; the type then stays unspecified and the colour just
        // written is kept.
        if (auto effective = dataModel->GetCollection(AttributeBytesFeatureId(PtPcIds::kEffectiveCol))) {
            if (auto effectiveMedia = effective->GetCollection(AttributeBytesFeatureId(PtPcIds::kMediaCol))) {
                effectiveType = GetOption(*effectiveMedia, PtPcIds::kMediaType);
            }
        }
        // This has to follow WriteMediaOption, because it replaces the colour stored there with
        // "no colour".
        if (effectiveType == kTransparency) {
            SetOption(media, PtPcIds::kMediaColor, kNoColor);
        }
        return S_OK;
    });
    return S_OK;
}

HRESULT PtPcPageMediaColor::ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode&)
{
    return ReturningComFailures([&]() -> HRESULT {
        CXString newValueName;
        const std::int32_t value =
            GetProvider()->GetJobLevelMediaColAttributeBytesIndexedListPtr()->GetOptionValueOrNewId(
                AttributeBytesFeatureId(PtPcIds::kMediaColor), newValueName);
        // An empty name means the value stands for itself. Otherwise the same naming as in
        // BuildMediaColorList makes the stored name comparable with the list's option names.
        const CXString customName = newValueName.IsEmpty() ? CXString() : CustomOptionName("CustomColor_", newValueName);
        const std::vector<MediaColorDataEntry> list = BuildMediaColorList();
        // FindEntryForSetting returns a reference to an entry, so the list must hold at least one.
        if (list.empty()) {
            return E_FAIL;
        }
        const MediaColorDataEntry& entry = FindEntryForSetting(list, value, customName);
        CComPtr<IXMLDOMElement> option;
        WriteTicketFeatureOption(ticket, kMediaColor, entry.m_bIsPrintSchemaKeyword, entry.m_strPrintSchemaName,
                                 &option);
        AppendColorValue(ticket, option, entry);
        return S_OK;
    });
}
