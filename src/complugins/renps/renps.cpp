/*
 * Carries the PostScript rendering plug-in's COM object, which answers the printer driver's
 * queries, prepares its private DEVMODE block, adjusts page margins and filters the job's output.
 * Output enters at WritePrinter, is offered to the JPEG re-encoder and, if not taken there, goes
 * through FilterWrite, which sets the job up at its first bytes before the base class handles the
 * write. ProcessSpooledFile imposes booklet and 2-up jobs that were spooled whole. Module-wide
 * counters and two registries track the live objects and PDEVs. The driver's helper interfaces
 * arrive through PublishDriverInterface and are held until DisableDriver or the destructor.
 */
#include "complugins/renps/renps.h"

#include <array>
#include <cstring>
#include <new>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/pdlencryption/pdlencryption.h"
#include "complugins/workflow/workflowpluginloader.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/renps/ddihook.h"
#include "complugins/renps/settings/printablearea.h"
#include "spooler/printjobs.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/textresourceloader.h"
#include "win/lasterror.h"
#include "win/winnls.h"
#include "complugins/renps/booklet/tavikpsbookletverticalfeature.h"
#include "workflow/workflowbase/workflowbase.h"
#include "complugins/renps/xoempdevps.h"

namespace {

constexpr const char* kRenPsSource = "renps";
// tkdv-margins and the values under which the device's margins apply.
constexpr std::uint32_t kMarginsFeature = 311;
constexpr std::int32_t kMarginsStandard = 8010;
constexpr std::int32_t kMarginsUnspecified = 5001;

std::atomic<LONG> g_renPsObjects{0};
std::atomic<LONG> g_renBaseInstances{0};
std::atomic<LONG> g_renPsServerLocks{0};

// Looks at the handle's value only; whether the handle is still open is not asked here.
bool RenPsIsPrinterHandle(HANDLE printer)
{
    return printer != nullptr && printer != INVALID_HANDLE_VALUE;
}

// Reports an exception caught at an interface method: an allocation
// failure as "bad allocation" (its own message), others with theirs.
void RenPsReport(bool report, const char* context, int line)
{
    ReportCurrentException(report, kRenPsSource, line, context);
}

// The plug-in's block, cleared: header only.
void RenPsClearBlock(void* block)
{
    // Wipes the whole block before the header is written, so the payload is left as zeros. The
    // caller must pass a non-null block of at least kOemDevmodeSize bytes.
    std::memset(block, 0, RenPs::kOemDevmodeSize);
    auto* header = static_cast<tagOEMDEV*>(block);
    header->dwSize = XDevmode::kOemDevmodeSize;
    header->dwSignature = XDevmode::kOemDevmodeSignature;
    header->dwVersion = XDevmode::kOemDevmodeVersion;
    header->dwPayloadSize = XDevmode::kOemDevmodePayloadSize;
}

}  // namespace

// The registries are closed at the module's unloading, before the sets go:
// what is left is deleted or released once.
struct RenPsRegistries {
    LiveObjectRegistry<RenPs> objects{"RenPS Plug-in"};
    LiveObjectRegistry<XOemPdevPs> pdevs{"RenPS Plug-in"};
    ~RenPsRegistries()
    {
        // Close empties the set and drops its lock before it calls back. An object whose last
        // reference goes here therefore calls Erase on a closed registry, which does nothing, and
        // cannot deadlock on the lock. Release gives up one reference only, while PDEVs have no
        // such count here and are deleted outright.
        pdevs.Close([](XOemPdevPs* pdev) { delete pdev; });
        objects.Close([](RenPs* object) { object->Release(); });
        // The workflow plug-ins this module's store keeps loaded go with it.
        ReleaseWorkflowModuleStore();
    }
};

namespace {
RenPsRegistries& RenPsTheRegistries()
{
    // Built on first use and destroyed with the module's other statics, which is what runs the
    // closing above.
    static RenPsRegistries registries;
    return registries;
}
}  // namespace

LiveObjectRegistry<RenPs>& RenPs::Objects()
{
    return RenPsTheRegistries().objects;
}

LiveObjectRegistry<XOemPdevPs>& RenPs::Pdevs()
{
    return RenPsTheRegistries().pdevs;
}

LONG RenPs::GetObjectCount()
{
    return g_renPsObjects.load();
}

LONG RenPs::GetServerLockCount()
{
    return g_renPsServerLocks.load();
}

