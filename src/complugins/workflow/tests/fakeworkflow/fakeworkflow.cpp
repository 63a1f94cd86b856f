// A workflow plug-in for tests, built under the outside plug-ins' names.
// Each load, unload, creation and release adds a line ("load", "unload",
// "create <printer>", "release") to fakeworkflow.log in $TAVIK_ROOT, which
// outlives the library between loads. With TAVIK_FAKE_WORKFLOW_NULL set in
// the environment "GetWorkflowObject" answers null; with
// TAVIK_FAKE_WORKFLOW_RELEASE_THROWS "tavik" or "other", "ReleaseWorkflowObject"
// destroys the object and then throws a utility-library exception or another
// one. The build with TAVIK_FAKE_WORKFLOW_WITHOUT_EXPORT lacks
// "GetWorkflowObject"; TAVIK_FAKE_WORKFLOW_TYPE sets the workflow type it
// reports (1 by default). The rendering plug-in's PDEV hook logs
// "enable-pdev <printer> with a PDEV" and answers E_FAIL; its command hook
// takes injection index 22 alone (one the plug-in has no use for), logging
// "render-command 22" and answering S_OK with the result 0.
//
// The object reaches the plug-in's side only through the WorkflowBase
// declaration: its data-source provider, the provider's XDevmode slot and
// its own data model. "FakeWorkflowInstantiateDatamodel" (workflow, level,
// application services, device source or null) builds the model as the real
// workflow object does: the given device source (else a device-like source
// of its own) in the device interface's place, then the
// provider's sources in their order (kinds 1, 4 and 9 only at the
// device-capabilities-only level), then the saved settings (kind 7) last
// unless the level is device-capabilities-only; it logs "instantiate
// <level>: <kinds>" and keeps the passcode rules of the model as the info
// nuggets (ids 2 to 7) through the provider. The nuggets are read back as
// outside input: bytes that are not a list count as no nuggets.
// UpdatePublicAndPrivateDevmodeWithDataModelData logs "update-devmode"; with
// an XDevmode in the provider's slot (else its own, when one is attached)
// it also logs "devmode read <text>" for entry kReadEntry and writes
// "written by the workflow" to entry kWrittenEntry. The settings load logs
// "load-settings level <level> mode <mode>" with "own manager" or "other
// manager" (the one the wrapper handed in or another), " admin" and " write"
// for its flags; the commonly used features log "commonly-used <filter>".
// Destroying the object
// logs "model deleted" once the model is gone.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/features/passcoderules.h"
#include "complugins/workflow/datasourceproviderwithdatasources.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "devicelikemodel.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/productdata.h"
#include "workflow/workflowbase/workflowbase.h"

// The workflow type the fake reports (a build of its own may say another).
#ifndef TAVIK_FAKE_WORKFLOW_TYPE
#define TAVIK_FAKE_WORKFLOW_TYPE 1
#endif

namespace {

// The levels of the data model.
constexpr std::int32_t kLevelNone = 0;
constexpr std::int32_t kLevelDeviceCapabilitiesOnly = 1;

// The private-block entries the fake reads and writes.
constexpr std::uint16_t kReadEntry = 0x7A01;
constexpr std::uint16_t kWrittenEntry = 0x7A02;

void AppendToFakeWorkflowLog(const std::string& line)
{
    const char* root = std::getenv("TAVIK_ROOT");
    if (root == nullptr) {
        return;
    }
    if (FILE* log = std::fopen((std::string(root) + "/fakeworkflow.log").c_str(), "a")) {
        std::fprintf(log, "%s\n", line.c_str());
        std::fclose(log);
    }
}

__attribute__((constructor)) void FakeWorkflowLoaded()
{
    AppendToFakeWorkflowLog("load");
}

__attribute__((destructor)) void FakeWorkflowUnloaded()
{
    AppendToFakeWorkflowLog("unload");
}

class FakeWorkflow : public WorkflowBase {
public:
    FakeWorkflow() : WorkflowBase(nullptr) { m_productData.SetModelName(CXString("Fake model")); }
    ~FakeWorkflow() override
    {
        if (m_pDataModelManager == nullptr) {
            return;
        }
        delete m_pDataModelManager;
        m_pDataModelManager = nullptr;
        AppendToFakeWorkflowLog("model deleted");
    }

