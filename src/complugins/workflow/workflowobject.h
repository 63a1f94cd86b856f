// The plug-in side's handle on the workflow object of one printer: loads the
// workflow plug-in and its object, forwards a few calls to it and releases it.
// The workflow plug-in's library stays loaded after a release: the store of
// workflowpluginloader.h keeps it for the next load.
#pragma once

#include <cstdint>

#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/bytebuffer.h"
#include "win/windows.h"

class ApplicationFeatureServicesBase;
class DataSourceProvider;
class FeatureServices;
class MsFeatureManager;
class ProductData;
class WorkflowBase;

class WorkflowObject {
public:
    WorkflowObject() = default;
    virtual ~WorkflowObject();
    WorkflowObject(const WorkflowObject&) = delete;
    WorkflowObject& operator=(const WorkflowObject&) = delete;

    // Forwarders (these and the setters below): ExceptionWorkflowObjectNotInitialized
    // without a workflow object.
    virtual void UpdateRegistryWithDataModelData(bool flag);
    virtual void CacheDeviceSettingWithDatamodelData(const ByteBuffer& deviceSettings);
    // False when the workflow wrote nothing: the document settings do not
    // fit the DEVMODE's private block.
    virtual bool UpdatePublicAndPrivateDevmodeWithDataModelData();
    // True once a workflow object exists; a second call keeps the first
    // printer's object.
    virtual bool LoadWorkflowObject(HANDLE printer);
    virtual void Reserved() {}

    ProductData* GetProductDataObj();
    std::int32_t GetWorkFlowType();
    WorkflowBase* GetWorkflowPtr();
    // The provider whose data sources the workflow object's models take
    // (not owned): a plug-in's provider with its sources, or the rendering
    // side's own.
    void SetDataSourceProviderPtr(DataSourceProvider* provider);
    // The services the workflow plug-in's data model sizes pages with (not
    // owned).
    void SetApplicationFeatureServicesBase(ApplicationFeatureServicesBase* services);
    // The feature manager (DEVMODE fields and core options to features) the
    // workflow plug-in's object reads back (not owned).
    void SetMsFeatureManager(MsFeatureManager* manager);
    // The services of a data model the caller built and populated (not
    // owned), which the workflow plug-in's object then reads and writes:
    // the job monitor's model of its device.
    void SetFeatureServices(FeatureServices* services);
    // Whether the user may not change the printer's settings.
    void SetUserPrivileges(std::uint8_t noPermission);
    // Builds the data model at the level (WF_DM_*). The document modes need
    // the feature manager stored first (ExceptionWorkflowObjectNotInitialized
    // without it); the device mode of a printer-properties session builds
    // without one.
    void InstantiateDatamodel(DataModelIds::DataModelModeEnum mode, std::uint32_t level);
    // The plug-in's load of the settings into the model and back into the
    // DEVMODE, always in its mode 1; the third argument is not used.
    void LoadSettingsInitializeDataModelAndWriteDevmode(MsFeatureManager* mapper, std::uint32_t level,
                                                        std::int32_t ignored, bool loadAdministratorDefaults,
                                                        bool writeDevmode);
    // The plug-in's commonly used features from its configuration file,
    // with the filter 1 whatever the argument.
    bool LoadCommonlyUsedFeaturesFromXmlConfigFile(std::int32_t ignored);
    // The plug-in enumerates the installed driver models again and rebuilds
    // the values of its model's "tkdv-universal-driver-models" (the
    // universal workflow; another does nothing). It is the plug-in's export
    // beside the object's table, which no operation can join; a plug-in
    // without the export refreshes nothing. The services are those the
    // device capabilities hold; reserved is 0.
    void RefreshInstalledDriverModels(FeatureServices* services, std::int32_t reserved);
    void Release();

    bool IsLoaded() const { return m_bLoaded; }
    HANDLE GetPrinterHandle() const { return m_hPrinter; }

private:
    WorkflowBase& RequireWorkflow(const char* method);

    bool m_bLoaded = false;
    HANDLE m_hPrinter = nullptr;
    HMODULE m_hModule = nullptr;
    WorkflowBase* m_pWorkflow = nullptr;
};
