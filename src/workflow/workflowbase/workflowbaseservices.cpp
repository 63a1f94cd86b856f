// Services of the workflow around its sheets and the print path: the
// sheets' manager, where the help pages are, the interface language chosen
// on the sheets, the colour rules of the DEVMODE merge and of print time,
// the black-and-white synchronisation and the usage record of how the
// sheets were run.
#include <algorithm>
#include <filesystem>
#include <map>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/eventid.h"
#include "deviceinterface/deviceinterface.h"
#include "deviceinterface/productidlists.h"
#include "complugins/devmode/msdevmodebase.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/colorprintauthorization.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/encodeuri.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/telemetryutil.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/user.h"
#include "viewkit/uimanager.h"
#include "workflow/workflowbase/workflowbase.h"
#include "workflow/workflowbase/workflowkeywords.h"

using namespace DataModelIds;
using namespace WorkflowKeywords;

namespace {

// The help: the folder in the user's application directory, the section
// and value of the configured network folder, the two family codes, the
// maker's help web server and the universal driver's word for it.
const char* const kWbsDriverHelpFolder = "%s/Tavik/DriverHelp";
const char* const kWbsHelpSection = "Configuration";
const char* const kWbsNetworkHelpValue = "HelpFileUNCPath";
const char* const kWbsHelpFamilyQuilln = "TKQ";
const char* const kWbsHelpFamilyOther = "TKD";
const char* const kWbsHelpServer = "help.tavik.example";
const char* const kWbsUniversalHelpApplication = "upd";
// The user store the network help folder is configured in.
const char* const kWbsUserStore = "PrinterDriver";
// Every part of the address but the page name is URL-encoded.
const char* const kWbsHelpAddress =
    "https://%s/cgi-bin/printer.pl?APP=%s&Page=color&Model=%s&PgName=driverhelp&FileName=%%s&Language=%s";

// The device defaults written after a language change.
constexpr std::uint32_t kWbsLanguageDefaultsContext = 31562;

SettingIdentifier WbsSetting(std::int32_t feature)
{
    return SettingIdentifier(static_cast<tagFeatureEnum>(feature));
}

bool WbsIsFolder(const CXString& path)
{
    std::error_code ignored;
    return !path.IsEmpty() && std::filesystem::is_directory(path.ToUtf8(), ignored);
}

CXString WbsWithSeparator(const CXString& folder)
{
    return folder.Right(1) == CXString("/") ? folder : folder + CXString("/");
}

// The language the sheets chose: the value's text, the user's interface
// language for the system's choice (or none).
CXString WbsChosenLanguage(FeatureServices& services)
{
    const ValueId value = services.GetOptionFeature(WbsSetting(kLanguage)).GetValue();
    if (value.GetValueEnum() == kLanguageUseSystem || value.GetValueEnum() == kUnspecified) {
        return TextResourceLoader::GetCurrentUserUILanguage();
    }
    return value.GetDisplayString();
}

CXString WbsAdminStorage(const CXString& printerName)
{
    return TavikUtilities::MakeStoragePath(printerName, TavikUtilities::GetAdminKey());
}

}  // namespace

void WorkflowBase::CreateUIManager(bool document)
{
    const std::int32_t type = GetWorkFlowType();
    const std::int32_t kind = type == 2 ? 2 : type == 3 ? 1 : 0;
    UIManager* made = MakeUIManager(document ? 1 : 2, 15, kind);
    if (m_pUIManager != made) {
        delete m_pUIManager;
    }
    m_pUIManager = made;
}

UIManager* WorkflowBase::MakeUIManager(std::int32_t uiMode, unsigned long pageMask, std::int32_t workflowKind)
{
    auto* made = new UIManager(m_productData, m_hPrinter, uiMode, pageMask, workflowKind,
                               Application::EXPLORER_CONTEXT_APPLICATION);
    made->SetButtonHandler([](FeatureServices& services, std::int32_t button) {
        DataModelIds::EventEnum event = DataModelIds::EVENT_DRIVER_UI_MAIN_CANCEL;
        if (button == UIManager::kButtonOk) {
            event = DataModelIds::EVENT_DRIVER_UI_MAIN_OK;
        } else if (button == UIManager::kButtonApply) {
            event = DataModelIds::EVENT_DRIVER_UI_MAIN_APPLY;
        }
        services.ProcessEvent(EventNotification(EventId(event)));
    });
    return made;
}

