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
// UniversalWorkflow adds the universal driver's members: the chosen model,
// the page-description-language masks and the per-user keys.
//
// Sources:
//   traditionalworkflow.cpp       life, the data-source operations, notifications
//   traditionalworkflowmodel.cpp  the data-model instantiation and the device interface
//   universalworkflow.cpp         the universal workflow
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "win/windows.h"
#include "workflow/workflowbase/workflowbase.h"

class DataModelObserverInterfaces;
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
    // The language step and the closing check, each at most once; the most
    // derived destructor runs them.
    void RunClosingSteps();

private:
    // Makes the device interface for the model about to be built (step by
    // step as the head of the file says); the address it used goes out.
    void CreateDeviceInterface(DataModelIds::DataModelModeEnum mode, std::uint32_t level, bool configuredOff,
                               CXString& address);
    // The SNMP community names for the device interface: the device
    // settings', else the administrator's "AdminDevDefaults".
    void ReadCommunityNames(CXString& readCommunity, CXString& writeCommunity) const;
    // The printer's cached device settings into m_deviceSettings.
    void LoadCachedDeviceSettings();
};

class UniversalWorkflow : public TraditionalWorkflow {
public:
    explicit UniversalWorkflow(DataSourceProvider* provider);
    ~UniversalWorkflow() override;

    std::int32_t GetWorkFlowType() const override;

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
};
