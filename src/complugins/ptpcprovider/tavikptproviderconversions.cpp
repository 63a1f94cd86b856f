// The five conversion operations of the print-ticket provider and the
// data-model attribute list they share: the list of the data model's
// document properties from entry 1 of the private DEVMODE block, changed by
// the converters, written back into the caller's DEVMODE.
#include <memory>

#include "complugins/devmode/msdevmodebase.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/ptpcprovider/ptpcfeature.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "complugins/devmode/xdevmode.h"
#include "filterpipeline/filterutilities/printcapabilitiesxmldocument.h"
#include "filterpipeline/filterutilities/printticketxmldocument.h"
#include "toolbelt/printer.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/commonconfigurationdatamanager.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"

namespace {

const char* const kConversionsSource = "complugins\\ptpcprovider\\tavikptprovider";

// What the core driver makes of the driver's GPD file that has no place in
// tickets and capabilities, in deletion order.
const WCHAR* const kUnwantedGpdFeatures[] = {u"JobTvkHalftone", u"JobTvkEdgeToEdge", u"JobTvkTrueTypeFontDlOption"};
// The names stand without a namespace prefix. DeleteFeatureNodes adds the document's own
// user-keywords prefix, which can differ from one document to the next.
const WCHAR* const kGpdCustomCallbacks[] = {
    u"JobTAVIK_JOB_SETUP_BEGIN",       u"JobTAVIK_JOB_SETUP_END",         u"DocumentTAVIK_DOC_BEGIN",
    u"DocumentTAVIK_DOC_SETUP_END",    u"PageTAVIK_PAGE_SETUP_BEGIN",     u"PageTAVIK_PAGE_SETUP_END",
    u"PageTAVIK_PAGE_FINISH_BEGIN",    u"PageTAVIK_PAGE_FINISH_END",      u"DocumentTAVIK_DOC_FINISH_BEGIN",
    u"DocumentTAVIK_DOC_FINISH_END",   u"JobTAVIK_JOB_FINISH_BEGIN",      u"JobTAVIK_JOB_FINISH_END",
};

// The same boundary as the provider's other operations.
template <class Work>
HRESULT ConversionBoundary(const char* operation, int line, Work&& work)
{
    // The caller passes its own __LINE__ and operation name, so a logged message points at the
    // operation and not at this helper. A result that the work returns normally, failures
    // included, goes back unchanged and is not logged.
    try {
        return work();
    } catch (const TavikException& exception) {
        TavikException::DisplayExceptionMessage(false, true, &exception, kConversionsSource, line, operation);
    } catch (const std::exception& exception) {
        TavikException::DisplayExceptionMessage(false, true, &exception, kConversionsSource, line, operation);
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, true, nullptr, kConversionsSource, line, operation);
    }
    // Each handler ends here, so whatever was thrown, the caller sees E_FAIL. The HRESULT an
    // exception may carry is not passed on, and no C++ exception crosses the COM interface.
    return E_FAIL;
}

// Tries each name even when an earlier one failed, so one stubborn node does not keep the others
// in the document. N is deduced from the array, so a name added to a list needs no count changed.
// The result is the last failure: if the first name fails, the second succeeds and the third
// throws, the third's HRESULT is returned; a later success does not wipe out an earlier failure.
template <std::size_t N>
HRESULT DeleteFeatureNodes(PrintSchemaXmlDocument& document, const WCHAR* const (&names)[N])
{
    HRESULT last = S_OK;
    const CComBSTR prefix = document.GetUserKeywordsNsPrefix();
    for (const WCHAR* name : names) {
        try {
            const HRESULT hr = document.DeleteFeatureNodeIfExists(prefix, name);
            if (FAILED(hr)) {
                last = hr;
            }
        } catch (const TavikComException& exception) {
            // Only a COM failure counts as a failed name. Another exception ends the loop and
            // travels on to the operation's ConversionBoundary.
            last = exception.GetHresult();
        }
    }
    return last;
}