// ---- Help ----

CXString WorkflowBase::GetHelpFolderPath(CXString& helpPath, CXString& networkHelpFolder)
{
    helpPath = CXString();
    CXString folder;
    CXString bundled = m_productData.GetInfo(CXString("BUNDLED_HELP"));
    const bool ownHelp = !bundled.Trim().IsEmpty();
    if (ownHelp) {
        folder = ProductData::GetPublicDCPFolderPath(true);
    }
    User user{CXString(kWbsUserStore)};
    networkHelpFolder = user.GetUserDataStringFromRegistry(CXString(kWbsHelpSection), CXString(kWbsNetworkHelpValue),
                                                           networkHelpFolder);
    CXString network = networkHelpFolder;
    if (!ownHelp) {
        if (network.Trim().IsEmpty()) {
            folder = TavikUtilities::formatString(kWbsDriverHelpFolder, user.GetUserApplicationDirectory());
            if (!WbsIsFolder(folder)) {
                folder = CXString();
            }
        } else {
            folder = networkHelpFolder;
        }
    }
    const std::int32_t type = GetWorkFlowType();
    const CXString family = m_productData.GetControllerFamily(false) == kQuillnFamily ? CXString(kWbsHelpFamilyQuilln)
                                                                                      : CXString(kWbsHelpFamilyOther);
    if (!CXString(folder).Trim().IsEmpty()) {
        folder = WbsWithSeparator(folder);
        if (type < 2) {
            folder += (ownHelp ? m_productData.GetPrinterProductUniqueId() : family) + CXString("/");
        } else if (type == 2 || type == 3) {
            folder += family + CXString("/");
        }
        if (WbsIsFolder(folder)) {
            const CXString language = folder + TextResourceLoader::GetCurrentLanguage();
            const CXString english = folder + CXString("en-us");
            helpPath = WbsIsFolder(language) ? language : WbsIsFolder(english) ? english : CXString();
            if (!helpPath.IsEmpty()) {
                helpPath += CXString("/%s.html");
            }
        }
    }
    if (helpPath.IsEmpty() && network.Trim().IsEmpty() && !ownHelp) {
        const CXString application = type < 2 ? CXString("ng")
                                     : type == 2 ? CXString("zmx")
                                     : type == 3 ? CXString(kWbsUniversalHelpApplication)
                                                 : CXString();
        const CXString model = type >= 0 && type <= 3 ? family : CXString();
        helpPath = TavikUtilities::formatString(kWbsHelpAddress, kWbsHelpServer,
                                                TavikUtilities::EncodeURIComponent(application),
                                                TavikUtilities::EncodeURIComponent(model),
                                                TavikUtilities::EncodeURIComponent(TextResourceLoader::GetCurrentLanguage()));
    }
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

// ---- Languages ----

void WorkflowBase::ApplyChosenLanguage()
{
    if (m_pFeatureServices == nullptr) {
        return;
    }
    TavikUtilities::WriteStringValueIntoRegistry(TavikUtilities::kAdminStorageRoot, WbsAdminStorage(m_strPrinterName),
                                                 TavikUtilities::GetLastChosenLanguageKey(),
                                                 WbsChosenLanguage(*m_pFeatureServices));
}

void WorkflowBase::SaveChosenLanguageOnClose()
{
    if (m_pFeatureServices == nullptr || m_pDeviceInterface == nullptr || m_nPropertySheetKind != kDeviceSheets) {
        return;
    }
    DestroyMessageWindow();
    const CXString chosen = WbsChosenLanguage(*m_pFeatureServices);
    const CXString storage = WbsAdminStorage(m_strPrinterName);
    const CXString stored = TavikUtilities::GetStringValueFromRegistry(
        TavikUtilities::kAdminStorageRoot, storage, TavikUtilities::GetLastChosenLanguageKey(), CXString());
    if (stored.CompareNoCase(chosen) != 0) {
        m_bLanguageChanged = true;
        TavikUtilities::WriteStringValueIntoRegistry(TavikUtilities::kAdminStorageRoot, storage,
                                                     TavikUtilities::GetLastChosenLanguageKey(), chosen);
    }
    if (m_bLanguageChanged) {
        ProcessLanguageChangeEvent();
    }
}

void WorkflowBase::ProcessLanguageChangeEvent()
{
    if (DriverLoadedContext::IsSpoolerContext()) {
        return;
    }
    TextResourceLoader::Initialize(m_hPrinter, true);
    RebuildDataModel(DM_MODE_DEVICE, true);
    StoreAdminDevDefaults(kWbsLanguageDefaultsContext, "WorkflowBase::ProcessLanguageChangeEvent");
}

// ---- Colour ----

bool WorkflowBase::ApplyColorAccessRules(MsFeatureManager* featureManager, AttributeBytesReader& jobSettings,
                                         bool colorFromJobSettings, DataModelIds::tagValueEnum requestedColor)
{
    if (featureManager == nullptr) {
        return false;
    }
    const auto jobValue = [&jobSettings](std::int32_t feature) {
        return jobSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(feature));
    };
    const std::int32_t jobColor = jobValue(kColorEffectsType);
    const bool colorSpecified = jobColor != kUnspecified;
    const bool unidriver = (GetDriverCapabilities(m_hPrinter) & 1) != 0;
    const std::int32_t devmodeColor = featureManager->GetMsOptionFeatureValue(kMsColorMode);
    const auto setColor = [featureManager](std::int32_t value) {
        featureManager->SetMsOptionFeatureValue(kMsColorMode, value);
    };

    if (!m_productData.IsColorCapable()) {
        if ((!colorSpecified || unidriver) && devmodeColor != kMonochromeGrayscale) {
            setColor(kMonochromeGrayscale);
        }
        return false;
    }
    if (colorSpecified) {
        const bool rulesApply =
            !ProductIdLists::Contains(ProductIdLists::kNoColorAccessRules, m_productData.GetPrinterProductUniqueId()) &&
            m_productData.GetControllerFamily(false) != kQuillnFamily;
        bool changed = false;
        std::int32_t wanted = devmodeColor;
        if (rulesApply) {
            const CXString storage = WbsAdminStorage(m_strPrinterName);
            if (IsBlackAndWhiteSynchronised(jobSettings)) {
                wanted = colorFromJobSettings ? jobColor : requestedColor;
                changed = wanted != devmodeColor;
            }
            const CXString groups = TavikUtilities::GetStringValueFromRegistry(
                TavikUtilities::kAdminStorageRoot, storage, TavikUtilities::GetColorAccessGroupNameKey(), CXString());
            if (wanted != kMonochromeGrayscale && !groups.IsEmpty() && TavikUtilities::IsLoggedInUserAuthorizedToPrintColor(groups) == 0) {
                wanted = kMonochromeGrayscale;
                changed = true;
            }
        }
        if (wanted != kMonochromeGrayscale) {
            if (changed) {
                setColor(wanted);
            }
        } else {
            // Saved jobs keep colour when the job saves them in colour.
            const bool savedInColor = jobValue(kJobType) == kSavedPrint &&
                                      (jobValue(kJobSaveDisposition) == kColor || jobValue(kSaveInfo) == kColor ||
                                       jobValue(kForceColorPdl) == kColor);
            if (savedInColor) {
                setColor(kColor);
            } else if (changed) {
                setColor(wanted);
            }
        }
    }
    if (unidriver && m_productData.GetPrinterProductUniqueId() != CXString("tkdv-upd-family_d")) {
        featureManager->SetMsOptionFeatureValue(kMsUniHalftone, kMsUniHalftoneNormal);
    }
    return false;
}

