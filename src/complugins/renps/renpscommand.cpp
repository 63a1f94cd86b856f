// RenPs::Command: the core PostScript driver's call at every injection
// point of a job. The first call of a job (and every call on a page that got
// a custom page size) builds the PDEV's insertion list; each call then
// writes the items of its index that their emission mode lets out on the
// current page, and a few outputs of its own (the initial block and the job
// ticket at the start of the stream, the fit-to-page procedures, the
// end-of-job byte, the negative-image page).
#include <cstring>

#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "complugins/renps/features/pagerotationreaders.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "complugins/renps/renps.h"
#include "complugins/renps/renpsresources.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/trace.h"
#include "win/lasterror.h"
#include "win/moduleapi.h"
#include "workflow/workflowbase/workflowbase.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace {

constexpr const char* kRenPsCommandSource = "command";
// The user-interface plug-in under its rendering-side name, and its export
// that validates the job's DEVMODE for printing.
constexpr const char* kRenPsUiModuleName = "libpanelsH.so";
constexpr const char* kRenPsValidationExport = "TavikUiInstantiateDataModelAndValidatePrintTimeDevmode";
using RenPsValidationExport = WorkflowObjectWithReusableDataModel* (*)(HANDLE, DEVMODEW*, IPrintCoreHelper*);

// The user-defined paper of a DEVMODE.
constexpr std::int16_t kRenPsPaperUser = 256;
constexpr std::int32_t kRenPsItemSpoolToFile = 5;
constexpr std::int32_t kRenPsItemEndOfJobWritten = 9;
constexpr std::int32_t kRenPsItemNotProcessed = 11;
constexpr std::int32_t kRenPsItemFitToPage = 18;

constexpr char kRenPsFitToPage[] = "%%TVKFitToPage\r\n/TvkNgFtpPage where {pop TvkNgFtpPage} if\r\n";
static_assert(sizeof kRenPsFitToPage - 1 == 59);
constexpr char kRenPsNegativePage[] = "gsave 1 setgray -720000 -720000 12960000 12960000 rectfill grestore\r\n";
static_assert(sizeof kRenPsNegativePage - 1 == 69);
constexpr char kRenPsMixedSizeNup[] =
    "\r\n%%TvkMixedSizeNup\r\n/finalpage where{begin\r\ncurrentdict /finalpage_orig known not {/finalpage_orig "
    "/finalpage load def} if\r\nfinalpage_orig\r\n/finalpage {/finalpage /finalpage_orig load def} def\r\nend } if\r\n";
constexpr char kRenPsEndOfJobBeforeTicket[] = "\r\n\x1b%-12345X@PJL EOJ\r\n";
static_assert(sizeof kRenPsEndOfJobBeforeTicket - 1 == 21);

bool RenPsIsMediaKey(std::int32_t key)
{
    return key == 12 || key == 46 || key == 174 || key == 175 || key == 193;
}

// The job's DEVMODE of item 1 when its sizes fit the bytes held; empty
// otherwise (the bytes came through an escape).
ByteBuffer RenPsCommandDevmode(XOemPdevPs& pdev)
{
    ByteBuffer bytes;
    pdev.GetBytes(1, bytes);
    if (bytes.GetSize() != 0 && !IsDevmodeWithinBytes(bytes.GetData(), bytes.GetSize())) {
        bytes.Clear();
    }
    return bytes;
}


}  // namespace

HRESULT RenPs::WriteSpool(PDEVOBJ pdevobj, const void* bytes, std::size_t size)
{
    if (size == 0 || m_pDriverHelper == nullptr) {
        return S_OK;
    }
    DWORD written = 0;
    return m_pDriverHelper->DrvWriteSpoolBuf(pdevobj, const_cast<void*>(bytes), static_cast<DWORD>(size), &written);
}

void RenPs::ReleaseUiModule()
{
    // The validated model goes while the module that made it is loaded.
    SetJobWrapper(nullptr, nullptr);
    if (m_hUiModule != nullptr) {
        FreeLibrary(m_hUiModule);
        m_hUiModule = nullptr;
    }
}

