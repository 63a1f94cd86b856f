/*
 * Keeps sides and coating on one hand, and front and back coating on the other, consistent within
 * each media collection. ProcessNotification gathers the admitted changes of a bundle into a set,
 * and SynchronizeCoatingSettings works through that set inside one mass set, one collection at a
 * time. For each collection the values are read from the model rather than from the notification,
 * and one pair is derived from the other. The set is shared working state: handling a collection
 * removes its settings, which is what ends the loop.
 */
#include "datamodel/handlers/mediacoatingchangedsettingshandler.h"

#include <algorithm>
#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;
using namespace MediaRuleIds;
using namespace RuleHandlerSupport;

namespace {

constexpr tagValueEnum kCoatingSyncGlossy = V(6931);
constexpr tagValueEnum kCoatingSyncTreated = V(6936);

// The media types whose presence makes the front coating worth following.
constexpr int kCoatingSyncGlossyCardstocks[] = {6856, 6857, 6820, 6859, 6860, 6861};

// Drives both the registration and the filter for incoming changes, so the two cannot drift apart.
// SynchronizeOneCollection names the four settings itself and does not follow this list.
constexpr tagFeatureEnum kCoatingSyncSettings[] = {kSidesCoated, kMediaCoating, kMediaFrontCoating,
                                                   kMediaBackCoating};

// Registration and withdrawal both build their subject here, so that the withdrawal names the same
// path as the registration.
SettingIdentifier CoatingSyncSubject(tagFeatureEnum coatingFeature)
{
    return SettingIdentifier(kAny, kMediaCol, coatingFeature);
}

// Decides by path which changes may start a synchronisation. Paths through the paper database or
// the effective collection are turned away first, even when their last step is one of the four
// settings.
bool IsCoatingSyncChangeAdmitted(const SettingIdentifier& setting)
{
    if (setting.IsFeatJob() || HasStep(setting, kMediaColDatabase) || HasStep(setting, kEffectiveCol)) {
        return false;
    }
    const tagFeatureEnum last = LastStep(setting);
    return std::find(std::begin(kCoatingSyncSettings), std::end(kCoatingSyncSettings), last) !=
           std::end(kCoatingSyncSettings);
}

}  // namespace

MediaCoatingChangedSettingsHandler::MediaCoatingChangedSettingsHandler() = default;

MediaCoatingChangedSettingsHandler::~MediaCoatingChangedSettingsHandler() = default;

void MediaCoatingChangedSettingsHandler::RegisterForCurrentSettingsChanges(
    DataModelObserverInterfaces& observerInterfaces)
{
    for (const tagFeatureEnum feature : kCoatingSyncSettings) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), CoatingSyncSubject(feature),
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                            OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