void RenPs::LockServer(bool lock)
{
    if (lock) {
        ++g_renPsServerLocks;
    } else {
        --g_renPsServerLocks;
    }
}

// The trailing parentheses zero the filter buffer. The creating thread is remembered because
// GetApplicationFeatureServices compares against it.
RenPs::RenPs() : m_filterBuffer(new std::uint8_t[kFilterBufferSize]()), m_ownerThread(std::this_thread::get_id())
{
    ++g_renPsObjects;
    ++g_renBaseInstances;
}

RenPs::~RenPs()
{
    --g_renPsObjects;
    ReleaseUiModule();
    // DisableDriver sets the helpers to null after releasing them, so each is released once
    // whether or not it ran before.
    if (m_pDriverHelper != nullptr) {
        m_pDriverHelper->Release();
        m_pDriverHelper = nullptr;
    }
    if (m_pCoreHelper != nullptr) {
        m_pCoreHelper->Release();
        m_pCoreHelper = nullptr;
    }
    --g_renBaseInstances;
}

HRESULT RenPs::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    // The three interface ids get the same pointer, and the caller owns the reference added for
    // it.
    if (iid == IID_IUnknown || iid == IID_IPrintOemPS2 || iid == IID_IPrintOemPS) {
        *object = static_cast<IPrintOemPS2*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG RenPs::AddRef()
{
    return m_references.fetch_add(1) + 1;
}

ULONG RenPs::Release()
{
    // fetch_sub returns the count before the decrement, so just one caller sees 0 and deletes. The
    // result is kept in a local because no member may be read after the delete.
    const ULONG left = m_references.fetch_sub(1) - 1;
    if (left == 0) {
        try {
            // Taken out of the registry before the delete, so the registry never holds a pointer
            // to a destroyed object.
            Objects().Erase(this);
            delete this;
        } catch (...) {
            RenPsReport(false, "RenPs::Release", __LINE__);
        }
    }
    return left;
}

HRESULT RenPs::GetInfo(DWORD mode, PVOID buffer, DWORD size, DWORD* needed)
{
    if (needed == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return E_FAIL;
    }
    // Publisher information is refused: a size is reported, but nothing is written to the buffer
    // and the last error stays as it was.
    if (mode == OEMGI_GETPUBLISHERINFO) {
        *needed = 8;
        return E_FAIL;
    }
    if (mode != OEMGI_GETSIGNATURE && mode != OEMGI_GETVERSION && mode != OEMGI_GETREQUESTEDHELPERINTERFACES) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return E_FAIL;
    }
    *needed = sizeof(DWORD);
    // Runs after the needed size is set, so a caller can ask with a null buffer first, learn that
    // 4 bytes are wanted and call again.
    if (buffer == nullptr || size < sizeof(DWORD)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return E_FAIL;
    }
    // The third answer asks the driver to publish its core helper, which PublishDriverInterface
    // then picks up.
    const DWORD answer = mode == OEMGI_GETSIGNATURE ? kSignature
                         : mode == OEMGI_GETVERSION ? 1
                                                    : OEMPUBLISH_IPRINTCOREHELPER;
    std::memcpy(buffer, &answer, sizeof answer);
    return S_OK;
}

std::int32_t RenPs::GetUserCountryCode()
{
    // One element more than the 7 passed below, so the text stays terminated; when the query
    // fails, the code is 1.
    WCHAR text[8] = {u'1', 0};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, text, 7) == 0) {
        return 1;
    }
    std::int32_t code = 0;
    // Reads up to the first character that is not a digit: "49" gives 4, then 4 * 10 + 9 = 49.
    // Text without a leading digit gives 0, which SetLocalePaper takes as a Letter country.
    for (int i = 0; i < 7 && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        code = code * 10 + (text[i] - u'0');
    }
    return code;
}

void RenPs::SetLocalePaper(DEVMODEW* devmode, std::int32_t country)
{
    if (devmode == nullptr) {
        return;
    }
    // Letter is chosen for 0 to 2, 50 to 59 and 500 to 599, and A4 for the rest: 1 and 52 give
    // Letter, 49 gives A4.
    const bool letter = (country >= 0 && country <= 2) || (country >= 50 && country <= 59) ||
                        (country >= 500 && country <= 599);
    devmode->dmPaperSize = letter ? 1 : 9;
    // Lengths are in tenths of a millimetre, so A4 is 2970 by 2100 and Letter 2794 by 2159.
    devmode->dmPaperLength = letter ? 2794 : 2970;
    devmode->dmPaperWidth = letter ? 2159 : 2100;
    std::memset(devmode->dmFormName, 0, sizeof devmode->dmFormName);
    const char16_t* name = letter ? u"Letter" : u"A4";
    for (std::size_t i = 0; name[i] != 0 && i < CCHFORMNAME; ++i) {
        devmode->dmFormName[i] = name[i];
    }
    // Only the paper size code is marked as valid. The length, width and form name are filled in,
    // but their bits are cleared so that the code decides; other field bits are kept.
    devmode->dmFields = (devmode->dmFields & ~(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME)) | DM_PAPERSIZE;
}

