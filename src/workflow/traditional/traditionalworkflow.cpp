#include "workflow/traditional/traditionalworkflow.h"

#include "complugins/savedsettings/savedsettingsmgr.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;

namespace {

constexpr tagFeatureEnum TwF(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

constexpr auto kTwJobType = TwF(36);                 // "tkdv-job-type"
constexpr auto kTwDeviceBidi = TwF(256);             // "tkdv-device-bidi-communication"
constexpr auto kTwPrintTkif = TwF(286);              // "tkdv-print-tkif"
constexpr auto kTwAdvancedOfficePatch = TwF(662);    // "tkdv-device-advanced-office-patch"
constexpr auto kTwHelpPath = TwF(696);               // "tkdv-help-path"
constexpr auto kTwDevSyncBlackAndWhite = TwF(971);   // "tkdv-dev-sync-app-and-driver-black-and-white"
constexpr std::int32_t kTwBidiOff = 7751;            // "bidi-communication-off"

// The button codes of the sheets' OK, Apply and Cancel.
constexpr std::int32_t kTwButtonOk = 0;
constexpr std::int32_t kTwButtonApply = 1;
constexpr std::int32_t kTwButtonCancel = 2;

}  // namespace

TraditionalWorkflow::TraditionalWorkflow(DataSourceProvider* provider) : WorkflowBase(provider) {}

TraditionalWorkflow::~TraditionalWorkflow()
{
    try {
        RunClosingSteps();
    } catch (...) {
        // A destructor lets nothing out; what follows still frees the object.
    }
    DestroyMessageWindow();
}

void TraditionalWorkflow::RunClosingSteps()
{
    if (!m_bClosingLanguageStepDone) {
        SaveChosenLanguageOnClose();
        m_bClosingLanguageStepDone = true;
    }
    if (!m_bClosingChecksDone) {
        RunClosingCheck();
        m_bModelChanged = false;
        m_bClosingChecksDone = true;
    }
}

std::int32_t TraditionalWorkflow::GetWorkFlowType() const
{
    return 1;
}

ProductStringLoader* TraditionalWorkflow::GetProductStringLoader()
{
    if (!m_pProductStringLoader) {
        auto loader = std::make_unique<ProductStringLoader>();
        loader->SetProductData(GetProductDataObj());
        m_pProductStringLoader = std::move(loader);
    }
    return m_pProductStringLoader.get();
}

bool TraditionalWorkflow::InitializeProductData()
{
    m_productData.Initialize(m_hPrinter, CXString(), 4, CXString());
    if (m_pSavedSettingsMgr != nullptr) {
        m_pSavedSettingsMgr->SetCurrentDevmode(&GetCurrentXDevmode());
    }
    return true;
}

void TraditionalWorkflow::UpdateRegistryWithDataModelData(bool fromModelChange)
{
    if (!m_bNoPermission) {
        WorkflowBase::UpdateRegistryWithDataModelData(fromModelChange);
    }
}

// ---- Data source ----

void TraditionalWorkflow::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // What the base's reaction to capability changes looks at: any change
    // of the job types, and "tkdv-print-tkif" becoming supported.
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), SettingIdentifier(kTwJobType),
                                        OBSERVER_PRIORITY_FEATURE_DEFAULT);
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                        SettingIdentifier(kTwPrintTkif),
                                        FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                        OBSERVER_PRIORITY_FEATURE_DEFAULT);
}

void TraditionalWorkflow::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    m_pSourceDataIntegrator = &integrator;
    WorkflowBase::IntegrateSourceData(integrator);
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    const SettingIdentifier job;
    caps.AddListOfFeaturesSupportedCapability(job, {FeatureId(kTwAdvancedOfficePatch), FeatureId(kTwHelpPath)},
                                              true);
    caps.AddListOfFeaturesRequiredCapability(job, {FeatureId(kTwAdvancedOfficePatch)}, true);
    integrator.GetDefaultSettings().GetBooleanFeature(FeatureId(kTwAdvancedOfficePatch)).SetValue(false);
    InitializeWorkflowSettings();
}

void TraditionalWorkflow::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    if (m_nPropertySheetKind == kDeviceSheets) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                            SettingIdentifier(kTwDeviceBidi), OBSERVER_PRIORITY_FEATURE_SYNC);
        observerInterfaces.RegisterObserver(*this, EventId(EVENT_FORCE_PORT_CHANGE), OBSERVER_PRIORITY_EVENT_DEFAULT);
    }
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                        SettingIdentifier(kTwDevSyncBlackAndWhite), OBSERVER_PRIORITY_FEATURE_SYNC);
}

void TraditionalWorkflow::UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    if (m_nPropertySheetKind == kDeviceSheets) {
        observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                              SettingIdentifier(kTwDeviceBidi), OBSERVER_PRIORITY_FEATURE_SYNC);
    }
    observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                          SettingIdentifier(kTwDevSyncBlackAndWhite), OBSERVER_PRIORITY_FEATURE_SYNC);
}

void TraditionalWorkflow::UpdateCurrentSettings(FeatureServices& services)
{
    m_pFeatureServices = &services;
    if (m_nPropertySheetKind == kDocumentSheets) {
        UpdateCurrentDocumentSettings();
    }
    UpdateCurrentDeviceSettings();
    CXString helpFolder = GetHelpFolderPathOnly();
    if (!CXString(helpFolder).Trim().IsEmpty()) {
        services.GetStringFeature(SettingIdentifier(kTwHelpPath)).SetValue(helpFolder);
    }
    services.ExecuteCapabilitiesValidationOnCurrentSettings(static_cast<FeatureServices::EnforceRequiredFeaturesEnum>(1));
    for (const EventEnum event : {EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_APPLY, EVENT_DRIVER_UI_MAIN_CANCEL}) {
        services.RegisterObserver(*this, EventId(event), OBSERVER_PRIORITY_EVENT_DEFAULT);
    }
}

bool TraditionalWorkflow::ExportSettings(AttributeBytesNameSpacesId& /*nameSpace*/, AttributeBytesRawList& /*list*/)
{
    return false;
}

// ---- Observer ----

void TraditionalWorkflow::ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber)
{
    WorkflowBase::ProcessNotification(notification, deliveryNumber);
    const auto take = [this](const INotification& one) {
        if (const auto* change = dynamic_cast<const FeatureChangeNotification*>(&one)) {
            if (change->GetSettingsInstanceId().GetSettingsEnum() == SETTINGS_CURRENT &&
                change->GetSettingIdWithContext().GetLeafFeatureEnum() == kTwDeviceBidi &&
                m_pFeatureServices != nullptr) {
                m_bBidiSwitchedOffByUser =
                    m_pFeatureServices->GetOptionFeature(SettingIdentifier(kTwDeviceBidi)).GetValue().GetValueEnum() ==
                    kTwBidiOff;
            }
        } else if (const auto* event = dynamic_cast<const EventNotification*>(&one)) {
            switch (event->GetEventId().GetEventEnum()) {
            case EVENT_DRIVER_UI_MAIN_OK:
                OnUiMainButton(kTwButtonOk);
                break;
            case EVENT_DRIVER_UI_MAIN_APPLY:
                OnUiMainButton(kTwButtonApply);
                break;
            case EVENT_DRIVER_UI_MAIN_CANCEL:
                OnUiMainButton(kTwButtonCancel);
                break;
            case EVENT_FORCE_PORT_CHANGE:
                m_bPortChangeForced = true;
                break;
            default:
                break;
            }
        }
    };
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
            take(it.GetNext());
        }
    } else {
        take(notification);
    }
}