void MediaCoatingChangedSettingsHandler::UpdateCurrentSettings(FeatureServices& services)
{
    // Runs before the early returns, so the base class gets the services whatever their concrete
    // type and whether or not a media type context exists.
    StandardDataSource::UpdateCurrentSettings(services);
    auto* model = dynamic_cast<DataModelFeatureServices*>(&services);
    if (model == nullptr) {
        return;
    }
    std::vector<SettingIdentifier> contexts;
    model->GetAllContextsForFeature(FeatureId(kMediaType), contexts);
    // Guards front() below, which needs at least one element. Only the first context is examined,
    // and its media types decide for all collections.
    if (contexts.empty()) {
        return;
    }
    const std::unique_ptr<const OptionCapability> mediaTypes =
        services.GetOptionFeature(SettingIdentifier(contexts.front(), kMediaType)).GetOptionCapabilities();
    // One supported type out of the six is enough to keep the front coating registration.
    const bool anyGlossyCardstock =
        std::any_of(std::begin(kCoatingSyncGlossyCardstocks), std::end(kCoatingSyncGlossyCardstocks),
                    [&](int type) { return mediaTypes->ValueIsSupported(ValueId(V(type))); });
    // The other three registrations stay. A change of the back coating therefore still reaches the
    // handler, and the front value is read from the model at that point.
    if (!anyGlossyCardstock) {
        services.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), CoatingSyncSubject(kMediaFrontCoating),
                                    FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

void MediaCoatingChangedSettingsHandler::ProcessNotification(const INotification& notification,
                                                             std::uint32_t /*deliveryNumber*/)
{
    if (GetFeatureServices() == nullptr) {
        return;
    }
    // A set, so a setting that changes several times in one bundle is handled once, with the value
    // the model holds by then.
    std::set<SettingIdentifier> changed;
    ForEachFeatureChange(notification, [&](const FeatureChangeNotification& change) {
        const SettingIdentifier& setting = change.GetSettingIdWithContext();
        if (IsCoatingSyncChangeAdmitted(setting)) {
            changed.insert(setting);
        }
    });
    if (!changed.empty()) {
        SynchronizeCoatingSettings(changed);
    }
}

// Uses up its argument: the set is empty on return, unless there are no feature services, in which
// case it is left as it was.
void MediaCoatingChangedSettingsHandler::SynchronizeCoatingSettings(std::set<SettingIdentifier>& changed)
{
    FeatureServices* services = GetFeatureServices();
    if (services == nullptr) {
        return;
    }
    RuleMassSet massSet(*services);
    while (!changed.empty()) {
        // Has to be a copy. SynchronizeOneCollection erases this element from the set, and a
        // reference to it would dangle.
        const SettingIdentifier first = *changed.begin();
        SynchronizeOneCollection(first, changed);
        // Usually the element is already gone and this does nothing. It guarantees that each pass
        // shrinks the set, so the loop ends.
        changed.erase(first);
    }
    massSet.End();
}

// Handles all pending changes of the collection that holds changedSetting. When several of the
// four settings changed together, sides win over coating, and coating wins over the two faces. The
// caller must have made sure that feature services exist.
void MediaCoatingChangedSettingsHandler::SynchronizeOneCollection(const SettingIdentifier& changedSetting,
                                                                  std::set<SettingIdentifier>& changed)
{
    FeatureServices& services = *GetFeatureServices();
    const SettingIdentifier collection = changedSetting.GetContextCopy();
    const SettingIdentifier sidesPath(collection, kSidesCoated);
    const SettingIdentifier coatingPath(collection, kMediaCoating);
    const SettingIdentifier frontPath(collection, kMediaFrontCoating);
    const SettingIdentifier backPath(collection, kMediaBackCoating);
    const SettingIdentifier* siblings[] = {&sidesPath, &coatingPath, &frontPath, &backPath};

    // These flags must be read before the erase loop below, which removes the very entries they
    // look for.
    bool sidesChanged = changed.count(sidesPath) != 0;
    bool coatingChanged = changed.count(coatingPath) != 0;
    bool faceChanged = changed.count(frontPath) != 0 || changed.count(backPath) != 0;
    // Dropping all four siblings makes this one pass answer for the whole collection. If sides and
    // coating both changed, the caller does not come back for the second.
    for (const SettingIdentifier* sibling : siblings) {
        changed.erase(*sibling);
    }

    OptionFeatureRef sides = services.GetOptionFeature(sidesPath);
    OptionFeatureRef coatingRef = services.GetOptionFeature(coatingPath);
    OptionFeatureRef front = services.GetOptionFeature(frontPath);
    OptionFeatureRef back = services.GetOptionFeature(backPath);

    tagValueEnum coating = coatingRef.GetValue().GetValueEnum();
    // The branches below copy the coating to the faces, so an unspecified one is first replaced by
    // an offered value. If the collection lacks any of the four settings, it is left untouched.
    if (coating == kUnspecified) {
        const bool allSupported = std::all_of(std::begin(siblings), std::end(siblings), [&](const SettingIdentifier* s) {
            return services.IsFeatureSupported(*s, true);
        });
        if (!allSupported) {
            return;
        }
        // On success the local value changes along with the setting, and the branches below use
        // the local one.
        if (ChooseOfferedCoating(coating)) {
            coatingRef.SetValue(ValueId(coating), true, false);
        }
    }

    // The number of coated sides spreads the coating over the faces. With a coating of 6931,
    // one-sided gives front 6931 and back none, while two-sided gives 6931 on both.
    if (sidesChanged) {
        switch (static_cast<int>(sides.GetValue().GetValueEnum())) {
        case kUnspecified:
            // Unspecified sides say nothing about the faces, so these lose their specified mark
            // instead of being given a value.
            MarkSpecified(front, false);
            MarkSpecified(back, false);
            break;
        case kUncoated:
            front.SetValue(ValueId(kCoatingNone), true, false);
            back.SetValue(ValueId(kCoatingNone), true, false);
            break;
        case kOneSided:
            front.SetValue(ValueId(coating), true, false);
            back.SetValue(ValueId(kCoatingNone), true, false);
            break;
        case kTwoSided:
            front.SetValue(ValueId(coating), true, false);
            back.SetValue(ValueId(coating), true, false);
            break;
        default:
            break;
        }
    } else if (coatingChanged) {
        // A new coating reaches only the faces that count as coated. With uncoated or unspecified
        // sides neither face is written, and with one-sided the back keeps its value.
        const tagValueEnum sidesValue = sides.GetValue().GetValueEnum();
        if (sidesValue == kOneSided || sidesValue == kTwoSided) {
            front.SetValue(ValueId(coating), true, false);
            if (sidesValue == kTwoSided) {
                back.SetValue(ValueId(coating), true, false);
            }
        }
    } else if (faceChanged) {
        // The reverse direction, led by the front face. The back is read only when the front has a
        // coating, to tell one side from two.
        const tagValueEnum frontValue = front.GetValue().GetValueEnum();
        if (frontValue == kUnspecified) {
            MarkSpecified(sides, false);
        } else if (frontValue == kCoatingNone) {
            sides.SetValue(ValueId(kUncoated), true, false);
        } else {
            // For example, front 6931 with back none gives one-sided and coating 6931; any other
            // back value gives two-sided. The coating is always taken from the front.
            const bool backUncoated = back.GetValue().GetValueEnum() == kCoatingNone;
            sides.SetValue(ValueId(backUncoated ? kOneSided : kTwoSided), true, false);
            coatingRef.SetValue(ValueId(frontValue), true, false);
        }
    }
}

// Picks from what the job's media collection offers, not from the collection being synchronised.
// False leaves coating as it was. True can still come with unspecified, when coatings are offered
// but neither preferred one is among them.
bool MediaCoatingChangedSettingsHandler::ChooseOfferedCoating(tagValueEnum& coating) const
{
    ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
    std::vector<ValueId> offered;
    // The order matters: the pointer is tested before the call, and the list is tested only after
    // the call has filled it.
    if (capabilities == nullptr ||
        !capabilities->GetSupportedValues(SettingIdentifier(kMediaCol, kMediaCoating), offered) || offered.empty()) {
        return false;
    }
    const auto offers = [&](tagValueEnum value) {
        return std::find(offered.begin(), offered.end(), ValueId(value)) != offered.end();
    };
    coating = offers(kCoatingSyncGlossy) ? kCoatingSyncGlossy : offers(kCoatingSyncTreated) ? kCoatingSyncTreated
                                                                                            : kUnspecified;
    return true;
}