bool WorkflowBase::IsBlackAndWhiteSynchronised(AttributeBytesReader& settings)
{
    if (!m_productData.IsAcceptableMinimumTKPTLevel(1) ||
        TavikUtilities::GetEnabledState(TavikUtilities::kAdminStorageRoot, WbsAdminStorage(m_strPrinterName),
                                        TavikUtilities::GetBWSyncKey())) {
        return true;
    }
    return settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kSyncBlackAndWhite)) ==
           kSyncBlackAndWhiteOn;
}

bool WorkflowBase::AdjustColorModeForMerge(MsFeatureManager* featureManager, AttributeBytesReader& privateSettings,
                                           bool colorChanged, DataModelIds::tagValueEnum colorChoice)
{
    MsDevmodeBase* layer = featureManager != nullptr ? featureManager->GetAccessLayer() : nullptr;
    if (layer == nullptr || layer->FindFeatureListEntry(kMsColorMode) == nullptr) {
        return false;
    }
    const ProductData* product = GetProductDataObj();
    if (product == nullptr || !product->IsColorCapable()) {
        // A monochrome product prints in grey whatever the DEVMODE says;
        // the print-time rules make the DEVMODE say so.
        return false;
    }
    // Asked first: a reader may decode its list afresh on each question,
    // and the list below is changed in place.
    const bool synchronised = !colorChanged && IsBlackAndWhiteSynchronised(privateSettings);
    AttributeBytesIndexedList& settings = privateSettings.GetAttributeBytesIndexedListRef();
    const AttributeBytesFeatureId effectsId(kColorEffectsType);
    bool effectsFound = false;
    const std::int32_t effects = settings.GetOptionValue(effectsId, &effectsFound);

    if (colorChanged) {
        // The merge set the settings' colour: the public colour mode says
        // the same, so that the application shows what will print.
        if (!effectsFound || (effects != kColor && effects != kMonochromeGrayscale) ||
            featureManager->GetMsOptionFeatureValue(kMsColorMode) == effects) {
            return false;
        }
        featureManager->SetMsOptionFeatureValue(kMsColorMode, effects);
        return true;
    }

    // The application's colour stands; an application that states none
    // leaves the settings' colour as it is.
    const DEVMODEW* devmode = layer->GetDevmode();
    if (devmode == nullptr || (devmode->dmFields & DM_COLOR) == 0 || !synchronised) {
        return false;
    }
    const bool monochrome = colorChoice == kMonochromeGrayscale;
    const auto follow = [&settings](const AttributeBytesFeatureId& id, std::int32_t current, std::int32_t wanted) {
        if (current == wanted) {
            return false;
        }
        settings.SetAttributeBytes(id, AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(wanted), true));
        return true;
    };
    const AttributeBytesFeatureId adjustmentId(kColorAdjustmentSet);
    bool adjustmentFound = false;
    const std::int32_t adjustment = settings.GetOptionValue(adjustmentId, &adjustmentFound);
    if (adjustmentFound) {
        if (monochrome) {
            return follow(adjustmentId, adjustment, kAdjustmentGrayscale);
        }
        return adjustment == kAdjustmentGrayscale && follow(adjustmentId, adjustment, kAdjustmentAutomatic);
    }
    if (monochrome) {
        return follow(effectsId, effectsFound ? effects : kUnspecified, kMonochromeGrayscale);
    }
    return effectsFound && effects == kMonochromeGrayscale && follow(effectsId, effects, kColor);
}

