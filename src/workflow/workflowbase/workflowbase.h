// The workflow object as the plug-ins and the workflow plug-ins share it: a
// workflow plug-in creates one through its export "GetWorkflowObject" and
// destroys it through "ReleaseWorkflowObject"; the plug-ins' common layer
// and the other plug-ins call it only through the virtual operations below,
// in their order (the table is the binary contract between modules, so an
// operation is never moved, removed or inserted), and through the public
// members that they write directly. The object that this system's workflow
// plug-in makes is a UniversalWorkflow (workflow/traditional).
//
// The members set from outside carry no lock: the wrapper and the
// user-interface plug-in set them on the workflow's own thread before the
// operations that read them run there.
//
// The current XDevmode: the XDevmode that m_ppXDevmode points at when that
// pointer is set and the XDevmode pointer it addresses is not null, else the
// object's own m_xDevmode (GetCurrentXDevmode).
//
// Settings written back: entry 1 of the private block goes in only when the
// serialised settings are at most kLargestDocumentSettings bytes and every
// entry of the block, entry 1 and its hash entry included, fits the block's
// XDevmode::kEntryAreaSize bytes; otherwise nothing of the block (and, for
// the public-and-private update, nothing of the public DEVMODE) changes
// and the operation says so.
//
// The administrator's device defaults ("AdminDevDefaults" and the override
// file) may carry the device's SNMP community names: the bytes are never
// traced and are overwritten once written.
//
// Sources (one class):
//   workflowbase.cpp               life, printer, product data, sheets, data sources, the sheets' helpers
//   workflowbasewriteback.cpp      settings between the model and the DEVMODE, printer data and defaults
//   workflowbasebuttons.cpp        OK, Apply and Cancel of the sheets
//   workflowbaseservices.cpp       help, languages, colour rules, black-and-white sync, usage record
//   workflowbasefeatures.cpp       the workflow's own features and the configuration entries
//   workflowbasenuggets.cpp        data-model information, application adjustments, print-time fax
//   workflowbasenotifications.cpp  the reaction to the data model's notifications
//   workflowbaseoperations.cpp     the reserved slots, the hooks and the neutral bodies
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/workflow/datasourceprovider.h"
#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/application.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/messageonlywindow.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/productdata.h"
#include "toolbelt/productstringloader.h"
#include "win/compstui.h"
#include "win/printoem.h"
#include "win/winddi.h"
#include "win/windows.h"

class ApplicationFeatureServicesBase;
class AttributeBytesId;
class AttributeBytesReader;
class AttributeBytesRawList;
class DataModelManager;
class DataSource;
class DeviceInterface;
class FeatureId;
class FeatureServices;
class ListOfFeaturesRef;
class MiscDriverFeatureDataSource;
class MsFeatureManager;
class RotateImage180Handler;
class SavedSettingsMgr;
class SourceDataIntegratorInterfaces;
class UIManager;
class ValueId;
class XOemPdev;
struct ConfigurationEntry;
struct SoftCollationRequest;

// How much data model a caller asks for.
enum WorkflowDataModelLevelEnum : std::uint32_t {
    // Every data source; no data-model information is saved afterwards.
    WF_DM_NONE = 0,
    // Only the sources of the device capabilities.
    WF_DM_DEVICECAPABILITIESONLY = 1,
    // Every data source; the device is queried once.
    WF_DM_FULLBLOWN = 2,
    // Every data source, as the property sheets use them.
    WF_DM_FULLBLOWN_WITH_UI = 3,
};

class WorkflowBase : public IObserver, public MessageOnlyWindow {
public:
    // Property-sheet kinds (m_nPropertySheetKind).
    static constexpr std::int32_t kDocumentSheets = 1;
    static constexpr std::int32_t kDeviceSheets = 2;
    static constexpr std::int32_t kSheetsClosed = 4;