HRESULT RenPs::DevMode(DWORD mode, OEMDMPARAM* param)
{
    try {
        if (param == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return E_FAIL;
        }
        // Without a usable handle the call succeeds and writes nothing, so even OEMDM_SIZE leaves
        // cbBufSize as it was.
        if (!RenPsIsPrinterHandle(param->hPrinter)) {
            return S_OK;
        }
        TextResourceLoader::Initialize(param->hPrinter, true);
        switch (mode) {
        case OEMDM_SIZE:
            param->cbBufSize = kOemDevmodeSize;
            return S_OK;
        case OEMDM_DEFAULT:
            if (param->pOEMDMOut != nullptr) {
                RenPsClearBlock(param->pOEMDMOut);
            }
            SetLocalePaper(param->pPublicDMOut, GetUserCountryCode());
            if (param->pPublicDMOut != nullptr) {
                param->pPublicDMOut->dmICMMethod = 4;
            }
            return S_OK;
        case OEMDM_CONVERT:
        case OEMDM_MERGE:
            if (param->pOEMDMOut != nullptr) {
                // The input goes through a local copy because both pointers may name the same
                // block; clearing the output first would otherwise wipe the settings to be kept.
                std::uint8_t input[kOemDevmodeSize];
                const bool copy = param->pOEMDMIn != nullptr &&
                                  static_cast<const tagOEMDEV*>(param->pOEMDMIn)->dwSignature == kSignature;
                if (copy) {
                    std::memcpy(input, param->pOEMDMIn, kOemDevmodeSize);
                }
                std::memset(param->pOEMDMOut, 0, kOemDevmodeSize);
                if (copy) {
                    std::memcpy(param->pOEMDMOut, input, kOemDevmodeSize);
                }
                // Merging always leaves a filled-in header, while converting keeps what was
                // copied. For input without the signature, converting gives a block of zeros and
                // merging gives a header with a zero payload.
                if (mode == OEMDM_MERGE) {
                    auto* header = static_cast<tagOEMDEV*>(param->pOEMDMOut);
                    header->dwSize = XDevmode::kOemDevmodeSize;
                    header->dwSignature = kSignature;
                    header->dwVersion = XDevmode::kOemDevmodeVersion;
                    header->dwPayloadSize = XDevmode::kOemDevmodePayloadSize;
                }
            }
            return S_OK;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return E_FAIL;
        }
    } catch (...) {
        RenPsReport(true, "RenPs::DevMode", __LINE__);
        return E_FAIL;
    }
}

HRESULT RenPs::EnableDriver(DWORD, DWORD, DRVENABLEDATA* ded)
{
    if (ded == nullptr) {
        return E_POINTER;
    }
    ded->iDriverVersion = 0x00010000;
    // The count and the table belong together, as the driver reads this many entries from the
    // pointer.
    ded->c = kRenPsHookCount;
    ded->pdrvfn = RenPsHookTable();
    return S_OK;
}

HRESULT RenPs::DisableDriver()
{
    try {
        if (m_pDriverHelper != nullptr) {
            m_pDriverHelper->Release();
            m_pDriverHelper = nullptr;
        }
        if (m_pCoreHelper != nullptr) {
            m_pCoreHelper->Release();
            m_pCoreHelper = nullptr;
        }
        return S_OK;
    } catch (...) {
        RenPsReport(false, "RenPs::DisableDriver", __LINE__);
        return E_FAIL;
    }
}

