// The object the core printer driver's user interface talks to: it answers
// IPrintOemUI2 (and with it IPrintOemUI and IUnknown). The class object
// makes one per request; the core driver keeps it while a printer's user
// interface, a DEVMODE operation or a device-capabilities query runs.
//
// Sources (one class, several files):
//   tavikui.cpp              life, counting, identity and the short methods
//   tavikuidevmode.cpp       DevMode, the merge and the calling application
//   tavikuipending.cpp       stand-in bodies of the methods still to come
// The property sheets, the device capabilities and job attributes and the
// printer-event handling with its two initialisation phases have files of
// their own.
//
// Every long method catches what is thrown inside, reports it under its
// qualified name and answers E_FAIL (DevMode answers S_OK).
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "toolbelt/criticalresource.h"
#include "toolbelt/cxstring.h"
#include "win/printoemui.h"
#include "win/windows.h"

class ClientJobDataVerticalFeature;
class DriverLoadedContext;
class MsFeatureManager;
class Printer;
class VirtualizedPDevJobDataMgr;
class WatermarkVerticalFeature;
class XDevmode;

class TavikUI final : public IPrintOemUI2 {
public:
    // Count 1, nothing published; announced to the owner thread and counted
    // among the module's live UI objects.
    TavikUI();

    // ---- IUnknown ----
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // ---- IPrintOemUI ----
    HRESULT GetInfo(DWORD mode, void* buffer, DWORD size, DWORD* needed) override;
    HRESULT DevMode(DWORD mode, OEMDMPARAM* param) override;
    HRESULT PublishDriverInterface(IUnknown* unknown) override;
    HRESULT CommonUIProp(DWORD mode, OEMCUIPPARAM* param) override;
    HRESULT DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) override;
    HRESULT DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) override;
    HRESULT DevQueryPrintEx(POEMUIOBJ uiObject, void* devQueryPrintInfo, DEVMODEW* publicDevmode,
                            void* oemDevmode) override;
    HRESULT DeviceCapabilities(POEMUIOBJ uiObject, HANDLE printer, WCHAR* deviceName, WORD capability, void* output,
                               DEVMODEW* publicDevmode, void* oemDevmode, DWORD previous, DWORD* result) override;
    HRESULT UpgradePrinter(DWORD level, BYTE* upgradeInfo) override;
    HRESULT PrinterEvent(WCHAR* printerName, INT event, DWORD flags, LPARAM parameter) override;
    HRESULT DriverEvent(DWORD event, DWORD level, BYTE* driverInfo, LPARAM parameter) override;
    HRESULT QueryColorProfile(HANDLE printer, POEMUIOBJ uiObject, DEVMODEW* publicDevmode, void* oemDevmode,
                              ULONG queryMode, void* profileData, ULONG* profileSize, ULONG* profileFlags) override;
    HRESULT FontInstallerDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT UpdateExternalFonts(HANDLE printer, HANDLE heap, WCHAR* cartridges) override;

    // ---- IPrintOemUI2 ----
    HRESULT QueryJobAttributes(HANDLE printer, DEVMODEW* devmode, DWORD level, BYTE* attributeInfo) override;
    HRESULT HideStandardUI(DWORD mode) override;
    HRESULT DocumentEvent(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input, ULONG outputSize,
                          void* output, INT* result) override;

    // The deleting destructor is the last slot.
    virtual ~TavikUI();

    // ---- The DEVMODE merge ----
    // The working holder's feature manager, made (mode 5, with the core
    // helper) when there is none; null when making it failed.
    MsFeatureManager* GetOrCreateMsFeatureManagerForDevmodeMerge(HANDLE printer, DEVMODEW* devmode);
    // The owned context, made on first use.
    DriverLoadedContext& GetDriverLoadedContext();
    // DevMode's merge mode: the block's copy, the cache and the merge
    // proper; exceptions pass to DevMode.
    void MergeDevmode(OEMDMPARAM* param);
    // The merge proper on the output DEVMODE; exceptions pass to DevMode.
    void MergeDevmodeWithDefaults(OEMDMPARAM* param, const CXString& printerName, bool intervalExpired);
    // Entry 2 into name; true when the caller's name and version were
    // stamped as entries 2 and 20.
    bool StampCallingApplication(XDevmode& reader, CXString& name);

    // ---- Property sheets ----
    void ApplyPendingDcpUpdates(HANDLE printer);

    // ---- Device capabilities ----
    HRESULT DeviceCapabilities_impl(POEMUIOBJ uiObject, HANDLE printer, WCHAR* deviceName, WORD capability,
                                    void* output, DEVMODEW* publicDevmode, void* oemDevmode, DWORD previous,
                                    DWORD* result);
    HRESULT SetupForDeviceCapabilitiesCollection(HANDLE printer, DEVMODEW* publicDevmode, WORD capability);

    // ---- Printer events ----
    void PrinterEventInitalizeDeleteAndPrinterUpgradeHandler(const CXString& printerName, INT event);
    bool UnpackProductCabAndWriteProductMappings(HANDLE printer, INT event);
    void PrinterEvent_Phase1Initialization(const CXString& printerName, Printer& printer, INT event);
    void Generate_xModelIdRegEntry(HANDLE printer);
    void PrinterEvent_Phase2Initialization(const CXString& printerName, Printer& printer, INT event);
    void PublishDevmode(const CXString& printerName, DEVMODEW* devmode, INT event);

    // ---- Document events (documentevent*.cpp, xpsdocumentevents.cpp) ----
    // The routes: drivers without the XPS capability bits, drivers with
    // them on a device context, and the XPS print path (no device context).
    // Each writes the result and answers S_OK.
    HRESULT DocumentEventGdi(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input, ULONG outputSize,
                             void* output, INT* result);
    HRESULT DocumentEventXps(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input, ULONG outputSize,
                             void* output, INT* result);
    HRESULT DocumentEventNoDc(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input, ULONG outputSize,
                              void* output, INT* result);
    // The handlers; each answers the document-event result.
    INT OnCreateDcPre(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                      void* input, ULONG outputSize, void* output);
    INT OnCreateDcPost(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                       void* input, ULONG outputSize, void* output);
    INT OnResetDcPre(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                     void* input, ULONG outputSize, void* output);
    INT OnResetDcPost(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                      void* input, ULONG outputSize, void* output);
    INT OnStartDocPre(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                      void* input, ULONG outputSize, void* output);
    INT OnStartDocPost(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                       void* input, ULONG outputSize, void* output);
    INT OnEndDocPre(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                    void* input, ULONG outputSize, void* output);
    INT OnEndDocPost(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, HDC dc, ULONG inputSize,
                     void* input, ULONG outputSize, void* output);
    // The layout decisions on the DEVMODE handed to the core driver at
    // CreateDC and ResetDC, through the holder's public DEVMODE layer when
    // it is that DEVMODE's, else through a layer of its own.
    void PrepareLayoutForCoreDriver(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, DEVMODEW* devmode);
    // The pending DEVMODE made from the application's (or the printer's)
    // and validated by the data model; false when no feature services
    // could be had. Invalid sizes throw ExceptionInvalidArgument.
    bool AllocateNewDevmodeConvertAndMergeForDocEvent(WorkflowObjectWithReusableDataModel& holder, HANDLE printer,
                                                      bool informationContext, DEVMODEW* application);
    // The start of the document of an XPS job, at its first page.
    void RunXpsStartOfDocument(HANDLE printer);
    // The cancel step of the start of a document.
    void CancelPrintJob(HANDLE printer, HDC dc, DWORD jobId);
    // The job's name: the user's name and a rolling three-digit index when
    // the device hides job names, else the document's name.
    CXString MakeHiddenJobName(HANDLE printer, const CXString& document);
    // The spooler job renamed when the device hides job names; the
    // SetJobW result, TRUE when nothing was done.
    BOOL RenameSpoolerJob(DWORD jobId, HANDLE printer, const CXString& name);
    // Whether the user is told about the job (the device, the job, the
    // user's choice and the job's state allow it), and the job monitor
    // started for it: false when it could not be.
    bool ShouldStartJobMonitor(HANDLE printer, HDC dc, XDevmode& job, const CXString& address);
    bool StartJobMonitor(HANDLE printer, DWORD jobId, const CXString& address);
    // The sheets the job saved, added to the user's count; false when the
    // job's pages are not known.
    bool AddSheetsSaved(HANDLE printer, VirtualizedPDevJobDataMgr& jobData, XDevmode& devmode);
    // The job data gathered at the start of a document
    // (documenteventjobdata*.cpp). Each writes nothing when its sources are
    // missing, and the job goes on.
    // The job identification stamp's text and metrics (parameters 42, 43).
    void AddJobIdentificationData(HANDLE printer, HDC dc, WorkflowObjectWithReusableDataModel& holder, DWORD jobId);
    // The watermark and LAN-fax cover-sheet descriptions and the fax data
    // file (parameters 37, 38, 39, 44).
    void AddJobDataDocuments(ClientJobDataVerticalFeature& writer, WorkflowObjectWithReusableDataModel& holder,
                             XDevmode& job, const CXString& printerName);
    // The job's fax data file, compressed (parameter 44); false without one.
    bool AddLanFaxDataFile(ClientJobDataVerticalFeature& writer, WorkflowObjectWithReusableDataModel& holder,
                           const CXString& printerName);
    // The user and domain of the certificate on the user's smart card;
    // false (both empty) when no user was found.
    bool GetSmartCardIdentity(CXString& user, CXString& domain);
    bool IsJobCancelled() const { return m_bJobCancelled; }
    const CXString& GetCancelReason() const { return m_cancelReason; }

    // ---- What the object holds ----
    // 0 nothing published, 1 published without a core helper, 2 with one.
    std::uint32_t GetInterfacePublicationState() const { return m_uiInterfacePublicationState; }
    IPrintCoreHelper* GetCoreHelper() const { return m_pCoreHelper; }
    IPrintOemDriverUI* GetCoreDriverUI() const { return m_pCoreDriverUI; }
    OEMCUIPPARAM* GetSavedCommonUiParam() const { return m_pSavedCommonUiParam; }
    WorkflowObjectWithReusableDataModel& GetWorkingHolder() { return m_workingHolder; }
    WorkflowObjectWithReusableDataModel& GetPropertySheetHolder() { return m_propertySheetHolder; }


