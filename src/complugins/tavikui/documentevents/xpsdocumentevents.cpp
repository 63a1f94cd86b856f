// The document events of the XPS print path: no device context, the job's
// data kept under the printer handle. The sequence and print-ticket events
// record the job's identity and turn the widest print ticket into the
// job's DEVMODE; the first page runs the start of the document as a
// device-context job gets it, then drops the job's data.
//
// Whether a job still waits for its start of document (item 35) is decided
// by whether a job was seen at all, never by the identifier's value: a job
// that carries no "JobIdentifier" is still a new job when none was seen
// before, and gets its start of document and its prompts.
#include <cstring>
#include <string>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/tavikui/documentevents/documentevent.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/tavikui/workflowobjectwithreusabledatamodellock.h"
#include "filterpipeline/filterutilities/printticketmanager.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/tavikexception.h"
#include "win/docevent.h"
#include "win/hresult.h"

namespace {

constexpr std::uint32_t kCounterXpsSequence = 19;

constexpr std::uint32_t kItemJobIdentifier = 16;
constexpr std::uint32_t kItemStartOfDocumentPending = 35;
constexpr std::uint32_t kItemTicketScope = 36;
// Kept beside item 16: a job was seen, whatever its identifier.
constexpr std::uint32_t kItemJobSeen = 52;
constexpr std::int32_t kScopeNone = 15;

// Only tickets above this size carry a DEVMODE snapshot worth reading.
constexpr std::size_t kSmallestUsefulTicket = 2000;
constexpr int kDocInfoSize = 40;

bool NameIs(const PrintNamedProperty& property, const char16_t* name)
{
    return property.propertyName != nullptr &&
           CXString(property.propertyName).CompareNoCase(CXString(name)) == 0;
}

const PrintPropertiesCollection* Properties(void* input)
{
    return static_cast<const PrintPropertiesCollection*>(input);
}

// The ticket's bytes from its first "<", widened as the thread's ANSI code
// page reads them: bytes below 0x80 as they are, others as Latin-1.
std::u16string TicketText(const std::uint8_t* bytes, std::size_t size)
{
    std::size_t start = 0;
    while (start < size && bytes[start] != '<') {
        ++start;
    }
    std::u16string text;
    text.reserve(size - start);
    for (std::size_t i = start; i < size; ++i) {
        text.push_back(static_cast<char16_t>(bytes[i]));
    }
    return text;
}

void FillFilter(void* output, INT* result)
{
    auto* filter = static_cast<DOCEVENT_FILTER*>(output);
    if (filter->cElementsAllocated > 12) {
        for (UINT i = 0; i < 13; ++i) {
            filter->aDocEventCall[i] = i + 1;
        }
        filter->cElementsReturned = 13;
    } else {
        filter->cElementsNeeded = 13;
    }
    *result = DOCUMENTEVENT_SUCCESS;
}

}  // namespace

namespace xpsdocumentevents {

void RecordXpsJobIdentity(VirtualizedPDevJobDataMgr& jobData, const PrintPropertiesCollection* properties)
{
    if (properties == nullptr) {
        return;
    }
    std::int32_t identifier = 0;
    bool carried = false;
    for (ULONG i = 0; i < properties->numberOfProperties; ++i) {
        const PrintNamedProperty& property = properties->propertiesCollection[i];
        if (NameIs(property, u"JobIdentifier") && property.propertyValue.ePropertyType == kPropertyTypeInt32) {
            identifier = property.propertyValue.value.propertyInt32;
            carried = true;
        }
    }
    (void)carried;
    std::int32_t known = 0;
    std::int32_t seen = 0;
    jobData.GetLongValue(kItemJobIdentifier, known);
    jobData.GetLongValue(kItemJobSeen, seen);
    if (seen == 0 || known != identifier) {
        jobData.DeleteJobData();
        jobData.SetLongValue(kItemStartOfDocumentPending, 1);
        jobData.SetLongValue(kItemTicketScope, kScopeNone);
        jobData.SetLongValue(kItemJobIdentifier, identifier);
        jobData.SetLongValue(kItemJobSeen, 1);
    }
    for (ULONG i = 0; i < properties->numberOfProperties; ++i) {
        const PrintNamedProperty& property = properties->propertiesCollection[i];
        if (NameIs(property, u"JobName") && property.propertyValue.ePropertyType == kPropertyTypeString &&
            property.propertyValue.value.propertyString != nullptr) {
            jobData.SetStringValue(kItemJobName, CXString(property.propertyValue.value.propertyString));
        }
    }
}

HRESULT GetDevmodeFromXpsPrintTicket(const PrintPropertiesCollection* properties, ByteBuffer& devmode)
{
    HRESULT result = 1;
    devmode.Clear();
    for (ULONG i = 0; i < properties->numberOfProperties; ++i) {
        const PrintNamedProperty& property = properties->propertiesCollection[i];
        if (!NameIs(property, u"PrintTicket") || property.propertyValue.ePropertyType != kPropertyTypeBuffer) {
            continue;
        }
        const DWORD size = property.propertyValue.value.propertyBlob.cbBuf;
        const auto* bytes = static_cast<const std::uint8_t*>(property.propertyValue.value.propertyBlob.pBuf);
        if (bytes == nullptr || size <= kSmallestUsefulTicket) {
            continue;
        }
        const std::u16string text = TicketText(bytes, size);
        result = PrintTicketManager::GetDevmodeFromPrintTicketString(text.c_str(), devmode);
    }
    return result;
}

void ApplyXpsPrintTicket(VirtualizedPDevJobDataMgr& jobData, const PrintPropertiesCollection* properties,
                         INT event)
{
    std::int32_t pending = 0;
    jobData.GetLongValue(kItemStartOfDocumentPending, pending);
    if (properties == nullptr || pending != 1) {
        return;
    }
    std::int32_t scope = 0;
    jobData.GetLongValue(kItemTicketScope, scope);
    if (event >= scope) {
        return;
    }
    ByteBuffer devmode;
    if (GetDevmodeFromXpsPrintTicket(properties, devmode) == S_OK && devmode.GetSize() != 0) {
        jobData.SetDevmodeValue(devmode);
        jobData.SetLongValue(kItemTicketScope, event);
    }
}

}  // namespace xpsdocumentevents