HRESULT RenPs::PublishDriverInterface(IUnknown* unknown)
{
    if (unknown == nullptr) {
        return E_FAIL;
    }
    // Each call fills at most one slot: the driver helper first, the core helper on a later call.
    // If the interface for the open slot is not offered, or both slots are taken, the call fails.
    // QueryInterface has already added the reference that is kept here.
    if (m_pDriverHelper == nullptr) {
        void* helper = nullptr;
        if (SUCCEEDED(unknown->QueryInterface(IID_IPrintOemDriverPS, &helper)) && helper != nullptr) {
            m_pDriverHelper = static_cast<IPrintOemDriverPS*>(helper);
            return S_OK;
        }
    } else if (m_pCoreHelper == nullptr) {
        void* helper = nullptr;
        if (SUCCEEDED(unknown->QueryInterface(IID_IPrintCoreHelperPS, &helper)) && helper != nullptr) {
            m_pCoreHelper = static_cast<IPrintCoreHelperPS*>(helper);
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT RenPs::WritePrinter(PDEVOBJ pdevobj, PVOID buffer, DWORD size, DWORD* written)
{
    bool endOfJob = false;
    if (pdevobj != nullptr && pdevobj->pdevOEM != nullptr) {
        auto* pdev = static_cast<XOemPdevPs*>(pdevobj->pdevOEM);
        // Success means the re-encoder took the bytes, so they must not be passed on as well; on
        // failure the same buffer continues through the filter.
        if (SUCCEEDED(pdev->m_psJpeg.BufferData(buffer, size, written))) {
            return S_OK;
        }
        ByteBuffer ended;
        // Only whether the value is there counts, not its content: its presence tells FilterWrite
        // that the job is over, so trailing bytes do not start a new one.
        endOfJob = pdev->GetBytes(9, ended);
    }
    return FilterWrite(pdevobj, buffer, size, written, endOfJob);
}

HRESULT RenPs::FilterWrite(PDEVOBJ pdevobj, PVOID buffer, DWORD size, DWORD* written, bool endOfJob)
{
    // A job starts at its first write with bytes; a write after its end
    // (the end-of-job byte was written) starts none.
    if (!IsSpoolJobStarted() && buffer != nullptr && size != 0 && !endOfJob) {
        // Without a PDEV there is nothing to prepare, but the job still counts as started below.
        if (pdevobj != nullptr && pdevobj->pdevOEM != nullptr) {
            XOemPdev* pdev = GetPdevOfDevobj(pdevobj);
            std::int32_t bypass = 0;
            pdev->GetLong(11, bypass);
            PDLEncryption& encryption = pdev->GetPasscodeEncryption();
            encryption.ResetStream();
            encryption.SetStopFlag(bypass != 0 ? 1 : 0);
            // A booklet or smart 2-up job is spooled first and imposed at its end.
            const TavikPsBookletVerticalFeature booklet;
            // With the bypass set, the encryption is told to stop and the job is not marked for
            // spooling, even when booklet or smart 2-up is on.
            if (bypass == 0 && (booklet.GetBookletMode(*pdev) != 0 || booklet.GetSmart2UpMode(*pdev) != 0)) {
                pdev->SetLong(5, 1);
            }
        }
        // Set last: if the preparation throws, the job is not marked as started and the next write
        // with bytes prepares it again.
        SetSpoolJobStarted(true);
    }
    if (written != nullptr) {
        *written = 0;
    }
    return HandleWritePrinter(pdevobj, buffer, size, written, endOfJob);
}

HRESULT RenPs::ProcessSpooledFile(PDEVOBJ pdevobj, XOemPdev* pdev, const CXString& path)
{
    // The base class goes first and its result is not used. Its exceptions reach the caller, while
    // those of the imposition are reported and the call still returns S_OK.
    RenBase::ProcessSpooledFile(pdevobj, pdev, path);
    try {
        const TavikPsBookletVerticalFeature booklet;
        booklet.ImposeSpooledFile(GetWorkflowObject().GetProductDataObj(), pdevobj, path);
    } catch (...) {
        RenPsReport(false, "RenPs::ProcessSpooledFile", __LINE__);
    }
    return S_OK;
}

XOemPdev* RenPs::GetPdevOfDevobj(PDEVOBJ pdevobj)
{
    // The untyped pointer is cast to XOemPdevPs, the type it is used as elsewhere here, and only
    // then converted to its base, so the compiler can adjust the address if needed.
    return pdevobj != nullptr ? static_cast<XOemPdevPs*>(pdevobj->pdevOEM) : nullptr;
}

HRESULT RenPs::GetPDEVAdjustment(PDEVOBJ pdevobj, DWORD adjustType, PVOID buffer, DWORD size, BOOL* done)
{
    try {
        if (pdevobj == nullptr || !Printer::TestPrinterHandle(pdevobj->hPrinter)) {
            return E_FAIL;
        }
        XDevmode devmode;
        if (pdevobj->pPublicDM != nullptr) {
            devmode.AttachDevmode(pdevobj->pPublicDM);
        }
        if (adjustType == PDEV_ADJUST_PAPER_MARGIN_TYPE) {
            // The margin table comes from the workflow's product data, so failing to load it fails
            // the call before the buffer is even checked.
            if (!GetWorkflowObject().LoadWorkflowObject(pdevobj->hPrinter)) {
                return E_FAIL;
            }
            // A buffer of another size is left alone and counts as success; the true colour case
            // below fails instead.
            if (size != sizeof(PDEV_ADJUST_PAPER_MARGIN) || buffer == nullptr) {
                return S_OK;
            }
            if (devmode.GetDevmode() == nullptr) {
                return E_FAIL;
            }
            // Standard margins: the device's unprintable margins of the
            // paper, from the product's margin table, narrow the area.
            const std::int32_t margins = devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kMarginsFeature));
            const ProductData* product = GetWorkflowObject().GetProductDataObj();
            // Any other margin setting, or no product data, leaves the area and the done flag
            // unchanged.
            if ((margins == kMarginsStandard || margins == kMarginsUnspecified) && product != nullptr) {
                RECTL& area = static_cast<PDEV_ADJUST_PAPER_MARGIN*>(buffer)->rcImageableArea;
                std::array<std::int32_t, 4> edge{};
                // Must run before the area is changed, since right and bottom serve as the paper's
                // width and height. For an area of 0, 0, 210000, 297000 and edges of 4000 each,
                // the result is 4000, 4000, 206000, 293000.
                GetPaperMarginsInMicrometres(*product, XOemPdevPs::kDriverKindPostScript, area.right, area.bottom, edge);
                area.left += edge[0];
                area.top += edge[1];
                area.right -= edge[2];
                area.bottom -= edge[3];
                if (done != nullptr) {
                    *done = TRUE;
                }
            }
            return S_OK;
        }
        if (adjustType == PDEV_USE_TRUE_COLOR_TYPE) {
            if (size != sizeof(PDEV_USE_TRUE_COLOR) || buffer == nullptr) {
                return E_FAIL;
            }
            auto& flag = static_cast<PDEV_USE_TRUE_COLOR*>(buffer)->bUseTrueColor;
            // True colour is only ever switched off, never on, and done is set only when the flag
            // really changes. A missing private or public DEVMODE leaves it as it is.
            if (pdevobj->pOEMDM != nullptr && devmode.GetDevmode() != nullptr &&
                devmode.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(216)) &&
                devmode.GetDevmode()->dmColor == 1 && flag) {
                flag = FALSE;
                if (done != nullptr) {
                    *done = TRUE;
                }
            }
            return S_OK;
        }
        // Adjustment types not handled above give S_FALSE, the same answer as after an exception.
        return S_FALSE;
    } catch (...) {
        RenPsReport(false, "RenPs::GetPDEVAdjustment", __LINE__);
        return S_FALSE;
    }
}

