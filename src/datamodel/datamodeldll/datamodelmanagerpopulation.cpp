// Population of the data model from data sources: every source takes part in
// the integration phase, then in the update of the current settings, with
// the model's own bookkeeping between and after them.
#include <cstddef>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/populationprobe.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/handlers/requiredfeaturehandler.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/featurechangeobserversubject.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/notifications/statusfeaturemanager.h"
#include "datamodel/notifications/supportedfeaturenotificationmanager.h"
#include "deviceinterface/printwith.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/productstringloader.h"

using namespace DataModelIds;

namespace {

const char* const kDataModelManagerPopulationSource = "datamodel/datamodeldll/datamodelmanagerpopulation";
const char* const kPopulate = "DataModelManager::PopulateFromSourceData";

// A context of this file.
class ScopedContext : public ScopedExecutionContext {
public:
    ScopedContext(std::uint32_t id, const char* method, int line, bool perSource = false)
        : ScopedExecutionContext(id, kDataModelManagerPopulationSource, method, line, perSource)
    {
    }
};

// Keeps the capabilities manager's supported-values answers for the
// validations of population, and drops them however the scope is left.
class KeptSupportedValues {
public:
    explicit KeptSupportedValues(CapabilitiesManager& capabilities) : m_capabilities(capabilities)
    {
        m_capabilities.KeepSupportedValues(true);
    }
    ~KeptSupportedValues() { m_capabilities.KeepSupportedValues(false); }
    KeptSupportedValues(const KeptSupportedValues&) = delete;
    KeptSupportedValues& operator=(const KeptSupportedValues&) = delete;

private:
    CapabilitiesManager& m_capabilities;
};

// Calls each source the pass finds on entry, in vector order, each inside
// its own context (and, given a probe, its own phase); sources appended
// meanwhile wait for the next pass. The vector may grow, so sources are
// reached by index.
template <class Call>
void ForEachSource(std::vector<DataSource*>& sources, std::uint32_t id, const char* method, int line, Call call,
                   PopulationProbe* probe = nullptr,
                   PopulationProbe::PhaseEnum phase = PopulationProbe::PHASE_SOURCE_INTEGRATION)
{
    const std::size_t count = sources.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ScopedContext context(id, method, line, true);
        const ProbedPopulationPhase probed(probe, phase, sources[i]);
        call(*sources[i]);
    }
}

}  // namespace

