#include "datamodel/handlers/joblevelmediasizehandler.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;
using namespace MediaRuleIds;

namespace {

const SettingIdentifier& JobLevelApplicationSize()
{
    static const SettingIdentifier path(kApplicationCol, kMediaCol, kMediaSizeOption);
    return path;
}

const SettingIdentifier& JobLevelEffectiveSize()
{
    static const SettingIdentifier path(kEffectiveCol, kMediaCol, kMediaSizeOption);
    return path;
}

const SettingIdentifier& JobLevelJobSize()
{
    static const SettingIdentifier path(kMediaCol, kMediaSizeOption);
    return path;
}

// The current value, else the default.
ValueId JobLevelValueOrDefault(const OptionFeatureRef& ref)
{
    return ref.IsSpecified() ? ref.GetValue() : ref.GetDefaultValue();
}

ValueId JobLevelValueOrDefault(FeatureServices& services, const SettingIdentifier& setting)
{
    return JobLevelValueOrDefault(services.GetOptionFeature(setting));
}

// A medium chosen by name implies its size, and the media-name rule keeps the
// job's "media-col" unspecified then: a size written there would fight it.
bool IsJobLevelMediumChosenByName(FeatureServices& services)
{
    if (services.GetOptionFeature(SettingIdentifier(kMedia)).IsSpecified()) {
        return true;
    }
    const SettingIdentifier useByNamePath(kUseMediaByName);
    if (!services.IsFeatureSupported(useByNamePath, true)) {
        return false;
    }
    bool byName = false;
    services.GetBooleanFeature(useByNamePath).GetValue(byName, static_cast<UnsupportedFeatureAssertEnum>(0));
    return byName;
}

void SetJobLevelOption(FeatureServices& services, const SettingIdentifier& setting, const ValueId& value)
{
    services.GetOptionFeature(setting).SetValue(value, true, false);
}

}  // namespace

JobLevelMediaSizeHandler::JobLevelMediaSizeHandler() = default;

JobLevelMediaSizeHandler::~JobLevelMediaSizeHandler() = default;

void JobLevelMediaSizeHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                        SettingIdentifier(JobLevelApplicationSize()),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_DELAYED);
}

void JobLevelMediaSizeHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                        SettingIdentifier(kAny, kMediaCol, kMediaSizeOption),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
    observerInterfaces.RegisterObserver(*this, EventId(EVENT_POST_IMPORT_SAVED_SETTINGS_PRE_NOTIFICATION),
                                        OBSERVER_PRIORITY_EVENT_DEFAULT);
}

void JobLevelMediaSizeHandler::ProcessNotification(const INotification& notification, std::uint32_t priority)
{
    FeatureServices* services = GetFeatureServices();
    if (services == nullptr) {
        return;
    }
    if (const auto* event = dynamic_cast<const EventNotification*>(&notification)) {
        if (event->GetEventId().GetEventEnum() == EVENT_POST_IMPORT_SAVED_SETTINGS_PRE_NOTIFICATION) {
            RestoreEffectiveSizeAfterImport(*services);
        }
        return;
    }
    std::set<SettingIdentifier> changed;
    RuleHandlerSupport::ForEachFeatureChange(notification, [&](const FeatureChangeNotification& change) {
        const SettingIdentifier& setting = change.GetSettingIdWithContext();
        if (priority == OBSERVER_PRIORITY_DELAYED) {
            const ValueId honor = JobLevelValueOrDefault(*services, SettingIdentifier(kHonorOutputSize));
            if (honor.GetValueEnum() != kHonorOutputSizeTrue) {
                FollowApplicationSize(*services, setting);
            }
        } else if (!RuleHandlerSupport::IsSizeChangeLeftToOthers(setting)) {
            changed.insert(setting);
        }
    });
    if (!changed.empty()) {
        ReconcileSizes(*services, changed);
    }
}

void JobLevelMediaSizeHandler::FollowApplicationSize(FeatureServices& services,
                                                     const SettingIdentifier& applicationSize)
{
    const ValueId size = JobLevelValueOrDefault(services, applicationSize);
    const SettingIdentifier lastUiSize(kLastUiAppMediaSizeOption);
    if (size != JobLevelValueOrDefault(services, lastUiSize)) {
        SetJobLevelOption(services, JobLevelEffectiveSize(), size);
        SetJobLevelOption(services, lastUiSize, size);
    }
}