ApplicationFeatureServices* RenPs::GetApplicationFeatureServices(HANDLE printer, DEVMODEW* devmode, std::uint32_t)
{
    ProductData* product = nullptr;
    ProductStringLoader* loader = nullptr;
    if (GetWorkflowObject().LoadWorkflowObject(printer) && GetWorkflowObject().GetWorkflowPtr() != nullptr) {
        product = GetWorkflowObject().GetProductDataObj();
        loader = GetWorkflowObject().GetWorkflowPtr()->GetProductStringLoader();
    }
    // Compared before the owner is overwritten on the next line; the other way round each call
    // would look like the same thread.
    const bool sameThread = std::this_thread::get_id() == m_ownerThread;
    m_ownerThread = std::this_thread::get_id();
    // The DEVMODE is compared by address, so changes inside the same block keep the present
    // services. The returned pointer stays owned by this object and is valid until a call with
    // another thread, printer or DEVMODE replaces it.
    if (m_pServices != nullptr && sameThread && m_pServicesDevmode == devmode && m_hServicesPrinter == printer) {
        return m_pServices.get();
    }
    // Made anew for the thread, printer and DEVMODE now in use.
    m_pServices = std::make_unique<ApplicationFeatureServices>(product, loader, devmode, printer, nullptr);
    m_hServicesPrinter = printer;
    m_pServicesDevmode = devmode;
    return m_pServices.get();
}
