// The operations of the table that answer as the contract gives them with
// nothing to do: the reserved slots and the hooks of the document events,
// and the operations whose work (property sheets and their buttons, settings
// write-back, the workflow's own features, help and languages, the saved
// data-model information, the print-time fax interface, the spool-file
// patcher) this build of the workflow does not do yet. Each answers what a
// caller takes for "nothing done".
#include "workflow/workflowbase/workflowbase.h"

// ---- Reserved slots ----

HRESULT WorkflowBase::Reserved1()
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::Reserved2()
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::Reserved3()
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::Reserved4()
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::Reserved5()
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::Reserved6()
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::Reserved7()
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::Reserved8()
{
    return E_NOTIMPL;
}

void WorkflowBase::ReservedHook1() {}

void WorkflowBase::ReservedHook2() {}

void WorkflowBase::ReservedHook3() {}

void WorkflowBase::ReservedHook4() {}

void WorkflowBase::ReservedHook5() {}

// ---- Document events ----

INT WorkflowBase::OnCreateDcPre(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::OnCreateDcPost(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::OnResetDcPre(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::OnResetDcPost(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::OnStartDocPre(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::ReservedDocumentHook1(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::ReservedDocumentHook2(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::OnEndDocPre(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::OnEndDocPost(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::ReservedDocumentHook3(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::ReservedDocumentHook4(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

// The print-time fax interface: mode 0 succeeds at once, anything else is
// not shown.
HRESULT WorkflowBase::OnStartDocPost(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID, ByteBuffer&, std::int32_t dialogMode,
                                     bool)
{
    return dialogMode == 0 ? S_OK : E_FAIL;
}

// ---- The spool file ----

HRESULT WorkflowBase::PatchSpoolFile(HANDLE, SoftCollationRequest*, ProductData*, CXString&)
{
    return E_NOTIMPL;
}

// ---- Sheets, buttons and languages ----

bool WorkflowBase::ApplyColorAccessRules(MsFeatureManager*, AttributeBytesReader&, bool, DataModelIds::tagValueEnum)
{
    return false;
}

void WorkflowBase::CreateUIManager(bool) {}

void WorkflowBase::IntegrateInstalledModels(SourceDataIntegratorInterfaces*, bool) {}

CXString WorkflowBase::GetHelpFolderPath(CXString& helpPath, CXString&)
{
    helpPath = CXString();
    return helpPath;
}

CXString WorkflowBase::GetHelpFolderPathOnly()
{
    CXString helpPath;
    CXString networkHelpFolder;
    return GetHelpFolderPath(helpPath, networkHelpFolder);
}

CXString WorkflowBase::GetHelpFolderPathOnly2()
{
    return GetHelpFolderPathOnly();
}

HRESULT WorkflowBase::CheckModelBeforePrinting(bool, bool)
{
    return S_OK;
}

void WorkflowBase::OnUiMainButton(std::int32_t) {}

void WorkflowBase::OnUiButton(std::int32_t) {}

void WorkflowBase::OnUiDevButton(std::int32_t) {}

void WorkflowBase::ApplyChosenLanguage() {}

void WorkflowBase::SaveChosenLanguageOnClose() {}

void WorkflowBase::ProcessLanguageChangeEvent() {}

void WorkflowBase::ApplyApplicationSettings(CXString, FeatureServices&) {}

// ---- Settings into and out of the model ----

void WorkflowBase::UpdateCurrentDocumentSettings() {}

void WorkflowBase::UpdateCurrentDeviceSettings() {}

void WorkflowBase::IntegrateSourceData(SourceDataIntegratorInterfaces&) {}

void WorkflowBase::IntegrateWorkflowCapabilities() {}

void WorkflowBase::SetWorkflowFeatureValues(ListOfFeaturesRef&) {}

void WorkflowBase::InitializeWorkflowSettings() {}

void WorkflowBase::ConfigureMediaTypesSourceAndAccountIds(ListOfFeaturesRef&, const std::vector<ConfigurationEntry>&) {}

void WorkflowBase::StoreBlackAndWhiteSync() {}

void WorkflowBase::LoadSettingsInitializeDataModelAndWriteDevmode(MsFeatureManager*, std::uint32_t, std::int32_t,
                                                                  bool, bool)
{
}

bool WorkflowBase::UpdatePublicAndPrivateDevmodeWithDataModelData()
{
    return false;
}

bool WorkflowBase::SetDevmode(DEVMODEW*, std::int32_t, std::int32_t)
{
    return true;
}

void WorkflowBase::CacheDeviceSettingWithDatamodelData(const std::vector<unsigned char>&) {}

void WorkflowBase::UpdateRegistryWithDataModelData(bool) {}

bool WorkflowBase::UpdateDevmodeWithDataModelData(ValueId)
{
    return false;
}

void WorkflowBase::UpdateDefaultDevmodesWithDataModelData(HANDLE) {}

bool WorkflowBase::HasDeviceConnectionChanged(HANDLE)
{
    return false;
}

bool WorkflowBase::UpdateXDevmodeWithDataModelData(XDevmode&)
{
    return false;
}

bool WorkflowBase::LoadCommonlyUsedFeaturesFromXmlConfigFile(std::int32_t)
{
    return false;
}

bool WorkflowBase::LoadCommonlyUsedDeviceFeaturesFromXmlConfigFile(std::int32_t)
{
    return false;
}

std::int32_t WorkflowBase::GetDocumentSettingsSource()
{
    return 0;
}

// ---- Saved data-model information ----
// None is saved yet: every getter answers "not found" with its neutral value.

namespace {

void WorkflowNuggetNotFound(bool* found)
{
    if (found != nullptr) {
        *found = false;
    }
}

}  // namespace

bool WorkflowBase::GetDataModelInfoNuggetBoolean(HANDLE, std::int32_t, bool* found)
{
    WorkflowNuggetNotFound(found);
    return false;
}

std::int32_t WorkflowBase::GetDataModelInfoNuggetInteger(HANDLE, std::int32_t, bool* found)
{
    WorkflowNuggetNotFound(found);
    return 0;
}

CXString WorkflowBase::GetDataModelInfoNuggetString(HANDLE, std::int32_t, bool* found)
{
    WorkflowNuggetNotFound(found);
    return CXString();
}

void WorkflowBase::GetDataModelInfoNuggetRangeOfInteger(HANDLE, std::int32_t, std::int32_t& lower,
                                                        std::int32_t& upper, bool* found)
{
    lower = 0;
    upper = 0;
    WorkflowNuggetNotFound(found);
}

DataModelIds::tagValueEnum WorkflowBase::GetDataModelInfoNuggetOption(HANDLE, std::int32_t, CXString& name,
                                                                      bool* found)
{
    name = CXString();
    WorkflowNuggetNotFound(found);
    return DataModelIds::VALUE_ENUM_UNSPECIFIED;
}

std::vector<std::pair<DataModelIds::tagValueEnum, CXString>> WorkflowBase::GetDataModelInfoNuggetListOfValues(
    HANDLE, std::int32_t, bool* found)
{
    WorkflowNuggetNotFound(found);
    return {};
}

std::vector<DataModelIds::tagFeatureEnum> WorkflowBase::GetDataModelInfoNuggetListOfFeatures(HANDLE, std::int32_t,
                                                                                             bool* found)
{
    WorkflowNuggetNotFound(found);
    return {};
}

void WorkflowBase::SaveDataModelInfoNuggets(HANDLE) {}

std::int32_t WorkflowBase::AreDataModelInfoNuggetsCurrent(HANDLE printer)
{
    DataSourceProvider* provider = GetDataSourceProvider();
    return provider != nullptr ? provider->AreDataModelInfoNuggetsCurrent(printer) : 0;
}

void WorkflowBase::DeleteDataModelInfoNuggets(HANDLE printer)
{
    if (DataSourceProvider* provider = GetDataSourceProviderForNuggets()) {
        provider->DeleteDataModelInfoNuggets(printer);
    }
}

void WorkflowBase::AddValueAttributeBytes(const AttributeBytesId&, const ValueId&, AttributeBytesRawList&) {}

void WorkflowBase::AddListOfValuesAttributeBytes(const AttributeBytesId&, const std::vector<ValueId>&,
                                                 AttributeBytesRawList&)
{
}

void WorkflowBase::AddListOfFeaturesAttributeBytes(const AttributeBytesId&, const std::vector<FeatureId>&,
                                                   AttributeBytesRawList&)
{
}