    // The members as the table below gives them; the product data and the
    // print driver are default-constructed, the data-source provider is the
    // argument of GetWorkflowObject.
    explicit WorkflowBase(DataSourceProvider* provider);
    WorkflowBase(const WorkflowBase&) = delete;
    WorkflowBase& operator=(const WorkflowBase&) = delete;

    // ---- The table of virtual operations, in this order ----
    // The observer's six come first (destructor, GetObserverId,
    // ProcessNotification, GetObserverClassNameHeirarchy,
    // GetDumpDisplayString, Dump).

    // Deletes the device interface, the user-interface manager and the data
    // model, in this order, then the two own data sources. The data sources
    // of the plug-in's provider are never deleted here.
    ~WorkflowBase() override;
    // Nothing without a source-data integrator (a model being built). For
    // the capabilities: a change of what is supported brings the
    // device-configuration features of the offered job types and, when the
    // product takes no TKPT ticket, "tkdv-send-tavik-job-ticket"; any other
    // change of the job types drops "tkdv-adv-smart-proof" when "proof-print"
    // is no longer offered. For the current settings: the black-and-white
    // synchronisation is stored while m_bFollowBlackAndWhiteSync is set.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // The rendering plug-in's hook at the start of each device context's
    // PDEV (its EnablePDEV arguments with the settings reader and the
    // PDEV); the plug-in ignores the answer. The slot is the first of the
    // reserved ones. This system's workflows answer E_NOTIMPL.
    virtual HRESULT OnEnablePdev(PDEVOBJ pdevobj, XDevmode& devmode, XOemPdev* pdev, LPWSTR printerName,
                                 ULONG patternCount, HSURF* patterns, ULONG gdiInfoSize, GDIINFO* gdiInfo,
                                 ULONG devInfoSize, DEVINFO* devInfo, DRVENABLEDATA* driverEnableData);
    // The rendering plug-in offers every injection point of the core
    // PostScript driver here first (its Command arguments with the PDEV and
    // the driver's service); any answer but E_NOTIMPL means the workflow
    // handled the point and the plug-in does nothing more. This system's
    // workflows answer E_NOTIMPL.
    virtual HRESULT OnRenderCommand(PDEVOBJ pdevobj, DWORD index, PVOID data, DWORD size, XOemPdev* pdev,
                                    IPrintOemDriverPS* driverHelper, DWORD* result);
    // A DEVMODE to render the job with instead of its own: 0 with the bytes
    // in devmode. This system's workflows answer E_NOTIMPL.
    virtual HRESULT GetRenderDevmode(XOemPdev* pdev, ByteBuffer& devmode);
    // What the printer's stored device settings hold under a setting number
    // (8 media type of the selected tray, 9 media colour, 10 input tray):
    // the option value stored there, 5001 ("unspecified") when the settings
    // hold none. The answer comes from the device and may lie outside the
    // setting's values; the caller judges it.
    virtual std::int32_t GetCachedDeviceSetting(HANDLE printer, std::int32_t setting);
    // The boolean the printer's stored device settings hold under a number;
    // false, with found cleared, when they hold none there (found may be
    // null).
    virtual bool GetCachedDeviceBooleanValue(HANDLE printer, std::int32_t number, bool* found);
    virtual HRESULT Reserved6();