    void InitializeForPrinter(HANDLE printer) override
    {
        WorkflowBase::InitializeForPrinter(printer);
        AppendToFakeWorkflowLog("create " + std::to_string(reinterpret_cast<std::uintptr_t>(printer)));
    }
    std::int32_t GetWorkFlowType() const override { return TAVIK_FAKE_WORKFLOW_TYPE; }
    // The rendering plug-in's PDEV hook: logged, and answered with a
    // failure the plug-in must ignore.
    HRESULT OnEnablePdev(PDEVOBJ, XDevmode&, XOemPdev* pdev, LPWSTR printerName, ULONG, HSURF*, ULONG, GDIINFO*,
                         ULONG, DEVINFO*, DRVENABLEDATA*) override
    {
        const std::u16string name = printerName != nullptr ? std::u16string(printerName) : std::u16string();
        AppendToFakeWorkflowLog(std::string("enable-pdev ") + CXString(name).ToUtf8() +
                                (pdev != nullptr ? " with a PDEV" : " without a PDEV"));
        return E_FAIL;
    }
    HRESULT OnRenderCommand(PDEVOBJ, DWORD index, PVOID, DWORD, XOemPdev*, IPrintOemDriverPS*, DWORD* result) override
    {
        if (index != 22) {
            return E_NOTIMPL;
        }
        AppendToFakeWorkflowLog("render-command 22");
        if (result != nullptr) {
            *result = 0;
        }
        return S_OK;
    }
    void UpdateRegistryWithDataModelData(bool flag) override
    {
        AppendToFakeWorkflowLog(flag ? "update-registry true" : "update-registry false");
    }
    void CacheDeviceSettingWithDatamodelData(const std::vector<unsigned char>& settings) override
    {
        AppendToFakeWorkflowLog("cache-device-settings " + std::to_string(settings.size()));
    }
    bool UpdatePublicAndPrivateDevmodeWithDataModelData() override
    {
        AppendToFakeWorkflowLog("update-devmode");
        XDevmode& devmode = GetCurrentXDevmode();
        if (devmode.GetDevmode() == nullptr) {
            return false;
        }
        CXString read("(none)");
        devmode.GetStringValue(kReadEntry, read);
        AppendToFakeWorkflowLog("devmode read " + read.ToUtf8());
        devmode.SetBytesValueAndWrite(kWrittenEntry, ByteBuffer(CXString("written by the workflow")));
        return true;
    }
    std::int32_t GetDataModelInfoNuggetInteger(HANDLE printer, std::int32_t id, bool* found) override
    {
        return ReadNuggets(printer).GetIntegerValue(AttributeBytesFeatureId(id), found);
    }
    CXString GetDataModelInfoNuggetString(HANDLE printer, std::int32_t id, bool* found) override
    {
        return ReadNuggets(printer).GetStringValue(AttributeBytesFeatureId(id), found);
    }
    DataModelIds::tagValueEnum GetDataModelInfoNuggetOption(HANDLE printer, std::int32_t id, CXString& name,
                                                            bool* found) override
    {
        name.Empty();
        // An entry of another kind is no option.
        try {
            return static_cast<DataModelIds::tagValueEnum>(
                ReadNuggets(printer).GetOptionValue(AttributeBytesFeatureId(id), found));
        } catch (const TavikException&) {
            if (found != nullptr) {
                *found = false;
            }
            return static_cast<DataModelIds::tagValueEnum>(5001);
        }
    }
    LRESULT MessageOnlyWinProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }
    void LoadSettingsInitializeDataModelAndWriteDevmode(MsFeatureManager* manager, std::uint32_t level,
                                                        std::int32_t mode, bool loadAdministratorDefaults,
                                                        bool writeDevmode) override
    {
        AppendToFakeWorkflowLog("load-settings level " + std::to_string(level) + " mode " + std::to_string(mode) +
                                (manager == m_pMsFeatureManager ? " own manager" : " other manager") +
                                (loadAdministratorDefaults ? " admin" : "") + (writeDevmode ? " write" : ""));
    }
    bool LoadCommonlyUsedFeaturesFromXmlConfigFile(std::int32_t featureFilter) override
    {
        AppendToFakeWorkflowLog("commonly-used " + std::to_string(featureFilter));
        return true;
    }

