#include "datamodel/handlers/effectivemediatypehandler.h"

#include <algorithm>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/effectivecapabilitieshandler.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;
using namespace MediaRuleIds;

namespace {

constexpr tagValueEnum kMirrorStationery2 = V(6862);
constexpr tagValueEnum kMirrorLetterhead = V(6821);
constexpr tagValueEnum kMirrorLetterHeadPrePrinting = V(6892);

bool Offers(const std::vector<ValueId>& values, tagValueEnum value)
{
    return std::find(values.begin(), values.end(), ValueId(value)) != values.end();
}

// The mirror's media type beside a context's: (X without its last two
// steps) / "tkdv-effective-col" / "media-col" / "media-type".
SettingIdentifier MirroredMediaType(const SettingIdentifier& mediaType)
{
    return SettingIdentifier(EffectiveCapabilitiesHandler::GetMirror(mediaType.GetContextCopy().GetContextCopy()),
                             kMediaType);
}

}  // namespace

EffectiveMediaTypeHandler::EffectiveMediaTypeHandler() = default;

EffectiveMediaTypeHandler::~EffectiveMediaTypeHandler() = default;

void EffectiveMediaTypeHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    const SettingsInstanceId capabilities(SETTINGS_CAPABILITIES);
    const FeatureChangeId supported(FEAT_CHANGE_SUPPORTED_CHANGED);
    const FeatureChangeId valueChanged(FEAT_CHANGE_VALUE_CHANGED);
    observerInterfaces.RegisterObserver(*this, capabilities, SettingIdentifier(kAny, kMediaCol), supported,
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
    observerInterfaces.RegisterObserver(*this, capabilities, SettingIdentifier(kAny, kMediaType), supported,
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_DEFAULT),
                                        SettingIdentifier(kAny, kMediaCol, kMediaType), valueChanged,
                                        OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC);
    observerInterfaces.RegisterObserver(*this, capabilities, SettingIdentifier(kAny, kMediaCol, kMediaType),
                                        valueChanged, OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC);
}

void EffectiveMediaTypeHandler::ProcessNotification(const INotification& notification, std::uint32_t /*priority*/)
{
    ICapabilitiesIntegrator* caps = GetCapabilitiesIntegrator();
    if (caps == nullptr) {
        return;
    }
    RuleHandlerSupport::ForEachFeatureChange(notification, [&](const FeatureChangeNotification& change) {
        const SettingIdentifier& setting = change.GetSettingIdWithContext();
        const SettingsEnum instance = change.GetSettingsInstanceId().GetSettingsEnum();
        const FeatureChangeEnum kind = change.GetFeatureChangeId().GetFeatureChangeEnum();
        if (instance == SETTINGS_CAPABILITIES && kind == FEAT_CHANGE_SUPPORTED_CHANGED) {
            AddDerivedMediaTypes(*caps, setting);
        } else if (instance == SETTINGS_CAPABILITIES && kind == FEAT_CHANGE_VALUE_CHANGED) {
            MirrorOfferedMediaTypes(*caps, setting);
        } else if (instance == SETTINGS_DEFAULT && kind == FEAT_CHANGE_VALUE_CHANGED &&
                   !setting.Contains(FeatureId(kEffectiveCol))) {
            MirrorDefaultMediaType(setting);
        }
    });
}

void EffectiveMediaTypeHandler::AddDerivedMediaTypes(ICapabilitiesIntegrator& caps, const SettingIdentifier& changed)
{
    const SettingIdentifier context = EffectiveCapabilitiesHandler::GetNotifiedContext(changed);
    if (EffectiveCapabilitiesHandler::IsMirrorContext(context)) {
        return;
    }
    const SettingIdentifier mediaCol(context, kMediaCol);
    const TvkSharedPtr<SharedFeatureIdIndexedSets> members = caps.GetSupportedFeatureSets(mediaCol, false);
    const auto has = [&members](tagFeatureEnum feature) {
        return members && members->IsFeatureIdInAnySet(FeatureId(feature));
    };
    if (!has(kMediaType)) {
        return;
    }
    const SettingIdentifier mediaType(mediaCol, kMediaType);
    std::vector<ValueId> offered;
    caps.GetSupportedValues(mediaType, offered);
    bool ownList = false;
    // The context gets a list of its own (a found one may be an enclosing
    // context's), then the value joins it; a value it has is not added twice.
    const auto add = [&](tagValueEnum value) {
        if (!ownList) {
            caps.AddOptionsCapability(mediaType, offered, false);
            ownList = true;
        }
        if (!Offers(offered, value)) {
            caps.AddOptionsCapability(mediaType, {ValueId(value)}, true);
            offered.emplace_back(value);
        }
    };
    if (has(kMediaOrderCount) && caps.IsFeatureUserDefinable(mediaCol, FeatureId(kMediaType), true)) {
        add(kOrderedStock);
    }
    if (has(kMediaPrePrinted)) {
        std::vector<ValueId> prePrinting;
        caps.GetSupportedValues(SettingIdentifier(mediaCol, kMediaPrePrinted), prePrinting);
        if (!ownList) {
            caps.AddOptionsCapability(mediaType, offered, false);
            ownList = true;
        }
        if (Offers(prePrinting, kPrePrinted)) {
            add(kStationeryPrePrinted);
        }
        if (Offers(prePrinting, kMirrorLetterHeadPrePrinting)) {
            add(kMirrorLetterhead);
        }
    }
    if (has(kMediaRecycled) && !Offers(offered, kStationeryRecycled)) {
        caps.AddOptionsCapability(mediaType, {ValueId(kStationeryRecycled)}, true);
    }
}

void EffectiveMediaTypeHandler::MirrorOfferedMediaTypes(ICapabilitiesIntegrator& caps,
                                                        const SettingIdentifier& mediaType)
{
    if (mediaType.Contains(FeatureId(kEffectiveCol))) {
        caps.RemoveOptionsCapability(mediaType, {ValueId(kMirrorStationery2)});
    } else {
        caps.CopyOptionCapabilities(mediaType, MirroredMediaType(mediaType));
    }
}

void EffectiveMediaTypeHandler::MirrorDefaultMediaType(const SettingIdentifier& mediaType)
{
    SourceDataIntegratorInterfaces* integrator = GetSourceDataIntegrator();
    if (integrator == nullptr) {
        return;
    }
    const ListOfFeaturesRef defaults = integrator->GetDefaultSettings();
    ValueId value;
    const bool specified =
        defaults.GetOptionFeatureFromContext(mediaType).GetDefaultValue(value, static_cast<UnsupportedFeatureAssertEnum>(0));
    defaults.GetOptionFeatureFromContext(MirroredMediaType(mediaType)).SetValue(value, specified, false);
}