    // Keep the sheet's fields, insert the group page, set the sheet kind and
    // the caller's context; 0.
    virtual LONG DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam);
    virtual LONG DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam);

    // The document events as the user-interface plug-in hands them on
    // (printer, device context, input size, input, output size, output).
    virtual INT OnCreateDcPre(HANDLE printer, HDC dc, ULONG inputSize, PVOID input, ULONG outputSize, PVOID output);
    virtual INT OnCreateDcPost(HANDLE printer, HDC dc, ULONG inputSize, PVOID input, ULONG outputSize, PVOID output);
    virtual INT OnResetDcPre(HANDLE printer, HDC dc, ULONG inputSize, PVOID input, ULONG outputSize, PVOID output);
    virtual INT OnResetDcPost(HANDLE printer, HDC dc, ULONG inputSize, PVOID input, ULONG outputSize, PVOID output);
    virtual INT OnStartDocPre(HANDLE printer, HDC dc, ULONG inputSize, PVOID input, ULONG outputSize, PVOID output);
    // The print-time fax interface; the device context -1 stands for the printer.
    virtual HRESULT OnStartDocPost(HANDLE printer, HDC dc, ULONG inputSize, PVOID input, ULONG outputSize,
                                   PVOID output, ByteBuffer& devmode, std::int32_t dialogMode, bool run);
    virtual INT ReservedDocumentHook1(HANDLE printer, HDC dc, ULONG inputSize, PVOID input, ULONG outputSize,
                                      PVOID output);
    virtual INT ReservedDocumentHook2(HANDLE printer, HDC dc, ULONG inputSize, PVOID input, ULONG outputSize,
                                      PVOID output);
    virtual INT OnEndDocPre(HANDLE printer, HDC dc, ULONG inputSize, PVOID input, ULONG outputSize, PVOID output);
    virtual INT OnEndDocPost(HANDLE printer, HDC dc, ULONG inputSize, PVOID input, ULONG outputSize, PVOID output);
    virtual INT ReservedDocumentHook3(HANDLE printer, HDC dc, ULONG inputSize, PVOID input, ULONG outputSize,
                                      PVOID output);
    virtual INT ReservedDocumentHook4(HANDLE printer, HDC dc, ULONG inputSize, PVOID input, ULONG outputSize,
                                      PVOID output);

    // The print-time colour restriction over the public-DEVMODE mapper (may
    // be null) and the job settings; whether the wanted colour comes from the
    // job settings, and the colour asked for.
    virtual bool ApplyColorAccessRules(MsFeatureManager* featureManager, AttributeBytesReader& jobSettings,
                                       bool colorFromJobSettings, DataModelIds::tagValueEnum requestedColor);
    virtual void CreateUIManager(bool document);
    // A new manager of the printer's pages (owned by the caller) whose OK,
    // Apply and Cancel raise the data model's EVENT_DRIVER_UI_MAIN_OK,
    // _APPLY and _CANCEL on the model the pages show.
    UIManager* MakeUIManager(std::int32_t uiMode, unsigned long pageMask, std::int32_t workflowKind);
    virtual void SetPropertySheetKind(std::int32_t kind);
    // Keeps the handle and reads the printer's name; a name that cannot be
    // read leaves the name empty and throws nothing.
    virtual void InitializeForPrinter(HANDLE printer);
    virtual HANDLE GetPrinterHandle();
    // 0 here; 1 the traditional workflow, 3 the universal one.
    virtual std::int32_t GetWorkFlowType() const;
    virtual void IntegrateInstalledModels(SourceDataIntegratorInterfaces* integrator, bool setDefault);
    // m_pProductStringLoader; made by the derived workflows on first use.
    virtual ProductStringLoader* GetProductStringLoader();
    // The help location (also into helpPath); networkHelpFolder is in and out.
    virtual CXString GetHelpFolderPath(CXString& helpPath, CXString& networkHelpFolder);
    virtual CXString GetHelpFolderPathOnly();
    virtual CXString GetHelpFolderPathOnly2();
    virtual HRESULT CheckModelBeforePrinting(bool interactive, bool askYesNo);
    virtual bool InitializeProductData();
    // The product data, initialised first when they are not yet.
    virtual ProductData* GetProductDataObj();
    virtual void OnUiMainButton(std::int32_t button);
    virtual void OnUiButton(std::int32_t button);
    virtual void OnUiDevButton(std::int32_t button);
    virtual void UpdateCurrentDocumentSettings();
    virtual void UpdateCurrentDeviceSettings();
    // The base's share of the workflow's integration.
    virtual void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator);
    virtual void ReservedHook1();
    virtual std::uint32_t GetRequestedLevel();
    virtual void ReservedHook2();
    virtual void IntegrateWorkflowCapabilities();
    virtual void SetWorkflowFeatureValues(ListOfFeaturesRef& settings);
    virtual void SetWorkflowFeatureValuesInCurrentSettings();
    virtual void ReservedHook3();
    // The saved data-model information of the printer, by key; found (when
    // given) false and the neutral value when there is none.
    virtual bool GetDataModelInfoNuggetBoolean(HANDLE printer, std::int32_t key, bool* found);
    virtual std::int32_t GetDataModelInfoNuggetInteger(HANDLE printer, std::int32_t key, bool* found);
    virtual CXString GetDataModelInfoNuggetString(HANDLE printer, std::int32_t key, bool* found);
    virtual void GetDataModelInfoNuggetRangeOfInteger(HANDLE printer, std::int32_t key, std::int32_t& lower,
                                                      std::int32_t& upper, bool* found);
    virtual DataModelIds::tagValueEnum GetDataModelInfoNuggetOption(HANDLE printer, std::int32_t key,
                                                                    CXString& name, bool* found);
    virtual std::vector<std::pair<DataModelIds::tagValueEnum, CXString>> GetDataModelInfoNuggetListOfValues(
        HANDLE printer, std::int32_t key, bool* found);
    virtual std::vector<DataModelIds::tagFeatureEnum> GetDataModelInfoNuggetListOfFeatures(HANDLE printer,
                                                                                           std::int32_t key,
                                                                                           bool* found);
    virtual void SaveDataModelInfoNuggets(HANDLE printer);
    virtual std::int32_t AreDataModelInfoNuggetsCurrent(HANDLE printer);
    virtual void DeleteDataModelInfoNuggets(HANDLE printer);
    virtual void ApplyChosenLanguage();
    virtual void SaveChosenLanguageOnClose();
    virtual void ProcessLanguageChangeEvent();
    virtual HRESULT Reserved7();
    // Only keeps the level here; the workflows build the model.
    virtual void InstantiateDatamodel(DataModelIds::DataModelModeEnum mode, std::uint32_t level);
    virtual void LoadSettingsInitializeDataModelAndWriteDevmode(MsFeatureManager* featureManager,
                                                                std::uint32_t level, std::int32_t mode,
                                                                bool loadAdministratorDefaults, bool writeDevmode);
    virtual bool UpdatePublicAndPrivateDevmodeWithDataModelData();
    virtual bool SetDevmode(DEVMODEW* devmode, std::int32_t passedOn1, std::int32_t passedOn2);
    // The spool-file step of a job the rendering plug-in spooled to a file
    // (workflowbasespoolfile.cpp): a PostScript job is sent with its pages
    // once per copy (soft collation), a job of the pass-through languages
    // unchanged. E_NOTIMPL when the request is no longer pending or the
    // language is none of those (the caller then deletes the file); E_FAIL
    // when the job could not be sent whole. On return the path names the
    // patched file when the output went to a file (no valid printer handle).
    virtual HRESULT PatchSpoolFile(HANDLE printer, SoftCollationRequest* request, ProductData* productData,
                                   CXString& spoolFilePath);
    // Appends the object's own two data sources: the miscellaneous driver
    // features, then the rotate-180 handler, each made on first use.
    virtual void CollectDataSources(std::vector<DataSource*>& sources, std::uint32_t level);
    // Caches the device settings of the printer; empty bytes clear the cache.
    virtual void CacheDeviceSettingWithDatamodelData(const std::vector<unsigned char>& deviceSettings);
    virtual void UpdateRegistryWithDataModelData(bool fromModelChange);
    virtual bool UpdateDevmodeWithDataModelData(ValueId settingsMode);
    virtual void UpdateDefaultDevmodesWithDataModelData(HANDLE printer);
    virtual bool HasDeviceConnectionChanged(HANDLE printer);
    virtual bool UpdateXDevmodeWithDataModelData(XDevmode& xdevmode);
    virtual HRESULT Reserved8();
    virtual void ApplyApplicationSettings(CXString applicationName, FeatureServices& services);
    virtual void ReservedHook4();
    virtual void ReservedHook5();
    // Inserts the group-parent page through the sheet's callback; its handle.
    virtual HANDLE AddPropertySheetGroup(PROPSHEETUI_INFO* info, LPARAM lParam);
    virtual DataSourceProvider* GetDataSourceProvider();
    virtual DataSourceProvider* GetDataSourceProviderForNuggets();
    virtual bool LoadCommonlyUsedFeaturesFromXmlConfigFile(std::int32_t featureFilter);
    virtual bool LoadCommonlyUsedDeviceFeaturesFromXmlConfigFile(std::int32_t featureFilter);
    // 0 the DEVMODE, 1 nowhere, 2 "AdminDocDefaults".
    virtual std::int32_t GetDocumentSettingsSource();
    virtual void AddValueAttributeBytes(const AttributeBytesId& id, const ValueId& value, AttributeBytesRawList& list);
    virtual void AddListOfValuesAttributeBytes(const AttributeBytesId& id, const std::vector<ValueId>& values,
                                               AttributeBytesRawList& list);
    virtual void AddListOfFeaturesAttributeBytes(const AttributeBytesId& id, const std::vector<FeatureId>& features,
                                                 AttributeBytesRawList& list);
    // ---- End of the table ----

    using IObserver::Dump;
    using MessageOnlyWindow::Dump;

    // The driver's capability word for the printer; 0 when it cannot be read.
    std::uint64_t GetDriverCapabilities(HANDLE printer);

    // The colour of a DEVMODE just merged with its defaults (outside the
    // table: the user-interface plug-in calls it on its own build of this
    // class). When colorChanged says the merge set the private settings'
    // colour effects (the configuration or the application's defaults),
    // the public colour mode follows them through the feature manager.
    // Otherwise the application's colour (colorChoice, read from the public
    // DEVMODE before the merge) stands, and while the application and the
    // driver keep black and white in step the private settings follow it:
    // "color-adjustment-set" when they hold one, else "color-effects-type".
    // Nothing changes without a manager, on a product that prints no
    // colour, for a DEVMODE layer without a colour mode, or (for the
    // private settings) for a DEVMODE that states no colour. True when the
    // public colour mode or the private settings changed; the private
    // settings are changed in the reader's list only, for the caller to
    // store.
    bool AdjustColorModeForMerge(MsFeatureManager* featureManager, AttributeBytesReader& privateSettings,
                                 bool colorChanged, DataModelIds::tagValueEnum colorChoice);

    // A text as the name of a value made at run time: the data model takes
    // only keywords as such names, so every character that is no letter,
    // digit, "-", "_" or "." becomes "_" (the text itself stays the value's
    // display string).
    static CXString RunTimeValueName(const CXString& text);

    // The largest serialised document settings entry 1 takes.
    static constexpr std::size_t kLargestDocumentSettings = 5400;
    // The printer data values of the administrator's defaults.
    static constexpr const char* kAdminDocDefaultsValue = "AdminDocDefaults";
    static constexpr const char* kAdminDevDefaultsValue = "AdminDevDefaults";
    // Name spaces of a stored settings state.
    static constexpr std::int32_t kDocumentNameSpace = 1;
    static constexpr std::int32_t kDeviceNameSpace = 2;

    // ---- The spool-file patcher (workflowbasespoolfile.cpp) ----
    // The soft-collation patcher: the output goes to the printer, or with
    // a null or invalid printer handle to a new ".prn" file beside the
    // spool file, which the path then names. The spool file is deleted
    // once the output was written (whole or not); false when the job could
    // not be sent whole, or its output file not be made (the spool file and
    // its path then stay).
    static bool PatchAndSendSpoolFile(SoftCollationRequest& request, HANDLE printer, CXString& spoolPath);
    // Sends the file unchanged in 4096-byte blocks and deletes it; false
    // (nothing for the invalid-handle value) when it could not be sent whole.
    static bool SendSpoolFileToPrinter(HANDLE printer, const CXString& spoolPath);
    // The offset of the pattern in the request's file, or -1. Forward from
    // *from (0) through the windows that start up to *to (the file size);
    // backward only in the last 4096 bytes, the last occurrence there.
    // Out-of-range bounds, or a backward search given a non-zero from, give
    // -1.
    static std::int64_t FindInFile(SoftCollationRequest& request, const char* pattern, std::size_t length,
                                   bool forward, const std::int64_t* from, const std::int64_t* to);

    // ---- Services of the sheets (workflowbase.cpp) ----
    // Removes the entry from the XDevmode's bag (the block is read first);
    // the block is marked changed when there was one.
    static void RemoveXDevmodeEntry(XDevmode& xdevmode, std::uint16_t key);
    // Word's page set-up carried over between the sheets of one process
    // (entry 21; see the sources); false when the DEVMODE is too short or
    // there was no record yet.
    static bool CarryOverWordPageSetup(XDevmode& xdevmode, ApplicationFeatureServicesBase* services, bool useStored);
    // The DEVMODE bytes as per-job data item 1 of the job on the printer
    // (the device context -1: the printer itself).
    static void StoreJobDevmode(HANDLE printer, HDC dc, const ByteBuffer& devmode);
    // The window that holds the workflow's timer and private message.
    static constexpr UINT kRefreshTabNamesMessage = 0x8009;
    static constexpr UINT_PTR kPortPollTimer = 1;
    static constexpr UINT kPortPollPeriod = 500;

    // ---- Settings out of the model (workflowbasewriteback.cpp) ----
    // The model's DEVMODE settings as a settings state of the document name space.
    ByteBuffer ExportDocumentSettingsState();
    // Whether the state may become entry 1 of the XDevmode's block, entry 2
    // removed when asked (see the file's head).
    static bool FitsPrivateBlock(XDevmode& xdevmode, const ByteBuffer& state, bool removeApplicationName);
    // The model's device defaults (name space 2) as a settings state, with
    // the administrator's document defaults (name space 1) when asked and
    // present.
    ByteBuffer ExportDeviceDefaultsState(std::uint32_t context, const char* method, bool withDocumentDefaults);
    // Stores the state as "AdminDevDefaults"; false, traced, when the
    // printer data refused it.
    bool WriteAdminDevDefaults(const ByteBuffer& state);
    // The model's device defaults written as "AdminDevDefaults" (see
    // ExportDeviceDefaultsState); nothing without a model.
    void StoreAdminDevDefaults(std::uint32_t context, const char* method);
    // A new model for the device after a change under the sheets: the
    // device interface and the model go, the model is made again at the
    // sheets' level for the mode (with the device-capability caches written
    // through while it is built, when asked), the provider's data cache is
    // released and the device settings are stored.
    void RebuildDataModel(DataModelIds::DataModelModeEnum mode, bool writeCapabilityCaches);
    // Forgets the model and the device interface.
    void DeleteDataModel();
    // See the file's head.
    XDevmode& GetCurrentXDevmode();
    DataSourceProvider* GetDataSourceProviderPtr() const { return m_pDataSourceProvider; }
    // The settings mode a caller outside the property sheets serves (the
    // settings API: 2 for the printer's device properties, 1 otherwise);
    // 0 until told.
    void SetDataModelMode(std::int32_t mode) { m_nDataModelMode = mode; }
    std::int32_t GetDataModelMode() const { return m_nDataModelMode; }

    // ---- Members, in this order ----
    DataModelManager* m_pDataModelManager = nullptr;  // owned; read by the wrapper
    SavedSettingsMgr* m_pSavedSettingsMgr = nullptr;  // the plug-in's, written by it
    bool m_bPrinterInitializing = false;              // written by the user-interface plug-in
    bool m_bFollowBlackAndWhiteSync = false;          // written by the user-interface plug-in
    std::int32_t m_nPropertySheetKind = kDocumentSheets;
    bool m_bDocumentSheetEntered = false;
    LPARAM m_lParamInit = 0;
    HANDLE m_hComPropSheet = nullptr;
    PFNCOMPROPSHEET m_pfnComPropSheet = nullptr;
    HANDLE m_hGroupParent = nullptr;
    HANDLE m_hPrinter = nullptr;
    CXString m_strPrinterName;
    XDevmode m_xDevmode;
    HWND m_hDisabledWindow = nullptr;
    PrintDriver m_printDriver;
    MsFeatureManager* m_pMsFeatureManager = nullptr;  // the plug-in's, written by the wrapper
    // The address of the plug-in's XDevmode pointer, written by the wrapper.
    XDevmode** m_ppXDevmode = nullptr;
    std::unique_ptr<ProductStringLoader> m_pProductStringLoader;
    std::uint32_t m_nRequestedLevel = WF_DM_NONE;
    DataModelIds::tagValueEnum m_ePrinterNameValue = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    DataSourceProvider* m_pDataSourceProvider;                        // the plug-in's, written by the wrapper
    ApplicationFeatureServicesBase* m_pApplicationFeatureServices = nullptr;  // written by the wrapper
    SourceDataIntegratorInterfaces* m_pSourceDataIntegrator = nullptr;
    FeatureServices* m_pFeatureServices = nullptr;
    bool m_bNoPermission = false;  // written by the wrapper
    bool m_bDeviceSheetCancelled = false;
    bool m_bModelChanged = false;
    bool m_bBidiSwitchedOffByUser = false;
    bool m_bLanguageChanged = false;
    bool m_bClosingLanguageStepDone = false;
    bool m_bShareDiagnosticDataChanged = false;
    // Filled by the provider at each instantiation; the sources stay the provider's.
    TaggedDataSourceList m_taggedDataSources;
    DeviceInterface* m_pDeviceInterface = nullptr;  // owned
    UIManager* m_pUIManager = nullptr;              // owned
    ProductData m_productData;
    bool m_bPortChangeForced = false;
    CXString m_strModelDisplayName;
    Application::ExplorerContext m_eExplorerContext = Application::EXPLORER_CONTEXT_APPLICATION;

