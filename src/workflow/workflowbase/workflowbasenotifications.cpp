// The workflow base's reaction to the data model's notifications while a
// model is built: the job types bring the device-configuration features of
// their kind, the product without TKPT tickets gets the choice of sending
// the job ticket, and the user's black-and-white synchronisation is stored.
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "workflow/workflowbase/workflowbase.h"

using namespace DataModelIds;

namespace {

constexpr tagFeatureEnum WbF(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

constexpr auto kWbJobType = WbF(36);                    // "tkdv-job-type"
constexpr auto kWbSendJobTicket = WbF(58);              // "tkdv-send-tavik-job-ticket"
constexpr auto kWbPrintTkif = WbF(286);                 // "tkdv-print-tkif"
constexpr auto kWbSmartProof = WbF(800);                // "tkdv-adv-smart-proof"
constexpr auto kWbDevSyncBlackAndWhite = WbF(971);      // "tkdv-dev-sync-app-and-driver-black-and-white"
constexpr std::int32_t kWbProofPrint = 7899;            // "proof-print"

// The device-configuration features each job type brings, in order. Job
// types the table does not name bring nothing.
struct WbJobTypeFeatures {
    std::int32_t jobType;
    std::vector<int> features;
};

const std::vector<WbJobTypeFeatures>& WbJobTypeFeatureTable()
{
    static const std::vector<WbJobTypeFeatures> table = {
        {7890, {782}},                   // "normal-print": "...-job-type-normal"
        {7891, {783}},                   // "secure-print": "...-job-type-secure-print"
        {7893, {785}},                   // "delayed-print": "...-job-type-delayed-print"
        {7894, {787}},                   // "fax": "...-job-type-fax"
        {7895, {786}},                   // "save": "...-job-type-saved-job"
        {7896, {788}},                   // "print-and-save": "...-job-type-print-and-save"
        {7897, {789}},                   // "personal-print": "...-job-type-personal-print"
        {7898, {792, 801, 790, 1097}},   // "personal-saved-print": the four saved-print features
        {7900, {792, 801, 790, 1097}},   // "saved-print": the same four
        {kWbProofPrint, {791, 800}},     // "proof-print": "...-job-type-proof-print", "tkdv-adv-smart-proof"
        {7901, {793}},                   // "print-with": "...-job-type-print-with"
        {7902, {794}},                   // "hold-job": "...-job-type-hold"
        {7903, {795}},                   // "create-background-form": "...-job-type-create-background-form"
    };
    return table;
}

std::vector<ValueId> WbOfferedJobTypes(ICapabilitiesIntegrator& caps)
{
    std::vector<ValueId> jobTypes;
    caps.GetSupportedValues(SettingIdentifier(kWbJobType), jobTypes);
    return jobTypes;
}

// The features the offered job types bring, as collected: a feature two job
// types share is listed twice.
std::vector<FeatureId> WbJobTypeConfigurationFeatures(const std::vector<ValueId>& jobTypes)
{
    std::vector<FeatureId> features;
    for (const ValueId& jobType : jobTypes) {
        for (const WbJobTypeFeatures& row : WbJobTypeFeatureTable()) {
            if (row.jobType == jobType.GetValueEnum()) {
                for (const int feature : row.features) {
                    features.emplace_back(WbF(feature));
                }
            }
        }
    }
    return features;
}

bool WbAllEmpty(const TvkSharedPtr<SharedFeatureIdIndexedSets>& sets)
{
    return !sets || sets->AreAllEmpty();
}

}  // namespace

void WorkflowBase::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    if (m_pSourceDataIntegrator == nullptr) {
        return;
    }
    ICapabilitiesIntegrator& caps = m_pSourceDataIntegrator->GetCapabilitiesIntegrator();
    const ListOfFeaturesRef defaults = m_pSourceDataIntegrator->GetDefaultSettings();
    const SettingIdentifier job;
    const SettingIdentifier jobType(kWbJobType);
    const SettingIdentifier printTkif(kWbPrintTkif);

    RuleHandlerSupport::ForEachFeatureChange(notification, [&](const FeatureChangeNotification& change) {
        const SettingsEnum instance = change.GetSettingsInstanceId().GetSettingsEnum();
        const FeatureChangeEnum kind = change.GetFeatureChangeId().GetFeatureChangeEnum();
        const tagFeatureEnum leaf = change.GetSettingIdWithContext().GetLeafFeatureEnum();
        if (instance == SETTINGS_CAPABILITIES) {
            if (kind == FEAT_CHANGE_SUPPORTED_CHANGED) {
                if (caps.IsFeatureSupported(jobType, true, true)) {
                    const std::vector<FeatureId> features = WbJobTypeConfigurationFeatures(WbOfferedJobTypes(caps));
                    caps.AddListOfFeaturesSupportedCapability(job, features, true);
                    caps.AddListOfFeaturesRequiredCapability(job, features, true);
                }
                if (caps.IsFeatureSupported(printTkif, true, true) && !m_productData.IsTKPTSupported() &&
                    WbAllEmpty(caps.GetSupportedFeatureSets(printTkif, false))) {
                    const FeatureId sendTicket(kWbSendJobTicket);
                    caps.AddFeatureSupportedCapability(job, sendTicket, true);
                    caps.AddFeatureRequiredCapability(job, sendTicket, true);
                    const ValueId on = caps.GetValueIdForStringValue(sendTicket, CXString("On"));
                    caps.AddOptionsCapability(SettingIdentifier(kWbSendJobTicket),
                                              {on, caps.GetValueIdForStringValue(sendTicket, CXString("Off")),
                                               caps.GetValueIdForStringValue(sendTicket, "off-for-print-to-file")},
                                              true);
                    defaults.GetOptionFeature(sendTicket).SetValue(on, true, false);
                }
            } else if (leaf == kWbJobType) {
                bool proofPrintOffered = false;
                for (const ValueId& offered : WbOfferedJobTypes(caps)) {
                    proofPrintOffered = proofPrintOffered || offered.GetValueEnum() == kWbProofPrint;
                }
                if (!proofPrintOffered) {
                    caps.RemoveFeatureCapability(SettingIdentifier(kWbSmartProof));
                }
            }
        } else if (instance == SETTINGS_CURRENT && kind == FEAT_CHANGE_VALUE_CHANGED && m_bFollowBlackAndWhiteSync &&
                   leaf == kWbDevSyncBlackAndWhite) {
            StoreBlackAndWhiteSync();
        }
    });
}
