#include "complugins/workflow/workflowobject.h"

#include <vector>

#include "complugins/compluginsexceptions.h"
#include "complugins/workflow/datasourceproviderwithdatasources.h"
#include "complugins/workflow/workflowpluginloader.h"
#include "toolbelt/throwexception.h"
#include "win/moduleapi.h"
#include "workflow/workflowbase/workflowbase.h"

WorkflowObject::~WorkflowObject()
{
    try {
        Release();
    } catch (...) {
        // A destructor lets nothing out; Release has freed what it could.
    }
}

WorkflowBase& WorkflowObject::RequireWorkflow(const char* method)
{
    if (m_pWorkflow == nullptr) {
        ThrowTavikException<ExceptionWorkflowObjectNotInitialized>("complugins/workflow/workflowobject", __LINE__, method);
    }
    return *m_pWorkflow;
}

void WorkflowObject::UpdateRegistryWithDataModelData(bool flag)
{
    RequireWorkflow("WorkflowObject::UpdateRegistryWithDataModelData").UpdateRegistryWithDataModelData(flag);
}

void WorkflowObject::CacheDeviceSettingWithDatamodelData(const ByteBuffer& deviceSettings)
{
    const std::uint8_t* bytes = deviceSettings.GetData();
    RequireWorkflow("WorkflowObject::CacheDeviceSettingWithDatamodelData")
        .CacheDeviceSettingWithDatamodelData(std::vector<unsigned char>(bytes, bytes + deviceSettings.GetSize()));
}

bool WorkflowObject::UpdatePublicAndPrivateDevmodeWithDataModelData()
{
    return RequireWorkflow("WorkflowObject::UpdatePublicAndPrivateDevmodeWithDataModelData")
        .UpdatePublicAndPrivateDevmodeWithDataModelData();
}

bool WorkflowObject::LoadWorkflowObject(HANDLE printer)
{
    if (m_bLoaded) {
        return true;
    }
    m_hPrinter = printer;
    LoadWorkflowObjectForPrinter(printer, m_hModule, m_pWorkflow);
    if (m_pWorkflow == nullptr) {
        return false;
    }
    m_bLoaded = true;
    return true;
}

ProductData* WorkflowObject::GetProductDataObj()
{
    return RequireWorkflow("WorkflowObject::GetProductDataObj").GetProductDataObj();
}

std::int32_t WorkflowObject::GetWorkFlowType()
{
    return RequireWorkflow("WorkflowObject::GetWorkFlowType").GetWorkFlowType();
}

WorkflowBase* WorkflowObject::GetWorkflowPtr()
{
    return &RequireWorkflow("WorkflowObject::GetWorkflowPtr");
}

void WorkflowObject::SetDataSourceProviderPtr(DataSourceProvider* provider)
{
    RequireWorkflow("WorkflowObject::SetDataSourceProviderPtr").m_pDataSourceProvider = provider;
}

void WorkflowObject::SetApplicationFeatureServicesBase(ApplicationFeatureServicesBase* services)
{
    RequireWorkflow("WorkflowObject::SetApplicationFeatureServicesBase").m_pApplicationFeatureServices = services;
}

void WorkflowObject::SetFeatureServices(FeatureServices* services)
{
    RequireWorkflow("WorkflowObject::SetFeatureServices").m_pFeatureServices = services;
}

void WorkflowObject::SetMsFeatureManager(MsFeatureManager* manager)
{
    RequireWorkflow("WorkflowObject::SetMsFeatureManager").m_pMsFeatureManager = manager;
}

void WorkflowObject::SetUserPrivileges(std::uint8_t noPermission)
{
    RequireWorkflow("WorkflowObject::SetUserPrivileges").m_bNoPermission = noPermission != 0;
}

void WorkflowObject::InstantiateDatamodel(DataModelIds::DataModelModeEnum mode, std::uint32_t level)
{
    constexpr const char* kMethod = "WorkflowObject::InstantiateDatamodel";
    WorkflowBase& workflow = RequireWorkflow(kMethod);
    if (workflow.m_pMsFeatureManager == nullptr && mode != DataModelIds::DM_MODE_DEVICE) {
        ThrowTavikException<ExceptionWorkflowObjectNotInitialized>("complugins/workflow/workflowobject", __LINE__, kMethod);
    }
    workflow.InstantiateDatamodel(mode, level);
}

void WorkflowObject::LoadSettingsInitializeDataModelAndWriteDevmode(MsFeatureManager* mapper, std::uint32_t level,
                                                                    std::int32_t /*ignored*/,
                                                                    bool loadAdministratorDefaults, bool writeDevmode)
{
    RequireWorkflow("WorkflowObject::LoadSettingsInitializeDataModelAndWriteDevmode")
        .LoadSettingsInitializeDataModelAndWriteDevmode(mapper, level, 1, loadAdministratorDefaults, writeDevmode);
}

bool WorkflowObject::LoadCommonlyUsedFeaturesFromXmlConfigFile(std::int32_t /*ignored*/)
{
    return RequireWorkflow("WorkflowObject::LoadCommonlyUsedFeaturesFromXmlConfigFile")
        .LoadCommonlyUsedFeaturesFromXmlConfigFile(1);
}

void WorkflowObject::RefreshInstalledDriverModels(FeatureServices* services, std::int32_t reserved)
{
    WorkflowBase& workflow = RequireWorkflow("WorkflowObject::RefreshInstalledDriverModels");
    const auto refresh = m_hModule != nullptr ? reinterpret_cast<RefreshInstalledDriverModelsFunction>(GetProcAddress(
                                                    m_hModule, WorkflowPluginLoader::kRefreshInstalledDriverModelsExport))
                                              : nullptr;
    if (refresh != nullptr) {
        refresh(&workflow, services, reserved);
    }
}

void WorkflowObject::Release()
{
    if (m_pWorkflow != nullptr) {
        WorkflowBase* workflow = m_pWorkflow;
        auto release = m_hModule != nullptr
                           ? reinterpret_cast<ReleaseWorkflowObjectFunction>(
                                 GetProcAddress(m_hModule, WorkflowPluginLoader::kReleaseWorkflowObjectExport))
                           : nullptr;
        if (release != nullptr) {
            try {
                release(workflow);
                m_pWorkflow = nullptr;
            } catch (const TavikException&) {
                // Swallowed: the pointer stays, and a later release, finding
                // no module, only forgets it.
            } catch (...) {
                // The module goes, and the store forgets it, so that nobody
                // frees it again; the object, whose code may be gone with it,
                // is forgotten too.
                bool stored = false;
                for (std::int32_t type = 1; type <= 3; ++type) {
                    stored = ForgetWorkflowModuleHandle(type, m_hModule) || stored;
                }
                if (stored) {
                    FreeLibrary(m_hModule);
                }
                m_pWorkflow = nullptr;
                m_hModule = nullptr;
                m_hPrinter = nullptr;
                m_bLoaded = false;
                throw;
            }
        } else {
            m_pWorkflow = nullptr;
        }
    }
    m_hModule = nullptr;
    m_hPrinter = nullptr;
    m_bLoaded = false;
}