protected:
    // The workflow's own features and settings, run while a model is built
    // (after the integration, and on its default settings).
    void InitializeWorkflowSettings();
    void ConfigureMediaTypesSourceAndAccountIds(ListOfFeaturesRef& defaults,
                                                const std::vector<ConfigurationEntry>& entries);
    // Stores the black-and-white synchronisation the user chose.
    void StoreBlackAndWhiteSync();
    // Whether the application's black and white is the driver's too: always
    // for a product below TKPT level 1 or while the stored synchronisation
    // is on, else when the settings ask for it.
    bool IsBlackAndWhiteSynchronised(AttributeBytesReader& settings);
    // The usage record of how the sheets were run; whether the sharing
    // setting comes from the model (else from the printer's device settings).
    void WriteRunContextUsageRecord(bool fromModel);
    // The override defaults file: the path taken only when it is absolute
    // and names a regular file or nothing yet (never a link); the bytes
    // written whole with mode 0600. False when refused or not written.
    static bool WriteOverrideDefaultsFile(const CXString& path, const ByteBuffer& state);

private:
    // The object's own data sources, made on first use and kept for every
    // later model.
    std::unique_ptr<MiscDriverFeatureDataSource> m_pMiscDriverFeatureDataSource;
    std::unique_ptr<RotateImage180Handler> m_pRotateImage180Handler;
    std::int32_t m_nDataModelMode = 0;
};

// The workflow plug-in's exports, as the plug-ins look them up.
using GetWorkflowObjectFunction = WorkflowBase* (*)(void* provider);
using ReleaseWorkflowObjectFunction = void (*)(WorkflowBase* workflow);
// The refresh of the installed driver models beside the table: the object
// the same module made, the feature services of its data model (those the
// device capabilities hold) and 0.
using RefreshInstalledDriverModelsFunction = void (*)(WorkflowBase* workflow, FeatureServices* services,
                                                      std::int32_t reserved);
