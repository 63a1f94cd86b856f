// The workflow object as the plug-ins and the workflow plug-ins share it: a
// workflow plug-in creates one through its export "GetWorkflowObject" and
// destroys it through "ReleaseWorkflowObject"; the plug-ins' common layer
// calls it only through these virtual operations and members, so one
// declaration serves every module, whichever workflow plug-in made the
// object.
#pragma once

#include <cstdint>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

class DataModelManager;
class DataSourceProviderWithDataSources;
class ProductData;
class ProductStringLoader;
class SavedSettingsMgr;
class XDevmode;

class WorkflowBase {
public:
    virtual ~WorkflowBase() = default;

    // Records the printer handle and the printer's name; called right after
    // creation.
    virtual void SetPrinterHandle(HANDLE printer) = 0;
    // 3 for this system's workflow plug-in.
    virtual std::int32_t GetWorkFlowType() const = 0;
    // The installed product's string loader, made on first use.
    virtual ProductStringLoader* GetProductStringLoader() = 0;
    // The installed product's data.
    virtual ProductData* GetProductDataObj() = 0;
    virtual void UpdateRegistryWithDataModelData(bool flag) = 0;
    // An empty buffer clears the device-settings cache.
    virtual void CacheDeviceSettingWithDatamodelData(const ByteBuffer& deviceSettings) = 0;
    virtual void UpdatePublicAndPrivateDevmodeWithDataModelData() = 0;
    // The integer or string of the attribute id in the provider's
    // "XDataModelInfoNuggets"; found false and 0 or empty when absent.
    virtual std::int32_t GetDataModelInfoNuggetInteger(HANDLE printer, std::int32_t id, bool& found) = 0;
    virtual CXString GetDataModelInfoNuggetString(HANDLE printer, std::int32_t id, bool& found) = 0;

    DataSourceProviderWithDataSources* GetDataSourceProviderPtr() const { return m_pDataSourceProvider; }

    // Set by the plug-in's wrapper: the provider asked for the data sources
    // when the data model is made, and the address of the provider's XDevmode
    // pointer (when both it and the XDevmode are set, that XDevmode is the
    // object's private-DEVMODE reader).
    DataSourceProviderWithDataSources* m_pDataSourceProvider = nullptr;
    XDevmode** m_ppXDevmode = nullptr;
    // Read by the plug-ins.
    DataModelManager* m_pDataModelManager = nullptr;
    // Written by the user-interface plug-in once it made the manager.
    SavedSettingsMgr* m_pSavedSettingsMgr = nullptr;
};

// The workflow plug-in's exports, as the plug-ins look them up.
using GetWorkflowObjectFunction = WorkflowBase* (*)(void* reserved);
using ReleaseWorkflowObjectFunction = void (*)(WorkflowBase* workflow);