// The bytes a DEVMODE claims (0 without one).
std::size_t ClaimedDevmodeBytes(const DEVMODEW& devmode)
{
    // Both fields are 16 bits wide, so the sum is made in size_t: 220 + 6000 gives 6220, and even
    // two full fields (131070) do not wrap. A dmSize of 0 gives 0 whatever dmDriverExtra says.
    return devmode.dmSize == 0 ? 0 : std::size_t{devmode.dmSize} + devmode.dmDriverExtra;
}

}  // namespace

// ---- The data-model list ----

HRESULT TavikPtProvider::CreateDataModelAttributeBytesIndexedList(DEVMODEW* devmode)
{
    // Points the workflow's shared XDevmode at the DEVMODE to work on, then builds the list from
    // its persisted settings. A null DEVMODE stands for the user's default on this printer.
    // ConvertDevModeToPrintTicket later fetches the same XDevmode, so what is attached here is
    // also what its converters read.
    try {
        XDevmode& xdevmode = GetWorkflowXDevmodeRef();
        if (devmode != nullptr) {
            xdevmode.AttachDevmode(devmode);
        } else {
            xdevmode.LoadUserDefaultDevmode(m_hPrinter);
        }
        const ByteBuffer* persisted = xdevmode.GetBytesValue(XDevmode::kEntryPersistedSettings);
        if (persisted == nullptr) {
            xdevmode.LoadUserDefaultDevmode(m_hPrinter);
        } else {
            const PersistentAttributes attributes(*persisted, false, nullptr);
            AttributeBytesRawList raw;
            attributes.GetAttributeBytesListForNameSpace(PersistentAttributes::GetDataModelDocPropNameSpaceId(), raw);
            // The list is filled locally and moved into the member only when the import is
            // through, so an import that throws leaves no half-filled list behind.
            auto list = std::make_unique<AttributeBytesIndexedList>();
            list->ImportFromRawList(raw);
            m_pDataModelList = std::move(list);
        }
        // The converters have nothing to work on without a list, so the call fails before the
        // feature services are rebuilt.
        if (m_pDataModelList == nullptr) {
            return E_FAIL;
        }
        // The feature services are built from the DEVMODE, so this has to follow the attaching or
        // loading above; done earlier, they would describe the previous operation's settings.
        m_pWorkflowWrapper->RecreateApplicationFeatureServices(m_pWorkflowWrapper, m_hPrinter,
                                                               xdevmode.GetDevmode(),
                                                               m_pWorkflowWrapper->GetMSDeviceCapabilities());
        return S_OK;
    } catch (const TavikException& exception) {
        // Logged here to tell a failed list from a failed conversion. Other exception types pass
        // through to the operation's boundary.
        TavikException::DisplayExceptionMessage(
            false, true, &exception, kConversionsSource, __LINE__,
            CXString("Exception thrown while initializing or reinitializing the PTPC's DataModel."));
        return E_FAIL;
    }
}

// Prefers the DEVMODE embedded in the ticket and falls back to the user's default when there is no
// ticket, no document in it or no DEVMODE to be had from it. The bytes are held in a member and
// not in a local buffer because the pointer handed on leads into them and the XDevmode is still in
// use after this returns.
HRESULT TavikPtProvider::CreateDataModelAttributeBytesIndexedList(PrintTicketXmlDocument* ticket)
{
    m_embeddedDevmode.Clear();
    if (ticket != nullptr && ticket->HasDomDocument() && ticket->GetDevmodeFromPrintTicket(m_embeddedDevmode) == S_OK) {
        return CreateDataModelAttributeBytesIndexedList(reinterpret_cast<DEVMODEW*>(m_embeddedDevmode.GetData()));
    }
    // The cast picks the DEVMODEW overload; a bare nullptr would fit both overloads and not
    // compile.
    return CreateDataModelAttributeBytesIndexedList(static_cast<DEVMODEW*>(nullptr));
}

// Writes the list back under the same namespace id it was read from. Without a list the DEVMODE
// stays as it is. It must run before FreeDataModelAttributeBytesIndexedList, or the converters'
// changes are lost.
void TavikPtProvider::UpdateDevmodeFromDataModelAttributeBytesIndexedList(DEVMODEW* devmode)
{
    if (m_pDataModelList == nullptr) {
        return;
    }
    XDevmode written(devmode);
    written.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), *m_pDataModelList);
}