HRESULT RenPs::Command(PDEVOBJ pdevobj, DWORD index, PVOID data, DWORD size, DWORD* result)
{
    DWORD ignored = 0;
    if (result == nullptr) {
        result = &ignored;
    }
    try {
        *result = ERROR_NOT_SUPPORTED;
        if (pdevobj == nullptr || pdevobj->pdevOEM == nullptr) {
            return S_OK;
        }
        auto& pdev = *static_cast<XOemPdevPs*>(pdevobj->pdevOEM);
        const HANDLE printer = pdevobj->hPrinter;
        ByteBuffer local = RenPsCommandDevmode(pdev);
        auto* devmode = local.GetSize() != 0 ? reinterpret_cast<DEVMODEW*>(local.GetData()) : nullptr;

        // 2. The start of the stream: the job's DEVMODE validated for printing.
        bool validated = false;
        if (index == PSINJECT_BEGINSTREAM) {
            m_settingsSnapshot.Clear();
            if (m_hUiModule == nullptr) {
                m_hUiModule = LoadSiblingOrDriverFolderModule(printer, CXString(kRenPsUiModuleName));
            }
            if (m_hUiModule != nullptr) {
                const auto validate =
                    reinterpret_cast<RenPsValidationExport>(GetProcAddress(m_hUiModule, kRenPsValidationExport));
                if (validate != nullptr) {
                    // A validation that fails leaves the job unvalidated: its
                    // header, ticket and list are still made from its own
                    // settings.
                    WorkflowObjectWithReusableDataModel* held = nullptr;
                    try {
                        held = validate(printer, devmode, m_pCoreHelper);
                    } catch (const TavikException& e) {
                        TavikException::DisplayExceptionMessage(false, true, &e, __FILE__, __LINE__,
                                                                CXString("RenPs::Command validation"));
                        held = nullptr;
                    } catch (...) {
                        TavikTrace::Write(CXString("RenPS: the user-interface plug-in could not validate the job's "
                                                   "settings; the job goes on with its own"));
                        held = nullptr;
                    }
                    if (held != GetJobWrapper()) {
                        SetJobWrapper(held, nullptr);
                    }
                    if (held != nullptr) {
                        TavikTrace::Write(CXString("RenPS: the user-interface plug-in validated the job's settings"));
                    }
                    // The application may ask why its settings changed.
                    pdev.SetString(XOemPdevPs::kValidationRuleChangesItem,
                                   held != nullptr ? held->GetValidationRuleChanges() : CXString());
                }
                if (GetJobWrapper() != nullptr) {
                    validated = true;
                    pdev.SetBytes(1, local);
                }
            }
        }

        // 3.
        if (printer == nullptr || printer == INVALID_HANDLE_VALUE) {
            return S_OK;
        }
        // 4. The workflow object may take the injection point over, and may
        // give the DEVMODE to render with; the workflow plug-in of this
        // system does neither.
        const bool workflowLoaded = GetWorkflowObject().LoadWorkflowObject(printer);
        if (workflowLoaded) {
            WorkflowBase* workflow = GetWorkflowObject().GetWorkflowPtr();
            const HRESULT handled = workflow->OnRenderCommand(pdevobj, index, data, size, &pdev, m_pDriverHelper, result);
            if (handled != E_NOTIMPL) {
                return handled;
            }
            GetWorkflowObject().SetDataSourceProviderPtr(this);
            ByteBuffer replacement;
            if (workflow->GetRenderDevmode(&pdev, replacement) == S_OK) {
                // Another module's bytes: taken only when their sizes fit.
                if (replacement.GetSize() != 0 &&
                    IsDevmodeWithinBytes(replacement.GetData(), replacement.GetSize())) {
                    local = replacement;
                    devmode = reinterpret_cast<DEVMODEW*>(local.GetData());
                } else {
                    TavikTrace::Write(CXString("RenPS: the workflow's DEVMODE for the job does not hold together; "
                                               "the job keeps its own"));
                }
            }
        }
        // 5.
        ApplicationFeatureServices* services =
            workflowLoaded ? GetApplicationFeatureServices(printer, devmode, 0) : nullptr;
        if (workflowLoaded) {
            GetWorkflowObject().SetApplicationFeatureServicesBase(services);
        }
        ProductData* product = workflowLoaded ? GetWorkflowObject().GetProductDataObj() : nullptr;

        // 6. and 7.
        XDevmode settings;
        if (devmode != nullptr) {
            settings.AttachDevmode(devmode);
        }
        if (validated) {
            AttributeBytesRawList raw;
            raw.ImportFromIndexedList(settings.GetAttributeBytesIndexedListRef());
            AttributeBytesNameSpaces nameSpaces;
            nameSpaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(), raw);
            m_settingsSnapshot.SetSettings(PersistentAttributes(nameSpaces).GetPersistentAttributesState());
        } else if (m_settingsSnapshot.HasSettings() && devmode != nullptr) {
            // Every call after a validated start works on the validated settings.
            m_settingsSnapshot.WriteInto(local, settings);
        }

        // 8. and 9.
        std::unique_ptr<MsFeatureManager> manager;
        if (devmode != nullptr) {
            manager = CreateMsFeatureManager(printer, settings, m_pCoreHelper);
        }
        bool notEps = true;
        if (manager != nullptr) {
            const std::int32_t format = GetMsFeatureValueOr(*manager, XpsMsFeatures::kPsOutputFormat, XpsIds::kUnspecified);
            notEps = format != 5162 && format != 5163;
        }
        PdlInsertionList& list = pdev.m_insertionList;
        const std::uint32_t page = pdev.m_jobPageCount;

        if (notEps) {
            // 10.
            double customWidth = 0;
            double customLength = 0;
            const bool customPage = page <= 0xFFFF &&
                                    list.GetPageCustomSize(static_cast<std::uint16_t>(page), customWidth, customLength);
            if (list.NeedsBuild(page)) {
                BuildInsertionList(pdevobj, pdev, settings, manager.get(), services, product, customPage,
                                   customWidth, customLength);
            }
        }

        // 12. The start of the job: the initial block, then the job ticket.
        if (workflowLoaded && index == PSINJECT_BEGINSTREAM) {
            PdlInsertion item;
            while (list.GetNextItem(PdlInsertion::kIndexInitialBlock, item, page)) {
                WriteSpool(pdevobj, item.m_data.GetData(), item.m_data.GetSize());
            }
            std::int32_t notProcessed = 0;
            pdev.GetLong(kRenPsItemNotProcessed, notProcessed);
            if (notProcessed == 0) {
                // The fax object learns its printer before the ticket is made.
                if (pdev.m_pLanFax != nullptr) {
                    pdev.m_pLanFax->SetPrinterContext(printer, product);
                }
                ByteBuffer ticket;
                bool made = false;
                try {
                    made = GenerateTkif(printer, devmode, &pdev, &settings, ticket, pdev.m_driverKinds,
                                        static_cast<std::uint32_t>(PrintDriver::GetDriverCapability(printer, 0x1800)),
                                        product, services,
                                        pdev.m_pLanFax != nullptr ? pdev.m_pLanFax->GetFaxDataFileFeature() : nullptr);
                } catch (...) {
                    SetJobWrapper(nullptr, nullptr);
                    throw;
                }
                if (made) {
                    const std::int32_t family = product != nullptr ? product->GetControllerFamily(true) : 0;
                    XPSInsertionCode code(&GetWorkflowObject());
                    if (product != nullptr && product->GetTKPTLevel() < 1.0 &&
                        (family == XpsIds::kFamilyTamarack || family == XpsIds::kFamilyBasalt) &&
                        code.IsSeparatorPageSelected(printer)) {
                        WriteSpool(pdevobj, kRenPsEndOfJobBeforeTicket, sizeof kRenPsEndOfJobBeforeTicket - 1);
                    }
                    WriteSpool(pdevobj, ticket.GetData(), ticket.GetSize());
                }
                if (GetJobWrapper() != nullptr) {
                    TavikTrace::Write(CXString("RenPS: the validated settings are let go after the job's ticket"));
                }
                SetJobWrapper(nullptr, nullptr);
            }
        }

        // 13.
        if (index == PSINJECT_BEGINSETUP && notEps && manager != nullptr) {
            WriteFitToPageInit(m_pDriverHelper, pdevobj, pdev, *manager);
        }

        // 14. The items of the index.
        if (notEps) {
            PdlInsertion item;
            bool wrapperWritten = false;
            while (list.GetNextItem(static_cast<std::int32_t>(index), item, page)) {
                const bool mediaItem = RenPsIsMediaKey(item.m_key);
                bool wrapper = mediaItem && item.m_index == PdlInsertion::kIndexPageSetup && page != 1;
                if (!wrapper && index == PSINJECT_BEGINPAGESETUP && mediaItem &&
                    list.GetState() != PdlInsertionList::kStateBuilding && !wrapperWritten) {
                    for (const PdlInsertion& other : list.Items()) {
                        const bool placed = other.m_index == PSINJECT_BEGINPAGESETUP ||
                                            other.m_index == PdlInsertion::kIndexPageSetup;
                        const bool keyed = RenPsIsMediaKey(other.m_key) || (other.m_key == -1 && other.m_lastPage != 1);
                        if (placed && keyed && !other.m_bEmitted) {
                            wrapper = true;
                            break;
                        }
                    }
                }
                if (wrapper && !wrapperWritten) {
                    wrapperWritten = true;
                    if (manager == nullptr || GetMsFeatureValueOr(*manager, XpsMsFeatures::kNup, XpsIds::kOneUp) != XpsIds::kOneUp) {
                        WriteSpool(pdevobj, kRenPsMixedSizeNup, sizeof kRenPsMixedSizeNup - 1);
                    }
                }
                if (item.m_data.GetSize() != 0) {
                    WriteSpool(pdevobj, item.m_data.GetData(), item.m_data.GetSize());
                    *result = 0;
                }
            }
        }

        // 15. The index's own outputs.
        return CommandOwnOutputs(pdevobj, pdev, index, notEps, manager.get(), settings, services, product, result);
    } catch (...) {
        ReportCurrentException(true, kRenPsCommandSource, 945, "RenPs::Command");
        return E_FAIL;
    }
}

