// The PostScript rendering plug-in's object: the core PostScript driver
// talks to it through IPrintOemPS2 (slots in the platform's order), and it
// is the job's rendering base (RenBase) at the same time. One RenPs serves
// one printer instance of the core driver; its PDEV objects (XOemPdevPs)
// live from EnablePDEV to DisablePDEV.
//
// Every byte of the job stream, the core driver's own and the hooks',
// arrives at WritePrinter; what image re-encoding does not take goes to the
// spool writer of the rendering base (temporary spool file, the job's
// stream encryption, the spooler).
//
// Command (renpscommand.cpp) fills the injection points from the PDEV's
// insertion list, which it builds on the job's first call.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "complugins/renbase/renbase.h"
#include "complugins/renps/liveobjectregistry.h"
#include "complugins/renps/settings/validatedsettingswriter.h"
#include "win/printoem.h"

class MsFeatureManager;
class ProductData;
class XDevmode;
class XOemPdevPs;

// What the journaling decision of EnablePDEV looks at.
struct RenPsJournalingFacts {
    std::int32_t workflowType = 0;
    bool driverCollation = false;       // as the collation rule of EnablePDEV decided
    std::int32_t watermarkNumber = 0;
    std::int32_t jobType = 5001;
    std::int32_t copies = 1;            // dmCopies
    bool photoWizard = false;
    std::int32_t pageLayout = 5001;
    bool modelRequiresDriverCollation = false;
    bool bookletFound = false;
    bool booklet = false;
    bool advancedFeaturesOff = false;   // FEAT_MS_ADV_PRINTING_FEATURES is ms-off
    bool acrobat = false;
    CXString applicationName;           // private entry 2
    bool settingsListEmpty = true;
};

class RenPs final : public IPrintOemPS2, public RenBase {
public:
    static constexpr DWORD kSignature = 0x54564E31;  // "TVN1"
    static constexpr DWORD kOemDevmodeSize = 5956;
    static constexpr std::size_t kFilterBufferSize = 8192;

    RenPs();
    ~RenPs() override;
    RenPs(const RenPs&) = delete;
    RenPs& operator=(const RenPs&) = delete;

    // ---- IPrintOemPS2, in slot order ----
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetInfo(DWORD mode, PVOID buffer, DWORD size, DWORD* needed) override;
    HRESULT DevMode(DWORD mode, OEMDMPARAM* param) override;
    HRESULT EnableDriver(DWORD driverVersion, DWORD size, DRVENABLEDATA* ded) override;
    HRESULT DisableDriver() override;
    HRESULT EnablePDEV(PDEVOBJ pdevobj, LPWSTR printerName, ULONG patternCount, HSURF* patterns, ULONG gdiInfoSize,
                       GDIINFO* gdiInfo, ULONG devInfoSize, DEVINFO* devInfo, DRVENABLEDATA* ded,
                       PDEVOEM* devOem) override;
    HRESULT DisablePDEV(PDEVOBJ pdevobj) override;
    HRESULT ResetPDEV(PDEVOBJ oldPdevobj, PDEVOBJ newPdevobj) override;
    HRESULT PublishDriverInterface(IUnknown* unknown) override;
    HRESULT Command(PDEVOBJ pdevobj, DWORD index, PVOID data, DWORD size, DWORD* result) override;
    HRESULT WritePrinter(PDEVOBJ pdevobj, PVOID buffer, DWORD size, DWORD* written) override;
    HRESULT GetPDEVAdjustment(PDEVOBJ pdevobj, DWORD adjustType, PVOID buffer, DWORD size,
                              BOOL* adjustmentDone) override;