// The three media collection lists belong to the same conversion as the data-model list and go
// with it, so that none reaches the next ticket. Calling it with the lists already gone does
// nothing.
void TavikPtProvider::FreeDataModelAttributeBytesIndexedList()
{
    m_pDataModelList.reset();
    m_pJobLevelMediaColList.reset();
    m_pEffectiveColList.reset();
    m_pEffectiveMediaColList.reset();
}

HRESULT TavikPtProvider::DeleteFeatureNodesForUnwantedGpdFeatures(PrintSchemaXmlDocument& document)
{
    return DeleteFeatureNodes(document, kUnwantedGpdFeatures);
}

HRESULT TavikPtProvider::DeleteFeatureNodesForGpdCustomCallbacks(PrintSchemaXmlDocument& document)
{
    return DeleteFeatureNodes(document, kGpdCustomCallbacks);
}

// Decides whether the ticket's own DEVMODE may be the starting point in place of the caller's. It
// must claim as many bytes as the caller's and name this printer's product: 220 + 6000 against 220
// + 5900 is turned down on size alone, before the private block is read.
bool TavikPtProvider::IsEmbeddedDevmodeUsable(const ByteBuffer& embedded, const DEVMODEW& caller)
{
    // The ticket's DEVMODE passed the document's checks: its bytes hold the
    // DEVMODE it describes and its private block is this system's.
    auto* devmode = reinterpret_cast<DEVMODEW*>(const_cast<std::uint8_t*>(embedded.GetData()));
    if (ClaimedDevmodeBytes(*devmode) != ClaimedDevmodeBytes(caller)) {
        return false;
    }
    XDevmode reader(devmode);
    // Two products can have DEVMODEs of equal size, so the product id stored among the document
    // properties has the last word.
    const CXString productUid =
        reader.GetAttributeBytesIndexedListRef(PersistentAttributes::GetDataModelDocPropNameSpaceId())
            .GetStringValue(AttributeBytesFeatureId(PtPcIds::kPrinterProductUid));
    return productUid == GetProductData().GetPrinterProductUniqueId();
}

// ---- The operations ----

void TavikPtProvider::NoteConversion(const std::string& note, bool refused)
{
    // A refusal sticks: a later note with refused set to false is added but does not lift it. Only
    // the start of the next ConvertPrintTicketToDevMode resets it.
    m_conversionNotes.push_back(note);
    m_bConversionRefused = m_bConversionRefused || refused;
}

HRESULT TavikPtProvider::ConvertPrintTicketToDevMode(IXMLDOMDocument2* printTicket, ULONG devmodeSize,
                                                     DEVMODEW* devmode, ULONG, void*)
{
    // The caller's DEVMODE must hold what its sizes claim within the bytes
    // it says it hands over.
    if (devmodeSize == 0 || devmode == nullptr || printTicket == nullptr ||
        !IsDevmodeWithinBytes(devmode, devmodeSize)) {
        return E_INVALIDARG;
    }
    // Reset for each conversion and not at its end, so the notes can still be read after the call
    // returns, also when it failed or threw.
    m_conversionNotes.clear();
    m_bConversionRefused = false;
    return ConversionBoundary("TavikPtProvider::ConvertPrintTicketToDevMode", __LINE__, [&]() -> HRESULT {
        // An operation that threw or returned early may have skipped its own release, so each one
        // that builds the list starts by dropping leftovers.
        FreeDataModelAttributeBytesIndexedList();
        PrintTicketXmlDocument ticket(printTicket);
        ticket.DebugDumpXmlToFileInTempDirectory(CXString("InputToConvertPrintTicketToDevMode"));
        m_embeddedDevmode.Clear();
        HRESULT built = E_FAIL;
        // The embedded DEVMODE only supplies the starting settings. The converters and the final
        // write-back work on the caller's DEVMODE in either case.
        if (ticket.GetDevmodeFromPrintTicket(m_embeddedDevmode) == S_OK &&
            IsEmbeddedDevmodeUsable(m_embeddedDevmode, *devmode)) {
            built = CreateDataModelAttributeBytesIndexedList(reinterpret_cast<DEVMODEW*>(m_embeddedDevmode.GetData()));
        } else {
            built = CreateDataModelAttributeBytesIndexedList(devmode);
        }
        if (FAILED(built)) {
            return E_FAIL;
        }
        for (const TvkSharedPtr<PtPcFeature>& converter : m_converters) {
            converter->ConvertPrintTicketToDevmode(ticket, devmode);
        }
        // A ticket asking what the printer cannot print is refused whole.
        if (m_bConversionRefused) {
            // Dropping the list before the write-back keeps the refused settings out of the
            // caller's private block.
            FreeDataModelAttributeBytesIndexedList();
            return E_INVALIDARG;
        }
        // Both saves belong after the converters and before the write-back: the lists are complete
        // by then, and the next lines write and release them.
        SaveJobLevelMediaColAttributeBytesIndexedList();
        SaveEffectiveMediaColAttributeBytesIndexedList();
        UpdateDevmodeFromDataModelAttributeBytesIndexedList(devmode);
        FreeDataModelAttributeBytesIndexedList();
        return S_OK;
    });
}