void WorkflowBase::StoreBlackAndWhiteSync()
{
    if (m_pFeatureServices == nullptr) {
        return;
    }
    FeatureServices& services = *m_pFeatureServices;
    const CXString storage = WbsAdminStorage(m_strPrinterName);
    const std::int32_t root = TavikUtilities::kAdminStorageRoot;
    const std::int32_t sync = services.GetOptionFeature(WbsSetting(kDevSyncBlackAndWhite)).GetValue().GetValueEnum();
    if (sync == kUnspecified) {
        TavikUtilities::DeleteValueFromRegistry(root, storage, TavikUtilities::GetBWSyncKey());
        TavikUtilities::DeleteValueFromRegistry(root, storage, TavikUtilities::GetColorAccessGroupNameKey());
        return;
    }
    const bool on = sync == kSyncBlackAndWhiteOn;
    if (TavikUtilities::GetEnabledState(root, storage, TavikUtilities::GetBWSyncKey()) != on) {
        TavikUtilities::SetEnabledState(root, storage, TavikUtilities::GetBWSyncKey(), on);
    }
    CXString groups;
    services.GetStringFeature(WbsSetting(kColorGroupList)).GetValue(groups, UnsupportedFeatureAssertEnum(4));
    if (!on ||
        services.GetOptionFeature(WbsSetting(kColorAccessControl)).GetValue().GetValueEnum() == kColorAccessDisabled) {
        groups = CXString();
    }
    const CXString stored =
        TavikUtilities::GetStringValueFromRegistry(root, storage, TavikUtilities::GetColorAccessGroupNameKey(), CXString());
    if (stored.CompareNoCase(groups) != 0) {
        TavikUtilities::WriteStringValueIntoRegistry(root, storage, TavikUtilities::GetColorAccessGroupNameKey(), groups);
    }
}

