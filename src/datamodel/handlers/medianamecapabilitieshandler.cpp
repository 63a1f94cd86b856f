/*
 * Reacts to "media" becoming supported or unsupported in a context by adding or removing the
 * companion features there. A notification is reduced to the contexts it concerns, unsuitable ones
 * are filtered out, and the supported sets of each remaining context decide which way to go.
 * Adding runs in a fixed order: features, then the values of the list origin, then defaults. The
 * class shown here holds no state of its own; it works through the capabilities and source data
 * integrators of its base, and both must be present before any of the work starts.
 */
#include "datamodel/handlers/medianamecapabilitieshandler.h"

#include <memory>
#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;
using namespace MediaRuleIds;
using namespace RuleHandlerSupport;

namespace {

// Steps of one path: kMediaNameCoverBackPad lies inside kMediaNamePadPrinting. The pair is used
// only for the special defaults at the end of this file.
constexpr tagFeatureEnum kMediaNamePadPrinting = F(739);
constexpr tagFeatureEnum kMediaNameCoverBackPad = F(743);

}  // namespace

MediaNameCapabilitiesHandler::MediaNameCapabilitiesHandler() = default;

MediaNameCapabilitiesHandler::~MediaNameCapabilitiesHandler() = default;

void MediaNameCapabilitiesHandler::RegisterForIntegrateSourceDataChanges(
    DataModelObserverInterfaces& observerInterfaces)
{
    // Only support changes in the capabilities instance are asked for. A user picking another
    // medium in the current settings does not lead here.
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                        SettingIdentifier(kAny, kMedia), FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
}

void MediaNameCapabilitiesHandler::ProcessNotification(const INotification& notification,
                                                       std::uint32_t /*deliveryNumber*/)
{
    // The helpers further down dereference both integrators without a check, so this test is what
    // protects them.
    if (GetCapabilitiesIntegrator() == nullptr || GetSourceDataIntegrator() == nullptr) {
        return;
    }
    ForEachFeatureChange(notification, [&](const FeatureChangeNotification& change) {
        const SettingIdentifier context = GetMediaColContextFromNotification(&change);
        // The items of a list of collections (exception pages, inserted
        // sheets) are kept and compared by their settings, which the
        // companions would change: they are left as they are.
        if (!IsFeaturePartOfEffectiveApplicationOrFitToCollection(context) && !context.ContainsListOfValuesItemId()) {
            ProcessMediaSupportChange(context);
        }
    });
}

// Chooses between adding and removing for one context. Adding can be repeated: features already
// present are skipped, while values and defaults are simply set again.
void MediaNameCapabilitiesHandler::ProcessMediaSupportChange(const SettingIdentifier& context)
{
    const TvkSharedPtr<SharedFeatureIdIndexedSets> found =
        GetCapabilitiesIntegrator()->GetSupportedFeatureSets(context, false);
    // A context without any sets is treated as one with an empty set, so "media" counts as
    // unsupported and none of the removals below finds anything to remove. Both this object and
    // the shared pointer above have to outlive the reference that follows.
    const SharedFeatureIdIndexedSets none;
    const SharedFeatureIdIndexedSets& sets = found ? *found : none;
    if (IsMediaNameSupported(sets)) {
        AddSupportForMediaNameRelatedFeatures(sets, context);
        AddSupportedValuesForMediaOrMediaKeyNameOrigin(context);
        AddDefaultValuesForMediaNameRelatedFeatures(context);
        return;
    }
    // Inside a plain collection the companions stay.
    if (!IsFeatureIdAContextParent(context)) {
        return;
    }
    // Each companion is removed only if the sets contain it, so a context that had just one of
    // them gets just one removal.
    if (IsMediaOrMediaKeyNameSupported(sets)) {
        RemoveSupportForFeatureCapabilty(SettingIdentifier(context, kMediaOrMediaKeyName));
    }
    if (IsMediaOrMediaKeyNameOriginSupported(sets)) {
        RemoveSupportForFeatureCapabilty(SettingIdentifier(context, kListOrigin));
    }
    if (IsUseMediaByNameSupported(sets)) {
        RemoveSupportForFeatureCapabilty(SettingIdentifier(context, kUseMediaByName));
    }
}

// For "media" in a context C the result is C. For C, kMediaCol, kMediaKey the first step back
// gives C, kMediaCol and the second gives C. The job has no parent, so it is returned as the empty
// path.
SettingIdentifier MediaNameCapabilitiesHandler::GetMediaColContext(const SettingIdentifier& setting)
{
    if (setting.IsFeatJob()) {
        return SettingIdentifier();
    }
    const tagFeatureEnum last = LastStep(setting);
    SettingIdentifier context = setting.GetContextCopy();
    // The job test stops the second step back for a setting directly under the job, whose context
    // is already the outermost one.
    if (last != kMedia && last != kMediaCol && !context.IsFeatJob()) {
        context = context.GetContextCopy();
    }
    return context;
}

SettingIdentifier MediaNameCapabilitiesHandler::GetMediaColContextFromNotification(
    const FeatureChangeNotification* change)
{
    return GetMediaColContext(change->GetSettingIdWithContext());
}