void DataModelManager::PopulateFromSourceData(std::vector<DataSource*>& sources, bool addInternalSources)
{
    const ScopedContext whole(31519, kPopulate, __LINE__);
    if (m_bHoldFlag) {
        m_featureChangeObserverManager.DisableObserverNotification();
    }
    AddInternalDataSources(sources, addInternalSources);
    AllowDataSourcesToProvideAdditionalDataSourceObjects(sources);
    {
        const ScopedContext integration(31520, kPopulate, __LINE__);
        AllowDataSourcesToRegisterForIntegrateSourceDataChanges(sources);
        AllowDataSourcesToSaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(sources);
        BeginMassSet();
        IntegrateSourceDataFromDataSources(sources);
        DumpCurrentSettings();
        {
            const ScopedContext managing(31521, kPopulate, __LINE__);
            const ProbedPopulationPhase probed(m_pPopulationProbe, PopulationProbe::PHASE_SUPPORTED_FEATURES);
            ManageSupportedFeaturesOf(SETTINGS_DEFAULT);
        }
        {
            const ScopedContext ending(31532, kPopulate, __LINE__);
            {
                const ProbedPopulationPhase probed(m_pPopulationProbe, PopulationProbe::PHASE_INTEGRATION_DELIVERY);
                EndMassSet();
            }
            const ProbedPopulationPhase probed(m_pPopulationProbe, PopulationProbe::PHASE_DEFAULTS_POST_PROCESSING);
            DefaultSettings& defaults = GetDefaultSettingsRef();
            defaults.SetPostProcessingEnabled(true);
            defaults.PostProcessActiveDefaultsChange();
            m_eServedDefaultsKind = DEFAULT_SETTINGS_ACTIVE;
            GetCapabilitiesRef().SetPopulated();
        }
        AllowDataSourcesToUnregisterForIntegrateSourceDataChanges(sources);
    }
    GetSpecialPagesServices();
    m_specialPagesDataSource.SetProductData(m_productStrings.GetProductData());
    {
        const ScopedContext updating(31522, kPopulate, __LINE__);
        AllowDataSourcesToRegisterForUpdateCurrentSettingsChanges(sources);
        AllowDataSourcesToSaveFeatureServicesReferenceForUpgradeHandling(sources);
        if (!m_bHoldFlag) {
            const ProbedPopulationPhase probed(m_pPopulationProbe, PopulationProbe::PHASE_ENGINE_START);
            InitializeConstraintEngine();
        }
        {
            const ProbedPopulationPhase probed(m_pPopulationProbe, PopulationProbe::PHASE_REQUIRED_FEATURES);
            GetRequiredFeatureHandler().StartEnforcingRequiredFeatures();
            const SettingIdentifier root;
            m_featureChangeObserverManager.SendNotification(
                FeatureChangeNotification(SETTINGS_CURRENT, root, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED),
                FeatureChangeObserverSubject(SETTINGS_CURRENT, root, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED));
        }
        // From here to the end of the supported-feature bookkeeping the
        // changes reach observers in one delivery.
        m_featureChangeObserverManager.DisableObserverNotification();
        {
            const ScopedContext importing(31536, kPopulate, __LINE__);
            const ProbedPopulationPhase probed(m_pPopulationProbe, PopulationProbe::PHASE_DEFAULTS_IMPORT);
            GetCurrentSettingsRef().ImportFrom(GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_ACTIVE));
        }
        ActivateStatusFeatureManager();
        UpdateCurrentSettingsByDataSources(sources);
        {
            const ScopedContext managing(31525, kPopulate, __LINE__);
            const ProbedPopulationPhase probed(m_pPopulationProbe, PopulationProbe::PHASE_SUPPORTED_FEATURES);
            ManageSupportedFeaturesOf(SETTINGS_CURRENT);
        }
        {
            const ScopedContext releasing(31537, kPopulate, __LINE__);
            const ProbedPopulationPhase probed(m_pPopulationProbe, PopulationProbe::PHASE_DELIVERY);
            m_featureChangeObserverManager.EnableObserverNotification();
        }
        {
            const ScopedContext bidi(31652, kPopulate, __LINE__);
            const ProbedPopulationPhase probed(m_pPopulationProbe, PopulationProbe::PHASE_DELIVERY);
            RaiseEvent(EVENT_UPDATE_DATAMODEL_WITH_BIDI_STATUS_DURING_DATAMODEL_INIT);
            NotifyObservers();
        }
        {
            const KeptSupportedValues keptForValidations(GetCapabilitiesRef());
            {
                const ScopedContext activeDefaults(31538, kPopulate, __LINE__);
                const ProbedPopulationPhase probed(m_pPopulationProbe, PopulationProbe::PHASE_VALIDATION);
                ExecuteCapabilitiesValidationOnSettings(GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_ACTIVE),
                                                        SettingsValidator::SettingsValidatorModeEnum(1),
                                                        EnforceRequiredFeaturesEnum(2));
            }
            {
                const ScopedContext supplementalDefaults(31539, kPopulate, __LINE__);
                const ProbedPopulationPhase probed(m_pPopulationProbe, PopulationProbe::PHASE_VALIDATION);
                ExecuteCapabilitiesValidationOnSettings(
                    GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL),
                    SettingsValidator::SettingsValidatorModeEnum(2), EnforceRequiredFeaturesEnum(1));
            }
            {
                const ScopedContext current(31540, kPopulate, __LINE__);
                const ProbedPopulationPhase probed(m_pPopulationProbe, PopulationProbe::PHASE_VALIDATION);
                ExecuteCapabilitiesValidationOnSettings(GetCurrentSettingsRef(),
                                                        SettingsValidator::SettingsValidatorModeEnum(1),
                                                        EnforceRequiredFeaturesEnum(2));
            }
        }
        {
            const ScopedContext initialized(31544, kPopulate, __LINE__);
            RaiseEvent(EVENT_CURRENT_SETTINGS_FULLY_INITIALIZED);
        }
        AllowDataSourcesToUnregisterForUpdateCurrentSettingsChanges(sources);
    }
    IObserver& self = *this;
    RegisterObserver(self, EventId(EVENT_DRIVER_DEFAULT_ALL), OBSERVER_PRIORITY_EVENT_DEFAULT);
    RegisterObserver(self, EventId(EVENT_DRIVER_UI_MAIN_OK), OBSERVER_PRIORITY_EVENT_PRIVILEGED);
    const ScopedContext canUpdate(31545, kPopulate, __LINE__);
    RaiseEvent(EVENT_CAN_UPDATE_CURRENT_SETTINGS_AFTER_DATA_MODEL_INIT);
}

