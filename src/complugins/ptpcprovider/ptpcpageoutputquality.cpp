/*
 * Translates between the device's print quality levels and the options of the output quality
 * feature. GetOutputQualityList is the shared source: it asks the cached device capabilities for
 * the levels and gives each an option name, either a standard keyword or the name of its value id.
 * The capabilities update publishes that list, the ticket-to-DEVMODE direction looks the ticket's
 * option up in it and stores the value in the data model, and the way back looks the stored value
 * up and writes its option.
 */
#include "complugins/ptpcprovider/ptpcpageoutputquality.h"

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/printer.h"

namespace {

const WCHAR* const kOutputQuality = u"PageOutputQuality";

struct QualityKeyword {
    std::int32_t value;
    const char* keyword;
};
// A level found here is written with a standard keyword; other levels take their name from ValueId
// and are marked as not standard.
constexpr QualityKeyword kQualityKeywords[] = {
    {5471, "Normal"}, {5472, "Photographic"}, {5473, "Draft"}, {5479, "High"}};

}  // namespace

PtPcPageOutputQuality::~PtPcPageOutputQuality() = default;

const std::vector<PtPcPageOutputQuality::QualityEntry>& PtPcPageOutputQuality::GetOutputQualityList()
{
    const HANDLE printer = GetProvider()->GetPrinterHandle();
    // For this driver the list is dropped on each call, so a reference from an earlier call no
    // longer holds after the next one. Fetch the list once per conversion and do not keep it.
    if (Printer(printer).IsValidHandle() && Printer::IsTavikRoamwellDriver(printer)) {
        m_pList.reset();
    }
    if (m_pList != nullptr) {
        return *m_pList;
    }
    // Filled locally and stored only when complete: if a step throws, m_pList stays null and the
    // next call builds the list again.
    auto list = std::make_unique<std::vector<QualityEntry>>();
    std::vector<DevCapsIdValueName> levels;
    WithCachedDeviceCapabilities(nullptr, [&](MsCachedDeviceCapabilities& cached) {
        cached.GetDeviceCapabilities().GetPrintQualityLevelCachedDeviceCapabilitiesVector(
            printer, &GetProvider()->GetWorkflowXDevmodeRef(), levels);
    });
    for (const DevCapsIdValueName& level : levels) {
        const auto value = static_cast<DataModelIds::tagValueEnum>(level.secondValue);
        QualityEntry entry{level.name, value, CXString(), false};
        // For example, level 5472 becomes "Photographic" with standardKeyword true, while a level
        // outside the table goes on to the ValueId lookup below.
        for (const QualityKeyword& known : kQualityKeywords) {
            if (known.value == value) {
                entry.optionName = CXString(known.keyword);
                entry.standardKeyword = true;
            }
        }
        if (!entry.standardKeyword) {
            // Outside input: a level no dictionary knows has no keyword.
            if (!ValueId::DoesValueIdExist(value)) {
                continue;
            }
            entry.optionName = ValueId(value).GetAsCpssString();
        }
        list->push_back(std::move(entry));
    }
    m_pList = std::move(list);
    return *m_pList;
}

HRESULT PtPcPageOutputQuality::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities,
                                                       PrintTicketXmlDocument&, DEVMODEW*)
{
    return ReturningComFailures([&]() -> HRESULT {
        // Removed before the list is looked at, so a device without quality levels ends up with no
        // such feature instead of the one already in the document.
        capabilities.DeleteFeatureNodeIfExists(capabilities.GetKeywordsNsPrefix(), kOutputQuality);
        const std::vector<QualityEntry>& list = GetOutputQualityList();
        if (list.empty()) {
            return S_OK;
        }
        CComPtr<IXMLDOMElement> feature = ReplacePickOneFeature(capabilities, kOutputQuality, 1720);
        HRESULT result = S_OK;
        for (const QualityEntry& entry : list) {
            result = AppendCapabilityOption(capabilities, feature, entry.optionName, entry.standardKeyword,
                                            CComBSTR(entry.displayName.GetString()));
        }
        capabilities.AppendChildToRootNode(feature);
        return result;
    });
}

HRESULT PtPcPageOutputQuality::ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW*)
{
    return ReturningComFailures([&]() -> HRESULT {
        AttributeBytesIndexedList* dataModel = GetProvider()->GetAttributeBytesIndexedListPtr();
        const std::vector<QualityEntry>& list = GetOutputQualityList();
        CComBSTR option;
        CComBSTR prefix;
        // In these three cases the data model keeps its present level. The test for an empty list
        // also guards the call of front() below.
        if (dataModel == nullptr || list.empty() ||
            ReadTicketOption(ticket, kOutputQuality, option, prefix) == PrintSchema::kNotFound) {
            return S_OK;
        }
        // The first entry is the fallback for an option the device does not offer: with the levels
        // "Normal" and "Draft" in that order, a ticket asking for "High" stores 5471.
        DataModelIds::tagValueEnum chosen = list.front().value;
        for (const QualityEntry& entry : list) {
            if (IsSameOption(ticket, entry.optionName, entry.standardKeyword, option, prefix)) {
                chosen = entry.value;
                break;
            }
        }
        SetOption(*dataModel, PtPcIds::kPrintQualityLevel, chosen);
        return S_OK;
    });
}

HRESULT PtPcPageOutputQuality::ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode&)
{
    return ReturningComFailures([&]() -> HRESULT {
        // The old feature goes first, so the ticket carries none when there is no list, no data
        // model or no entry for the stored level.
        ticket.DeleteFeatureNodeIfExists(ticket.GetKeywordsNsPrefix(), kOutputQuality);
        const std::vector<QualityEntry>& list = GetOutputQualityList();
        const AttributeBytesIndexedList* dataModel = GetProvider()->GetAttributeBytesIndexedListPtr();
        if (list.empty() || dataModel == nullptr) {
            return S_OK;
        }
        // The stored level is matched by value alone, and the first entry with that value supplies
        // both the option name and its namespace flag.
        const std::int32_t level = GetOption(*dataModel, PtPcIds::kPrintQualityLevel);
        for (const QualityEntry& entry : list) {
            if (entry.value == level) {
                WriteTicketFeatureOption(ticket, kOutputQuality, entry.standardKeyword, entry.optionName);
                break;
            }
        }
        return S_OK;
    });
}