// Looks only at the last step of the context: "media" directly inside kEffectiveCol is caught, a
// context that ends in a deeper collection is not. The job is answered first because it has no
// last step to compare.
bool MediaNameCapabilitiesHandler::IsFeaturePartOfEffectiveApplicationOrFitToCollection(
    const SettingIdentifier& context)
{
    if (context.IsFeatJob()) {
        return false;
    }
    const tagFeatureEnum last = LastStep(context);
    return last == kEffectiveCol || last == kApplicationCol;
}

bool MediaNameCapabilitiesHandler::IsFeatureIdAContextParent(const SettingIdentifier& context)
{
    return IsContextParentFeature(LastStep(context));
}

// Like the three tests after it, this is satisfied by a hit in any one of the context's sets; the
// feature need not be in all of them.
bool MediaNameCapabilitiesHandler::IsMediaNameSupported(const SharedFeatureIdIndexedSets& sets)
{
    return sets.IsFeatureIdInAnySet(FeatureId(kMedia));
}

bool MediaNameCapabilitiesHandler::IsMediaOrMediaKeyNameSupported(const SharedFeatureIdIndexedSets& sets)
{
    return sets.IsFeatureIdInAnySet(FeatureId(kMediaOrMediaKeyName));
}

bool MediaNameCapabilitiesHandler::IsMediaOrMediaKeyNameOriginSupported(const SharedFeatureIdIndexedSets& sets)
{
    return sets.IsFeatureIdInAnySet(FeatureId(kListOrigin));
}

bool MediaNameCapabilitiesHandler::IsUseMediaByNameSupported(const SharedFeatureIdIndexedSets& sets)
{
    return sets.IsFeatureIdInAnySet(FeatureId(kUseMediaByName));
}

void MediaNameCapabilitiesHandler::RemoveSupportForFeatureCapabilty(const SettingIdentifier& setting)
{
    GetCapabilitiesIntegrator()->RemoveFeatureCapability(setting);
}

// Collects the missing companions and declares them in one call. If the sets hold only kListOrigin
// and "media" is supported in the context, kUseMediaByName and kMediaOrMediaKeyName are added. If
// nothing is missing, the integrator is not called at all.
void MediaNameCapabilitiesHandler::AddSupportForMediaNameRelatedFeatures(const SharedFeatureIdIndexedSets& sets,
                                                                         const SettingIdentifier& context)
{
    ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
    std::vector<FeatureId> features;
    if (!IsUseMediaByNameSupported(sets) && capabilities.IsFeatureSupported(SettingIdentifier(context, kMedia), true, true)) {
        features.emplace_back(kUseMediaByName);
    }
    if (!IsMediaOrMediaKeyNameSupported(sets)) {
        features.emplace_back(kMediaOrMediaKeyName);
    }
    if (!IsMediaOrMediaKeyNameOriginSupported(sets)) {
        features.emplace_back(kListOrigin);
    }
    if (!features.empty()) {
        capabilities.AddListOfFeaturesSupportedCapability(context, features, true);
    }
}

// Runs after the features have been added, since the values belong to kListOrigin. It is also
// called when that feature was there before, so the two values are declared either way.
void MediaNameCapabilitiesHandler::AddSupportedValuesForMediaOrMediaKeyNameOrigin(const SettingIdentifier& context)
{
    GetCapabilitiesIntegrator()->AddOptionsCapability(SettingIdentifier(context, kListOrigin),
                                                      {ValueId(kNamedPaperPrinter), ValueId(kNamedPaperUser)}, true);
}

void MediaNameCapabilitiesHandler::AddDefaultValuesForMediaNameRelatedFeatures(const SettingIdentifier& context)
{
    SourceDataIntegratorInterfaces& integrator = *GetSourceDataIntegrator();
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    const ListOfFeaturesRef supplemental = integrator.GetSupplementalDefaultSettings();
    // Default and supplemental settings are each asked for their own path to the context. The two
    // answers may differ and must not be swapped in the calls below.
    const std::unique_ptr<SettingIdentifier> inDefaults = defaults.GetAppropriateFeatureForDefaults(context);
    const std::unique_ptr<SettingIdentifier> inSupplemental = supplemental.GetAppropriateFeatureForDefaults(context);

    // A context the supplemental defaults do not hold is not made there for
    // this default: it would come into being unspecified and hide what the
    // user later chooses inside it (a cover's paper, an exception page's).
    if (context.IsFeatJob() || supplemental.GetListOfFeaturesFromContext(*inSupplemental).IsSpecified()) {
        supplemental.GetBooleanFeatureFromContext(SettingIdentifier(*inSupplemental, kUseMediaByName)).SetValue(false);
    }
    // Works from the inside out: the media collection is marked specified, then
    // kMediaNameCoverBackPad and finally kMediaNamePadPrinting are marked unspecified. The
    // defaults thus hold a media collection for this context without the surrounding settings
    // counting as chosen.
    if (!context.IsFeatJob() && LastStep(context) == kMediaNameCoverBackPad) {
        defaults.GetListOfFeaturesFromContext(SettingIdentifier(*inDefaults, kMediaCol)).SetIsSpecified(true, false);
        defaults.GetListOfFeaturesFromContext(SettingIdentifier(kMediaNamePadPrinting, kMediaNameCoverBackPad))
            .SetIsSpecified(false, false);
        defaults.GetListOfFeaturesFromContext(SettingIdentifier(kMediaNamePadPrinting)).SetIsSpecified(false, false);
    }
}