    // ---- RenBase ----
    HRESULT RendererSpecificOperation() override { return S_OK; }
    void ProvideDataSources(TaggedDataSourceList&) override {}
    // Made for the printer and DEVMODE on the thread that asks; a call from
    // another thread, or for another printer or DEVMODE, gets it made anew.
    ApplicationFeatureServices* GetApplicationFeatureServices(HANDLE printer, DEVMODEW* devmode,
                                                              std::uint32_t flags) override;
    // The PDEV of the core driver's DEVOBJ (an XOemPdevPs).
    XOemPdev* GetPdevOfDevobj(PDEVOBJ pdevobj) override;
    // The booklet imposition of a spooled booklet or smart 2-up job; the
    // job goes on unimposed when it fails. 0.
    HRESULT ProcessSpooledFile(PDEVOBJ pdevobj, XOemPdev* pdev, const CXString& path) override;

    IPrintOemDriverPS* GetDriverHelper() const { return m_pDriverHelper; }
    IPrintCoreHelperPS* GetCoreHelper() const { return m_pCoreHelper; }

    // ---- The module's counters ----
    static LONG GetObjectCount();
    static LONG GetServerLockCount();
    static void LockServer(bool lock);
    static LiveObjectRegistry<RenPs>& Objects();
    static LiveObjectRegistry<XOemPdevPs>& Pdevs();

    // The journaling decision (GCAPS_DONTJOURNAL) of EnablePDEV.
    static bool DecideDontJournal(const RenPsJournalingFacts& facts);
    // Whether the driver collates a job of a model that supports driver
    // collation: by the device's hard drive ("installable-hard-drive-actual":
    // 5001 unspecified, 7858 not installed), the job's "sheet-collate" and
    // the core driver's output format (5162 EPS and 5163 archive keep the
    // copies the device's). A device with a hard drive collates itself.
    static bool DecideDriverCollation(std::int32_t hardDrive, std::int32_t sheetCollate, std::int32_t outputFormat);
    // The locale default paper of a country code: Letter for 0 to 2, 50 to
    // 59 and 500 to 599, else A4, written into the DEVMODE's paper fields.
    static void SetLocalePaper(DEVMODEW* devmode, std::int32_t countryCode);
    // The user-default locale's country code; 1 when it cannot be read.
    static std::int32_t GetUserCountryCode();

private:
    // ---- Command's steps (renpscommand.cpp) ----
    // Into the spool stream through the core driver's service.
    HRESULT WriteSpool(PDEVOBJ pdevobj, const void* bytes, std::size_t size);
    void BuildInsertionList(PDEVOBJ pdevobj, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager* manager,
                            ApplicationFeatureServices* services, ProductData* product, bool customPage,
                            double customWidth, double customLength);
    HRESULT CommandOwnOutputs(PDEVOBJ pdevobj, XOemPdevPs& pdev, DWORD index, bool notEps, MsFeatureManager* manager,
                              XDevmode& settings, ApplicationFeatureServices* services, ProductData* product,
                              DWORD* result);
    // The validation's model, then the user-interface plug-in.
    void ReleaseUiModule();

    HRESULT FilterWrite(PDEVOBJ pdevobj, PVOID buffer, DWORD size, DWORD* written, bool endOfJob);

    std::atomic<ULONG> m_references{1};
    IPrintOemDriverPS* m_pDriverHelper = nullptr;
    IPrintCoreHelperPS* m_pCoreHelper = nullptr;
    // The stream filter's output buffer (kFilterBufferSize bytes).
    std::unique_ptr<std::uint8_t[]> m_filterBuffer;
    std::unique_ptr<ApplicationFeatureServices> m_pServices;
    HANDLE m_hServicesPrinter = nullptr;
    DEVMODEW* m_pServicesDevmode = nullptr;
    std::thread::id m_ownerThread;
    // The user-interface plug-in, loaded at the first start of a stream and
    // kept for the object's life, and the job's validated settings (the
    // persisted state of the document properties) with their writer,
    // cleared at every start.
    HMODULE m_hUiModule = nullptr;
    ValidatedSettingsWriter m_settingsSnapshot;
};