HRESULT TavikPtProvider::ConvertDevModeToPrintTicket(ULONG devmodeSize, DEVMODEW* devmode, ULONG, void*,
                                                     IXMLDOMDocument2* printTicket)
{
    if (devmodeSize == 0 || devmode == nullptr || printTicket == nullptr ||
        !IsDevmodeWithinBytes(devmode, devmodeSize)) {
        return E_INVALIDARG;
    }
    return ConversionBoundary("TavikPtProvider::ConvertDevModeToPrintTicket", __LINE__, [&]() -> HRESULT {
        // The order matters from here on: build the list, apply the enforced settings, take out
        // the GPD nodes, then convert, so that the ticket is written from settings already
        // enforced.
        FreeDataModelAttributeBytesIndexedList();
        PrintTicketXmlDocument ticket(printTicket);
        ticket.DebugDumpXmlToFileInTempDirectory(CXString("BeforeConvertDevModeToPrintTicket"));
        if (FAILED(CreateDataModelAttributeBytesIndexedList(devmode))) {
            return E_FAIL;
        }
        XDevmode& xdevmode = GetWorkflowXDevmodeRef();
        // Another part of this process may have learned of new configuration
        // first; it then counts the printer's cache generation up.
        const std::uint32_t generation =
            Printer(m_hPrinter).GetPrinterDataDword(CXString(Printer::kCacheGenerationValue)).value_or(0);
        // Either sign empties the cache. The generation is compared for inequality, so a counter
        // that was reset is noticed too, and a missing value counts as 0. With 4 remembered and 5
        // read, the cache is cleared and 5 kept; the next call reads 5 again and keeps the cache.
        if (CommonConfigurationDataManager().IsNewCommonConfigurationDataAvailable(m_strPrinterName) ||
            generation != m_uCommonConfigurationGeneration) {
            m_commonConfigurationCache.clear();
            m_uCommonConfigurationGeneration = generation;
        }
        std::unique_ptr<MsFeatureManager> manager;
        CreateMsFeatureManager(manager, m_hPrinter, &xdevmode, 5, m_pCoreHelper, nullptr);
        // Without a feature manager or its access layer the enforced settings are skipped and the
        // ticket is still made.
        if (manager != nullptr && manager->GetAccessLayer() != nullptr) {
            SavedSettingsMgr::ApplyPublicDevmodeSettingsToDevmodeForEnforcedSettings(
                xdevmode, *manager->GetAccessLayer(), m_hPrinter, m_strDriverName, m_strPrinterName,
                m_pWorkflowWrapper->GetWorkFlowType(), m_commonConfigurationCache, m_pDataModelList.get());
        }
        DeleteFeatureNodesForGpdCustomCallbacksIfAsked(ticket);
        for (const TvkSharedPtr<PtPcFeature>& converter : m_converters) {
            converter->ConvertDevmodeToPrintTicket(ticket, xdevmode);
        }
        ticket.DebugDumpXmlToFileInTempDirectory(CXString("AfterConvertDevModeToPrintTicket_(CacheMiss)"));
        FreeDataModelAttributeBytesIndexedList();
        return S_OK;
    });
}

