#include "datamodel/handlers/effectivecapabilitieshandler.h"

#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;
using namespace MediaRuleIds;

namespace {

bool HasFeature(const TvkSharedPtr<SharedFeatureIdIndexedSets>& sets, tagFeatureEnum feature)
{
    return sets && sets->IsFeatureIdInAnySet(FeatureId(feature));
}

// The features of the list that the sets lack.
std::vector<FeatureId> Missing(const TvkSharedPtr<SharedFeatureIdIndexedSets>& sets,
                               std::initializer_list<tagFeatureEnum> features)
{
    std::vector<FeatureId> missing;
    for (tagFeatureEnum feature : features) {
        if (!HasFeature(sets, feature)) {
            missing.emplace_back(feature);
        }
    }
    return missing;
}

}  // namespace

EffectiveCapabilitiesHandler::EffectiveCapabilitiesHandler() = default;

EffectiveCapabilitiesHandler::~EffectiveCapabilitiesHandler() = default;

SettingIdentifier EffectiveCapabilitiesHandler::GetNotifiedContext(const SettingIdentifier& setting)
{
    if (setting.IsFeatJob()) {
        return setting;
    }
    const tagFeatureEnum leaf = setting.GetLeafFeatureEnum();
    SettingIdentifier context = setting.GetContextCopy();
    if (leaf != kMedia && leaf != kMediaCol && !context.IsFeatJob()) {
        context = context.GetContextCopy();
    }
    return context;
}

bool EffectiveCapabilitiesHandler::IsMirrorContext(const SettingIdentifier& context)
{
    return context.Contains(FeatureId(kEffectiveCol)) || context.Contains(FeatureId(kApplicationCol));
}

SettingIdentifier EffectiveCapabilitiesHandler::GetMirror(const SettingIdentifier& context)
{
    return SettingIdentifier(context, kEffectiveCol, kMediaCol);
}

void EffectiveCapabilitiesHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    for (tagFeatureEnum feature : {kMediaCol, kMediaSizeOption, kMediaType}) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                            SettingIdentifier(kAny, feature),
                                            FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                            OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
    }
}

void EffectiveCapabilitiesHandler::ProcessNotification(const INotification& notification, std::uint32_t /*priority*/)
{
    ICapabilitiesIntegrator* caps = GetCapabilitiesIntegrator();
    if (caps == nullptr) {
        return;
    }
    RuleHandlerSupport::ForEachFeatureChange(notification, [&](const FeatureChangeNotification& change) {
        if (change.GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_CAPABILITIES ||
            change.GetFeatureChangeId().GetFeatureChangeEnum() != FEAT_CHANGE_SUPPORTED_CHANGED) {
            return;
        }
        const SettingIdentifier context = GetNotifiedContext(change.GetSettingIdWithContext());
        if (!IsMirrorContext(context) && !IsListItemContext(context)) {
            SupportMirror(*caps, context);
        }
    });
}

bool EffectiveCapabilitiesHandler::IsListItemContext(const SettingIdentifier& context)
{
    return context.ContainsListOfValuesItemId();
}

void EffectiveCapabilitiesHandler::SupportMirror(ICapabilitiesIntegrator& caps, const SettingIdentifier& context)
{
    const SettingIdentifier mediaCol(context, kMediaCol);
    if (!caps.IsFeatureSupported(SettingIdentifier(mediaCol, kMediaSize), true, true) &&
        !caps.IsFeatureSupported(SettingIdentifier(mediaCol, kMediaType), true, true)) {
        return;
    }
    const SettingIdentifier effective(context, kEffectiveCol);
    if (!caps.IsFeatureSupported(effective, true, true)) {
        caps.AddListOfFeaturesSupportedCapability(context, {FeatureId(kEffectiveCol)}, true);
    }
    if (!caps.IsFeatureSupportedInParent(effective, FeatureId(kMediaCol), true, true)) {
        caps.AddListOfFeaturesSupportedCapability(effective, {FeatureId(kMediaCol)}, true);
    }
    const SettingIdentifier mirror = GetMirror(context);
    const TvkSharedPtr<SharedFeatureIdIndexedSets> own = caps.GetSupportedFeatureSets(mediaCol, false);
    const TvkSharedPtr<SharedFeatureIdIndexedSets> mirrored = caps.GetSupportedFeatureSets(mirror, false);
    std::vector<FeatureId> members;
    if (HasFeature(own, kMediaSize)) {
        members = Missing(mirrored, {kMediaSize, kMediaSizeOption, kMediaSizeUnits});
    }
    if (HasFeature(own, kMediaType) && !HasFeature(mirrored, kMediaType)) {
        members.emplace_back(kMediaType);
    }
    if (!members.empty()) {
        caps.AddListOfFeaturesSupportedCapability(mirror, members, true);
    }
    const SettingIdentifier mirrorSize(mirror, kMediaSize);
    const std::vector<FeatureId> dimensions = Missing(caps.GetSupportedFeatureSets(mirrorSize, false),
                                                      {kXDimension, kYDimension});
    if (!dimensions.empty()) {
        caps.AddListOfFeaturesSupportedCapability(mirrorSize, dimensions, true);
    }
}
