// OK, Apply and Cancel of the driver's property sheets: the document sheets
// end with the settings in the job's private block and public DEVMODE and
// the sheet's result set; the device sheets end with the device settings in
// the printer data and, when configured, in an override defaults file.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/simplefile.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"
#include "workflow/workflowbase/workflowbase.h"
#include "workflow/workflowbase/workflowkeywords.h"

using namespace DataModelIds;
using namespace WorkflowKeywords;

namespace {

constexpr std::int32_t kWbbOk = 0;
constexpr std::int32_t kWbbApply = 1;
constexpr std::int32_t kWbbCancel = 2;

constexpr std::uint32_t kWbbDeviceDefaultsContext = 31562;

// The texts of the failures shown to the person.
constexpr std::uint32_t kWbbDefaultsFileNotWrittenText = 1224;
constexpr std::uint32_t kWbbDeviceDefaultsNotStoredText = 1225;

SettingIdentifier WbbSetting(std::int32_t feature)
{
    return SettingIdentifier(static_cast<tagFeatureEnum>(feature));
}

// A value the workflow makes at run time for the feature, by name.
ValueId WbbNamedValue(std::int32_t feature, const char* name)
{
    return ValueId::GetValueIdForStringValue(FeatureId(static_cast<tagFeatureEnum>(feature)), CXString(name));
}

void WbbWipe(ByteBuffer& bytes)
{
    std::fill(bytes.GetData(), bytes.GetData() + bytes.GetSize(), std::uint8_t{0});
}

void WbbShutDownThreads(FeatureServices* services)
{
    if (services != nullptr) {
        services->ProcessEvent(EventNotification(EventId(EVENT_SHUT_DOWN_THREADS)));
    }
}

void WbbShowError(std::uint32_t text)
{
    const UINT reading = TextResourceLoader::IsRightToLeftLanguage() ? MB_RTLREADING : 0;
    MessageBoxW(GetForegroundWindow(), TextResourceLoader::LoadStringW(text).c_str(), nullptr,
                MB_OK | MB_ICONERROR | reading);
}

}  // namespace

void WorkflowBase::OnUiMainButton(std::int32_t button)
{
    const Printer printer(m_hPrinter);
    if (printer.IsValidHandle()) {
        if (button == kWbbOk) {
            if (m_nPropertySheetKind == kDeviceSheets && m_pFeatureServices != nullptr) {
                // An opt-out just made is still told once, from the stored
                // device settings' point of view.
                const std::int32_t current =
                    m_pFeatureServices->GetOptionFeature(WbbSetting(kShareDiagnosticData)).GetValue().GetValueEnum();
                const std::int32_t stored = DeviceSettingsManager(printer).GetOptionValueFromAttributeBytes(
                    AttributeBytesFeatureId(kShareDiagnosticData), nullptr);
                if (current != stored) {
                    m_bShareDiagnosticDataChanged = true;
                    WriteRunContextUsageRecord(false);
                    m_bShareDiagnosticDataChanged = false;
                }
            }
            WriteRunContextUsageRecord(true);
        } else if (button != kWbbApply) {
            WriteRunContextUsageRecord(false);
        }
    }
    if (m_nPropertySheetKind == kDocumentSheets) {
        OnUiButton(button);
    } else {
        OnUiDevButton(button);
    }
}