HRESULT TavikPtProvider::CompletePrintCapabilities(IXMLDOMDocument2* printTicket, IXMLDOMDocument2* capabilities)
{
    // Only the capabilities are required. A null ticket is let through, as the list can also come
    // from the user's default DEVMODE.
    if (capabilities == nullptr) {
        return E_INVALIDARG;
    }
    return ConversionBoundary("TavikPtProvider::CompletePrintCapabilities", __LINE__, [&]() -> HRESULT {
        FreeDataModelAttributeBytesIndexedList();
        PrintCapabilitiesXmlDocument document(capabilities);
        PrintTicketXmlDocument ticket(printTicket);
        if (FAILED(CreateDataModelAttributeBytesIndexedList(&ticket))) {
            return E_FAIL;
        }
        DeleteFeatureNodesForGpdCustomCallbacksIfAsked(document);
        for (const TvkSharedPtr<PtPcFeature>& converter : m_converters) {
            converter->UpdatePrintCapabilities(document, ticket, nullptr);
        }
        document.DebugDumpXmlToFileInTempDirectory(CXString("AfterCompletePrintCapabilities_(CacheMiss)"));
        FreeDataModelAttributeBytesIndexedList();
        return S_OK;
    });
}

HRESULT TavikPtProvider::ExpandIntentOptions(IXMLDOMDocument2* printTicket)
{
    // No intent is expanded: a ticket is accepted and left unchanged.
    return printTicket == nullptr ? E_INVALIDARG : S_OK;
}

// S_OK and S_PT_NO_CONFLICT both mean that a converter has nothing to report and leave the result
// alone. Starting from S_PT_NO_CONFLICT, the answers S_PT_CONFLICT_RESOLVED, S_OK, E_FAIL,
// E_INVALIDARG give E_FAIL: the failure replaces the resolved conflict, and the second failure no
// longer counts.
HRESULT TavikPtProvider::CombineValidationResults(HRESULT sofar, HRESULT answer)
{
    // The first failure stays; a conflict resolved replaces "no conflict".
    if (answer != S_OK && answer != S_PT_NO_CONFLICT && !FAILED(sofar)) {
        return answer;
    }
    return sofar;
}

HRESULT TavikPtProvider::ValidatePrintTicket(IXMLDOMDocument2* printTicket)
{
    if (printTicket == nullptr) {
        return E_INVALIDARG;
    }
    // Validation works on the ticket alone and builds no data-model list. A failing converter does
    // not stop the loop, so the ones after it still see the ticket.
    return ConversionBoundary("TavikPtProvider::ValidatePrintTicket", __LINE__, [&]() -> HRESULT {
        PrintTicketXmlDocument ticket(printTicket);
        ticket.DebugDumpXmlToFileInTempDirectory(CXString("BeforeValidatePrintTicket"));
        HRESULT result = S_PT_NO_CONFLICT;
        for (const TvkSharedPtr<PtPcFeature>& converter : m_converters) {
            result = CombineValidationResults(result, converter->ValidatePrintTicket(ticket));
        }
        ticket.DebugDumpXmlToFileInTempDirectory(CXString("AfterValidatePrintTicket"));
        return result;
    });
}

void TavikPtProvider::DeleteFeatureNodesForGpdCustomCallbacksIfAsked(PrintSchemaXmlDocument& document)
{
    // Only a driver that takes its features from a GPD file has them.
    if ((m_uiBaseDriverCapabilities & kBaseGpdFeatures) == 0) {
        return;
    }
    // Both results are dropped on purpose of the flow: a node that could not be deleted does not
    // fail the conversion.
    DeleteFeatureNodesForGpdCustomCallbacks(document);
    DeleteFeatureNodesForUnwantedGpdFeatures(document);
}
