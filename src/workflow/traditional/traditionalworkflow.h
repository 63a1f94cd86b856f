// The workflow objects of this system's workflow plug-in. The plug-in hands
// out a UniversalWorkflow, and the plug-ins see only its WorkflowBase part.
//
// TraditionalWorkflow builds the data model at the level asked for: it makes
// the core library's DataModelManager, decides whether and how the device
// may be queried and makes the DeviceInterface for that, gathers the data
// sources in a fixed order (the device interface, the provider's sources,
// the pages' sources, the workflow's own two, the workflow itself, and the
// saved settings last) and lets the manager populate the model. It is one
// of the model's data sources itself.
//
// The SNMP community names that the printer's device settings (or the
// administrator's "AdminDevDefaults") hold go only into the device
// interface's arguments: they are never traced, and the lists that held
// them on the way are cleared once the device interface has them.
//
// While device sheets are open the workflow's message window "WfMOW" polls
// the printer's address every kPortPollPeriod milliseconds (document sheets
// make "WfDocMOW", which does not poll); a changed address rebuilds the data
// model and the sheet pages for the new device. When the object goes after
// device sheets, a closing check decides whether the port or the model
// changed under the user, and otherwise stores the device settings.
//
// UniversalWorkflow is the universal driver's workflow: it chooses the
// model whose product data is loaded, checks that device and driver share a
// printer language (asking or telling the user through PromptService when
// they do not), remembers the last chosen model per printer, retargets the
// saved settings and says where the document settings come from.
//
// Sources:
//   traditionalworkflow.cpp       life, the data-source operations, notifications
//   traditionalworkflowmodel.cpp  the data-model instantiation and the device interface
//   traditionalworkflowsheets.cpp the sheets, the message window and the closing check
//   traditionalworkflowport.cpp   the port changes
//   universalworkflow.cpp         the universal workflow: model, registry, document source
//   universalworkflowpdl.cpp      the universal workflow: the printer-language check
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "win/statedatabase.h"
#include "win/windows.h"
#include "workflow/workflowbase/workflowbase.h"

class DataModelObserverInterfaces;
class Printer;
class RegistryKey;
struct ConfigurationEntry;

// What a device interface is made with, in the order its constructor takes it.
struct DeviceInterfaceArguments {
    CXString printerName;
    CXString address;
    HANDLE printer = nullptr;
    std::int32_t bidiFlag = 0;
    std::uint64_t optionBits = 0;
    ProductData* productData = nullptr;
    CXString readCommunity;
    CXString writeCommunity;
    bool queriesWanted = false;
};

class TraditionalWorkflow : public DataSource, public WorkflowBase {
public:
    // How device interfaces are made; the default makes a DeviceInterface
    // with the arguments. A test may put in one that also records them (an
    // empty function restores the default).
    using DeviceInterfaceFactory = std::function<DeviceInterface*(const DeviceInterfaceArguments&)>;
    static void SetDeviceInterfaceFactory(DeviceInterfaceFactory factory);

    explicit TraditionalWorkflow(DataSourceProvider* provider);
    // The closing steps (the language step and the closing check, each once),
    // then the message window goes.
    ~TraditionalWorkflow() override;

    // ---- Observer (first the base's reaction) ----
    // The device communication the user switched off, the sheets' OK, Apply
    // and Cancel, and the forced port change.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // ---- Workflow operations ----
    std::int32_t GetWorkFlowType() const override;
    // The sheets' entries act for the initialisation reason only.
    LONG DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) override;
    LONG DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) override;
    ProductStringLoader* GetProductStringLoader() override;
    bool InitializeProductData() override;
    // Both the base's share and the data source's integration.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    // Nothing when a model exists; see the file's head.
    void InstantiateDatamodel(DataModelIds::DataModelModeEnum mode, std::uint32_t level) override;
    void CollectDataSources(std::vector<DataSource*>& sources, std::uint32_t level) override;
    // Stores the model's device settings as the printer's; empty bytes
    // remove the stored ones.
    void CacheDeviceSettingWithDatamodelData(const std::vector<unsigned char>& deviceSettings) override;
    // Nothing without the permission to store device settings.
    void UpdateRegistryWithDataModelData(bool fromModelChange) override;

    // ---- Data source ----
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // The workflow exports nothing.
    bool ExportSettings(AttributeBytesNameSpacesId& nameSpace, AttributeBytesRawList& list) override;
    void Dump() const override {}
    using IObserver::Dump;

    // The two operations of the data-source table of its own.
    virtual void ProcessPortChangeEvent(bool shutdown);
    virtual void InitializeDeviceSheetUI();
    // The two paths of a port change: the object goes (both models are
    // made and stored once more), or the sheets stay (the pages are made
    // again for the new device).
    void ProcessPortChangeEventShutdown(Printer& printer);
    void ProcessPortChangeEventWithoutShutdown(Printer& printer);

    // ---- Message window ----
    LRESULT MessageOnlyWinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The model name that the common configuration is asked for: the
    // product's, with the suffix of the driver's page-description language
    // (none for the universal family model or a printer of the universal
    // product id).
    CXString GetConfigurationModelName();

    // ---- Members, in this order ----
    AttributeBytesIndexedList m_deviceSettings;
    std::int32_t m_bPollBusy = 0;
    std::int32_t m_nPollRetries = 0;
    HANDLE m_hSavedCursor = nullptr;
    CXString m_strLastAddress;
    CXString m_strNewAddress;
    bool m_bClosingChecksDone = false;