void WorkflowBase::OnUiButton(std::int32_t button)
{
    if (button != kWbbApply) {
        WbbShutDownThreads(m_pFeatureServices);
    }
    if (button < 0 || button > kWbbCancel) {
        return;
    }
    if (button == kWbbCancel) {
        CarryOverWordPageSetup(GetCurrentXDevmode(), m_pApplicationFeatureServices, false);
        if (m_pMsFeatureManager != nullptr) {
            m_pMsFeatureManager->m_iSheetResult = kWbbCancel;
        }
        return;
    }
    if (m_pFeatureServices == nullptr) {
        return;
    }
    FeatureServices& services = *m_pFeatureServices;
    XDevmode& xdevmode = GetCurrentXDevmode();
    const ValueId settingsMode = services.GetOptionFeature(WbbSetting(kSettingsMode)).GetValue();
    if (settingsMode.GetValueEnum() == kAppDefaultsContext ||
        settingsMode.GetValueEnum() == kExplorerAppDefaultsContext) {
        CXString application;
        xdevmode.GetStringValue(XDevmode::kEntryApplicationName, application);
        xdevmode.SetBytesValueAndWrite(XDevmode::kEntryDefaultsApplication, ByteBuffer(application));
        if (m_pSavedSettingsMgr != nullptr) {
            const RegistryKey defaults(SavedSettingsMgr::kCurrentUserRoot,
                                       m_pSavedSettingsMgr->StorePath(SavedSettingsMgr::kApplicationDefaultsKey),
                                       KEY_READ);
            const std::int32_t hash = defaults.IsOpen()
                                          ? defaults.GetLongValue(m_pSavedSettingsMgr->GetApplicationName() +
                                                                      SavedSettingsMgr::kHashSuffix,
                                                                  0)
                                          : 0;
            xdevmode.SetBytesValueAndWrite(XDevmode::kEntryAppDefaultsHash, ByteBuffer::createFromIntValue(hash));
        }
    }
    if (m_bDocumentSheetEntered && services.IsFeatureSupported(WbbSetting(kJobPasswordOverride), true)) {
        services.GetStringFeature(WbbSetting(kJobPasswordOverride)).SetIsSpecified(false, false);
    }
    if (ProductIdLists::Contains(ProductIdLists::kDummyAttributeBytes, m_productData.GetPrinterProductUniqueId()) &&
        xdevmode.HasAttribute(XDevmode::kEntryDefaultsApplication) &&
        services.IsFeatureSupported(WbbSetting(kDummyAttributeBytes), true)) {
        services.GetBooleanFeature(WbbSetting(kDummyAttributeBytes)).SetValue(true);
    }
    OptionFeatureRef result = services.GetOptionFeature(WbbSetting(kUiOkOrApplyResult));
    if (!UpdateDevmodeWithDataModelData(settingsMode)) {
        // The sheet stays open: no result is set and the public DEVMODE
        // stays as it was, in step with the block.
        result.SetValue(WbbNamedValue(kUiOkOrApplyResult, kUiRejectedTooMuchData), true, false);
        return;
    }
    result.SetValue(WbbNamedValue(kUiOkOrApplyResult, kUiAccepted), true, false);
    if (m_pMsFeatureManager != nullptr) {
        m_pMsFeatureManager->WriteDataModelSettingsToMsDevmode(services, MsDevmodeValueMapper::kWriteAll, true);
    }
    CarryOverWordPageSetup(xdevmode, m_pApplicationFeatureServices, false);
    if (m_pfnComPropSheet != nullptr) {
        m_pfnComPropSheet(m_hComPropSheet, CPSFUNC_SET_RESULT, 0, static_cast<LPARAM>(CPSUI_OK));
    }
    if (m_pMsFeatureManager != nullptr) {
        m_pMsFeatureManager->m_iSheetResult = button;
    }
}

void WorkflowBase::OnUiDevButton(std::int32_t button)
{
    if (button != kWbbApply) {
        WbbShutDownThreads(m_pFeatureServices);
    }
    if (button < 0 || button > kWbbCancel) {
        return;
    }
    if (button == kWbbCancel) {
        m_bDeviceSheetCancelled = true;
        return;
    }
    if (!m_bNoPermission && m_pFeatureServices != nullptr && m_pDataModelManager != nullptr) {
        FeatureServices& services = *m_pFeatureServices;
        StoreBlackAndWhiteSync();
        OptionFeatureRef override = services.GetOptionFeature(WbbSetting(kAdminOverrideDefaults));
        StringFeatureRef location = services.GetStringFeature(WbbSetting(kAdminOverrideLocation));
        const std::int32_t wasOverride = override.GetValue().GetValueEnum();
        CXString path;
        location.GetValue(path, UnsupportedFeatureAssertEnum(4));
        if (services.IsFeatureSupported(WbbSetting(kAdminOverrideDefaults), true)) {
            override.SetValue(ValueId(static_cast<tagValueEnum>(kAdminOverrideDisabled)), true, false);
        }
        if (services.IsFeatureSupported(WbbSetting(kAdminOverrideLocation), true)) {
            location.SetValue(CXString());
        }
        UpdateRegistryWithDataModelData(true);

        ByteBuffer state =
            ExportDeviceDefaultsState(kWbbDeviceDefaultsContext, "WorkflowBase::OnUiDevButton", false);
        if (!WriteAdminDevDefaults(state)) {
            WbbShowError(kWbbDeviceDefaultsNotStoredText);
        }
        if (wasOverride == kAdminOverrideEnabled) {
            ByteBuffer withDocument =
                ExportDeviceDefaultsState(kWbbDeviceDefaultsContext, "WorkflowBase::OnUiDevButton", true);
            std::swap(state, withDocument);
            WbbWipe(withDocument);
        }
        if (!path.IsEmpty() && !WriteOverrideDefaultsFile(path, state)) {
            WbbShowError(kWbbDefaultsFileNotWrittenText);
        }
        // The defaults may carry the device's community names.
        WbbWipe(state);
    }
    if (button == kWbbApply && IsMessageWindowActive()) {
        // A port or device check is running: the window that pressed Apply
        // waits for it (the window procedure enables it again).
        m_hDisabledWindow = GetForegroundWindow();
        if (m_hDisabledWindow != nullptr) {
            EnableWindow(m_hDisabledWindow, FALSE);
        }
    }
}

bool WorkflowBase::WriteOverrideDefaultsFile(const CXString& path, const ByteBuffer& state)
{
    const std::string name = path.ToUtf8();
    if (name.empty() || name.front() != '/') {
        return false;
    }
    struct stat status {};
    if (::lstat(name.c_str(), &status) == 0 ? !S_ISREG(status.st_mode) : errno != ENOENT) {
        return false;
    }
    try {
        // Written whole beside the target and then put in place, mode 0600.
        SimpleFile(path, 0).WriteTheFile(state, 1);
    } catch (const TavikException&) {
        return false;
    }
    return true;
}