// ---- The usage record ----

void WorkflowBase::WriteRunContextUsageRecord(bool fromModel)
{
    bool sharing = false;
    if (fromModel) {
        sharing = m_pFeatureServices != nullptr &&
                  m_pFeatureServices->IsFeatureSupported(WbsSetting(kShareDiagnosticData), true) &&
                  m_pFeatureServices->GetOptionFeature(WbsSetting(kShareDiagnosticData)).GetValue().GetValueEnum() ==
                      kShareEnabled;
    } else {
        sharing = DeviceSettingsManager(Printer(m_hPrinter))
                      .GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kShareDiagnosticData)) == kShareEnabled;
    }
    // An opt-out just made is still told, and then only the opt-out.
    if (!sharing && m_bShareDiagnosticDataChanged == sharing) {
        return;
    }
    const std::int32_t modelShare =
        m_pFeatureServices != nullptr
            ? m_pFeatureServices->GetOptionFeature(WbsSetting(kShareDiagnosticData)).GetValue().GetValueEnum()
            : kUnspecified;
    std::map<CXString, CXString> record;
    if (m_bShareDiagnosticDataChanged && modelShare == kShareDisabled) {
        record[CXString("UserAction")] = CXString("Opt Out");
    } else {
        static const char* const kContexts[] = {"Admin", "User", "Application", "Application"};
        record[CXString("RunContext")] =
            m_eExplorerContext >= 0 && m_eExplorerContext <= 3 ? CXString(kContexts[m_eExplorerContext]) : CXString();
        const User user{CXString(kWbsUserStore)};
        record[CXString("UserType")] = user.IsThreadRunningAsAdmin()   ? CXString("Admin")
                                       : user.IsThreadRunningAsGuest() ? CXString("Guest")
                                                                       : CXString("User");
        const bool universal = m_hPrinter != nullptr && m_hPrinter != INVALID_HANDLE_VALUE &&
                               Printer::GetPrinterProductUniqueIdFromIniFile(m_hPrinter) == CXString("UNIV");
        if (m_productData.IsInitialized()) {
            const CXString model = m_productData.GetModelName();
            record[CXString("ProductModel")] = TelemetryUtil::GetProductModelName(model, universal);
        }
        if (m_bShareDiagnosticDataChanged && modelShare == kShareEnabled) {
            record[CXString("UserAction")] = CXString("Opt In");
        }
        if (m_pFeatureServices != nullptr) {
            record[CXString("ClientAppLang")] = TextResourceLoader::GetTelemetryStringForLanguage(
                m_pFeatureServices->GetOptionFeature(WbsSetting(kLanguage)).GetValue().GetAsCpssString());
        }
    }
    TelemetryUtil::SetInstrumentationKey(m_hPrinter, CXString());
    TelemetryUtil::GetTelemetryUtilInstance()->TrackRunEvent(record, false);
}