void DataModelManager::AddInternalDataSources(std::vector<DataSource*>& sources, bool addInternalSources)
{
    if (addInternalSources) {
        sources.push_back(&m_jobTypeHandler);
        sources.push_back(&m_tintblocDefaultCorvaneModelHandler);
        sources.push_back(&m_lanFaxPasscodeHandler);
        sources.push_back(&m_dfaFinisherProfileHandler);
        sources.push_back(&m_perfectBindingHandler);
        sources.push_back(&GetPrintWith());
        sources.push_back(&GetMediaHandler());
        sources.push_back(&m_mediaWeightHandler);
        sources.push_back(&m_specialPagesDataSource);
        sources.push_back(&m_printTkifDataSource);
        sources.push_back(&m_cbrDataSource);
        sources.push_back(&m_resolutionHandler);
        sources.push_back(&m_imageOverlayHandler);
        sources.push_back(&m_handlerController);
        sources.push_back(&m_tkifCapabilitiesHandler);
    }
    sources.push_back(&m_featureContextTracker);
    sources.push_back(&m_upgradeImportedDataHandler);
}

void DataModelManager::AllowDataSourcesToProvideAdditionalDataSourceObjects(std::vector<DataSource*>& sources)
{
    std::vector<DataSource*> added;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        std::vector<DataSource*> provided;
        sources[i]->ProvideAdditionalDataSourceObjects(provided);
        added.insert(added.end(), provided.begin(), provided.end());
    }
    if (!added.empty()) {
        // The new sources may provide further ones, level by level.
        AllowDataSourcesToProvideAdditionalDataSourceObjects(added);
        sources.insert(sources.end(), added.begin(), added.end());
    }
}

void DataModelManager::AllowDataSourcesToRegisterForIntegrateSourceDataChanges(std::vector<DataSource*>& sources)
{
    ForEachSource(sources, 31526, "DataModelManager::AllowDataSourcesToRegisterForIntegrateSourceDataChanges",
                  __LINE__, [this](DataSource& source) { source.RegisterForIntegrateSourceDataChanges(*this); });
}

void DataModelManager::AllowDataSourcesToSaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(
    std::vector<DataSource*>& sources)
{
    ForEachSource(sources, 31526,
                  "DataModelManager::AllowDataSourcesToSaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling",
                  __LINE__, [this](DataSource& source) {
                      source.SaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(*this);
                  });
}

void DataModelManager::IntegrateSourceDataFromDataSources(std::vector<DataSource*>& sources)
{
    const ScopedContext pass(31523, "DataModelManager::IntegrateSourceDataFromDataSources", __LINE__);
    ForEachSource(
        sources, 31528, "DataModelManager::IntegrateSourceDataFromDataSources", __LINE__,
        [this](DataSource& source) { source.IntegrateSourceData(*this); }, m_pPopulationProbe,
        PopulationProbe::PHASE_SOURCE_INTEGRATION);
}