void JobLevelMediaSizeHandler::ReconcileSizes(FeatureServices& services, const std::set<SettingIdentifier>& changed)
{
    const bool applicationChanged = changed.count(JobLevelApplicationSize()) != 0;
    const bool effectiveChanged = changed.count(JobLevelEffectiveSize()) != 0;
    if (effectiveChanged &&
        JobLevelValueOrDefault(services, JobLevelEffectiveSize()).GetValueEnum() == kMixedSizes) {
        SetJobLevelOption(services, JobLevelApplicationSize(), ValueId(kMixedSizes));
    }
    const SettingIdentifier honorOutputSize(kHonorOutputSize);
    if (applicationChanged || effectiveChanged) {
        const ValueId application = services.GetOptionFeature(JobLevelApplicationSize()).GetValue();
        const ValueId effective = JobLevelValueOrDefault(services, JobLevelEffectiveSize());
        const bool autoScale =
            JobLevelValueOrDefault(services, SettingIdentifier(kFitForceToPage)).GetValueEnum() == kAutoScale;
        if (!autoScale && effective == application) {
            SetJobLevelOption(services, honorOutputSize, ValueId(kHonorOutputSizeFalse));
        }
        ICapabilitiesIntegrator* caps = GetCapabilitiesIntegrator();
        const bool clientDefaultSize =
            caps != nullptr &&
            caps->IsFeatureSupported(SettingIdentifier(kClientDefaultAttributesCol, kMediaCol, kMediaSize), true, true);
        if (autoScale || clientDefaultSize || application != effective) {
            // Nothing is written where the job's medium is chosen by name,
            // nor from an effective size that holds only its default: the
            // job's size would then flow back into the effective size as a
            // choice nobody made.
            if (!IsJobLevelMediumChosenByName(services) &&
                services.GetOptionFeature(JobLevelEffectiveSize()).IsSpecified()) {
                SetJobLevelOption(services, JobLevelJobSize(), effective);
            }
        } else {
            OptionFeatureRef jobSize = services.GetOptionFeature(JobLevelJobSize());
            RuleHandlerSupport::MarkSpecified(jobSize, false);
        }
    } else if (changed.count(JobLevelJobSize()) != 0) {
        const ValueId job = services.GetOptionFeature(JobLevelJobSize()).GetValue();
        if (job.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
            SetJobLevelOption(services, JobLevelEffectiveSize(),
                              services.GetOptionFeature(JobLevelApplicationSize()).GetValue());
            SetJobLevelOption(services, honorOutputSize, ValueId(kHonorOutputSizeFalse));
        } else {
            SetJobLevelOption(services, JobLevelEffectiveSize(), job);
        }
    }
    const tagValueEnum pdl = JobLevelValueOrDefault(services, SettingIdentifier(kDriverPdl)).GetValueEnum();
    if (pdl != kPdlPs && pdl != kPdlXps &&
        JobLevelValueOrDefault(services, SettingIdentifier(kFitForceToPage)).GetValueEnum() == kNoScale &&
        JobLevelValueOrDefault(services, JobLevelApplicationSize()) !=
            JobLevelValueOrDefault(services, JobLevelEffectiveSize())) {
        SetJobLevelOption(services, SettingIdentifier(kMsAdvPrintingFeat), ValueId(kMsOn));
    }
}

void JobLevelMediaSizeHandler::RestoreEffectiveSizeAfterImport(FeatureServices& services)
{
    if (JobLevelValueOrDefault(services, SettingIdentifier(kHonorOutputSize)).GetValueEnum() != kHonorOutputSizeFalse) {
        return;
    }
    SetJobLevelOption(services, JobLevelEffectiveSize(), JobLevelValueOrDefault(services, JobLevelApplicationSize()));
    const SettingIdentifier applicationSize(kApplicationCol, kMediaCol, kMediaSize);
    DimensionFeatureRef x = services.GetDimensionFeature(SettingIdentifier(applicationSize, kXDimension));
    DimensionFeatureRef y = services.GetDimensionFeature(SettingIdentifier(applicationSize, kYDimension));
    if (!x.IsSpecified() || !y.IsSpecified()) {
        return;
    }
    Dimension width;
    Dimension length;
    x.GetValue(width, static_cast<UnsupportedFeatureAssertEnum>(0));
    y.GetValue(length, static_cast<UnsupportedFeatureAssertEnum>(0));
    const SettingIdentifier effectiveSize(kEffectiveCol, kMediaCol, kMediaSize);
    services.GetDimensionFeature(SettingIdentifier(effectiveSize, kXDimension)).SetValue(width);
    services.GetDimensionFeature(SettingIdentifier(effectiveSize, kYDimension)).SetValue(length);
}
