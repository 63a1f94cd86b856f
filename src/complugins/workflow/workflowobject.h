// The plug-in side's handle on the workflow object of one printer: loads the
// workflow plug-in and its object, forwards a few calls to it and releases it.
// The workflow plug-in's library stays loaded after a release: the store of
// workflowpluginloader.h keeps it for the next load.
#pragma once

#include <cstdint>

#include "toolbelt/bytebuffer.h"
#include "win/windows.h"

class ApplicationFeatureServicesBase;
class DataSourceProvider;
class ProductData;
class WorkflowBase;

class WorkflowObject {
public:
    WorkflowObject() = default;
    virtual ~WorkflowObject();
    WorkflowObject(const WorkflowObject&) = delete;
    WorkflowObject& operator=(const WorkflowObject&) = delete;

    // Forwarders: ExceptionWorkflowObjectNotInitialized without a workflow object.
    virtual void UpdateRegistryWithDataModelData(bool flag);
    virtual void CacheDeviceSettingWithDatamodelData(const ByteBuffer& deviceSettings);
    virtual void UpdatePublicAndPrivateDevmodeWithDataModelData();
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
    void SetApplicationFeatureServicesPtr(ApplicationFeatureServicesBase* services);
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