void DataModelManager::AllowDataSourcesToUnregisterForIntegrateSourceDataChanges(std::vector<DataSource*>& sources)
{
    ForEachSource(sources, 31527, "DataModelManager::AllowDataSourcesToUnregisterForIntegrateSourceDataChanges",
                  __LINE__, [this](DataSource& source) { source.UnregisterForIntegrateSourceDataChanges(*this); });
}

void DataModelManager::AllowDataSourcesToRegisterForUpdateCurrentSettingsChanges(std::vector<DataSource*>& sources)
{
    ForEachSource(sources, 31529, "DataModelManager::AllowDataSourcesToRegisterForUpdateCurrentSettingsChanges",
                  __LINE__, [this](DataSource& source) { source.RegisterForCurrentSettingsChanges(*this); });
}

void DataModelManager::AllowDataSourcesToSaveFeatureServicesReferenceForUpgradeHandling(
    std::vector<DataSource*>& sources)
{
    ForEachSource(sources, 31526, "DataModelManager::AllowDataSourcesToSaveFeatureServicesReferenceForUpgradeHandling",
                  __LINE__,
                  [this](DataSource& source) { source.SaveFeatureServicesReferenceForUpgradeHandling(*this); });
}

void DataModelManager::UpdateCurrentSettingsByDataSources(std::vector<DataSource*>& sources)
{
    const ScopedContext pass(31524, "DataModelManager::UpdateCurrentSettingsByDataSources", __LINE__);
    ForEachSource(
        sources, 31530, "DataModelManager::UpdateCurrentSettingsByDataSources", __LINE__,
        [this](DataSource& source) { source.UpdateCurrentSettings(*this); }, m_pPopulationProbe,
        PopulationProbe::PHASE_SOURCE_UPDATE);
}

void DataModelManager::AllowDataSourcesToUnregisterForUpdateCurrentSettingsChanges(std::vector<DataSource*>& sources)
{
    ForEachSource(sources, 31531, "DataModelManager::AllowDataSourcesToUnregisterForUpdateCurrentSettingsChanges",
                  __LINE__, [this](DataSource& source) { source.UnregisterForCurrentSettingsChanges(*this); });
}

void DataModelManager::ManageSupportedFeaturesOf(SettingsEnum instance)
{
    SupportedFeatureNotificationManager* manager = &MakeSupportedFeatureNotificationManager();
    manager->ReportManagedParentsOfSettings(instance);
    manager->AddManagedInstance(instance);
    CapabilitiesManager& capabilities = GetCapabilitiesRef();
    if (capabilities.GetSupportedFeatureNotificationManager() == nullptr) {
        capabilities.SetSupportedFeatureNotificationManager(manager);
    }
    if (instance == SETTINGS_CURRENT) {
        GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_ACTIVE).SetSupportedFeatureNotificationManager(manager);
        GetCurrentSettingsRef().SetSupportedFeatureNotificationManager(manager);
    }
}

void DataModelManager::ActivateStatusFeatureManager()
{
    StatusFeatureManager* manager = GetStatusFeatureManager();
    if (manager == nullptr) {
        return;
    }
    // From now on status features read what the current settings hold.
    manager->SetUseCurrentSettings(true);
    GetCurrentSettingsRef().SetStatusFeatureManagerForSettings(manager);
    DefaultSettings& defaults = GetDefaultSettingsRef();
    defaults.GetSettings(DEFAULT_SETTINGS_STANDARD).SetStatusFeatureManagerForSettings(nullptr);
    defaults.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN).SetStatusFeatureManagerForSettings(nullptr);
}

void DataModelManager::RaiseEvent(EventEnum event)
{
    ProcessEvent(EventNotification(EventId(event)));
}