    void InstantiateFakeDatamodel(std::int32_t level, ApplicationFeatureServicesBase* services, DataSource* device)
    {
        delete m_pDataModelManager;
        m_pDataModelManager = nullptr;
        m_taggedDataSources.clear();
        if (m_pDataSourceProvider != nullptr) {
            m_pDataSourceProvider->ProvideDataSources(m_taggedDataSources);
        }
        std::vector<DataSource*> sources{device != nullptr ? device : &m_device};
        std::string kinds;
        DataSource* savedSettings = nullptr;
        for (const TaggedDataSource& tagged : m_taggedDataSources) {
            if (tagged.kind == DATA_SOURCE_KIND_SAVED_SETTINGS) {
                savedSettings = tagged.source;
                continue;
            }
            const bool deviceCapabilitiesKind = tagged.kind == DATA_SOURCE_KIND_MS_FEATURE_MANAGER ||
                                                tagged.kind == DATA_SOURCE_KIND_DEVICE_CAPABILITIES ||
                                                tagged.kind == DATA_SOURCE_KIND_FINISHING;
            if (level != kLevelDeviceCapabilitiesOnly || deviceCapabilitiesKind) {
                sources.push_back(tagged.source);
                kinds += " " + std::to_string(tagged.kind);
            }
        }
        if (savedSettings != nullptr && level != kLevelDeviceCapabilitiesOnly) {
            sources.push_back(savedSettings);
            kinds += " 7";
        }
        AppendToFakeWorkflowLog("instantiate " + std::to_string(level) + ":" + kinds);
        m_pDataModelManager = new DataModelManager(DataModelIds::DM_MODE_DOC_AND_DEVICE, CXString(),
                                                   devicelikemodel::NoProductStrings(), services, false, false);
        m_pDataModelManager->PopulateFromSourceData(sources, true);
        if (level != kLevelNone) {
            SavePasscodeRulesAsNuggets();
        }
    }

private:
    // The passcode rules of the model: ids 2 to 4 for the job passcode, 5
    // to 7 for the saved-job passcode.
    void SavePasscodeRulesAsNuggets()
    {
        if (m_pDataSourceProvider == nullptr) {
            return;
        }
        const PasscodeRules rules(&m_pDataModelManager->GetFeatureServices(), nullptr, m_hPrinter);
        AttributeBytesRawList nuggets;
        std::int32_t id = 2;
        for (const auto feature : {static_cast<DataModelIds::tagFeatureEnum>(638),
                                   static_cast<DataModelIds::tagFeatureEnum>(640)}) {
            bool applies = false;
            nuggets.AddAttributeBytes(AttributeBytes(
                std::make_unique<AttributeBytesFeatureId>(id++),
                std::make_unique<AttributeBytesIntegerValue>(rules.GetMinimumLength(feature, applies), true)));
            nuggets.AddAttributeBytes(AttributeBytes(
                std::make_unique<AttributeBytesFeatureId>(id++),
                std::make_unique<AttributeBytesIntegerValue>(rules.GetMaximumLength(feature, applies), true)));
            nuggets.AddAttributeBytes(AttributeBytes(
                std::make_unique<AttributeBytesFeatureId>(id++),
                std::make_unique<AttributeBytesStringValue>(rules.GetAllowedCharacters(feature, applies), true)));
        }
        m_pDataSourceProvider->SaveDataModelInfoNuggets(m_hPrinter, nuggets.GetAttributeBytesRawListState());
    }

    AttributeBytesIndexedList ReadNuggets(HANDLE printer) const
    {
        if (m_pDataSourceProvider == nullptr) {
            return AttributeBytesIndexedList();
        }
        ByteBuffer bytes;
        m_pDataSourceProvider->GetDataModelInfoNuggets(printer, bytes);
        try {
            return AttributeBytesIndexedList(bytes);
        } catch (const TavikException&) {
            return AttributeBytesIndexedList();
        }
    }

    devicelikemodel::DeviceLikeSource m_device;
};

}  // namespace

#ifndef TAVIK_FAKE_WORKFLOW_WITHOUT_EXPORT
extern "C" __attribute__((visibility("default"))) WorkflowBase* GetWorkflowObject(void*)
{
    if (std::getenv("TAVIK_FAKE_WORKFLOW_NULL") != nullptr) {
        return nullptr;
    }
    return new FakeWorkflow;
}
#endif

extern "C" __attribute__((visibility("default"))) void ReleaseWorkflowObject(WorkflowBase* workflow)
{
    AppendToFakeWorkflowLog("release");
    delete workflow;
    if (const char* throws = std::getenv("TAVIK_FAKE_WORKFLOW_RELEASE_THROWS")) {
        if (std::strcmp(throws, "tavik") == 0) {
            throw GetExceptionUserFailure(CXString(), "fakeworkflow", __LINE__, "ReleaseWorkflowObject",
                                          ExecutionContextStack());
        }
        throw std::runtime_error("release failed");
    }
}

extern "C" __attribute__((visibility("default"))) void FakeWorkflowInstantiateDatamodel(
    WorkflowBase* workflow, std::int32_t level, ApplicationFeatureServicesBase* services, DataSource* device)
{
    static_cast<FakeWorkflow*>(workflow)->InstantiateFakeDatamodel(level, services, device);
}