protected:
    // The printer's cached device settings into m_deviceSettings.
    void LoadCachedDeviceSettings();
    // The language step and the closing check, each at most once; the most
    // derived destructor runs them.
    void RunClosingSteps();
    // The closing check of the device sheets.
    void RunClosingCheck();

private:
    // Makes the device interface for the model about to be built (step by
    // step as the head of the file says); the address it used goes out.
    void CreateDeviceInterface(DataModelIds::DataModelModeEnum mode, std::uint32_t level, bool configuredOff,
                               CXString& address);
    // The SNMP community names for the device interface: the device
    // settings', else the administrator's "AdminDevDefaults".
    void ReadCommunityNames(CXString& readCommunity, CXString& writeCommunity) const;
};

class UniversalWorkflow : public TraditionalWorkflow {
public:
    explicit UniversalWorkflow(DataSourceProvider* provider);
    ~UniversalWorkflow() override;

    // ---- Workflow operations ----
    std::int32_t GetWorkFlowType() const override;
    // Chooses the model and checks the printer language; true when the
    // first choice passed the check.
    bool InitializeProductData() override;
    // S_OK when device and driver share a printer language; otherwise the
    // mismatch is kept and, when interactive, the user is told or asked.
    HRESULT CheckModelBeforePrinting(bool interactive, bool askYesNo) override;
    void IntegrateInstalledModels(SourceDataIntegratorInterfaces* integrator, bool setDefault) override;
    // Outside the table (the plug-in's export reaches it): the installed
    // driver models are enumerated again and the values of the built
    // model's "tkdv-universal-driver-models" rebuilt from them, its value
    // kept; nothing before a model is built.
    void RefreshInstalledDriverModels(FeatureServices* services, std::int32_t reserved);
    // 0 the DEVMODE, 1 nowhere, 2 the administrator's document defaults.
    std::int32_t GetDocumentSettingsSource() override;
    void UpdateRegistryWithDataModelData(bool fromModelChange) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    void ProcessPortChangeEvent(bool shutdown) override;

    // Points the saved-settings manager at the product and model chosen.
    void RetargetSavedSettings(const CXString& product, const CXString& modelName, bool noPrivateEntry6,
                               bool modelChanged);
    // Tells the user (or, with askYesNo, asks) that the device may not take
    // the driver's printer language; S_OK when printing goes on.
    HRESULT ShowPdlMessage(HWND owner, bool askYesNo);
    // The chosen model with the suffix of the driver's printer language.
    CXString GetChosenModelWithSuffix() const;
    // The data-cache value of the user's last answer to the language question.
    static constexpr const char* kUnsupportedPdlValue = "XUnsupportedPDL";
    static constexpr const char* kLastChosenModelValue = "LastChosenModel";

    // ---- Members, in this order ----
    CXString m_strChosenModel;
    bool m_bPdlMismatch = false;
    std::uint64_t m_nDevicePdls = 0;
    std::uint64_t m_nFirstTryDevicePdls = 0;
    std::uint64_t m_nDriverPdls = 0;
    bool m_bModelReinitialised = false;
    // The per-user key the last chosen model is read from, made at once.
    std::unique_ptr<RegistryKey> m_pReadingKey;
    // The per-printer user key, made when first needed.
    std::unique_ptr<RegistryKey> m_pUserKey;

private:
    // The key "LastChosenModel" and "UserDefaults" are read from: the per-user
    // key made at construction when it exists, else the printer's user key.
    RegistryKey& ReadingKey();
    // The printer's user key, made when missing.
    RegistryKey& UserKey();

    // The model chosen from the device settings, empty when they hold none.
    CXString StoredModel() const;
    // A lookup of the model's product that found none reads the catalogue
    // and the pack records again at every look, as long as no product is
    // loaded. While nothing was written to the machine state since the
    // last such lookup (and it was asked the same), it would read the same
    // and fail the same: then its outcome is taken again and true returned.
    bool RepeatsFailedProductLookup(const CXString& family, const CXString& stored);
    void RememberProductLookup(bool failed, const CXString& stored);

    struct FailedProductLookup {
        StateDatabase::ContentMark mark;
        HANDLE printer = nullptr;
        CXString printerName;
        CXString storedModel;
        std::uint64_t devicePdls = 0;
        std::uint64_t driverPdls = 0;
    };
    std::optional<FailedProductLookup> m_failedProductLookup;
};