void RenPs::BuildInsertionList(PDEVOBJ pdevobj, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager* manager,
                               ApplicationFeatureServices* services, ProductData* product, bool customPage,
                               double customWidth, double customLength)
{
    const HANDLE printer = pdevobj->hPrinter;
    PdlInsertionList& list = pdev.m_insertionList;
    DEVMODEW* devmode = settings.GetDevmode();
    // 11a. The page's own size replaces a standard paper of the DEVMODE.
    if (customPage && manager != nullptr && devmode != nullptr && devmode->dmPaperSize >= 1 &&
        devmode->dmPaperSize < kRenPsPaperUser) {
        const auto tenths = [](double points) {
            return static_cast<std::int16_t>(points * 254.0 / 72.0 + 0.499999);
        };
        manager->SetMsPaperSizeFeaturesCurrentValues(static_cast<DataModelIds::PageSizeTypeEnum>(25007), kRenPsPaperUser,
                                                     tenths(customWidth), tenths(customLength), CXString(), false);
    }
    // 11b.
    if (manager == nullptr || !settings.HasAttribute(XDevmode::kEntryPersistedSettings)) {
        return;
    }
    // A first build that an exception cut short left its items: they go.
    if (list.GetState() == PdlInsertionList::kStateBuilding && !list.IsUnique()) {
        list.Items().clear();
    }
    if (TavikTrace::IsEnabled()) {
        // What the generators read: which of the job's settings reached them.
        TavikTrace::Write(CXString("RenPS: the settings the job's insertion list is built from"));
        settings.GetAttributeBytesIndexedListRef().Dump();
    }
    XPSInsertionCode code(&GetWorkflowObject());
    list.SetState(PdlInsertionList::kStateBuilding);
    list.SetChanged(false);
    const std::int32_t format = GetMsFeatureValueOr(*manager, XpsMsFeatures::kPsOutputFormat, XpsIds::kUnspecified);
    if (format != 5162 && format != 5163) {
        // 11e.
        if (pdev.m_bDriverCollation) {
            pdev.m_driverCollation.copies = GetMsFeatureValueOr(*manager, XpsMsFeatures::kCopies, 1);
            manager->SetMsFeatureValue(XpsMsFeatures::kCopies, 1);
        }
        const bool jobAttributes = product != nullptr && JobAttributeModels::IsJobAttributeModel(*product);
        CXString userName;
        GetJobUserName(userName, printer, pdev, settings);
        code.LoadJobSettings(printer, pdev, settings, *manager, list, userName, services);
        // 11f.
        const auto addLanFax = [&] {
            if (pdev.m_pLanFax != nullptr) {
                pdev.m_pLanFax->AddLanFaxJobPjl(printer, pdev, list, product);
            }
        };
        const std::int32_t family = product != nullptr ? product->GetControllerFamily(true) : 0;
        if (product != nullptr && product->IsTKPTSupported()) {
            addLanFax();
            code.GenerateInsertionCode(printer, pdev, settings, *manager, list);
        } else if (family == XpsIds::kFamilyHalcyon || family == XpsIds::kFamilyObelisk ||
                   // The ludgate family shares the obelisk generator, whose
                   // comments open the stream: they need the same frame.
                   family == XpsIds::kFamilyLudgate ||
                   (product != nullptr &&
                    product->GetPrinterProductUniqueId() == CXString(JobAttributeModels::kModelIndependentProductId))) {
            code.AddJobNameLines(list);
            code.AddJobStartMarker(list, jobAttributes);
            if (jobAttributes) {
                code.AddJobAttributes(printer, pdev, settings, *manager, list);
            }
            addLanFax();
            code.GenerateInsertionCode(printer, pdev, settings, *manager, list);
            code.AddJobEndMarker(list, jobAttributes);
        } else {
            code.GenerateInsertionCode(printer, pdev, settings, *manager, list);
            addLanFax();
        }
    }
    // 11g.
    const bool rebuilt = list.IsUnique();
    list.FinishBuild();
    if (rebuilt && TavikTrace::IsEnabled()) {
        TavikTrace::Write(TavikUtilities::formatString("RenPS: the insertion list is built again on page %u",
                                                       static_cast<unsigned>(pdev.m_jobPageCount)));
    }
}