private:
    std::atomic<ULONG> m_references{1};
    IPrintOemDriverUI* m_pCoreDriverUI = nullptr;
    // Kept from the core driver's first CommonUIProp call until the
    // document pages close.
    OEMCUIPPARAM* m_pSavedCommonUiParam = nullptr;
    IPrintCoreHelper* m_pCoreHelper = nullptr;
    std::unique_ptr<DriverLoadedContext> m_pDriverLoadedContext;
    // The document events' state.
    DEVMODEW* m_pPendingDevmode = nullptr;
    bool m_bJobCancelled = false;
    std::uint32_t m_uiInterfacePublicationState = 0;
    // Use count 0: borrowed through WorkflowObjectWithReusableDataModelLock.
    WorkflowObjectWithReusableDataModel m_workingHolder;
    // Use count 1: lives with the object.
    WorkflowObjectWithReusableDataModel m_propertySheetHolder;
    // Why the last job was cancelled, for the host's report.
    CXString m_cancelReason;
    // Serialises the two add-connection printer events.
    CriticalResource m_printerEventLock;
    // Capability number to the count last answered to a size query.
    std::map<WORD, std::uint32_t> m_answeredCounts;

    // Document events: the installation wait (false: the event is not
    // supported), the handler of an event, the preparation of the holder.
    bool DocumentEventCommonSteps(HANDLE printer, INT* result);
    bool DispatchDocumentEventHandler(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input,
                                      ULONG outputSize, void* output, INT* result);
    void PrepareHolderForDocumentEvent(WorkflowObjectWithReusableDataModel& holder, HANDLE printer);
    WatermarkVerticalFeature* PrepareWatermarkForDocumentEvent(WorkflowObjectWithReusableDataModel& holder,
                                                               HANDLE printer);
};