HRESULT TavikUI::DocumentEventNoDc(HANDLE printer, HDC dc, INT escape, ULONG, void* input, ULONG, void* output,
                                   INT* result)
{
    INT answer = DOCUMENTEVENT_UNSUPPORTED;
    if ((PrintDriver::GetInstallationStateFromHandle(printer) & kInstallationUninstalling) != 0) {
        if (result != nullptr) {
            *result = answer;
        }
        return S_OK;
    }
    VirtualizedPDevJobDataMgr jobData(dc, printer);
    switch (escape) {
    case DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRE:
        TavikUtilities::IncrementProcmonDiagnosticCounter(printer, kCounterXpsSequence, 1000);
        xpsdocumentevents::RecordXpsJobIdentity(jobData, Properties(input));
        answer = DOCUMENTEVENT_SUCCESS;
        break;
    case DOCUMENTEVENT_XPS_ADDFIXEDPAGEEPRE: {
        std::int32_t pending = 0;
        jobData.GetLongValue(kItemStartOfDocumentPending, pending);
        if (pending == 1) {
            RunXpsStartOfDocument(printer);
        }
        VirtualizedPDevJobDataMgr(dc, printer).DeleteJobData();
        answer = DOCUMENTEVENT_SUCCESS;
        break;
    }
    case DOCUMENTEVENT_XPS_CANCELJOB:
        jobData.DeleteJobData();
        answer = DOCUMENTEVENT_SUCCESS;
        break;
    case DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRINTTICKETPRE:
        xpsdocumentevents::RecordXpsJobIdentity(jobData, Properties(input));
        xpsdocumentevents::ApplyXpsPrintTicket(jobData, Properties(input), escape);
        answer = DOCUMENTEVENT_SUCCESS;
        break;
    case DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTPRINTTICKETPRE:
    case DOCUMENTEVENT_XPS_ADDFIXEDPAGEPRINTTICKETPRE:
        xpsdocumentevents::ApplyXpsPrintTicket(jobData, Properties(input), escape);
        answer = DOCUMENTEVENT_SUCCESS;
        break;
    case DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTPRE:
    case DOCUMENTEVENT_XPS_ADDFIXEDPAGEPOST:
    case DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTPOST:
    case DOCUMENTEVENT_XPS_ADDFIXEDPAGEPRINTTICKETPOST:
    case DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTPRINTTICKETPOST:
    case DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRINTTICKETPOST:
    case DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPOST:
        answer = DOCUMENTEVENT_SUCCESS;
        break;
    case DOCUMENTEVENT_QUERYFILTER:
        if (output != nullptr && result != nullptr) {
            FillFilter(output, result);
        }
        return S_OK;
    default:
        break;
    }
    if (result != nullptr) {
        *result = answer;
    }
    return S_OK;
}

void TavikUI::RunXpsStartOfDocument(HANDLE printer)
{
    const HDC noDc = static_cast<HDC>(INVALID_HANDLE_VALUE);
    VirtualizedPDevJobDataMgr jobData(noDc, printer);
    ByteBuffer devmode;
    jobData.GetBytesValue(VirtualizedPDevJobDataMgr::kItemJobDevmode, devmode);
    if (devmode.GetSize() == 0) {
        try {
            XDevmode own;
            if (own.LoadUserDefaultDevmode(printer) && own.GetDevmode() != nullptr) {
                const DEVMODEW* dm = own.GetDevmode();
                jobData.SetDevmodeValue(ByteBuffer(reinterpret_cast<const std::uint8_t*>(dm),
                                                   static_cast<std::size_t>(dm->dmSize) + dm->dmDriverExtra));
            }
        } catch (const TavikException&) {
            // No user default: the job goes on without a start of document.
        }
        jobData.GetBytesValue(VirtualizedPDevJobDataMgr::kItemJobDevmode, devmode);
        if (devmode.GetSize() == 0) {
            return;
        }
    }
    const WorkflowObjectWithReusableDataModelLock borrow(m_workingHolder);
    CXString jobName;
    std::int32_t jobId = 0;
    jobData.GetStringValue(kItemJobName, jobName);
    jobData.GetLongValue(kItemJobIdentifier, jobId);
    std::u16string name = jobName.Str();
    DOCINFOW info{};
    info.cbSize = kDocInfoSize;
    info.lpszDocName = name.c_str();
    DOCINFOW* infoAddress = &info;
    OnStartDocPre(m_workingHolder, printer, noDc, kDocInfoSize, &infoAddress, 0, nullptr);
    m_workingHolder.Teardown();
    DWORD identifier = static_cast<DWORD>(jobId);
    OnStartDocPost(m_workingHolder, printer, noDc, sizeof identifier, &identifier, 0, nullptr);
    m_workingHolder.Teardown();
}