HRESULT RenPs::CommandOwnOutputs(PDEVOBJ pdevobj, XOemPdevPs& pdev, DWORD index, bool notEps,
                                 MsFeatureManager* manager, XDevmode& settings, ApplicationFeatureServices* services,
                                 ProductData* product, DWORD* result)
{
    HRESULT coverSheet = S_OK;
    switch (index) {
    case PSINJECT_BEGINSTREAM: {
        ByteBuffer command;
        if (product != nullptr && product->GetPDLCommand(CXString("BeginStream"), CXString(), 3, command)) {
            WriteSpool(pdevobj, command.GetData(), command.GetSize());
        }
        break;
    }
    case PSINJECT_BEGINPROLOG: {
        if (notEps) {
            // The cover sheet goes out first, when one is held; a job without
            // one is no failure of the injection.
            if (pdev.m_pLanFax != nullptr) {
                pdev.m_pLanFax->m_bPrologReached = true;
                const bool held = pdev.m_pLanFax->HasCoverSheet();
                const HRESULT written = pdev.m_pLanFax->WriteCoverSheet(pdevobj);
                if (held) {
                    coverSheet = written;
                }
            }
            std::int32_t notProcessed = 0;
            pdev.GetLong(kRenPsItemNotProcessed, notProcessed);
            if (notProcessed == 0) {
                const auto cached = XDevmodeWithCachingInPdev(pdevobj, &pdev);
                if (cached != nullptr && IsOutputScalingActive(pdevobj->hPrinter, *cached, pdev)) {
                    const std::string procset = RenPsFindPsProcResource(107);
                    WriteSpool(pdevobj, procset.data(), procset.size());
                    pdev.SetLong(kRenPsItemFitToPage, 1);
                }
            }
        }
        *result = 0;
        break;
    }
    case PSINJECT_BEGINSETUP:
    case PSINJECT_SHOWPAGE:
        *result = 0;
        break;
    case PSINJECT_ENDSETUP: {
        // The N-up borders and margin of the layout, then the watermark's
        // prolog.
        LayoutFeatureManager layout;
        layout.Handle_PSINJECT_ENDSETUP(settings, pdevobj, m_pDriverHelper, product);
        if (pdev.m_pWatermark != nullptr) {
            pdev.m_pWatermark->WriteWatermarkProlog(pdevobj);
        }
        *result = 0;
        break;
    }
    case PSINJECT_ENDSTREAM:
        if (!pdev.m_psJpeg.IsActive()) {
            ByteBuffer item;
            if (pdev.GetBytes(kRenPsItemSpoolToFile, item) && !pdev.GetBytes(kRenPsItemEndOfJobWritten, item)) {
                pdev.SetLong(kRenPsItemEndOfJobWritten, 1);
                WriteSpool(pdevobj, "\x04", 1);
            }
        }
        break;
    case PSINJECT_BEGINPAGESETUP: {
        XPSInsertionCode code(&GetWorkflowObject());
        code.SendPageDiagnostics(pdevobj->hPrinter, &pdev, &settings, manager, services);
        break;
    }
    case PSINJECT_ENDPAGESETUP: {
        std::int32_t fit = 0;
        if (notEps && pdev.GetLong(kRenPsItemFitToPage, fit) && fit == 1) {
            WriteSpool(pdevobj, kRenPsFitToPage, sizeof kRenPsFitToPage - 1);
        }
        // The watermark's page-setup pass, its prolog first.
        if (pdev.m_pWatermark != nullptr) {
            pdev.m_pWatermark->WriteWatermarkProlog(pdevobj);
            pdev.m_pWatermark->m_bPageStarted = true;
            pdev.m_pWatermark->IsWatermarkForPage(pdevobj, pdev, renps::WatermarkVerticalFeature::kPassPageSetup);
        }
        if ((PrintDriver::GetDriverCapability(pdevobj->hPrinter, 0x1800) & 0x1000) != 0 && manager != nullptr &&
            manager->GetAccessLayer() != nullptr &&
            manager->GetAccessLayer()->IsMsFeatureSupported(XpsMsFeatures::kPsNegativeImage) &&
            GetMsFeatureValueOr(*manager, XpsMsFeatures::kPsNegativeImage, XpsIds::kUnspecified) == 5201) {
            WriteSpool(pdevobj, kRenPsNegativePage, sizeof kRenPsNegativePage - 1);
        }
        *result = 0;
        break;
    }
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13:
    case 15: case 18: case 19: case 21: case 100: case 103: case 104: case 106: case 107: case 200: case 201:
        break;
    default:
        *result = ERROR_NOT_SUPPORTED;
        return E_NOTIMPL;
    }
    // 16. A cover sheet that could not be written fails the injection.
    if (FAILED(coverSheet)) {
        const DWORD error = GetLastError();
        *result = error != 0 ? error : ERROR_WRITE_FAULT;
        return coverSheet;
    }
    return S_OK;
}
